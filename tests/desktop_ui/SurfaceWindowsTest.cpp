// The surface windows on 1UBQ: building, replacing and hiding the density surface, the
// recolouring walk, the cut switches and the cut-plane pad, the threshold label and the texture.
#include "DesktopFixture.hpp"

#include <filesystem>
#include <fstream>
#include <set>

#include "desktop_ui/LabelText.hpp"
#include "engine/core/Input.hpp"
#include "engine/imgui/GUI.hpp"
#include "engine/core/Transform.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/ImageCodec.hpp"
#include "engine/render/Material.hpp"
#include "engine/render/Mesh.hpp"
#include "engine/render/MeshFilter.hpp"
#include "engine/render/Renderer.hpp"
#include "engine/render/Shader.hpp"
#include "engine/render/TextureLibrary.hpp"
#include "representations/RendererAccess.hpp"
#include "surfaces/PDBtoDEN.hpp"
#include "surfaces/SurfaceManager.hpp"
#include "surfaces/VolumetricDensity.hpp"
#include "engine/render/ParticleSystem.hpp"

namespace desktoptest {
namespace {

namespace fs = std::filesystem;
using engine::GameObject;
using UI::LoadTypeGUI;
using UI::UIData;
using C = GUIMoleculeController;
using Molecule::Model::MoleculeModel;

// Surface objects are looked up by their scene tag on every call, so a caller sees the scene as it
// stands at that moment, hidden surfaces included. The fixture tests open the surface window
// first, then press recorded buttons by window id and label, and step the harness so that the next
// pass draws the result. They then compare the controller's static flags with what the recorder,
// the renderers and the shared materials show. Window 25 and the cut, scale and texture windows
// reached from it need a surface, so Generate comes before them.
std::vector<GameObject*> Surfaces() { return GameObject::FindGameObjectsWithTag("SurfaceManager"); }

// Takes references that outlive their objects: get() gives null once the object is destroyed,
// where a raw pointer would dangle. They must be taken before the press that may replace the
// objects.
std::vector<engine::Ref<GameObject>> Refs(const std::vector<GameObject*>& objects) {
    std::vector<engine::Ref<GameObject>> refs;
    for (GameObject* object : objects) refs.push_back(object->ref());
    return refs;
}

// An object without a renderer counts as not shown, so a result equal to the number of objects
// means that every one of them has an enabled renderer.
int Shown(const std::vector<GameObject*>& objects) {
    int shown = 0;
    for (GameObject* object : objects)
        if (engine::Renderer* renderer = Molecule::View::RendererOf(object); renderer && renderer->enabled()) ++shown;
    return shown;
}

// Joins the vertex colours of all surfaces, hidden ones included, in the order of the tag search.
// Two results can be compared only while the set of surfaces stays the same, because a new surface
// would lengthen the list.
std::vector<engine::Color32> VertexColours() {
    std::vector<engine::Color32> colours;
    for (GameObject* object : Surfaces()) {
        auto* filter = object->GetComponent<engine::MeshFilter>();
        EXPECT_NE(filter, nullptr);
        if (!filter) continue;
        const auto& c = filter->sharedMesh()->colors32();
        colours.insert(colours.end(), c.begin(), c.end());
    }
    return colours;
}

class SurfaceWindowsTest : public DesktopTest {
protected:
    // The ASSERT macros need a void function and return from this helper only; the test body goes
    // on after a failure here.
    void OpenSurfaceWindow() {
        OpenMolecule();
        Press("Surface");
        ASSERT_TRUE(C::showSurfaceMenu);
        ASSERT_NE(recorder().FindWindow(20), nullptr);
    }
    // The check goes by tag and not by renderer state, so surfaces hidden earlier also satisfy it.
    // Tests that care about visibility use Shown or the renderer itself.
    void Generate() {
        PressIn(20, "Generate");
        harness->Step();
        ASSERT_FALSE(Surfaces().empty());
    }
    // Makes one frame of pointer input. GUI points count y down from the top and the input counts
    // it up from the bottom, so a point 100 below the top is fed as kHeight - 100. A drag takes at
    // least two calls with the button down: one to press and one to move.
    void FeedPointer(engine::Vector2 guiPoint, bool down) {
        engine::Input::FeedMousePosition({guiPoint.x, static_cast<float>(kHeight) - guiPoint.y});
        engine::Input::FeedMouseButton(0, down);
        harness->Step();
    }
};

TEST_F(SurfaceWindowsTest, GenerateTwiceReplacesGridAndSurface) {
    OpenSurfaceWindow();
    EXPECT_EQ(recorder().FindWindow(25), nullptr) << "no parameters window before a surface exists";
    Generate();
    EXPECT_TRUE(C::showSurface && C::pdbGen && C::buildSurface && MoleculeModel::surfaceFileExists);
    ASSERT_EQ(GameObject::FindGameObjectsWithTag("pdb2den").size(), 1u);
    EXPECT_EQ(GameObject::FindWithTag("pdb2den")->name(), "pdb2den OBJ");
    // Both sets of references are taken before the second Generate, which is what lets the later
    // checks tell replaced objects from reused ones.
    const auto firstSurfaces = Refs(Surfaces());
    const auto firstGrid = Refs(GameObject::FindGameObjectsWithTag("pdb2den"));
    // The surface hangs from the molecule's root, so it turns with the atoms.
    for (GameObject* surface : Surfaces())
        EXPECT_EQ(surface->transform()->parent()->parent(), UIData::RootPrinc.get());
    harness->Step();
    EXPECT_NE(recorder().FindWindow(25), nullptr);

    Generate();
    harness->Step();
    for (const auto& old : firstSurfaces) EXPECT_EQ(old.get(), nullptr);
    for (const auto& old : firstGrid) EXPECT_EQ(old.get(), nullptr);
    // An equal count rules out old surfaces left beside the new ones, and the Shown check below
    // rules out a new one left hidden.
    EXPECT_EQ(Surfaces().size(), firstSurfaces.size());
    EXPECT_EQ(GameObject::FindGameObjectsWithTag("pdb2den").size(), 1u);
    EXPECT_EQ(Shown(Surfaces()), static_cast<int>(Surfaces().size()));
}

TEST_F(SurfaceWindowsTest, BFactorThenGenerateRecomputesTheGridWithoutBFactors) {
    OpenSurfaceWindow();
    PressIn(20, "BFactor");
    harness->Step();
    ASSERT_FALSE(Surfaces().empty());
    EXPECT_TRUE(UIData::toggleBfac);
    // gridS is static and the next press overwrites its values, so the test keeps a copy and not a
    // reference.
    const std::vector<float> bfactorGrid = PDBtoDEN::gridS.values;

    Generate();
    EXPECT_FALSE(UIData::toggleBfac);
    const std::vector<float> plainGrid = PDBtoDEN::gridS.values;
    EXPECT_NE(plainGrid, bfactorGrid);
    // The same grid as a computation without B-factors.
    ASSERT_EQ(PDBtoDEN::TranPDBtoDEN(PDBtoDEN::DEFAULT_RESOLUTION, true), "");
    // The direct call has just written gridS again, so this compares two separate computations.
    // The comparison is exact, float by float, and holds only if the computation gives the same
    // result for the same input.
    EXPECT_EQ(PDBtoDEN::gridS.values, plainGrid);

    // After any shown surface "BFactor" computes the B-factor grid again.
    PressIn(20, "BFactor");
    EXPECT_TRUE(UIData::toggleBfac);
    // The grid held the plain values until this press, so equality with the first copy shows that
    // it was computed again and not merely left in place.
    EXPECT_EQ(PDBtoDEN::gridS.values, bfactorGrid);
}

// Generating while the surface is shown replaces it, but generating after hiding it adds a new
// surface beside the hidden one and keeps the density grid. This test follows the second path.
TEST_F(SurfaceWindowsTest, ToggleHidesAndClosesCutsAndGenerateAfterHidingKeepsTheGrid) {
    OpenSurfaceWindow();
    // With no surface in the scene there is nothing to toggle, so the button is drawn but
    // disabled.
    EXPECT_FALSE(ControlIn(20, "Toggle surface")->enabled);
    Generate();
    harness->Step();
    PressIn(25, "Static cut");
    harness->Step();
    ASSERT_NE(recorder().FindWindow(21), nullptr);
    const auto hidden = Refs(Surfaces());
    const engine::Ref<GameObject> grid = GameObject::FindWithTag("pdb2den")->ref();

    PressIn(20, "Toggle surface");
    harness->Step();
    EXPECT_FALSE(C::showSurface || C::showSurfaceCut || C::showSurfaceMobileCut);
    EXPECT_EQ(recorder().FindWindow(21), nullptr);
    EXPECT_EQ(Shown(Surfaces()), 0);

    Generate();
    harness->Step();
    EXPECT_NE(grid.get(), nullptr) << "the grid is kept";
    int stillHidden = 0, fresh = 0;
    // Pointers are enough to tell old surfaces from new ones here, because the loop first asserts
    // that each old object still exists and its address cannot have been reused.
    std::set<const GameObject*> old;
    for (const auto& ref : hidden) {
        ASSERT_NE(ref.get(), nullptr) << "the hidden surface stays in the scene";
        old.insert(ref.get());
        if (!Molecule::View::RendererOf(ref.get())->enabled()) ++stillHidden;
    }
    for (GameObject* surface : Surfaces())
        if (!old.count(surface) && Molecule::View::RendererOf(surface)->enabled()) ++fresh;
    EXPECT_EQ(stillHidden, static_cast<int>(hidden.size()));
    // The molecule is the same, so the new surface has as many objects as the hidden one. With one
    // object each, the scene now holds two: one hidden and one shown.
    EXPECT_EQ(fresh, static_cast<int>(hidden.size()));

    // The first press hides what is shown and the second shows everything tagged as a surface, the
    // one hidden before the last Generate included. With one object per surface, Shown must
    // therefore return 2 and not 1.
    PressIn(20, "Toggle surface");
    PressIn(20, "Toggle surface");
    EXPECT_TRUE(C::showSurface);
    EXPECT_EQ(Shown(Surfaces()), static_cast<int>(Surfaces().size()));
}

TEST_F(SurfaceWindowsTest, RecolouringByChainAndScalesPaintsTheVertices) {
    OpenSurfaceWindow();
    Generate();
    harness->Step();
    // The colours before any recolouring are the baseline; without them, a press that did nothing
    // could pass the single-colour check below.
    const std::vector<engine::Color32> white = VertexColours();

    PressIn(25, "Use chain color");
    EXPECT_FALSE(UIData::surfColChain) << "set only during its recolouring";
    const std::vector<engine::Color32> chain = VertexColours();
    ASSERT_FALSE(chain.empty());
    // 1UBQ has one chain: every vertex takes its colour.
    for (const auto& c : chain) ASSERT_EQ(c, chain.front());
    EXPECT_NE(chain, white);

    PressIn(25, "Hydrophobic scale");
    harness->Step();
    ASSERT_NE(recorder().FindWindow(2001), nullptr);
    std::vector<std::vector<engine::Color32>> scales;
    for (const char* scale : {"Kyte & Doolittle", "Engleman & al.", "Eisenberg", "White Octanol"}) {
        PressIn(2001, scale);
        // The scale flags are raised for the recolouring and lowered again within the press. One
        // left set would show here, before the next scale is tried.
        EXPECT_FALSE(UIData::surfColHydroKD || UIData::surfColHydroEng || UIData::surfColHydroEis ||
                     UIData::surfColHydroWO);
        scales.push_back(VertexColours());
        const std::set<std::uint32_t> distinct = [&] {
            std::set<std::uint32_t> d;
            // Packs red, green and blue into separate bytes so that colours with swapped channels
            // stay distinct: (200, 40, 10) gives 200 + 40 * 256 + 10 * 65536 = 665800. Alpha is
            // left out, so a difference in opacity alone does not count as another colour.
            for (const auto& c : scales.back()) d.insert(c.r | c.g << 8 | c.b << 16);
            return d;
        }();
        EXPECT_GT(distinct.size(), 3u) << scale << " colours the residues differently";
    }
    // Many distinct colours would also come from one table used for every button. Comparing Kyte &
    // Doolittle (index 0) with Eisenberg (index 2) shows that the choice of scale matters.
    EXPECT_NE(scales[0], scales[2]);

    PressIn(25, "Use BFactor color");
    // Unlike the chain and scale flags, this one is a switch: it stays set after the press and a
    // second press clears it.
    EXPECT_TRUE(UIData::surfColBF);
    PressIn(25, "Use BFactor color");
    EXPECT_FALSE(UIData::surfColBF);
}

TEST_F(SurfaceWindowsTest, VertexColouredSurfacesGetTheLitSphereBackBeforeAnyRecolouring) {
    OpenSurfaceWindow();
    Generate();
    std::vector<GameObject*> surfaces = Surfaces();
    // The expectation that the first press recolours nothing holds only when no surface follows
    // this one in the walk, so a single object is a precondition.
    ASSERT_EQ(surfaces.size(), 1u) << "1UBQ's surface is one object";
    engine::Renderer* renderer = Molecule::View::RendererOf(surfaces.front());
    // Replacing the shared material puts the surface in the vertex-coloured state directly,
    // without going through a window.
    renderer->SetSharedMaterial(engine::Material::Create("Vertex Colored"));
    const std::vector<engine::Color32> before = VertexColours();

    // The walk gives the lit sphere back and, with no other surface after it, recolours nothing.
    PressIn(25, "Use chain color");
    EXPECT_EQ(renderer->sharedMaterial()->shader()->name(), "Mat Cap Cut");
    EXPECT_EQ(renderer->sharedMaterial()->GetTexture("_MatCap"),
              engine::TextureLibrary::LoadTexture("lit_spheres/divers/kelvo1"));
    // Equal colours show that the first press spent itself on the material. The same button must
    // therefore be pressed again before the vertices change.
    EXPECT_EQ(VertexColours(), before);
    // The next walk meets a lit-sphere surface and recolours it.
    PressIn(25, "Use chain color");
    EXPECT_NE(VertexColours(), before);
}

// Both cuts draw window 21, so its presence says nothing about which one is active. The test tells
// them apart by the controls inside it and by the drag pad, window 22, which belongs to the static
// cut.
TEST_F(SurfaceWindowsTest, StaticAndMobileCutsExcludeEachOther) {
    OpenSurfaceWindow();
    Generate();
    harness->Step();
    PressIn(25, "Static cut");
    harness->Step();
    EXPECT_TRUE(C::surfaceStaticCut && C::showSurfaceCut);
    ASSERT_NE(recorder().FindWindow(22), nullptr);
    ASSERT_NE(ControlIn(21, "Cut Parameters"), nullptr);

    PressIn(25, "Mobile cut");
    harness->Step();
    EXPECT_FALSE(C::surfaceStaticCut || C::showSurfaceCut);
    EXPECT_TRUE(C::surfaceMobileCut && C::showSurfaceMobileCut);
    EXPECT_EQ(recorder().FindWindow(22), nullptr);
    EXPECT_NE(ControlIn(21, "Surface Mobile Cut"), nullptr);

    PressIn(25, "Static cut");
    harness->Step();
    EXPECT_TRUE(C::surfaceStaticCut && !C::surfaceMobileCut && !C::showSurfaceMobileCut);
    // Its "X" ends the static cut.
    PressIn(21, "X");
    EXPECT_FALSE(C::showSurfaceCut || C::surfaceStaticCut);
}

TEST_F(SurfaceWindowsTest, CutPadDragsThePlaneBelowItsTitleStripAndClamps) {
    OpenSurfaceWindow();
    Generate();
    PressIn(25, "Static cut");
    harness->Step();
    ASSERT_NE(recorder().FindWindow(22), nullptr);
    // The rectangle is copied so that a later check can show that dragging inside the pad has not
    // moved the window itself.
    const engine::Rect pad = UI::Rectangles::movePlaneRect;
    const engine::gui::GUIStyle& label = engine::gui::GUI::skin().label;
    // The height of one label row: the font size plus the top and bottom padding, with the skin's
    // font size used when the label sets none. With size 12 and padding 3 and 3, h is 18 and the
    // title strip of three rows is 54 high.
    const float h = static_cast<float>((label.fontSize > 0 ? label.fontSize : engine::gui::GUI::skin().fontSize) +
                                       label.padding.top + label.padding.bottom);
    // The two probes lie one unit above and one below the end of the strip at 3 * h, which pins
    // the boundary to the label metrics.
    EXPECT_TRUE(LoadTypeGUI::InDeadZone(pad, {pad.x + 10, pad.y + 3 * h - 1, 0}));
    // InDeadZone also writes its answer to this flag, so the call has a side effect: the flag is
    // true inside the strip and false below it.
    EXPECT_TRUE(C::cutPlaneIsDraggable);
    EXPECT_FALSE(LoadTypeGUI::InDeadZone(pad, {pad.x + 10, pad.y + 3 * h + 1, 0}));
    EXPECT_FALSE(C::cutPlaneIsDraggable);

    // A horizontal drag below the strip: x and z change by the same amount, opposite ways.
    C::cutX = 0.2f, C::cutY = 0.1f, C::cutZ = 0.3f;
    const engine::Vector2 start{pad.x + pad.width * 0.3f, pad.yMax() - 8.0f};
    ASSERT_GT(start.y - pad.y, 3 * h);
    // The pointer first arrives with the button up. If the button were already down, the jump to
    // the start could count as part of the drag.
    FeedPointer(start, false);
    FeedPointer(start, true);
    FeedPointer({start.x + 20.0f, start.y}, true);
    const float dx = C::cutX - 0.2f;
    EXPECT_GT(dx, 0.0f);
    // The two values mirror each other: if x rises by 0.1 from 0.2 to 0.3, z falls by 0.1 from 0.3
    // to 0.2. A horizontal drag leaves y alone.
    EXPECT_NEAR(C::cutZ - 0.3f, -dx, 1e-5f);
    EXPECT_NEAR(C::cutY, 0.1f, 1e-6f);
    EXPECT_EQ(UI::Rectangles::movePlaneRect, pad) << "the window stays put";
    // A vertical drag changes y only (pointer down the screen: "Mouse Y" falls, y rises).
    const float x = C::cutX, z = C::cutZ;
    // The start lies 8 above the lower edge, so moving 5 down keeps the pointer inside the pad.
    FeedPointer({start.x + 20.0f, start.y + 5.0f}, true);
    EXPECT_GT(C::cutY, 0.1f);
    EXPECT_FLOAT_EQ(C::cutX, x);
    EXPECT_FLOAT_EQ(C::cutZ, z);
    // Long drags stop at the ends: strokes to the right, each back with the button up.
    const engine::Vector2 left{pad.x + 10.0f, start.y}, right{pad.xMax() - 10.0f, start.y};
    // Moving back to the left with the button up keeps a stroke from undoing the one before. The
    // changes add up until both values reach their ends, so the checks after the loop can use
    // exact equality.
    for (int stroke = 0; stroke < 8; ++stroke) {
        FeedPointer(left, false);
        FeedPointer(left, true);
        FeedPointer(right, true);
        FeedPointer(right, false);
    }
    EXPECT_EQ(C::cutX, 1.0f);
    EXPECT_EQ(C::cutZ, -1.0f);

    // The wheel moves the depth, button held or not.
    FeedPointer(start, false);
    const float depth = C::depthCut;
    engine::Input::FeedScroll({0.0f, 2.0f});
    harness->Step();
    // A positive scroll lowers the depth, here while the button is up.
    EXPECT_LT(C::depthCut, depth);

    // In the strip the plane does not move.
    C::cutX = 0.0f;
    const engine::Vector2 strip{pad.x + pad.width * 0.5f, pad.y + h};
    FeedPointer(strip, false);
    FeedPointer(strip, true);
    FeedPointer({strip.x + 30.0f, strip.y}, true);
    FeedPointer({strip.x + 30.0f, strip.y}, false);
    EXPECT_EQ(C::cutX, 0.0f);
}

// Ties go to the even digit: 0.25 is 2.5 tenths and gives 0.2, 0.35 is 3.5 tenths and gives 0.4,
// and -2.25 gives -2.2. As a float, 0.35 lies slightly below the tie and must still round as one.
// A whole result drops its decimal, so 1.05 shows as 1, and -0.04 shows as 0 without a minus sign.
TEST(SurfaceLabelTest, ThresholdRoundsHalvesToEven) {
    struct Case {
        float value;
        const char* shown;
    };
    for (const Case& c : {Case{0.5f, "T:0.5"}, Case{0.25f, "T:0.2"}, Case{0.35f, "T:0.4"}, Case{0.002f, "T:0"},
                          Case{4.0f, "T:4"}, Case{1.05f, "T:1"}, Case{-2.25f, "T:-2.2"}, Case{-0.04f, "T:0"}})
        EXPECT_EQ(UI::ShortLabel("T:", UI::OneDecimal(c.value)).view(), c.shown) << c.value;
    // In float arithmetic the difference is about 0.19999999, so the label must print fewer digits
    // than the exact value needs to arrive at 0.2.
    EXPECT_EQ(UI::ShortLabel("Length ", 1.0f - 0.8f).view(), "Length 0.2");
}

TEST_F(SurfaceWindowsTest, ThresholdLabelFollowsTheSlider) {
    OpenSurfaceWindow();
    // Writes the slider's value directly. The label is drawn in a later pass, hence the steps
    // before it is looked up; 0.25 shows as 0.2 by the tie rule above.
    C::generateThreshold = 0.25f;
    harness->Step(2);
    EXPECT_NE(ControlIn(20, "T:0.2"), nullptr);
}

TEST_F(SurfaceWindowsTest, TextureFromTheListAndFromAFileReachesTheSurfaceMaterial) {
    OpenSurfaceWindow();
    Generate();
    harness->Step();
    PressIn(25, "Texture");
    harness->Step();
    ASSERT_NE(recorder().FindWindow(41), nullptr);
    // Takes the second entry of the first row. at() throws when the list is shorter, so an empty
    // list fails the test here and not through a bad read.
    const std::string name = UI::GUIDisplay::textureMenuList.at(0).at(1);
    const WidgetRecord* button = nullptr;
    // The image buttons are identified by their tooltip, which holds the texture's name, and the
    // one found is pressed through its record.
    for (const WidgetRecord* record : recorder().InWindow(41))
        if (record->kind == WidgetKind::ImageButton && record->tooltip == name) button = record;
    ASSERT_NE(button, nullptr);
    PressAt(*button);
    harness->Step();
    const auto expected = engine::TextureLibrary::LoadTexture("lit_spheres/" + name);
    // Without this check a texture that failed to load could match a material that has none, as
    // null equals null.
    ASSERT_NE(expected, nullptr);
    for (GameObject* surface : Surfaces())
        EXPECT_EQ(Molecule::View::RendererOf(surface)->sharedMaterial()->GetTexture("_MatCap"), expected);
    // A new surface takes the chosen texture too.
    Generate();
    harness->Step();
    for (GameObject* surface : Surfaces())
        EXPECT_EQ(Molecule::View::RendererOf(surface)->sharedMaterial()->GetTexture("_MatCap"), expected);

    // A picture of the user's, chosen in the file browser.
    const fs::path folder = harness->dataDir() / "textures";
    fs::create_directories(folder);
    const std::vector<engine::Color32> pixels(16 * 16, engine::Color32(200, 40, 40, 255));
    const std::vector<std::uint8_t> png = engine::EncodePNG(16, 16, pixels);
    // The temporary stream is destroyed at the end of this statement, which flushes and closes the
    // file before the browser lists it. Binary mode keeps the PNG bytes from being altered as
    // text.
    std::ofstream(folder / "mine.png", std::ios::binary).write(reinterpret_cast<const char*>(png.data()),
                                                              static_cast<std::streamsize>(png.size()));
    // The folder is set before Open is pressed, so that the browser starts where the picture lies.
    C::m_last_extSurf_Path = folder.string();
    PressIn(41, "Open");
    ASSERT_NE(C::m_fileBrowser, nullptr);
    // The texture window lies over the browser's list; the browser stays open without it.
    PressIn(41, "X");
    harness->Step();
    ASSERT_NE(Control("mine.png"), nullptr) << "the browser lists the picture";
    // What the browser's double click on it reports (its list lies behind the surface windows,
    // which take the pointer there).
    C::FileSelectedCallback((folder / "mine.png").string());
    EXPECT_EQ(C::m_fileBrowser, nullptr);
    EXPECT_EQ(C::m_textPath, (folder / "mine.png").string());
    // The picture is not expected at once: the test steps up to 200 times until extSurf is set,
    // then twice more so that the materials can take it.
    ASSERT_TRUE(harness->StepUntil([] { return C::extSurf != nullptr; }, 200));
    harness->Step(2);
    for (GameObject* surface : Surfaces())
        EXPECT_EQ(Molecule::View::RendererOf(surface)->sharedMaterial()->GetTexture("_MatCap"), C::extSurf);
}

}  // namespace
}  // namespace desktoptest

