// The electrostatics windows on 1UBQ opened beside its real APBS potential: the red and blue
// iso-surfaces, their replacement and hiding, the grid flag across molecules, the field lines
// and the reversed length slider.
#include "DesktopFixture.hpp"

#include <filesystem>
#include <fstream>

#include "engine/render/Material.hpp"
#include "engine/render/Renderer.hpp"
#include "representations/RendererAccess.hpp"
#include "surfaces/FieldLineStyle.hpp"
#include "surfaces/VolumetricFields.hpp"
#include "engine/render/ParticleSystem.hpp"

namespace desktoptest {
namespace {

namespace fs = std::filesystem;
using engine::GameObject;
using UI::UIData;
using C = GUIMoleculeController;
using Molecule::Model::MoleculeModel;

// Drives window 30 by its button labels and checks the outcome in three places: the controller's
// static flags, the tagged scene objects and the recorded widgets. Tagged returns engine
// references instead of raw pointers, so a test can ask after a rebuild whether an old object is
// gone. Tests that need a grid call OpenViewer, then Open on the path made by Folder, then
// OpenWindow, and press buttons after that. Opening a second molecule in the same test shows what
// is left over from the first.
std::vector<engine::Ref<GameObject>> Tagged(const char* tag) {
    std::vector<engine::Ref<GameObject>> refs;
    for (GameObject* object : GameObject::FindGameObjectsWithTag(tag)) refs.push_back(object->ref());
    return refs;
}

// Counts tagged objects whose renderer is enabled. A hidden surface gives 0 here although its
// objects still exist, which is how hiding is told apart from destroying.
int ShownOf(const char* tag) {
    int shown = 0;
    for (GameObject* object : GameObject::FindGameObjectsWithTag(tag))
        if (engine::Renderer* renderer = Molecule::View::RendererOf(object); renderer && renderer->enabled()) ++shown;
    return shown;
}

class ElectrostaticsWindowsTest : public DesktopTest {
protected:
    // 1UBQ in a folder of its own, with the potential beside it under the same base name.
    fs::path Folder(const std::string& name, const std::string& dxText = "") {
        // The name serves as folder and as base name: "ubq" gives ubq/ubq.pdb and ubq/ubq.dx.
        const fs::path folder = harness->dataDir() / name;
        fs::create_directories(folder);
        // Several tests use the same folder name, and without the overwrite option copy_file
        // reports an error when the target exists.
        fs::copy_file(fs::path(BRIMVALE_PDB_DIR) / "1ubq.pdb", folder / (name + ".pdb"),
                      fs::copy_options::overwrite_existing);
        // Empty text selects the real 1UBQ grid; other text is written as the grid file itself,
        // which is how a test makes a broken one.
        if (dxText.empty())
            fs::copy_file(fs::path(BRIMVALE_PDB_DIR).parent_path() / "dx" / "1ubq.dx", folder / (name + ".dx"),
                          fs::copy_options::overwrite_existing);
        else
            std::ofstream(folder / (name + ".dx")) << dxText;
        return folder / (name + ".pdb");
    }
    // The ASSERT macros leave a function without a value, so the helpers that use them have to be
    // void.
    void Open(const fs::path& pdb) {
        ASSERT_TRUE(UI::OpenMenu::OpenFile(pdb.string()));
        ASSERT_TRUE(harness->StepUntil([&] { return UIData::hasMoleculeDisplay; }, 600));
        // The display flag alone is not taken as the end of loading: the load coroutine must have
        // finished as well, and three more frames run before a test looks at the scene.
        ASSERT_TRUE(harness->StepUntil([&] { return controller->RunningCoroutineCount("loadLoadFile") == 0; }, 600));
        harness->Step(3);
    }
    void OpenWindow() {
        // Pressed only while the flag is off, so the call also works when the window is still open
        // from an earlier molecule.
        if (!C::showElectrostaticsMenu) Press("Electrostat.");
        harness->Step();
        ASSERT_TRUE(C::showElectrostaticsMenu);
        ASSERT_NE(recorder().FindWindow(30), nullptr);
    }
};

TEST_F(ElectrostaticsWindowsTest, WithoutAGridFileTheLoadAndToggleButtonsAreDisabled) {
    OpenMolecule();
    ASSERT_FALSE(MoleculeModel::dxFileExists);
    C::showElectrostaticsMenu = true;
    harness->Step(2);
    for (const char* label : {"Load Neg.", "Load Pos.", "Toggle Neg.", "Toggle Pos.", "Field Lines"}) {
        const WidgetRecord* button = ControlIn(30, label);
        ASSERT_NE(button, nullptr) << label;
        EXPECT_FALSE(button->enabled) << label;
    }
    // A press on the disabled button must neither build a surface nor read a grid.
    PressIn(30, "Load Neg.");
    EXPECT_TRUE(Tagged("Elect_iso_negative").empty());
    EXPECT_FALSE(C::dxRead);
}

TEST_F(ElectrostaticsWindowsTest, LoadNegAndPosBuildRedAndBlueSurfacesAndASecondLoadReplaces) {
    OpenViewer();
    Open(Folder("ubq"));
    ASSERT_TRUE(MoleculeModel::dxFileExists);
    OpenWindow();
    EXPECT_FALSE(ControlIn(30, "Toggle Neg.")->enabled) << "nothing built yet";
    // The thresholds are set directly on the controller; after one frame the label shows -1.0f as
    // "T: -1", without decimals.
    C::generateThresholdDx_neg = -1.0f;
    C::generateThresholdDx_pos = 1.0f;
    harness->Step();
    EXPECT_NE(ControlIn(30, "T: -1"), nullptr);

    PressIn(30, "Load Neg.");
    EXPECT_TRUE(C::dxRead && C::electroIsoNegativeInitialized && C::showElectroIsoNegative);
    const auto negative = Tagged("Elect_iso_negative");
    ASSERT_FALSE(negative.empty());
    // A surface may consist of several objects, so parent and colour are checked on each of them.
    for (const auto& ref : negative) {
        EXPECT_EQ(ref->transform()->parent()->gameObject()->name(), "ElectIsoManager");
        const engine::Color colour = Molecule::View::RendererOf(ref.get())->material()->GetColor("_Color");
        EXPECT_EQ(colour, engine::Color::red());
    }

    PressIn(30, "Load Neg.");
    harness->Step();
    // The old references turn null once their objects are destroyed. Together with the unchanged
    // count at the same threshold this shows a replacement, not a second surface on top of the
    // first.
    for (const auto& old : negative) EXPECT_EQ(old.get(), nullptr) << "replaced";
    EXPECT_EQ(Tagged("Elect_iso_negative").size(), negative.size());

    PressIn(30, "Load Pos.");
    const auto positive = Tagged("Elect_iso_positive");
    ASSERT_FALSE(positive.empty());
    for (const auto& ref : positive)
        EXPECT_EQ(Molecule::View::RendererOf(ref.get())->material()->GetColor("_Color"), engine::Color::blue());
    EXPECT_EQ(Tagged("Elect_iso_negative").size(), negative.size()) << "the other side stays";
}

TEST_F(ElectrostaticsWindowsTest, TogglesHideTheSurfaceAndCloseTheCutWindows) {
    OpenViewer();
    Open(Folder("ubq"));
    OpenWindow();
    C::generateThresholdDx_neg = -1.0f;
    PressIn(30, "Load Neg.");
    ASSERT_TRUE(ControlIn(30, "Toggle Neg.")->enabled);
    EXPECT_FALSE(ControlIn(30, "Toggle Pos.")->enabled);
    // Switched on by hand so that the toggle has something to clear.
    C::showSurface = C::showSurfaceCut = C::showSurfaceMobileCut = true;
    const int built = static_cast<int>(Tagged("Elect_iso_negative").size());
    ASSERT_GT(built, 0);

    PressIn(30, "Toggle Neg.");
    EXPECT_FALSE(C::showElectroIsoNegative || C::showSurface || C::showSurfaceCut || C::showSurfaceMobileCut);
    EXPECT_EQ(ShownOf("Elect_iso_negative"), 0);
    PressIn(30, "Toggle Neg.");
    EXPECT_TRUE(C::showElectroIsoNegative);
    EXPECT_EQ(ShownOf("Elect_iso_negative"), built);
}

TEST_F(ElectrostaticsWindowsTest, TheGridFlagIsSetOnlyByAGoodReadAndNeverCarriesOverToTheNextMolecule) {
    OpenViewer();
    Open(Folder("ubq"));
    OpenWindow();
    C::generateThresholdDx_neg = -1.0f;
    PressIn(30, "Load Neg.");
    ASSERT_TRUE(C::dxRead);

    // Another molecule whose grid file is broken: the flag is cleared at its load, the press
    // reads nothing and the first molecule's grid builds nothing.
    Open(Folder("broken", "object 1 class gridpositions counts 2 2\n"));
    // This flag tells that a grid file lies beside the molecule, while dxRead tells that one was
    // read. The broken header gives two counts where a three-dimensional grid needs three, so the
    // first is true and the second stays false.
    ASSERT_TRUE(MoleculeModel::dxFileExists);
    EXPECT_FALSE(C::dxRead);
    OpenWindow();
    harness->Step();
    // Surfaces of the first molecule may still carry the tag, so the test notes them and later
    // counts only objects that are not among them.
    const auto before = Tagged("Elect_iso_negative");
    PressIn(30, "Load Neg.");
    harness->Step();
    EXPECT_FALSE(C::dxRead);
    EXPECT_FALSE(ControlIn(30, "Toggle Neg.")->enabled);
    std::size_t fresh = 0;
    for (GameObject* object : GameObject::FindGameObjectsWithTag("Elect_iso_negative")) {
        bool old = false;
        for (const auto& ref : before) old = old || ref.get() == object;
        if (!old) ++fresh;
    }
    EXPECT_EQ(fresh, 0u);
}

TEST_F(ElectrostaticsWindowsTest, FieldLinesAlreadyDrawnAreShownAgainWithoutARebuildAndTheLengthSliderIsReversed) {
    OpenViewer();
    Open(Folder("ubq"));
    // Two lines, one of three points and one of two, give two tagged objects: one per line,
    // whatever its length.
    MoleculeModel::FieldLineList = {{{0, 0, 0}, {3, 0, 0}, {6, 1, 0}}, {{0, 5, 0}, {0, 8, 0}}};
    MoleculeModel::fieldLineFileExists = true;
    Molecule::View::FieldLineStyle::DisplayFieldLine();
    const auto lines = Tagged("FieldLineManager");
    ASSERT_EQ(lines.size(), 2u);
    OpenWindow();
    EXPECT_EQ(recorder().FindWindow(31), nullptr);

    PressIn(30, "Field Lines");
    harness->Step();
    EXPECT_TRUE(C::showFieldLines);
    const auto after = Tagged("FieldLineManager");
    ASSERT_EQ(after.size(), lines.size());
    // A rebuild could give the same count; the old references still being alive proves that these
    // are the same objects.
    for (std::size_t i = 0; i < lines.size(); ++i) EXPECT_NE(lines[i].get(), nullptr) << "not rebuilt";
    ASSERT_NE(recorder().FindWindow(31), nullptr);

    // The length slider's left end stores 0.8 and shows the length 0.2.
    const WidgetRecord* slider = nullptr;
    // The slider is found by its place: it is the first horizontal slider recorded after the label
    // that starts with "Length ".
    bool afterLabel = false;
    for (const WidgetRecord* record : recorder().InWindow(31)) {
        if (record->kind == WidgetKind::Label && record->label.rfind("Length ", 0) == 0) afterLabel = true;
        if (afterLabel && record->kind == WidgetKind::HorizontalSlider) {
            slider = record;
            break;
        }
    }
    ASSERT_NE(slider, nullptr);
    // One pixel inside the left edge. The click is played over several frames, so the test waits
    // until the recorder is idle before reading the value.
    recorder().ClickAt({slider->rect.x + 1.0f, slider->rect.center().y});
    ASSERT_TRUE(harness->StepUntil([&] { return !recorder().busy(); }, 20));
    harness->Step(2);
    EXPECT_FLOAT_EQ(C::linelength, 0.8f);
    EXPECT_NE(ControlIn(31, "Length 0.2"), nullptr);
    recorder().ClickAt({slider->rect.xMax() - 1.0f, slider->rect.center().y});
    ASSERT_TRUE(harness->StepUntil([&] { return !recorder().busy(); }, 20));
    harness->Step(2);
    // The right end stores 0.1 and the label shows 1 - 0.1 = 0.9: the shown length grows to the
    // right while the stored number falls.
    EXPECT_FLOAT_EQ(C::linelength, 0.1f);
    EXPECT_NE(ControlIn(31, "Length 0.9"), nullptr);

    // The colour picker is opened first, because switching the field lines off has to close it
    // together with window 31.
    PressIn(31, "Energy/Field Color");
    ASSERT_NE(C::m_colorPicker, nullptr);
    PressIn(30, "Field Lines");
    harness->Step();
    EXPECT_FALSE(C::showFieldLines);
    EXPECT_EQ(C::m_colorPicker, nullptr);
    EXPECT_TRUE(Tagged("FieldLineManager").empty());
    EXPECT_EQ(recorder().FindWindow(31), nullptr);
}

}  // namespace
}  // namespace desktoptest

