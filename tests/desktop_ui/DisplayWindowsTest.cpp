// The display, sky box and manipulator windows, and the advanced options: what reaches the
// camera (background colour, sky box, projection), the pad's repeated nudges, the GUI scale,
// the texture sets and the atom shading switches.
#include "DesktopFixture.hpp"

#include <filesystem>

#include "engine/core/Numbers.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/Skybox.hpp"
#include "engine/render/TextureLibrary.hpp"
#include "representations/updaters/BallUpdate.hpp"
#include "surfaces/AmbientOcclusion.hpp"
#include "surfaces/DepthCueing.hpp"

namespace desktoptest {
namespace {

namespace fs = std::filesystem;
using engine::GameObject;
using UI::LoadTypeGUI;
using UI::UIData;
using C = GUIMoleculeController;
using Molecule::Model::MoleculeModel;

// Looks the camera up by object name and gives null when the object or its component is absent.
engine::Camera* SceneCamera() {
    GameObject* object = GameObject::Find("Camera");
    return object ? object->GetComponent<engine::Camera>() : nullptr;
}

class DisplayWindowsTest : public DesktopTest {};

// The pad and the "Display" window share the id 42 and take turns on screen. Finding window 42
// proves nothing by itself, so the checks look for controls that belong to one of the two.
TEST_F(DisplayWindowsTest, ThePadIsOnScreenWhileDisplayIsClosed) {
    OpenMolecule();
    EXPECT_NE(ControlIn(42, "Molecule Manipulator"), nullptr);
    EXPECT_NE(ControlIn(42, "Up", WidgetKind::RepeatButton), nullptr);
    Press("Display");
    harness->Step();
    EXPECT_NE(ControlIn(42, "Display"), nullptr);
    EXPECT_EQ(ControlIn(42, "Up"), nullptr);
    Press("Display");
    harness->Step();
    EXPECT_NE(ControlIn(42, "Up", WidgetKind::RepeatButton), nullptr);
}

// The colour buttons are enabled while the background is a plain colour and disabled while a sky
// box is chosen. The loops over them check this after each change.
TEST_F(DisplayWindowsTest, YesAndNoActAsRadioButtonsAndYesOpensTheSkyBoxes) {
    OpenMolecule();
    Press("Display");
    harness->Step();
    const char* colourButtons[] = {"White", "Grey", "Black", "Background Color"};
    for (const char* label : colourButtons) EXPECT_TRUE(ControlIn(42, label)->enabled) << label;
    EXPECT_TRUE(ControlIn(42, "No")->on);

    // The two flags are kept opposite to each other, and the sky box window, id 43, follows them.
    PressIn(42, "Yes");
    harness->Step();
    EXPECT_TRUE(UIData::backGroundIs);
    EXPECT_FALSE(UIData::backGroundNo);
    EXPECT_TRUE(C::showBackgroundType);
    ASSERT_NE(recorder().FindWindow(43), nullptr);
    for (const char* label : colourButtons) EXPECT_FALSE(ControlIn(42, label)->enabled) << label;

    // A button of the sky box window puts its generated cube map on the camera.
    PressIn(43, "10");
    auto* sky = GameObject::Find("Camera")->GetComponent<engine::Skybox>();
    ASSERT_NE(sky, nullptr);
    EXPECT_EQ(sky->material, engine::TextureLibrary::LoadMaterial("skybox/StarryNight Skybox"));
    EXPECT_EQ(SceneCamera()->clearFlags, engine::CameraClearFlags::Skybox);
    // Every button but the closing "X" stands for one sky box, so the count must equal the number
    // of generated cube maps.
    int boxes = 0;
    for (const WidgetRecord* record : recorder().InWindow(43))
        if (record->kind == WidgetKind::Button && record->label != "X") ++boxes;
    EXPECT_EQ(boxes, static_cast<int>(engine::TextureLibrary::SkyboxNames().size()));

    // A second click on "Yes" flips both, as "No" does.
    PressIn(42, "Yes");
    harness->Step();
    EXPECT_FALSE(UIData::backGroundIs);
    EXPECT_TRUE(UIData::backGroundNo);
    EXPECT_EQ(recorder().FindWindow(43), nullptr);
    EXPECT_EQ(SceneCamera()->clearFlags, engine::CameraClearFlags::SolidColor);
    // Switched on and straight back with the other button, to show that "No" leads to the same
    // state as the second "Yes" did.
    PressIn(42, "Yes");
    PressIn(42, "No");
    harness->Step();
    EXPECT_TRUE(UIData::backGroundNo && !UIData::backGroundIs && !C::showBackgroundType);
    for (const char* label : colourButtons) EXPECT_TRUE(ControlIn(42, label)->enabled) << label;

    // Closed with its "X" while "Display" shows "Yes", the sky box window comes back.
    PressIn(42, "Yes");
    harness->Step();
    // The "X" hides the window, but the choice of "Yes" still stands, so the flag is true again
    // after the next frame.
    PressIn(43, "X");
    harness->Step();
    EXPECT_TRUE(C::showBackgroundType);
}

// Neighbouring cases differ in colour, so a press without effect would leave the colour of the
// case before and fail.
TEST_F(DisplayWindowsTest, ColourButtonsReachTheCameraBackground) {
    OpenMolecule();
    Press("Display");
    struct Case {
        const char* button;
        engine::Color colour;
    };
    for (const Case& c : {Case{"Grey", {0.5f, 0.5f, 0.5f, 1.0f}}, Case{"White", {1, 1, 1, 1}}, Case{"Black", {0, 0, 0, 1}}}) {
        PressIn(42, c.button);
        harness->Step(2);
        EXPECT_EQ(SceneCamera()->backgroundColor, c.colour) << c.button;
        EXPECT_EQ(SceneCamera()->clearFlags, engine::CameraClearFlags::SolidColor);
    }
    PressIn(42, "Background Color");
    // The fourth button sets no colour itself but creates the picker.
    ASSERT_NE(C::m_colorPicker, nullptr);
    PressIn(42, "Infos");
    EXPECT_FALSE(C::toggle_INFOS);
}

TEST_F(DisplayWindowsTest, HoldingUpNudgesTheOrbitInEveryPass) {
    OpenMolecule();
    auto* orbit = GameObject::Find("LoadBox")->GetComponent<maxCamera>();
    ASSERT_NE(orbit, nullptr);
    // Held as a copy, because the orbit changes its own rotation while the button is down.
    const engine::Quaternion before = orbit->desiredRotation;
    ASSERT_TRUE(recorder().Hold("Up", 10, WidgetKind::RepeatButton));
    ASSERT_TRUE(harness->StepUntil([&] { return !recorder().busy(); }, 40));
    harness->Step(3);
    // Ten held passes turn the orbit by 9 to 12 degrees, about one degree a pass. The margin
    // allows for a pass more or less at the press and the release.
    const float turned = engine::Angle(before, orbit->desiredRotation);
    EXPECT_GE(turned, 9.0f);
    EXPECT_LE(turned, 12.0f);
    // Measured again from here to show that the nudging ends with the button: five more frames
    // must add no turn.
    const engine::Quaternion released = orbit->desiredRotation;
    harness->Step(5);
    EXPECT_FLOAT_EQ(engine::Angle(released, orbit->desiredRotation), 0.0f);

    // "Right" turns about another axis.
    ASSERT_TRUE(recorder().Hold("Right", 5, WidgetKind::RepeatButton));
    ASSERT_TRUE(harness->StepUntil([&] { return !recorder().busy(); }, 40));
    harness->Step(2);
    // The angle is taken from the rotation at the release of "Up", so it holds the turn of "Right"
    // alone: five passes, with 3 degrees as a cautious lower bound.
    EXPECT_GT(engine::Angle(released, orbit->desiredRotation), 3.0f);
}

TEST_F(DisplayWindowsTest, ProjectionSwitchAndCameraSize) {
    OpenMolecule();
    Press("Advanced");
    harness->Step();
    ASSERT_NE(recorder().FindWindow(142), nullptr);
    engine::Camera* camera = engine::Camera::main();
    ASSERT_NE(camera, nullptr);
    ASSERT_FALSE(camera->orthographic);
    // The loop has no break, so the pointer ends on the last slider of the window.
    const WidgetRecord* size = nullptr;
    for (const WidgetRecord* record : recorder().InWindow(142))
        if (record->kind == WidgetKind::HorizontalSlider) size = record;  // the last slider: camera size
    ASSERT_NE(size, nullptr);
    EXPECT_FALSE(size->enabled) << "disabled in perspective";
    EXPECT_FLOAT_EQ(camera->orthographicSize, LoadTypeGUI::orthoSize) << "set in every pass all the same";

    // The switch does more than flip the projection: it also puts the size at 20, in the camera
    // and in the static value behind the slider.
    PressIn(142, "Ortho/Persp");
    harness->Step();
    EXPECT_TRUE(camera->orthographic);
    EXPECT_FLOAT_EQ(camera->orthographicSize, 20.0f);
    EXPECT_FLOAT_EQ(LoadTypeGUI::orthoSize, 20.0f);
    // The slider is looked up again because the record found earlier describes a pass drawn before
    // the switch.
    for (const WidgetRecord* record : recorder().InWindow(142))
        if (record->kind == WidgetKind::HorizontalSlider) size = record;
    EXPECT_TRUE(size->enabled);
    // One pixel inside the right end, so that the click still hits the slider. The value then
    // falls just short of the maximum, hence the tolerance of 1.
    recorder().ClickAt({size->rect.xMax() - 1.0f, size->rect.center().y});
    ASSERT_TRUE(harness->StepUntil([&] { return !recorder().busy(); }, 20));
    harness->Step();
    EXPECT_NEAR(camera->orthographicSize, LoadTypeGUI::maxOrthoSize, 1.0f);

    PressIn(142, "Ortho/Persp");
    EXPECT_FALSE(camera->orthographic);
}

// The slider writes guiScale, while the windows keep to oldGuiScale until "OK" carries the new
// value over.
TEST_F(DisplayWindowsTest, GuiScaleActsOnlyOnOkAndBestTexturesSwitchesTheSet) {
    OpenMolecule();
    Press("Advanced");
    harness->Step();
    // A copy of the rectangle, needed later to tell whether the windows were resized.
    const engine::Rect atomRect = UI::Rectangles::atomMenuRect;
    const float oldScale = UI::GUIDisplay::oldGuiScale;
    const WidgetRecord* scale = nullptr;
    // The extra condition keeps the first slider found, where the projection test takes the last
    // one.
    for (const WidgetRecord* record : recorder().InWindow(142))
        if (record->kind == WidgetKind::HorizontalSlider && !scale) scale = record;
    ASSERT_NE(scale, nullptr);
    recorder().ClickAt({scale->rect.xMax() - 1.0f, scale->rect.center().y});
    ASSERT_TRUE(harness->StepUntil([&] { return !recorder().busy(); }, 20));
    harness->Step();
    EXPECT_NEAR(UI::GUIDisplay::guiScale, 1.7f, 0.05f);
    EXPECT_EQ(UI::Rectangles::atomMenuRect, atomRect) << "the slider alone changes nothing";
    EXPECT_FLOAT_EQ(UI::GUIDisplay::oldGuiScale, oldScale);
    PressIn(142, "OK");
    EXPECT_FLOAT_EQ(UI::GUIDisplay::oldGuiScale, UI::GUIDisplay::guiScale);
    // The new scale of about 1.7 must reach the window sizes, so the width has to grow by more
    // than half.
    EXPECT_GT(UI::Rectangles::atomMenuRect.width, atomRect.width * 1.5f);
    const engine::Rect scaled = UI::Rectangles::atomMenuRect;
    // With both scales now equal, a second "OK" has nothing to apply. Multiplying by the scale
    // again would make the window grow at each press.
    PressIn(142, "OK");
    EXPECT_EQ(UI::Rectangles::atomMenuRect, scaled);

    ASSERT_NE(ControlIn(142, "Best Textures: On"), nullptr);
    // The label carries the state, so the same button is found as "On" before the press and as
    // "Off" after it.
    PressIn(142, "Best Textures: On");
    EXPECT_FALSE(C::onlyBestTextures);
    // Sets 0 to 4 are the best five, so the full mode starts at index 5 and the way back returns
    // to 0.
    EXPECT_EQ(C::texture_set, 5);
    harness->Step();
    PressIn(142, "Best Textures: Off");
    EXPECT_TRUE(C::onlyBestTextures);
    EXPECT_EQ(C::texture_set, 0);
}

// Returned by value: a caller keeps a snapshot that later shading cannot alter.
std::vector<engine::Color> AtomColours() { return MoleculeModel::atomsColorList; }

// Shading needs a grid file, so this test opens a prepared copy of the entry and not the one in
// the data folder.
TEST_F(DisplayWindowsTest, DepthCueingAppliesRevertsAndStartsAfreshAfterTheSceneReset) {
    OpenViewer();
    // The entry and its grid are put side by side under the same base name, 1ubq.pdb and 1ubq.dx,
    // in the harness's own data folder.
    const fs::path folder = harness->dataDir() / "cue";
    fs::create_directories(folder);
    fs::copy_file(fs::path(BRIMVALE_PDB_DIR) / "1ubq.pdb", folder / "1ubq.pdb", fs::copy_options::overwrite_existing);
    fs::copy_file(fs::path(BRIMVALE_PDB_DIR).parent_path() / "dx" / "1ubq.dx", folder / "1ubq.dx",
                  fs::copy_options::overwrite_existing);
    ASSERT_TRUE(UI::OpenMenu::OpenFile((folder / "1ubq.pdb").string()));
    // Two waits, because the molecule can be on display while the loading routine is still
    // running. Pressing controls before it has ended would mix with the load.
    ASSERT_TRUE(harness->StepUntil([&] { return UIData::hasMoleculeDisplay; }, 600));
    ASSERT_TRUE(harness->StepUntil([&] { return controller->RunningCoroutineCount("loadLoadFile") == 0; }, 600));
    harness->Step(3);
    Press("Advanced");
    harness->Step();
    const std::vector<engine::Color> plain = AtomColours();

    PressIn(142, "Depth Cueing");
    EXPECT_TRUE(C::dxRead);
    EXPECT_TRUE(DepthCueing::isEnabled);
    ASSERT_NE(C::depthCueing, nullptr);
    // Kept for comparison, to tell whether a later press reuses the object or makes another one.
    const DepthCueing* first = C::depthCueing.get();
    EXPECT_NE(AtomColours(), plain);
    // The balls take the new colours.
    harness->Step(2);
    bool darkened = false;
    for (auto* ball : GameObject::FindObjectsOfType<Molecule::View::BallUpdate>()) {
        // The number of a ball is its index in the colour list. It is checked against the size
        // before both lists are read with it.
        const auto number = static_cast<std::size_t>(ball->number);
        ASSERT_LT(number, plain.size());
        if (AtomColours()[number] != plain[number]) darkened = true;
    }
    EXPECT_TRUE(darkened);

    // The second press must give back the exact earlier colours. The object stays, so the next
    // press can use it again.
    PressIn(142, "Depth Cueing");
    EXPECT_FALSE(DepthCueing::isEnabled);
    EXPECT_EQ(AtomColours(), plain);
    EXPECT_EQ(C::depthCueing.get(), first);

    PressIn(142, "Depth Cueing");
    const std::vector<engine::Color> cued = AtomColours();
    ASSERT_NE(controller->gUIDisplay.get(), nullptr);
    // Clearing the scene marks both shading effects as stale, since their stored colours belong to
    // the molecule that was shown.
    controller->gUIDisplay.get()->ClearScene();
    EXPECT_TRUE(DepthCueing::reset);
    EXPECT_TRUE(AmbientOcclusion::reset);
    // The flag is set by hand and no file is loaded again, which keeps this part to the reset
    // alone.
    UIData::hasMoleculeDisplay = true;
    harness->Step();
    PressIn(142, "Depth Cueing");
    EXPECT_NE(C::depthCueing.get(), first) << "a new object after the reset";
    EXPECT_TRUE(DepthCueing::isEnabled);
    // Making the new object also takes back the mark, so further presses toggle as usual.
    EXPECT_FALSE(DepthCueing::reset);
}

// The entry is opened from the data folder with no grid read, so both depth-cueing buttons leave
// their flags off and the colours alone. Ambient occlusion works without a grid and toggles on the
// same molecule.
TEST_F(DisplayWindowsTest, ShadingWithoutAGridFileIsRefusedAndAmbientOcclusionTogglesTheColours) {
    OpenMolecule();
    Press("Advanced");
    harness->Step();
    const std::vector<engine::Color> plain = AtomColours();
    PressIn(142, "Depth Cueing");
    EXPECT_FALSE(C::dxRead);
    EXPECT_FALSE(DepthCueing::isEnabled);
    EXPECT_EQ(AtomColours(), plain);
    PressIn(142, "Volumetric Depth Cueing");
    EXPECT_FALSE(C::showVolumetricDepth);

    PressIn(142, "Ambient Occlusion");
    EXPECT_TRUE(AmbientOcclusion::isEnabled);
    EXPECT_NE(AtomColours(), plain);
    PressIn(142, "Ambient Occlusion");
    EXPECT_FALSE(AmbientOcclusion::isEnabled);
    // The whole list is compared, so every atom must have its former colour back.
    EXPECT_EQ(AtomColours(), plain);
}

}  // namespace
}  // namespace desktoptest