namespace desktoptest {
namespace {

TEST_F(SurfaceWindowsTest, VolumetricShowsTheDensityCloudAndAPressMoreClearsIt) {
    OpenSurfaceWindow();
    // The tagged object exists before the first press and outlives the second one. The button adds
    // and removes the VolumetricDensity component on it, so the pointers to the object and its
    // particle system stay usable throughout.
    GameObject* cloud = GameObject::FindWithTag("Volumetric");
    ASSERT_NE(cloud, nullptr);
    auto* particles = cloud->GetComponent<engine::ParticleSystem>();
    ASSERT_NE(particles, nullptr);
    PressIn(20, "Volumetric");
    harness->Step();
    EXPECT_TRUE(C::showVolumetricDensity);
    ASSERT_NE(cloud->GetComponent<VolumetricDensity>(), nullptr);
    EXPECT_GT(particles->particleCount(), 100);
    PressIn(20, "Volumetric");
    harness->Step(2);
    EXPECT_FALSE(C::showVolumetricDensity);
    EXPECT_EQ(cloud->GetComponent<VolumetricDensity>(), nullptr);
    // Removing the component is not enough by itself; particles already emitted must be cleared
    // too, or the cloud would stay visible.
    EXPECT_EQ(particles->particleCount(), 0);
}

}  // namespace
}  // namespace desktoptest

