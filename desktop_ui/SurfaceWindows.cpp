// The surface windows: building the density surface (20), its colours and cut switches (25), the
// hydrophobicity scales (2001), the static cut (21) with its drag pad (22) and the mobile cut.
#include "model/LoadTypeGUI.hpp"

#include <algorithm>
#include <cmath>

#include "desktop_ui/DesktopWindows.hpp"
#include "desktop_ui/LabelText.hpp"
#include "desktop_ui/Rectangles.hpp"
#include "desktop_ui/WindowTooltip.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Input.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Numbers.hpp"
#include "engine/core/Screen.hpp"
#include "engine/core/Transform.hpp"
#include "engine/render/Camera.hpp"
#include "engine/imgui/GUI.hpp"
#include "engine/imgui/GUILayout.hpp"
#include "engine/render/Material.hpp"
#include "engine/render/Renderer.hpp"
#include "engine/render/Shader.hpp"
#include "engine/render/TextureLibrary.hpp"
#include "model/MoleculeModel.hpp"
#include "model/UIData.hpp"
#include "representations/RendererAccess.hpp"
#include "surfaces/PDBtoDEN.hpp"
#include "surfaces/SurfaceManager.hpp"
#include "surfaces/VolumetricDensity.hpp"

namespace UI {

using engine::GameObject;
using engine::gui::GUI;
using engine::gui::GUIContent;
using engine::gui::GUILayout;
using Molecule::Model::MoleculeModel;

// Destroys every object that carries the tag; with no tagged object the loop does nothing, so
// callers need not test first.
void DestroyTagged(const char* tag) {
    for (GameObject* object : GameObject::FindGameObjectsWithTag(tag)) GameObject::Destroy(object);
}

// Switches only the renderers and keeps the objects, so a hidden surface can be shown again
// without being rebuilt. Tagged objects that have no renderer are skipped.
void ShowTagged(const char* tag, bool show) {
    for (GameObject* object : GameObject::FindGameObjectsWithTag(tag))
        if (engine::Renderer* renderer = Molecule::View::RendererOf(object)) renderer->SetEnabled(show);
}

// Colours the surface under one scheme. The flag selects the scheme and is true only while this
// call runs, so a button that passes its flag leaves it lowered afterwards. A null flag means that
// no scheme is raised for the pass.
void RecolourSurface(bool* flag) {
    if (flag) *flag = true;
    for (GameObject* object : GameObject::FindGameObjectsWithTag("SurfaceManager")) {
        engine::Renderer* renderer = Molecule::View::RendererOf(object);
        std::shared_ptr<engine::Material> material = renderer ? renderer->sharedMaterial() : nullptr;
        // Objects still on the "Vertex Colored" shader get a fresh "Mat Cap Cut" material with a
        // default lit sphere, and the loop moves on to the next object.
        if (material && material->shader() && material->shader()->name() == "Vertex Colored") {
            auto matcap = engine::Material::Create("Mat Cap Cut");
            matcap->SetTexture("_MatCap", engine::TextureLibrary::LoadTexture("lit_spheres/divers/kelvo1"));
            renderer->SetSharedMaterial(matcap);
            continue;
        }
        // The colouring belongs to the SurfaceManager component on the "NewSurfaceManager" object,
        // not to the surface object in hand. It therefore runs once, for the first object with
        // another shader, and the break below ends the loop.
        if (GameObject* holder = GameObject::FindWithTag("NewSurfaceManager"))
            if (auto* colouring = holder->GetComponent<SurfaceManager>()) {
                // The tree is set up anew before the vertices are coloured, so keep these two
                // calls in this order.
                colouring->InitTree();
                colouring->ColorVertices();
            }
        break;
    }
    if (flag) *flag = false;
}

namespace {

using C = GUIMoleculeController;

// Takes a fraction of a window width and drops the part after the point, so controls get whole
// pixel widths: for w = 205 and 0.5 the product 102.5 becomes 102.
float Width(int w, float fraction) { return static_cast<float>(static_cast<int>(fraction * static_cast<float>(w))); }

// The lit sphere chosen in the surface texture window, or the picture read through its file
// browser, on every surface object: again whenever the choice or the surface changes.
void ApplySurfaceTexture() {
    // These statics persist between draws. The first two remember the last texture loaded by name,
    // the other two what was last put on the materials and on which surface.
    static std::string chosenName;
    static std::shared_ptr<engine::Texture> chosen;
    static std::shared_ptr<engine::Texture> applied;
    static engine::Ref<GameObject> appliedTo;
    std::shared_ptr<engine::Texture> wanted;
    // A picture read from a file wins over a lit sphere chosen by name. If neither is there,
    // wanted stays null and the materials are left as they are.
    if (C::externalSurfaceTexture && C::extSurf) {
        wanted = C::extSurf;
    } else if (C::surfaceTexture && !C::surfaceTextureName.empty()) {
        // The window is drawn again and again, so the texture is loaded only when the chosen name
        // differs from the last one.
        if (chosenName != C::surfaceTextureName) {
            chosenName = C::surfaceTextureName;
            chosen = engine::TextureLibrary::LoadTexture(chosenName);
        }
        wanted = chosen;
    }
    GameObject* first = GameObject::FindWithTag("SurfaceManager");
    // The first tagged object stands for the whole surface. The same texture on the same first
    // object means there is nothing to do, while a rebuilt surface has a new first object and gets
    // the texture again.
    if (!wanted || !first || (wanted == applied && appliedTo.get() == first)) return;
    for (GameObject* object : GameObject::FindGameObjectsWithTag("SurfaceManager"))
        if (engine::Renderer* renderer = Molecule::View::RendererOf(object))
            if (std::shared_ptr<engine::Material> material = renderer->sharedMaterial())
                material->SetTexture("_MatCap", wanted);
    applied = wanted;
    appliedTo = first->ref();
}

// The cut plane on every surface material, in the world: the static plane has the normal
// (cutX, cutY, cutZ) in the molecule's frame at depthCut along it; the mobile plane faces the
// camera at depthCut in front of the molecule's centre. The side towards the normal goes.
void ApplyCutPlane() {
    const bool cut = C::surfaceStaticCut || C::surfaceMobileCut;
    // This plane is sent when no cut is on, or when the molecule root or the camera is missing, so
    // the material gets a defined vector in those cases too.
    engine::Vector4 plane(0.0f, 0.0f, 1.0f, 0.0f);
    engine::Transform* root = UIData::RootPrinc.get();
    if (cut && C::surfaceStaticCut && root) {
        engine::Vector3 n(C::cutX, C::cutY, C::cutZ);
        // With all three sliders at 0 the vector has no direction and can't be normalized, so the
        // X axis takes its place.
        if (engine::Magnitude(n) < 1e-6f) n = engine::Vector3(1.0f, 0.0f, 0.0f);
        n = engine::Normalize(n);
        const engine::Vector3 worldNormal = engine::Normalize(root->TransformDirection(n));
        // The depth is applied in the molecule's frame before the point is taken to the world, so
        // the static plane turns and moves with the molecule.
        const engine::Vector3 point = root->TransformPoint(n * C::depthCut);
        // The fourth component is minus the dot product of normal and point, which makes
        // dot(normal, x) + w zero on the plane. With an unmoved root, normal (1, 0, 0) and depth 5
        // the plane is (1, 0, 0, -5); a point at x = 7 gives 2, so it lies on the side that goes.
        plane = engine::Vector4(worldNormal.x, worldNormal.y, worldNormal.z, -engine::Dot(worldNormal, point));
    } else if (cut && root) {
        engine::Camera* camera = engine::Camera::main();
        if (camera) {
            const engine::Vector3 towards = -camera->transform()->forward();
            // The point starts from the root's world position and moves towards the viewer. With
            // the root at the origin, the camera looking along +Z and depth 5, it is (0, 0, -5)
            // and the plane is (0, 0, -1, -5).
            const engine::Vector3 point = root->position() + towards * C::depthCut;
            plane = engine::Vector4(towards.x, towards.y, towards.z, -engine::Dot(towards, point));
        }
    }
    GameObject* first = GameObject::FindWithTag("SurfaceManager");
    if (!first) return;
    for (GameObject* object : GameObject::FindGameObjectsWithTag("SurfaceManager"))
        if (engine::Renderer* renderer = Molecule::View::RendererOf(object))
            if (std::shared_ptr<engine::Material> material = renderer->sharedMaterial()) {
                // Written even when no cut is on, because the 0 is what turns off a cut set on the
                // material earlier.
                material->SetFloat("_Cut", cut ? 1.0f : 0.0f);
                material->SetVector("_CutPlane", plane);
            }
}

// Removes the surface and the object that carries the grid component. It changes no flags: the
// caller must clear pdbGen and showSurface as well, or BuildGridAndSurface takes the old ones for
// present and skips its steps.
void DropSurfaceAndGrid() {
    PDBtoDEN::DestroySurface();
    DestroyTagged("pdb2den");
}

// Runs up to two steps, each behind its own flag: pdbGen guards the grid and showSurface the mesh.
// The grid must come first, since the surface is made from it. With both flags set the call does
// nothing.
void BuildGridAndSurface() {
    if (!C::pdbGen) {
        MoleculeModel::surfaceFileExists = true;
        GameObject* carrier = GameObject::Create("pdb2den OBJ");
        // The tag is how DropSurfaceAndGrid finds this object again.
        carrier->SetTag("pdb2den");
        carrier->AddComponent<PDBtoDEN>();
        // An empty string means success; other text is the reason for the refusal and goes to the
        // log.
        const std::string refused = PDBtoDEN::TranPDBtoDEN(PDBtoDEN::DEFAULT_RESOLUTION, true);
        if (!refused.empty()) engine::Log::Error("Surface > " + refused);
        C::pdbGen = true;
        C::buildSurface = true;
    }
    if (!C::showSurface) {
        PDBtoDEN::ProSurface(C::generateThreshold);
        C::showSurface = true;
    }
}

}  // namespace

void LoadTypeGUI::Surface(int) {
    static const GUIContent generate("Generate", "Generate a new surface mesh");
    static const GUIContent bfactor("BFactor", "Generate a new surface mesh using b-factors");
    static const GUIContent volumetric("Volumetric", "Display volumetric density");
    static const GUIContent toggle("Toggle surface", "Toggles surface from visible to hidden and vice versa");
    static const GUIContent hetatms("HetAtoms", "Use Hetero atoms for surface calculation");
    static const GUIContent sugars("Sugars", "Use sugar for surface calculation");
    const int w = Rectangles::surfaceMenuWidth;
    showSurfaceMenu = SetTitleExit("Surface");

    // Moving the slider only stores the threshold. In this window it is used when
    // BuildGridAndSurface next makes a surface.
    generateThreshold = LabelSlider(generateThreshold, 0.002f, 4.0f, ShortLabel("T:", OneDecimal(generateThreshold)),
                                    "Determines ramp value for surface generation", GUI::IsEnabled(),
                                    static_cast<int>(Width(w, 0.5f)), 1, false);

    GUI::SetEnabled(UIData::hasMoleculeDisplay);
    if (GUILayout::Button(generate)) {
        // A grid made for b-factors can't serve the plain surface, so it is dropped even when no
        // surface is shown. If neither condition holds, pdbGen keeps its value and an existing
        // grid is used again.
        if (UIData::toggleBfac || showSurface) {
            UIData::toggleBfac = pdbGen = showSurface = false;
            DropSurfaceAndGrid();
        }
        BuildGridAndSurface();
    }
    if (GUILayout::Button(bfactor)) {
        if (showSurface) {
            showSurface = pdbGen = false;
            DropSurfaceAndGrid();
        }
        // Set before the build, because the grid is computed inside BuildGridAndSurface. The flags
        // cleared just above make this test true whenever a shown surface is being replaced.
        if (!pdbGen) UIData::toggleBfac = true;
        BuildGridAndSurface();
    }
    if (GUILayout::Button(volumetric)) {
        showVolumetricDensity = !showVolumetricDensity;
        if (GameObject* cloud = GameObject::FindWithTag("Volumetric")) {
            if (showVolumetricDensity) {
                cloud->AddComponent<VolumetricDensity>();
                if (const std::string refused = cloud->GetComponent<VolumetricDensity>()->Init(); !refused.empty())
                    engine::Log::Error("Surface > " + refused);
            } else if (auto* shown = cloud->GetComponent<VolumetricDensity>()) {
                shown->Clear();
            }
        }
    }
    GUI::SetEnabled(true);

    // Toggling makes sense only once a surface has been built here or a surface file is present.
    GUI::SetEnabled(buildSurface || MoleculeModel::surfaceFileExists);
    if (GUILayout::Button(toggle)) {
        if (showSurface) {
            // Hiding the surface closes both cut windows as well, since they would have nothing
            // visible to work on.
            showSurface = showSurfaceCut = showSurfaceMobileCut = buildSurfaceDone = surfaceTextureDone = false;
            ShowTagged("SurfaceManager", false);
        } else {
            showSurface = true;
            ShowTagged("SurfaceManager", true);
        }
    }
    GUI::SetEnabled(true);

    if (UIData::hasMoleculeDisplay) {
        GUILayout::BeginHorizontal();
        MoleculeModel::useHetatmForSurface = GUILayout::Toggle(MoleculeModel::useHetatmForSurface, hetatms);
        MoleculeModel::useSugarForSurface = GUILayout::Toggle(MoleculeModel::useSugarForSurface, sugars);
        GUILayout::EndHorizontal();
    } else {
        // Without a displayed molecule the two switches are not drawn, so they are reset rather
        // than left at a choice the user can't see.
        MoleculeModel::useHetatmForSurface = MoleculeModel::useSugarForSurface = false;
    }
    // Both calls run on each draw of this window. That is how a texture, normal or depth changed
    // in another window reaches the materials.
    ApplySurfaceTexture();
    ApplyCutPlane();
    CopyTooltip();
    GUI::SetEnabled(true);
    GUI::DragWindow();
}

void LoadTypeGUI::SurfaceParams(int) {
    static const GUIContent colour("Color", "Choose the color of the surface");
    static const GUIContent inside("Inside color", "Choose the color of the inside of the surface");
    static const GUIContent atomColour(
        "Use atom color", "Enable/Disable the colors of the atoms on the surface (\"Hide\" must be off)");
    static const GUIContent chainColour(
        "Use chain color", "Enable/Disable the colors of the chain on the surface (\"Hide\" must be off)");
    static const GUIContent hydro("Hydrophobic scale", "Open Hydrophobic scales Menu");
    static const GUIContent properties("Use properties color",
                                       "Show amino acids properties (red/acid ; blue/basic ; green/polar ; "
                                       "white/apolar) (\"Hide\" must be off)");
    static const GUIContent bfactorColour("Use BFactor color", "Show B-Factor values (\"Hide\" must be off)");
    static const GUIContent texture("Texture", "Choose the texture of the surface");
    static const GUIContent staticCut("Static cut", "Activate a static cut plane on the surface");
    static const GUIContent mobileCut("Mobile cut", "Activate a mobile cut plane on the surface");
    // Unlike the constants above, these two labels are rewritten on each draw with the current
    // value; only their tooltips stay the same.
    static GUIContent brightnessLabel("", "Adjust the brightness of the surface");
    static GUIContent weightLabel("", "Adjust the weight of the vertex colors of the surface");
    const int w = Rectangles::surfaceMenuWidth;
    SetTitle("Parameters");

    if (GUILayout::Button(colour)) CreateColorPicker(SurfaceGrayColor, "Surface Color", std::nullopt, "All", "All");
    if (GUILayout::Button(inside))
        CreateColorPicker(SurfaceInsideColor, "Surface inside color", std::nullopt, "All", "All");
    GUI::SetEnabled(!toggle_NA_HIDE);
    if (GUILayout::Button(atomColour)) RecolourSurface(nullptr);
    GUI::SetEnabled(true);
    // Passing the flag's address lets RecolourSurface raise it for this one pass. The properties
    // button below works in the same way.
    if (GUILayout::Button(chainColour)) RecolourSurface(&UIData::surfColChain);
    if (GUILayout::Button(hydro)) showHydroMenu = !showHydroMenu;
    if (GUILayout::Button(properties)) RecolourSurface(&UIData::surfColPChim);
    if (GUILayout::Button(bfactorColour)) {
        UIData::surfColBF = !UIData::surfColBF;
        engine::Log::Info(std::string("ColBF ") + (UIData::surfColBF ? "True" : "False"));
        if (UIData::surfColBF) {
            // Stays set: the flag is this button's own switch.
            RecolourSurface(nullptr);
        }
    }
    if (GUILayout::Button(texture)) showSurfaceTexture = !showSurfaceTexture;
    if (GUILayout::Button(staticCut)) {
        // At most one cut is switched on from here, because both share depthCut and the single
        // plane on the materials. Turning one on clears the other together with its window.
        if (surfaceStaticCut) {
            surfaceStaticCut = showSurfaceCut = false;
        } else {
            surfaceMobileCut = showSurfaceMobileCut = false;
            surfaceStaticCut = showSurfaceCut = true;
        }
    }
    if (GUILayout::Button(mobileCut)) {
        if (surfaceMobileCut) {
            surfaceMobileCut = showSurfaceMobileCut = false;
        } else {
            surfaceStaticCut = showSurfaceCut = false;
            surfaceMobileCut = showSurfaceMobileCut = true;
        }
    }

    brightnessLabel.text.assign(TwoDecimalLabel("Brightness: ", SurfaceManager::brightness).view());
    GUILayout::Label(brightnessLabel);
    const float brightness = SurfaceManager::brightness;
    SurfaceManager::brightness = GUILayout::HorizontalSlider(brightness, 0.33f, 2.0f, {GUILayout::Width(Width(w, 0.9f))});
    // The reset flag is raised only in a draw where the slider returned a new value, so an
    // untouched slider asks for no update. The colour weight below follows the same pattern.
    if (SurfaceManager::brightness != brightness) SurfaceManager::resetBrightness = true;
    weightLabel.text.assign(TwoDecimalLabel("Color weight: ", SurfaceManager::colorWeight).view());
    GUILayout::Label(weightLabel);
    const float weight = SurfaceManager::colorWeight;
    SurfaceManager::colorWeight = GUILayout::HorizontalSlider(weight, 0.0f, 1.0f, {GUILayout::Width(Width(w, 0.9f))});
    if (SurfaceManager::colorWeight != weight) SurfaceManager::resetColorWeight = true;
    CopyTooltip();
    GUI::DragWindow();
}

void LoadTypeGUI::HydroMenu(int) {
    static const GUIContent kd("Kyte & Doolittle", "Surface coloring by using Kyte and Doolittle hydrophobic scale");
    static const GUIContent eng("Engleman & al.", "Surface coloring by using Engleman & al hydrophobic scale");
    static const GUIContent eis("Eisenberg", "Surface coloring by using Eisenberg scale");
    static const GUIContent wo("White Octanol", "Surface coloring by using White Octanol scale");
    SetTitle("Hydrophobic scales");
    // Each button raises the flag of its own scale for one recolouring pass, so no scale stays
    // selected after the click.
    if (GUILayout::Button(kd)) RecolourSurface(&UIData::surfColHydroKD);
    if (GUILayout::Button(eng)) RecolourSurface(&UIData::surfColHydroEng);
    if (GUILayout::Button(eis)) RecolourSurface(&UIData::surfColHydroEis);
    if (GUILayout::Button(wo)) RecolourSurface(&UIData::surfColHydroWO);
    CopyTooltip();
}

void LoadTypeGUI::SurfaceCut(int) {
    const int w = Rectangles::surfaceCutWidth;
    const int slider = static_cast<int>(Width(w, 0.8f));
    showSurfaceCut = SetTitleExit("Cut Parameters");
    // The "X" ends the cut as well as closing the window; the two flags always leave this line
    // equal.
    surfaceStaticCut = showSurfaceCut;
    const bool enabled = GUI::IsEnabled();
    depthCut = LabelSlider(depthCut, depthCutMin, depthCutMax, TwoDecimalLabel("Depth ", depthCut),
                           "Determines cut plane depth position", enabled, slider, 1, true);
    cutX = LabelSlider(cutX, -1.0f, 1.0f, TwoDecimalLabel(" X: ", cutX), "Determines cut plane X position", enabled,
                       slider, 1, true);
    cutY = LabelSlider(cutY, -1.0f, 1.0f, TwoDecimalLabel(" Y: ", cutY), "Determines cut plane Y position", enabled,
                       slider, 1, true);
    cutZ = LabelSlider(cutZ, -1.0f, 1.0f, TwoDecimalLabel(" Z: ", cutZ), "Determines cut plane Z position", enabled,
                       slider, 1, true);
    GUI::SetEnabled(true);
    GUI::DragWindow();
}

// Tells whether the pointer is in the strip at the top of the pad that moves the window instead of
// the plane. It also stores the answer in cutPlaneIsDraggable, which MoveCutPlane reads at its
// next draw.
bool LoadTypeGUI::InDeadZone(const engine::Rect& rect, const engine::Vector3& mpos) {
    const engine::gui::GUIStyle& label = GUI::skin().label;
    // A label style without a font size of its own takes the skin's.
    const int font = label.fontSize > 0 ? label.fontSize : GUI::skin().fontSize;
    const float h = static_cast<float>(font + label.padding.top + label.padding.bottom);
    // The strip is three label lines high. With font size 12 and padding 2 + 2 a line is 16, so
    // the strip covers the first 48 pixels below the top of the rectangle.
    cutPlaneIsDraggable = mpos.y - rect.y < 3.0f * h;
    return cutPlaneIsDraggable;
}

void LoadTypeGUI::MoveCutPlane(int) {
    SetTitle("Move cut plane");
    // Uses the answer stored by an earlier call of InDeadZone, since this draw's test comes
    // further down.
    if (cutPlaneIsDraggable) GUI::DragWindow();
    const engine::Vector3 pointer = engine::Input::mousePosition();
    // The mouse position counts up from the bottom of the screen and the GUI down from the top. On
    // a screen 800 high, a pointer at y = 700 becomes y = 100.
    const engine::Vector3 p{pointer.x, static_cast<float>(engine::Screen::height()) - pointer.y, 0.0f};
    if (!Rectangles::movePlaneRect.Contains({p.x, p.y})) return;
    if (!(showSurfaceCut && showSurfaceMenu)) return;
    if (InDeadZone(Rectangles::movePlaneRect, p)) return;
    // A press on the pad's background starts the GUI's window move, which the registrar undoes
    // below the title strip; it is no control of the pad.
    if (GUI::hotControl() != 0 && !GUI::IsMovingWindow()) return;
    if (engine::Input::GetMouseButton(0)) {
        const float dx = engine::Input::GetAxis("Mouse X"), dy = engine::Input::GetAxis("Mouse Y");
        // Horizontal movement turns X and Z in opposite senses and vertical movement changes Y.
        // From 0, a dx of 5 gives cutX = 0.1 and cutZ = -0.1.
        cutX += 0.02f * dx;
        cutY -= 0.02f * dy;
        cutZ -= 0.02f * dx;
    }
    // Keeps the normal within the range of the sliders in the cut window, which edit the same
    // three values.
    cutX = std::clamp(cutX, -1.0f, 1.0f);
    cutY = std::clamp(cutY, -1.0f, 1.0f);
    cutZ = std::clamp(cutZ, -1.0f, 1.0f);
    // Outside the button test, so the wheel shifts the depth without a press.
    depthCut -= engine::Input::GetAxis("Mouse ScrollWheel");
}

void LoadTypeGUI::SurfaceMobileCut(int) {
    const int w = Rectangles::surfaceCutWidth;
    const int slider = static_cast<int>(Width(w, 0.45f));
    SetTitle("Surface Mobile Cut");
    const bool enabled = GUI::IsEnabled();
    // This is the same depthCut the static cut uses, so the value carries over when the user
    // changes from one cut to the other.
    depthCut = LabelSlider(depthCut, -40.0f, 40.0f, ShortLabel("Cutting depth ", depthCut),
                           "Determines mobile cut plane depth position", enabled, slider, 1, false);
    adjustFieldLineCut =
        LabelSlider(adjustFieldLineCut, -100.0f, 100.0f, ShortLabel(" FL cut :", adjustFieldLineCut),
                    "Determines field line cut position", enabled, slider, 1, false);
    GUI::DragWindow();
}

}  // namespace UI
