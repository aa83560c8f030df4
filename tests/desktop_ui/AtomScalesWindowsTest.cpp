// The atom colour, texture and scale window, the panels window and the atom, residue and chain
// choosers on a displayed molecule: the target rules, what is disabled when, and what the balls
// show afterwards.
#include "DesktopFixture.hpp"

#include "desktop_ui/ColorPicker.hpp"
#include "desktop_ui/ScriptedPresses.hpp"
#include "engine/render/Material.hpp"
#include "engine/render/Texture2D.hpp"
#include "representations/RendererAccess.hpp"
#include "representations/managers/TarnManager.hpp"

namespace desktoptest {
namespace {

using UI::GUIDisplay;
using C = GUIMoleculeController;
using Molecule::Model::MoleculeModel;
using Molecule::View::TarnManager;

// Opens the desktop windows on a loaded molecule, finds their controls in the recorder by window
// number and label or tooltip, presses them, and reads back the result. Results are read from the
// static GUI fields, the model lists and the materials of the balls, which are found by the
// element in their tag. The usual order is to set the state, step the harness so that the window
// is drawn with it, and then look up a control. Window 41 serves the atom scales and also the
// surface texture, 44 the panels, 45 the atom chooser and 46 the residue chooser.
engine::GameObject* BallOf(const std::string& element) {
    for (auto& ref : TarnManager::tarns)
        if (auto* ball = ref.get())
            if (ball->tag() == element) return ball->gameObject();
    return nullptr;
}

// Returns the component of the same first ball that BallOf finds, for tests that need its number,
// the index into the per-atom lists of the model.
const Molecule::View::BallUpdateTN* BallUpdateOf(const std::string& element) {
    for (auto& ref : TarnManager::tarns)
        if (auto* ball = ref.get())
            if (ball->tag() == element) return ball;
    return nullptr;
}

// A missing material or texture gives a readable name instead of a null access, so a failed
// comparison prints what was absent.
std::string MatCapName(engine::GameObject* object) {
    engine::Material* material = Molecule::View::MaterialOf(object);
    if (!material) return "<no material>";
    auto texture = material->GetTexture("_MatCap");
    return texture ? texture->name : "<no texture>";
}

// Reads the radius from the material, so it shows what reaches the drawing and not just what the
// model stores. The object must have a material, as null is not handled here.
float DrawnRadius(engine::GameObject* object) { return Molecule::View::MaterialOf(object)->GetFloat("_Rayon"); }

class AtomScalesWindowsTest : public DesktopTest {
protected:
    void OpenScales() {
        OpenMolecule();
        C::showSetAtomScales = true;
        // The flag only asks for the window; frames have to run before the recorder can know it.
        harness->Step(2);
        ASSERT_NE(recorder().FindWindow(41), nullptr);
    }
    // The count is part of the button's label, for example "C(12)" for a count of "12", so a label
    // has to be built from the model's current numbers.
    std::string ElementLabel(const char* letter, const std::string& count) { return std::string(letter) + "(" + count + ")"; }
    bool Enabled(const std::string& label) {
        const WidgetRecord* record = ControlIn(41, label);
        // A missing control is reported as a failure, so it cannot pass for a disabled one when
        // the table expects false.
        EXPECT_NE(record, nullptr) << label;
        return record && record->enabled;
    }
    // Texture buttons are images and are told apart by their tooltip, which is the texture name.
    const WidgetRecord* TextureButton(const std::string& name) {
        for (const WidgetRecord* record : recorder().InWindow(41))
            if (record->kind == WidgetKind::ImageButton && record->tooltip == name) return record;
        return nullptr;
    }
};

TEST_F(AtomScalesWindowsTest, TargetControlsAreDisabledByModeAsTheirTableSays) {
    OpenScales();
    UI::UIData::hasResidues = UI::UIData::hasChains = true;
    const std::string carbon = ElementLabel("C", MoleculeModel::carbonNumber);
    // The balls are counted independently of the model, so the number shown in the label is
    // compared with what is really in the scene.
    int carbons = 0;
    for (auto& ref : TarnManager::tarns)
        if (auto* ball = ref.get(); ball && ball->tag() == "C") ++carbons;
    ASSERT_GT(carbons, 0);
    EXPECT_EQ(MoleculeModel::carbonNumber, std::to_string(carbons));
    struct Case {
        bool quick, selectionMode;
        bool quickButton, allNone, elements, extended, residueChain;
    };
    // Quick selection off disables "All", "None" and the elements but leaves the extended, residue
    // and chain choosers on. Selection mode disables the whole group, whatever quick selection
    // says.
    const Case cases[] = {
        {true, false, true, true, true, true, true},
        {false, false, true, false, false, true, true},
        {true, true, false, false, false, false, false},
        {false, true, false, false, false, false, false},
    };
    for (const Case& c : cases) {
        GUIDisplay::quickSelection = c.quick;
        C::toggle_NA_CLICK = c.selectionMode;
        // Set again in each round, because selection mode rewrites the filter to "All" and the
        // next row would otherwise start from that.
        GUIDisplay::applyToRes = "ALA";
        harness->Step();
        const std::string what = std::string("quick ") + (c.quick ? "on" : "off") + ", selection mode " +
                                 (c.selectionMode ? "on" : "off");
        EXPECT_EQ(Enabled("Quick atoms selection"), c.quickButton) << what;
        EXPECT_EQ(Enabled("All"), c.allNone) << what;
        EXPECT_EQ(Enabled("None"), c.allNone) << what;
        // Three of the element buttons are checked, among them the one for unknown atoms, which is
        // labelled X.
        for (const auto& [letter, count] : {std::pair{"H", MoleculeModel::hydrogenNumber}, std::pair{"C", MoleculeModel::carbonNumber},
                                            std::pair{"X", MoleculeModel::unknownNumber}})
            EXPECT_EQ(Enabled(ElementLabel(letter, count)), c.elements) << what << " " << letter;
        EXPECT_EQ(Enabled("Extended atoms selection"), c.extended) << what;
        // In selection mode the "Reset" button is absent, not just disabled, and a message stands
        // in the window, so these two checks ask whether the control exists.
        EXPECT_EQ(ControlIn(41, "Reset") != nullptr, !c.selectionMode) << what;
        EXPECT_EQ(ControlIn(41, "Atom Selection Mode: All changes applied to selected atoms") != nullptr,
                  c.selectionMode)
            << what;
        // In selection mode both filters read "All".
        const std::string residue = c.selectionMode ? "All" : "ALA";
        EXPECT_EQ(GUIDisplay::applyToRes, residue) << what;
        // The button carries the current filter as its label, so it has to be looked up under the
        // new value.
        ASSERT_NE(ControlIn(41, residue), nullptr) << what;
        EXPECT_EQ(ControlIn(41, residue)->enabled, c.residueChain) << what;
    }
    // The colour, scale and panel controls stay usable in every mode.
    EXPECT_TRUE(Enabled("Panels"));
    EXPECT_TRUE(Enabled("Reset scales"));
}

TEST_F(AtomScalesWindowsTest, ElementAllAndNoneButtonsEditTheTargetAndThePicker) {
    OpenScales();
    // The list starts empty so that the first press shows plain adding, with no "All" or "None" in
    // it.
    GUIDisplay::applyToAtoms.clear();
    harness->Step();
    PressIn(41, ElementLabel("C", MoleculeModel::carbonNumber));
    EXPECT_EQ(GUIDisplay::applyToAtoms, (std::vector<std::string>{"C"}));
    EXPECT_EQ(C::m_colorPicker, nullptr) << "no picker was open, none is opened";

    GUIDisplay::ColorPickerCaller();
    // Holding the first picker keeps it alive. Its address cannot be used again, so the comparison
    // below really tells a new picker from the old one.
    const std::shared_ptr<ColorPicker> first = C::m_colorPicker;
    ASSERT_NE(first, nullptr);
    PressIn(41, ElementLabel("O", MoleculeModel::oxygenNumber));
    EXPECT_EQ(GUIDisplay::applyToAtoms, (std::vector<std::string>{"C", "O"}));
    ASSERT_NE(C::m_colorPicker, nullptr);
    EXPECT_NE(C::m_colorPicker, first) << "the picker is made again on the new target";
    EXPECT_EQ(C::m_colorPicker->m_atoms, GUIDisplay::applyToAtoms);
    // A second press on an element takes it out again and leaves the rest of the list, here just
    // "O".
    PressIn(41, ElementLabel("C", MoleculeModel::carbonNumber));
    EXPECT_EQ(GUIDisplay::applyToAtoms, (std::vector<std::string>{"O"}));

    // "None" and "All" replace the whole list instead of adding to it, and "None" also closes the
    // picker.
    PressIn(41, "None");
    EXPECT_EQ(GUIDisplay::applyToAtoms, (std::vector<std::string>{"None"}));
    EXPECT_EQ(C::m_colorPicker, nullptr);
    PressIn(41, "All");
    EXPECT_EQ(GUIDisplay::applyToAtoms, (std::vector<std::string>{"All"}));
}

TEST_F(AtomScalesWindowsTest, PickerColoursOnlyTheTargetedElement) {
    OpenScales();
    engine::GameObject* carbon = BallOf("C");
    engine::GameObject* oxygen = BallOf("O");
    ASSERT_NE(carbon, nullptr);
    ASSERT_NE(oxygen, nullptr);
    // Taken before the press, so that the oxygen can be compared exactly with its untouched colour
    // afterwards.
    const engine::Color oxygenBefore = Molecule::View::MaterialColor(oxygen);
    GUIDisplay::applyToAtoms = {"C"};
    harness->Step();
    const WidgetRecord* swatch = nullptr;
    for (const WidgetRecord* record : recorder().InWindow(41))
        if (record->kind == WidgetKind::ImageButton && record->tooltip == "Select a color") swatch = record;
    ASSERT_NE(swatch, nullptr);
    PressAt(*swatch);
    ASSERT_NE(C::m_colorPicker, nullptr);
    // The button colour and the slider values describe the same colour: 51 / 255 = 0.2, 102 / 255
    // = 0.4 and 230 / 255 = 0.902. The last one differs a little from 0.9, which the tolerance of
    // 0.01 covers.
    GUIDisplay::buttonColor->color = engine::Color(0.2f, 0.4f, 0.9f, 1.0f);
    C::m_colorPicker->m_r_value = 51;
    C::m_colorPicker->m_g_value = 102;
    C::m_colorPicker->m_b_value = 230;
    harness->Step(3);
    const engine::Color carbonNow = Molecule::View::MaterialColor(carbon);
    EXPECT_NEAR(carbonNow.r, 0.2f, 0.01f);
    EXPECT_NEAR(carbonNow.g, 0.4f, 0.01f);
    EXPECT_NEAR(carbonNow.b, 0.9f, 0.01f);
    EXPECT_EQ(Molecule::View::MaterialColor(oxygen), oxygenBefore);
}

TEST_F(AtomScalesWindowsTest, ScaleChangesResizeTheTargetOncePerChange) {
    OpenScales();
    engine::GameObject* carbon = BallOf("C");
    engine::GameObject* oxygen = BallOf("O");
    ASSERT_NE(carbon, nullptr);
    ASSERT_NE(oxygen, nullptr);
    // The radii at the default scale of 100 are the reference for the factor and for the reset.
    const float carbonBefore = DrawnRadius(carbon), oxygenBefore = DrawnRadius(oxygen);
    GUIDisplay::applyToAtoms = {"C"};
    GUIDisplay::newScale = 120.0f;
    harness->Step(2);
    // The old scale catches up with the new one once the change is applied, so that the next pass
    // sees no difference. A scale of 120 against 100 gives a factor of 1.2.
    EXPECT_FLOAT_EQ(GUIDisplay::oldScale, 120.0f);
    EXPECT_NEAR(DrawnRadius(carbon), carbonBefore * 1.2f, 1e-4f);
    EXPECT_FLOAT_EQ(DrawnRadius(oxygen), oxygenBefore);
    EXPECT_NE(ControlIn(41, "Scale: 120"), nullptr);

    // A pass without a change applies nothing: a scale set behind the window's back stays.
    const std::int64_t number = BallUpdateOf("C")->number;
    // The value is written straight into the model list. If the window applied its scale in every
    // pass, the 77 would turn back into 120.
    MoleculeModel::atomsLocalScaleList[static_cast<std::size_t>(number)] = 77.0f;
    harness->Step(2);
    EXPECT_FLOAT_EQ(MoleculeModel::atomsLocalScaleList[static_cast<std::size_t>(number)], 77.0f);

    PressIn(41, "Reset scales");
    harness->Step(2);
    EXPECT_FLOAT_EQ(GUIDisplay::newScale, 100.0f);
    // This is the same ball whose scale was set to 77 by hand, so the reset overwrites such values
    // as well.
    EXPECT_FLOAT_EQ(DrawnRadius(carbon), carbonBefore);
    EXPECT_FLOAT_EQ(DrawnRadius(oxygen), oxygenBefore);
}

TEST(ScaleLabelTest, ShowsTheIntegerPartOfTheScale) {
    // The fraction is cut off, not rounded: 99.9 gives 99 and 149.99 gives 149.
    const std::pair<float, const char*> cases[] = {
        {99.9f, "Scale: 99"}, {100.0f, "Scale: 100"}, {50.0f, "Scale: 50"}, {149.99f, "Scale: 149"}};
    for (const auto& [scale, label] : cases) EXPECT_EQ(GUIDisplay::ScaleLabel(scale), label) << scale;
}

TEST(TextureSetSteppingTest, BestSetsCycleInOneModeAndTheOthersInTheOther) {
    struct Case {
        int set, step;
        bool onlyBest;
        int expected;
    };
    const int count = 8;  // sets 0 to 7
    // With eight sets the best ones are 0 to 4 and the others 5 to 7. In best mode 4 + 1 wraps to
    // 0 and 0 - 1 to 4; in full mode 7 + 1 wraps to 5 and 5 - 1 to 7. A simple range check would
    // not do: 7 - 1 = 6 is kept in best mode, and 2 + 1 = 3 in full mode.
    const Case cases[] = {
        {4, +1, true, 0}, {0, -1, true, 4}, {2, +1, true, 3}, {3, -1, true, 2},
        {7, +1, false, 5}, {5, -1, false, 7}, {5, +1, false, 6}, {6, -1, false, 5},
        {7, -1, true, 6},   // after a change of mode the index keeps its value until a step wraps it
        {2, +1, false, 3},  // the same: the full mode steps up from a best set
        {0, -1, false, 7},
    };
    for (const Case& c : cases)
        EXPECT_EQ(GUIDisplay::StepTextureSet(c.set, c.step, c.onlyBest, count), c.expected)
            << c.set << (c.step > 0 ? " >>" : " <<") << (c.onlyBest ? " best" : " full");
}

TEST_F(AtomScalesWindowsTest, TextureButtonsTextureTheTargetAndNoneGivesTheDefault) {
    OpenScales();
    engine::GameObject* carbon = BallOf("C");
    engine::GameObject* oxygen = BallOf("O");
    ASSERT_NE(carbon, nullptr);
    GUIDisplay::applyToAtoms = {"C"};
    GUIDisplay::texture_set = 1;
    harness->Step();
    EXPECT_NE(ControlIn(41, "Texture: " + GUIDisplay::textureMenuTitles[1]), nullptr);
    // The name is taken from the menu list, so the test does not depend on which texture comes
    // first in the set.
    const std::string name = GUIDisplay::textureMenuList[1][0];
    const WidgetRecord* button = TextureButton(name);
    ASSERT_NE(button, nullptr) << name;
    PressAt(*button);
    EXPECT_EQ(MatCapName(carbon), "lit_spheres/" + name);
    // The oxygen was not targeted and still has the default texture, the same one that "None"
    // gives the carbon further down.
    EXPECT_EQ(MatCapName(oxygen), "lit_spheres/divers/kelvo05");

    // The "None" button is looked up in set 0, so the window has to step back before it is
    // pressed.
    PressIn(41, "<<");
    EXPECT_EQ(GUIDisplay::texture_set, 0);
    const WidgetRecord* none = TextureButton("None");
    ASSERT_NE(none, nullptr);
    PressAt(*none);
    EXPECT_EQ(MatCapName(carbon), "lit_spheres/divers/kelvo05");

    // Away from tarnel balls the texture controls are disabled.
    UI::UIData::atomtype = UI::UIData::AtomType::sphere;
    // The window decides what is disabled while it is drawn, so the new atom type needs a frame
    // before the controls are read.
    harness->Step();
    EXPECT_FALSE(ControlIn(41, "Grayscale")->enabled);
    EXPECT_FALSE(TextureButton("None")->enabled);
    EXPECT_FALSE(ControlIn(41, ">>")->enabled);
    // The atom type is static, so the test puts it back to what the displayed molecule uses.
    UI::UIData::atomtype = UI::UIData::AtomType::tarnel;
}

TEST_F(AtomScalesWindowsTest, GrayscaleTexturesAreGreyCopies) {
    OpenScales();
    engine::GameObject* carbon = BallOf("C");
    ASSERT_NE(carbon, nullptr);
    GUIDisplay::applyToAtoms = {"C"};
    GUIDisplay::texture_set = 1;
    // Set before the frame and the press, so the texture applied to the carbon is the grey
    // variant.
    UI::UIData::grayscalemode = true;
    harness->Step();
    // A red texture makes the check meaningful: without the conversion its red and green parts
    // would differ.
    const WidgetRecord* button = TextureButton("colors/red");
    ASSERT_NE(button, nullptr);
    PressAt(*button);
    // The material hands out the general texture type, and reading a pixel needs the 2D one.
    auto texture = std::dynamic_pointer_cast<engine::Texture2D>(
        Molecule::View::MaterialOf(carbon)->GetTexture("_MatCap"));
    ASSERT_NE(texture, nullptr);
    const engine::Color centre = texture->GetPixel(texture->width() / 2, texture->height() / 2);
    EXPECT_FLOAT_EQ(centre.r, centre.g);
    EXPECT_FLOAT_EQ(centre.g, centre.b);
}

TEST_F(AtomScalesWindowsTest, ChooserAllPressesDoNotRefreshThePicker) {
    OpenScales();
    UI::UIData::hasResidues = true;
    GUIDisplay::applyToRes = "ALA";
    GUIDisplay::ColorPickerCaller();
    // The shared pointer keeps this picker alive, so it can still be inspected and compared after
    // the controller has replaced it.
    const std::shared_ptr<ColorPicker> picker = C::m_colorPicker;
    ASSERT_NE(picker, nullptr);
    C::showResiduesMenu = true;
    harness->Step(2);
    ASSERT_NE(recorder().FindWindow(46), nullptr);
    // "All" changes the filter but leaves the open picker alone, which therefore goes on with
    // "ALA". Picking a single residue, below, makes a new picker.
    PressIn(46, "All");
    EXPECT_EQ(GUIDisplay::applyToRes, "All");
    EXPECT_EQ(C::m_colorPicker, picker);
    EXPECT_EQ(picker->m_residue, "ALA") << "the picker keeps the residue it was opened with";

    ASSERT_FALSE(MoleculeModel::existingRes.empty());
    // The residue comes from the loaded molecule, so the chooser is sure to have a button for it.
    const std::string residue = MoleculeModel::existingRes.front();
    PressIn(46, residue);
    EXPECT_EQ(GUIDisplay::applyToRes, residue);
    ASSERT_NE(C::m_colorPicker, nullptr);
    EXPECT_NE(C::m_colorPicker, picker);
    EXPECT_EQ(C::m_colorPicker->m_residue, residue);

    C::showAtomsExtendedMenu = true;
    GUIDisplay::applyToAtoms = {"CA"};
    harness->Step(2);
    const std::shared_ptr<ColorPicker> second = C::m_colorPicker;
    PressIn(45, "All");
    EXPECT_EQ(GUIDisplay::applyToAtoms, (std::vector<std::string>{"All"}));
    EXPECT_EQ(C::m_colorPicker, second);
    PressIn(45, "CB");
    // The chooser adds the atom after "All" and does not remove "All" first. Unlike the press on
    // "All", this one makes a new picker.
    EXPECT_EQ(GUIDisplay::applyToAtoms, (std::vector<std::string>{"All", "CB"}));
    EXPECT_NE(C::m_colorPicker, second);
}

TEST_F(AtomScalesWindowsTest, PanelsWindowAppliesPanelsToTheBalls) {
    OpenScales();
    C::showPanelsMenu = true;
    harness->Step(2);
    ASSERT_NE(recorder().FindWindow(44), nullptr);
    engine::GameObject* carbon = BallOf("C");
    engine::GameObject* oxygen = BallOf("O");
    ASSERT_NE(carbon, nullptr);

    // The capture has to exist before the presses whose messages it counts.
    engine::LogCapture log;
    // Switched off first, so that the check after "Basic" shows the panel turning it on.
    GUIDisplay::quickSelection = false;
    PressIn(44, "Basic");
    EXPECT_TRUE(GUIDisplay::quickSelection);
    harness->Step();
    EXPECT_EQ(Molecule::View::MaterialColor(carbon), engine::Color(0.0f, 0.8f, 0.0f, 1.0f));

    PressIn(44, "Tevlin");
    // The message appears twice for a single press, and the exact count is part of the check.
    EXPECT_EQ(log.Count("Setting color panel : Tevlin"), 2);
    EXPECT_FALSE(GUIDisplay::quickSelection);

    // The texture "CPK" textures by element and whitens the colours.
    std::vector<const WidgetRecord*> cpk;
    for (const WidgetRecord* record : recorder().InWindow(44))
        if (record->label == "CPK") cpk.push_back(record);
    ASSERT_EQ(cpk.size(), 2u);
    // Two panels share the label "CPK", one for colours and one for textures, and the texture one
    // is recorded second. The index depends on the order in which the window draws them.
    PressAt(*cpk[1]);
    harness->Step();
    EXPECT_EQ(MatCapName(oxygen), "lit_spheres/colors/red");
    EXPECT_EQ(Molecule::View::MaterialColor(carbon), engine::Color(1.0f, 1.0f, 1.0f, 1.0f));

    // Texture panels need tarnel balls.
    UI::UIData::atomtype = UI::UIData::AtomType::sphere;
    harness->Step();
    // "Default" and "Acid-Basic" are texture panels and go off with the atom type, while "Pastel"
    // is a colour panel and stays on.
    EXPECT_FALSE(ControlIn(44, "Default")->enabled);
    EXPECT_FALSE(ControlIn(44, "Acid-Basic")->enabled);
    EXPECT_TRUE(ControlIn(44, "Pastel")->enabled);
    UI::UIData::atomtype = UI::UIData::AtomType::tarnel;
}

TEST_F(DesktopTest, SurfaceTextureWindowStepsItsOwnSetAndAsksForTheTexture) {
    OpenMolecule();
    // The scales window is not opened in this test, so the controls found under number 41 belong
    // to the surface texture window.
    C::showSurfaceMenu = C::showSurfaceTexture = true;
    harness->Step(2);
    ASSERT_NE(ControlIn(41, "Surface Texture - " + GUIDisplay::textureMenuTitles[0]), nullptr);
    PressIn(41, ">>");
    // The two windows share the titles and the texture list but keep separate set indexes, one in
    // the controller and one in GUIDisplay.
    EXPECT_EQ(C::texture_set, 1);
    EXPECT_EQ(GUIDisplay::texture_set, 0) << "the atom window keeps its own set";
    ASSERT_NE(ControlIn(41, "Surface Texture - " + GUIDisplay::textureMenuTitles[1]), nullptr);
    const std::string name = GUIDisplay::textureMenuList[1][1];
    const WidgetRecord* button = nullptr;
    for (const WidgetRecord* record : recorder().InWindow(41))
        if (record->kind == WidgetKind::ImageButton && record->tooltip == name) button = record;
    ASSERT_NE(button, nullptr);
    PressAt(*button);
    // The press leaves a request in static fields: the flag, the source, which is not an external
    // file, and the path.
    EXPECT_TRUE(C::surfaceTexture);
    EXPECT_FALSE(C::externalSurfaceTexture);
    EXPECT_EQ(C::surfaceTextureName, "lit_spheres/" + name);

    PressIn(41, "<<");
    for (const WidgetRecord* record : recorder().InWindow(41))
        if (record->kind == WidgetKind::ImageButton && record->tooltip == "None") button = record;
    // The button still points to the earlier texture if the loop finds no match, so the tooltip is
    // checked before the press.
    ASSERT_EQ(button->tooltip, "None");
    PressAt(*button);
    // "None" gives the surface its own default, a different texture from the one the atoms fall
    // back to.
    EXPECT_EQ(C::surfaceTextureName, "lit_spheres/divers/kelvo1");

    PressIn(41, "Open");
    EXPECT_TRUE(C::FileBrowser_show2);
    ASSERT_NE(C::m_fileBrowser, nullptr);
    PressIn(41, "X");
    EXPECT_FALSE(C::showSurfaceTexture);
}

TEST_F(AtomScalesWindowsTest, ScriptedPressesReachImageButtonsByTheirTooltip) {
    OpenScales();
    engine::GameObject* carbon = BallOf("C");
    ASSERT_NE(carbon, nullptr);
    ScriptedPresses presses;
    // An entry names the window title and then the control, or the control alone, as
    // "colors/green" does. The order counts: the target must be chosen before the texture, and
    // ">>" must reach the set that holds it.
    presses.Add("Atom Colors, Textures and Scales/None");
    presses.Add("Atom Colors, Textures and Scales/" + ElementLabel("C", MoleculeModel::carbonNumber));
    presses.Add("Atom Colors, Textures and Scales/>>");
    presses.Add("colors/green");
    presses.Add("Atom Colors, Textures and Scales/Select a color");
    // The limit of 200 frames ends the test if a press never completes. A frame is drawn before
    // the script looks for its next control in the recorder.
    for (int frame = 0; frame < 200 && !presses.done(); ++frame) {
        harness->Step();
        ASSERT_TRUE(presses.Step(recorder())) << presses.failure();
    }
    ASSERT_TRUE(presses.done());
    // The script can be done while the last press is still being carried out, so the recorder has
    // to finish first. Two more frames let the new picker colour the balls.
    harness->StepUntil([&] { return !recorder().busy(); }, 20);
    harness->Step(2);
    // "None" stays in the list and matches no atom.
    EXPECT_EQ(GUIDisplay::applyToAtoms, (std::vector<std::string>{"None", "C"}));
    EXPECT_EQ(MatCapName(carbon), "lit_spheres/colors/green");
    EXPECT_EQ(MatCapName(BallOf("O")), "lit_spheres/divers/kelvo05");
    ASSERT_NE(C::m_colorPicker, nullptr);
    // The picker opens on the swatch's red and colours the carbons at once.
    EXPECT_EQ(Molecule::View::MaterialColor(carbon), engine::Color(1.0f, 0.0f, 0.0f, 1.0f));
    EXPECT_NE(Molecule::View::MaterialColor(BallOf("O")), engine::Color(1.0f, 0.0f, 0.0f, 1.0f));
}

}  // namespace
}  // namespace desktoptest