namespace desktoptest {
namespace {

TEST_F(SurfaceWindowsTest, TheCutsReachTheSurfaceMaterialAsAWorldPlane) {
    OpenSurfaceWindow();
    Generate();
    harness->Step();
    // Fetches the material anew for each check, so a material replaced between steps is not
    // missed.
    auto material = [] { return Molecule::View::RendererOf(Surfaces().front())->sharedMaterial(); };
    EXPECT_EQ(material()->GetFloat("_Cut"), 0.0f);

    PressIn(25, "Static cut");
    // The normal is given with length 2 on purpose for the comparison below: the material must
    // receive it normalised, (0, 2, 0) becoming (0, 1, 0) before the root's rotation.
    C::cutX = 0.0f, C::cutY = 2.0f, C::cutZ = 0.0f;
    C::depthCut = 3.0f;
    harness->Step(2);
    EXPECT_EQ(material()->GetFloat("_Cut"), 1.0f);
    engine::Transform* root = UIData::RootPrinc.get();
    ASSERT_NE(root, nullptr);
    // The cut is set in the molecule's own axes and the material holds it in world space, so the
    // expected normal goes through the root's transform.
    const engine::Vector3 n = engine::Normalize(root->TransformDirection({0.0f, 1.0f, 0.0f}));
    const engine::Vector4 plane = material()->GetVector("_CutPlane");
    EXPECT_NEAR(plane.x, n.x, 1e-5f);
    EXPECT_NEAR(plane.y, n.y, 1e-5f);
    EXPECT_NEAR(plane.z, n.z, 1e-5f);
    // The point at depthCut along the normal lies on the plane.
    const engine::Vector3 onPlane = root->TransformPoint({0.0f, 3.0f, 0.0f});
    // The plane holds the points p with dot(n, p) + w = 0. With an unrotated, unscaled root at the
    // origin, n is (0, 1, 0), the point is (0, 3, 0) and w must be -3.
    EXPECT_NEAR(engine::Dot(n, onPlane) + plane.w, 0.0f, 1e-4f);

    PressIn(25, "Mobile cut");
    harness->Step();
    // The mobile cut ignores the stored cut values and faces the viewer: its normal is the reverse
    // of the camera's forward direction.
    const engine::Vector3 towards = -engine::Camera::main()->transform()->forward();
    const engine::Vector4 mobile = material()->GetVector("_CutPlane");
    EXPECT_EQ(material()->GetFloat("_Cut"), 1.0f);
    EXPECT_NEAR(mobile.x, towards.x, 1e-5f);
    EXPECT_NEAR(mobile.z, towards.z, 1e-5f);

    PressIn(25, "Mobile cut");
    harness->Step();
    EXPECT_EQ(material()->GetFloat("_Cut"), 0.0f);
}

}  // namespace
}  // namespace desktoptest