namespace desktoptest {
namespace {

TEST_F(ElectrostaticsWindowsTest, VolumetricFieldsShowThePotentialCloudOfThisMoleculeOnly) {
    OpenViewer();
    Open(Folder("ubq"));
    OpenWindow();
    // The tagged object is there before the first press; the button adds and removes the
    // VolumetricFields component on it, so one pointer serves the whole test.
    GameObject* cloud = GameObject::FindWithTag("Volumetric");
    ASSERT_NE(cloud, nullptr);
    auto* particles = cloud->GetComponent<engine::ParticleSystem>();
    ASSERT_NE(particles, nullptr);
    PressIn(30, "Volumetric Fields");
    harness->Step();
    // No Load button is pressed in this test, so the grid has to be read without one.
    EXPECT_TRUE(C::showVolumetricFields && C::dxRead);
    ASSERT_NE(cloud->GetComponent<VolumetricFields>(), nullptr);
    EXPECT_GT(particles->particleCount(), 100);
    PressIn(30, "Volumetric Fields");
    harness->Step(2);
    EXPECT_EQ(cloud->GetComponent<VolumetricFields>(), nullptr);
    EXPECT_EQ(particles->particleCount(), 0);

    // With a broken grid beside the next molecule no cloud is made from the last one's grid.
    Open(Folder("broken", "object 1 class gridpositions counts 2 2\n"));
    OpenWindow();
    PressIn(30, "Volumetric Fields");
    harness->Step();
    EXPECT_FALSE(C::showVolumetricFields);
    EXPECT_EQ(cloud->GetComponent<VolumetricFields>(), nullptr);
    EXPECT_EQ(particles->particleCount(), 0);
}

}  // namespace
}  // namespace desktoptest
