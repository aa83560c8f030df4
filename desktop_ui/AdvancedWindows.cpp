// The advanced options window (142): GUI scale, camera projection, the texture sets offered, and
// the atom shading effects (depth cueing, the volumetric depth cloud, ambient occlusion); and the
// guided navigation window (143): the symmetry axis to turn the molecule by, then the target of
// the best point of view.
#include "model/LoadTypeGUI.hpp"

#include <cmath>
#include <initializer_list>
#include <optional>
#include <stdexcept>

#include "app/OptimalView.hpp"
#include "app/Reorient.hpp"
#include "desktop_ui/DesktopWindows.hpp"
#include "desktop_ui/LabelText.hpp"
#include "desktop_ui/Rectangles.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Numbers.hpp"
#include "engine/imgui/GUI.hpp"
#include "engine/imgui/GUILayout.hpp"
#include "engine/render/Camera.hpp"
#include "model/GUIDisplay.hpp"
#include "model/MoleculeModel.hpp"
#include "surfaces/AmbientOcclusion.hpp"
#include "surfaces/DepthCueing.hpp"
#include "surfaces/ReadDX.hpp"
#include "surfaces/VolumetricDepth.hpp"

namespace UI {

using engine::GameObject;
using engine::gui::GUI;
using engine::gui::GUIContent;
using engine::gui::GUILayout;

namespace {

using C = GUIMoleculeController;

// The depth map of the displayed molecule, read once; false (logged) when it cannot be read, so
// that no effect runs on a grid left from another molecule.
bool DepthMapRead() {
    // ReadMoleculeGrid's outcome is taken from dxRead, so the flag is tested again after the call.
    // Once it is set, later presses go straight through without another read.
    if (!C::dxRead) ReadMoleculeGrid();
    if (!C::dxRead) engine::Log::Error("Advanced Options > no OpenDX file " + GUIDisplay::file_base_name + ".dx");
    return C::dxRead;
}

// Works as a toggle on the static flags of DepthCueing: with no effect enabled it builds one and
// calls Darken, otherwise it reverts the one held in C::depthCueing. Without a depth map it
// returns before touching either.
void SwitchDepthCueing() {
    if (!DepthMapRead()) return;
    // A set reset flag leads to the building branch even while isEnabled is true, so the press
    // then makes a new effect instead of reverting the old one.
    if (!DepthCueing::isEnabled || DepthCueing::reset) {
        try {
            // If the constructor throws, the assignment is not reached and the pointer keeps its
            // former effect; if Darken throws, the new object stays held. Exceptions other than
            // runtime_error pass through.
            C::depthCueing = std::make_shared<DepthCueing>();
            C::depthCueing->Darken();
        } catch (const std::runtime_error& refused) {
            engine::Log::Error(std::string("Advanced Options > ") + refused.what());
        }
    } else if (C::depthCueing) {
        C::depthCueing->Revert();
    }
}

// Flips the flag first, then brings the object tagged Volumetric into line with it: a component is
// added and initialised when the cloud is wanted and the map was read; otherwise an existing one
// is cleared.
void SwitchVolumetricDepth() {
    C::showVolumetricDepth = !C::showVolumetricDepth;
    const bool read = DepthMapRead();
    if (GameObject* cloud = GameObject::FindWithTag("Volumetric")) {
        if (C::showVolumetricDepth && read) {
            auto* shown = cloud->AddComponent<VolumetricDepth>();
            // The component borrows the grid by raw pointer while C::readdx keeps hold of it, and
            // the cast gives null if the object there is not a ReadDX. It is set ahead of Init so
            // that Init can use it.
            shown->readDx = dynamic_cast<ReadDX*>(C::readdx.get());
            // Init reports a refusal as text; an empty string means it succeeded.
            if (const std::string refused = shown->Init(); !refused.empty())
                engine::Log::Error("Advanced Options > " + refused);
        } else if (auto* shown = cloud->GetComponent<VolumetricDepth>()) {
            shown->Clear();
        }
    }
    // Without a map the flag drops back to false, whichever way the press had flipped it.
    if (!read) C::showVolumetricDepth = false;
}

// Same toggle as SwitchDepthCueing, except that DepthMapRead is not called first, so a grid that
// cannot be read does not stop it.
void SwitchAmbientOcclusion() {
    if (!AmbientOcclusion::isEnabled || AmbientOcclusion::reset) {
        try {
            C::ambientOcclusion = std::make_shared<AmbientOcclusion>();
            C::ambientOcclusion->Occlude();
        } catch (const std::runtime_error& refused) {
            engine::Log::Error(std::string("Advanced Options > ") + refused.what());
        }
    } else if (C::ambientOcclusion) {
        C::ambientOcclusion->Revert();
    }
}

// Why the last "Send" was refused; shown under the fields until the next press.
std::string guidedHint;

void Refuse(std::string why) {
    // The log line is built before why is moved into guidedHint, since the string's content cannot
    // be relied on after the move.
    engine::Log::Error("Guided Navigation > " + why);
    guidedHint = std::move(why);
}

// A row of a label and text fields of at most 8 characters.
void FieldRow(const GUIContent& label, std::initializer_list<std::string*> fields, float labelWidth) {
    GUILayout::BeginHorizontal();
    GUILayout::Label(label, {GUILayout::MinWidth(labelWidth)});
    // TextField returns the text as edited in this pass, and writing it back through the pointer
    // is what keeps the typing for the next one.
    for (std::string* field : fields) *field = GUILayout::TextField(*field, 8);
    GUILayout::EndHorizontal();
}

// Parses the six text fields into two vectors before Reorient acts on them; if either fails to
// parse, the molecule is left as it is and the reason goes to the hint.
void SendSymmetry() {
    using L = LoadTypeGUI;
    const auto origin = Reorient::ReadVector(L::SymmetryOriginX, L::SymmetryOriginY, L::SymmetryOriginZ);
    const auto direction =
        Reorient::ReadVector(L::SymmetryDirectionX, L::SymmetryDirectionY, L::SymmetryDirectionZ);
    if (!origin || !direction) {
        Refuse("the symmetry origin and direction must be numbers");
        return;
    }
    // The old hint goes before the call, so a refusal by LoadSymmetry can still set a new one and
    // a success leaves none.
    guidedHint.clear();
    if (!Reorient::LoadSymmetry(origin->x, origin->y, origin->z, direction->x, direction->y, direction->z))
        Refuse("the molecule was not turned: the direction must be a finite vector other than zero");
}

void SendTarget() {
    using L = LoadTypeGUI;
    const auto target = Reorient::ReadVector(L::TargetX, L::TargetY, L::TargetZ);
    // Blanks around the number are trimmed off before parsing. The isfinite test below keeps a
    // parsed infinity or nan from reaching GetOptimalPosition.
    const std::optional<double> distance = engine::ParseDouble(engine::Trim(L::CameraDistance));
    if (!target || !distance || !std::isfinite(*distance)) {
        Refuse("the target and the camera distance must be numbers");
        return;
    }
    guidedHint.clear();
    const float point[3] = {target->x, target->y, target->z};
    if (!OptimalView::GetOptimalPosition(point, static_cast<float>(*distance)))
        Refuse("no better point of view around this target");
}

}  // namespace

// Draws one of two steps by UIData::guided: the symmetry axis while it is false, the target while
// it is true. The hint from Refuse is drawn after them, so it is seen in whichever step is
// showing.
void LoadTypeGUI::GuidedOptions(int) {
    static const GUIContent origin("Symmetry origin: ", "Enter here the origin 3D coordinates of the symmetry axis");
    static const GUIContent direction("Symmetry direction: ", "Enter here the direction of the symmetry axis");
    static const GUIContent sendSymmetry("Send", "submit the symmetrical information.");
    static const GUIContent target("Target: ", "Enter here the 3D coordinates of the atom target");
    static const GUIContent distance("Camera distance: ",
                                     "Enter here the desired distance between the target and the camera");
    static const GUIContent sendTarget("Send", "compute the best point-of-view for the target coordinates.");
    static const GUIContent axis("Show symmetry axe and origin point", "Hide/Show symmetry axe and origin point");
    static GUIContent hint;
    // Cut down to a whole number by the inner cast: a window width of 333 gives 133.2, then 133.
    const float labelWidth = static_cast<float>(static_cast<int>(0.4f * static_cast<float>(Rectangles::advOptWidth)));
    showGuidedMenu = SetTitleExit("Guided Navigation");

    if (!UIData::guided) {
        FieldRow(origin, {&SymmetryOriginX, &SymmetryOriginY, &SymmetryOriginZ}, labelWidth);
        FieldRow(direction, {&SymmetryDirectionX, &SymmetryDirectionY, &SymmetryDirectionZ}, labelWidth);
        if (GUILayout::Button(sendSymmetry)) SendSymmetry();
    }
    // Tested afresh rather than with an else, so if the press above changes guided, the second
    // step is drawn in the same pass.
    if (UIData::guided) {
        FieldRow(target, {&TargetX, &TargetY, &TargetZ}, labelWidth);
        FieldRow(distance, {&CameraDistance}, labelWidth);
        if (GUILayout::Button(sendTarget)) SendTarget();
        // With no molecule displayed the wish is forced to false, which makes the block below
        // remove an axis still standing.
        if (UIData::hasMoleculeDisplay)
            showOriginAxe = GUILayout::Toggle(showOriginAxe, axis);
        else
            showOriginAxe = false;
        // showOriginAxe is what is wanted and originThere what exists. The objects are created or
        // destroyed only where the two differ, so an unchanged toggle does not make a second axis
        // on the next pass.
        if (showOriginAxe && !originThere) {
            Reorient::CreateAxeAndOrigin();
            originThere = true;
        } else if (!showOriginAxe && originThere) {
            DestroyTagged("Origin");
            originThere = false;
        }
    }
    if (!guidedHint.empty()) {
        hint.text.assign(guidedHint);
        GUILayout::Label(hint);
    }
    GUI::SetEnabled(true);
    GUI::DragWindow();
}

void LoadTypeGUI::AdvOptions(int) {
    static GUIContent scaleLabel("", "Adjusts the scale of the GUI windows");
    static const GUIContent ok("OK", "Apply new GUI Scale");
    static const GUIContent projection("Ortho/Persp", "Switches between orthographic and perspective camera");
    static GUIContent bestTextures("", "This switches between the complete set of textures and a selection of the "
                                       "best ones");
    static const GUIContent depthCueing("Depth Cueing", "Depth Cueing");
    static const GUIContent volumetricDepth("Volumetric Depth Cueing", "Volumetric Depth Cueing");
    static const GUIContent occlusion("Ambient Occlusion", "Ambient occlusion based on molecular density.");
    const float w = static_cast<float>(Rectangles::advOptWidth);
    const float part = static_cast<float>(static_cast<int>(0.4f * w));
    showAdvMenu = SetTitleExit("Advanced Options");

    GUILayout::BeginHorizontal();
    scaleLabel.text.assign(TwoDecimalLabel("GUI Scale: ", GUIDisplay::guiScale).view());
    GUILayout::Label(scaleLabel, {GUILayout::MinWidth(part)});
    GUIDisplay::guiScale = GUILayout::HorizontalSlider(GUIDisplay::guiScale, 0.3f, 1.7f, {GUILayout::Width(part)});
    // Dragging changes only guiScale; Rectangles::Scale waits for OK and a value that differs from
    // the last one applied. Button stands first in the condition so that it is drawn on every
    // pass, changed value or not.
    if (GUILayout::Button(ok) && GUIDisplay::guiScale != GUIDisplay::oldGuiScale) {
        GUIDisplay::oldGuiScale = GUIDisplay::guiScale;
        Rectangles::Scale();
    }
    GUILayout::EndHorizontal();

    engine::Camera* camera = engine::Camera::main();
    // Button is again the first operand, so it is drawn with or without a main camera, while the
    // press acts only when there is one.
    if (GUILayout::Button(projection) && camera) {
        if (camera->orthographic) {
            camera->orthographic = false;
        } else {
            camera->orthographic = true;
            // Going orthographic starts from size 20 each time; a size set earlier with the slider
            // is not restored.
            camera->orthographicSize = 20.0f;
        }
    }

    if (camera) {
        // The slider starts from the camera's own size, and its result is stored in orthoSize and
        // then written back, so the two agree after each pass.
        orthoSize = LabelSlider(camera->orthographicSize, minOrthoSize, maxOrthoSize, "Camera Size",
                                "This slider changes the size of the orthographic camera.", camera->orthographic, 100,
                                20, false);
        GUI::SetEnabled(true);
        camera->orthographicSize = orthoSize;
    }

    GUILayout::BeginHorizontal();
    bestTextures.text.assign("Best Textures: ");
    bestTextures.text.append(onlyBestTextures ? "On" : "Off");
    if (GUILayout::Button(bestTextures)) {
        onlyBestTextures = !onlyBestTextures;
        // StepTextureSet wraps within sets 0 to 4 for the best ones and back to 5 otherwise, so
        // the index jumps to the start of the range just switched to. From set 7, a press that
        // turns the option on goes to set 0.
        texture_set = onlyBestTextures ? 0 : 5;
    }
    if (GUILayout::Button(depthCueing)) SwitchDepthCueing();
    GUILayout::EndHorizontal();

    GUILayout::BeginHorizontal();
    if (GUILayout::Button(volumetricDepth)) SwitchVolumetricDepth();
    if (GUILayout::Button(occlusion)) SwitchAmbientOcclusion();
    GUILayout::EndHorizontal();

    GUI::SetEnabled(true);
    GUI::DragWindow();
}

}  // namespace UI