namespace desktoptest {
namespace {

class GuidedWindowTest : public DesktopTest {
protected:
    // The guided window, id 143, is opened on a displayed molecule because its first stage turns
    // the atoms.
    void OpenGuided() {
        OpenMolecule();
        Press("Guided Nav.");
        harness->Step();
        ASSERT_TRUE(C::showGuidedMenu);
        ASSERT_NE(recorder().FindWindow(143), nullptr);
    }
    // Searches the window's labels for a fixed part of the message, so the rest of its wording may
    // change.
    bool HintShown() {
        for (const WidgetRecord* record : recorder().InWindow(143))
            if (record->kind == WidgetKind::Label && record->label.find("must be numbers") != std::string::npos)
                return true;
        return false;
    }
};

// A refused "Send" must have no effect at all, so the atom positions are compared in full and the
// window must still show its first stage.
TEST_F(GuidedWindowTest, SendWithAVectorThatIsNoNumberIsRefusedWithAMessageAndTurnsNothing) {
    OpenGuided();
    const std::vector<engine::Vector3> atoms = MoleculeModel::atomsLocationlist;
    // One direction field and one origin field are tried in turn. Each gets its text back at the
    // end of its round, so there is a single bad field at a time. The text "0.4x" starts like a
    // number and must not be read as 0.4.
    for (std::string* field : {&LoadTypeGUI::SymmetryDirectionX, &LoadTypeGUI::SymmetryOriginZ}) {
        const std::string typed = *field;
        *field = "0.4x";
        PressIn(143, "Send");
        harness->Step();
        EXPECT_FALSE(UIData::guided);
        EXPECT_TRUE(HintShown());
        EXPECT_EQ(MoleculeModel::atomsLocationlist, atoms);
        EXPECT_NE(ControlIn(143, "Symmetry origin: "), nullptr) << "still the first stage";
        *field = typed;
    }
    // A zero direction is refused by the turn itself.
    LoadTypeGUI::SymmetryDirectionX = LoadTypeGUI::SymmetryDirectionY = LoadTypeGUI::SymmetryDirectionZ = "0";
    // The three zeros are valid numbers and pass the check of the fields, but a direction of no
    // length gives no axis to turn about.
    PressIn(143, "Send");
    EXPECT_FALSE(UIData::guided);
    EXPECT_EQ(MoleculeModel::atomsLocationlist, atoms);
}

// The first "Send" turns the atoms and moves the window to its second stage, where the same button
// aims the camera instead.
TEST_F(GuidedWindowTest, SendTurnsTheMoleculeThenTheSecondStageAimsAndItsAxisToggleFollowsTheMolecule) {
    OpenGuided();
    const std::vector<engine::Vector3> atoms = MoleculeModel::atomsLocationlist;
    PressIn(143, "Send");
    EXPECT_TRUE(UIData::guided);
    EXPECT_NE(MoleculeModel::atomsLocationlist, atoms);
    EXPECT_FALSE(GameObject::FindGameObjectsWithTag("Origin").empty());
    EXPECT_NE(ControlIn(143, "Target: "), nullptr) << "drawn in the pass of the press";
    EXPECT_EQ(ControlIn(143, "Symmetry origin: "), nullptr);

    // The second stage checks its fields too: a distance that is no number brings up the hint and
    // leaves the view unset.
    LoadTypeGUI::CameraDistance = "far";
    PressIn(143, "Send");
    harness->Step();
    EXPECT_TRUE(HintShown());
    EXPECT_FALSE(UIData::optim_view);
    LoadTypeGUI::CameraDistance = "20.0";
    // Read after the turn, because the first "Send" has moved the atoms and the target must lie on
    // the molecule as it is now.
    const engine::Vector3 first = MoleculeModel::atomsLocationlist.front();
    LoadTypeGUI::TargetX = engine::FormatFloat(first.x, 2);
    LoadTypeGUI::TargetY = engine::FormatFloat(first.y, 2);
    LoadTypeGUI::TargetZ = engine::FormatFloat(first.z, 2);
    PressIn(143, "Send");
    harness->Step();
    // The hint from the refused attempt has to go once the values are accepted.
    EXPECT_FALSE(HintShown());
    EXPECT_TRUE(UIData::optim_view);

    // Two flags and the drawn objects have to agree: one press clears both flags and removes the
    // objects tagged "Origin", the next one brings them back.
    PressIn(143, "Show symmetry axe and origin point");
    harness->Step();
    EXPECT_FALSE(LoadTypeGUI::showOriginAxe || LoadTypeGUI::originThere);
    EXPECT_TRUE(GameObject::FindGameObjectsWithTag("Origin").empty());
    PressIn(143, "Show symmetry axe and origin point");
    EXPECT_TRUE(LoadTypeGUI::originThere);
    EXPECT_FALSE(GameObject::FindGameObjectsWithTag("Origin").empty());

    // Without a molecule the toggle is gone, and the axis with it.
    UIData::hasMoleculeDisplay = false;
    harness->Step(2);
    EXPECT_EQ(ControlIn(143, "Show symmetry axe and origin point"), nullptr);
    EXPECT_FALSE(LoadTypeGUI::showOriginAxe || LoadTypeGUI::originThere);
    EXPECT_TRUE(GameObject::FindGameObjectsWithTag("Origin").empty());
}

}  // namespace
}  // namespace desktoptest
