// The atom appearance window and its style, tarnel, bond-width and metaphor windows on a
// displayed molecule: what each control writes and what the scene shows in the next frames.
#include "DesktopFixture.hpp"

#include "engine/core/Numbers.hpp"
#include "engine/render/Renderer.hpp"
#include "representations/RendererAccess.hpp"
#include "representations/atoms/ParticleArray.hpp"
#include "representations/managers/TarnManager.hpp"
#include "representations/updaters/BallUpdateSphere.hpp"
#include "representations/updaters/BondCubeUpdate.hpp"
#include "representations/updaters/LineUpdate.hpp"
#include "representations/updaters/StickUpdate.hpp"

namespace desktoptest {
namespace {

using UI::LoadTypeGUI;
using UI::UIData;
using AtomType = UIData::AtomType;
using BondType = UIData::BondType;
using C = GUIMoleculeController;

// An object counts as shown when it has a renderer and that renderer is enabled, so one without a
// renderer counts as hidden. An empty list gives 0, which is why tests that expect 0 after a
// change first check for more than 0, or check that the replacement objects are shown.
int ShownCount(const std::vector<engine::GameObject*>& objects) {
    int shown = 0;
    for (engine::GameObject* object : objects)
        if (engine::Renderer* renderer = Molecule::View::RendererOf(object); renderer && renderer->enabled()) ++shown;
    return shown;
}

// The list holds references whose target may be gone. Such entries give null from get() and are
// skipped, so this can be called again after the atoms were rebuilt in another style.
std::vector<engine::GameObject*> TarnelBalls() {
    std::vector<engine::GameObject*> objects;
    for (auto& ref : Molecule::View::TarnManager::tarns)
        if (auto* ball = ref.get()) objects.push_back(ball->gameObject());
    return objects;
}

// Collects by component type instead of from a manager's list, so it reads whatever the scene
// holds at the moment of the call. Call it again after stepping frames instead of keeping the
// result.
template <class T>
std::vector<engine::GameObject*> ObjectsOf() {
    std::vector<engine::GameObject*> objects;
    for (T* component : engine::GameObject::FindObjectsOfType<T>()) objects.push_back(component->gameObject());
    return objects;
}

class AtomStyleWindowsTest : public DesktopTest {
protected:
    void OpenAtomMenu() {
        OpenMolecule();
        // Pressed only while the menu is closed, so the helper works from either starting state.
        // The assertions below are fatal only to this helper: on failure it returns and the
        // calling test goes on.
        if (!C::showAtomMenu) Press("Atoms");
        ASSERT_TRUE(C::showAtomMenu);
        ASSERT_NE(recorder().FindWindow(10), nullptr);
    }
    const WidgetRecord* AtomStyleButton() { return ControlIn(10, LoadTypeGUI::ShownAtomStyleName()); }
};

// The tests below find buttons by these texts, so a changed label also breaks the presses that use
// it. The case number is printed on failure because the enum has no text of its own here.
TEST(StyleNamesTest, EveryRepresentationHasItsButtonText) {
    const std::pair<AtomType, const char*> atoms[] = {
        {AtomType::cube, "Cube"},
        {AtomType::sphere, "Sphere"},
        {AtomType::tarnel, "Tarnel"},
        {AtomType::raycasting, "Raycasting"},
        {AtomType::billboard, "Common Billboard"},
        {AtomType::rcbillboard, "RayCasting Billboard"},
        {AtomType::tnbillboard, "Tarnel Billboard"},
        {AtomType::rcsprite, "RayCasting Sprite"},
        {AtomType::multitarnel, "Multi-Tarnel"},
        {AtomType::combinemeshball, "CombineMesh Tarnel"},
        {AtomType::particleball, "Particle"},
        {AtomType::particleballalphablend, "ParticleBallAlpahBlend"},
        {AtomType::noatom, ""},
        {AtomType::ribbon, ""},
    };
    for (const auto& [type, text] : atoms) EXPECT_EQ(LoadTypeGUI::AtomStyleName(type), text) << static_cast<int>(type);
    const std::pair<BondType, const char*> bonds[] = {
        {BondType::cube, "Cube"},          {BondType::line, "Line"},
        {BondType::velloq, "Velloq"},      {BondType::tubestick, "TubeStick"},
        {BondType::bbvelloq, "Billboard Velloq"}, {BondType::particlestick, "Particle Stick"},
        {BondType::nobond, "No Stick"},
    };
    for (const auto& [type, text] : bonds) EXPECT_EQ(LoadTypeGUI::BondStyleName(type), text) << static_cast<int>(type);
}

TEST_F(AtomStyleWindowsTest, HiddenAtomsKeepTheirStyleNameAndDisableTheStyleControls) {
    OpenAtomMenu();
    ASSERT_NE(ControlIn(10, "Tarnel"), nullptr);
    // Balls must be visible first, otherwise the zero expected after hiding would prove nothing.
    ASSERT_GT(ShownCount(TarnelBalls()), 0);
    PressIn(10, "Hide");
    harness->Step(2);
    EXPECT_TRUE(C::toggle_NA_HIDE);
    // Hiding replaces the current atom type with noatom, so the style to name on the button and to
    // bring back later cannot be read from atomtype while the atoms are hidden.
    EXPECT_EQ(UIData::atomtype, AtomType::noatom);
    EXPECT_EQ(ShownCount(TarnelBalls()), 0) << "the balls are hidden in the scene";
    const WidgetRecord* style = ControlIn(10, "Tarnel");
    ASSERT_NE(style, nullptr) << "the button names the style the atoms had";
    for (const char* label : {"Smooth Tarnels", "Renderer", "Panels", "LOD mode", "Automove"}) {
        const WidgetRecord* control = ControlIn(10, label);
        ASSERT_NE(control, nullptr) << label;
        EXPECT_FALSE(control->enabled) << label;
    }
    // Hide itself has to stay enabled while the other controls are off, since the second press
    // below is what brings the atoms back.
    EXPECT_TRUE(ControlIn(10, "Hide")->enabled);

    PressIn(10, "Hide");
    harness->Step(2);
    EXPECT_EQ(UIData::atomtype, AtomType::tarnel);
    EXPECT_GT(ShownCount(TarnelBalls()), 0);
}

TEST_F(AtomStyleWindowsTest, SphereButtonRebuildsTheAtomsAsSpheres) {
    OpenAtomMenu();
    PressIn(10, "Tarnel");
    ASSERT_TRUE(C::showAtomType);
    ASSERT_NE(recorder().FindWindow(11), nullptr);
    // Set by hand so that the check after the press shows that choosing a style switches atom
    // picking off.
    C::toggle_NA_CLICK = true;
    // The capture has to exist before the press, because the messages checked below are logged
    // while the press is handled.
    engine::LogCapture log;
    PressIn(11, "Sphere");
    EXPECT_EQ(UIData::atomtype, AtomType::sphere);
    EXPECT_FALSE(C::showAtomType);
    EXPECT_FALSE(C::toggle_NA_CLICK);
    EXPECT_TRUE(log.Contains("Sphere representation"));
    EXPECT_TRUE(log.Contains("UIData.isCubeToSphere:True"));
    EXPECT_TRUE(log.Contains("UIData.isSphereToCube:False"));
    harness->Step(3);
    EXPECT_GT(ShownCount(ObjectsOf<Molecule::View::BallUpdateSphere>()), 0);
    // Passes whether the old balls were destroyed or only had their renderers disabled, as dead
    // references are skipped and disabled renderers are not counted.
    EXPECT_EQ(ShownCount(TarnelBalls()), 0);
    EXPECT_NE(ControlIn(10, "Sphere"), nullptr);
    EXPECT_EQ(recorder().FindWindow(11), nullptr);
}

TEST_F(AtomStyleWindowsTest, ParticleAlsoSwitchesTheBondsOff) {
    OpenAtomMenu();
    // Starts as true so that the later false can only come from the press on Particle.
    C::toggle_NA_SWITCH = true;
    PressIn(10, "Tarnel");
    PressIn(11, "Particle");
    EXPECT_EQ(UIData::atomtype, AtomType::particleball);
    EXPECT_EQ(UIData::bondtype, BondType::nobond);
    EXPECT_FALSE(C::toggle_NA_SWITCH);
    harness->Step(3);
    EXPECT_EQ(ShownCount(ObjectsOf<Molecule::View::StickUpdate>()), 0);
    EXPECT_NE(ControlIn(10, "No Stick"), nullptr);
    // One drawn particle per atom.
    int particles = 0;
    // Entries of size zero draw nothing and are left out, so the count compares drawn particles
    // with atoms, not the length of the array.
    for (const engine::Particle& particle : Molecule::View::ParticleArray::p)
        if (particle.startSize > 0.0f) ++particles;
    EXPECT_EQ(particles, static_cast<int>(Molecule::Model::MoleculeModel::atomsLocationlist.size()));
    EXPECT_EQ(ShownCount(TarnelBalls()), 0);
}

TEST_F(AtomStyleWindowsTest, BondButtonsChooseTheBondRepresentation) {
    OpenAtomMenu();
    // The order matters: ending on Velloq leaves stick objects for the final check, and starting
    // on Line makes the first round a real change from the opening style.
    for (const auto& [label, type] : {std::pair{"Line", BondType::line}, std::pair{"Cube", BondType::cube},
                                      std::pair{"No Stick", BondType::nobond}, std::pair{"Velloq", BondType::velloq}}) {
        // The button that opens the list carries the name of the current bond style, so its label
        // changes each round: after Line is chosen, the next round presses "Line" to reach Cube.
        // Window 11 serves both the atom and the bond list.
        PressIn(10, LoadTypeGUI::BondStyleName(UIData::bondtype));
        ASSERT_TRUE(C::showBondType) << label;
        PressIn(11, label);
        EXPECT_EQ(UIData::bondtype, type) << label;
        EXPECT_FALSE(C::showBondType) << label;
    }
    harness->Step(2);
    EXPECT_GT(ShownCount(ObjectsOf<Molecule::View::StickUpdate>()), 0) << "velloq sticks drawn again";
}

TEST_F(AtomStyleWindowsTest, SmoothTarnelsSetsItsCombinationWithinThePass) {
    OpenAtomMenu();
    // Every value is first moved away from what the button should set, for example radius 1.3
    // against 0.4, so no check can pass on a value left over from the start.
    UIData::atomtype = AtomType::sphere;
    UIData::bondtype = BondType::line;
    C::globalRadius = 1.3f;
    C::shrink = 0.2f;
    C::linkScale = 0.3f;
    C::showBondType = true;
    harness->Step();
    PressIn(10, "Smooth Tarnels");
    // Checked straight after the press with no further frame, which pins that the whole
    // combination is written in the pass that handles it. The toggle reads false again afterwards,
    // so it acts like a push button.
    EXPECT_EQ(UIData::atomtype, AtomType::tarnel);
    EXPECT_EQ(UIData::bondtype, BondType::velloq);
    EXPECT_FLOAT_EQ(C::globalRadius, 0.4f);
    EXPECT_FLOAT_EQ(C::shrink, 0.5f);
    EXPECT_FLOAT_EQ(C::linkScale, 1.0f);
    EXPECT_FALSE(C::toggle_NA_TARNSMOOTH);
    EXPECT_FALSE(UIData::tarnsmoothmode);
    EXPECT_FALSE(C::showBondType);
    harness->Step(3);
    // The scene's own copies of radius and shrink are compared only after a few frames, as they
    // follow the interface values.
    EXPECT_FLOAT_EQ(Molecule::View::BallUpdate::radiusFactor, 0.4f);
    EXPECT_FLOAT_EQ(Molecule::View::StickUpdate::shrink, 0.5f);
}

TEST_F(AtomStyleWindowsTest, EachRendererPressAppendsOneAll) {
    OpenAtomMenu();
    // Emptied first so the final list holds just what the two presses add. The press that closes
    // the window appends an entry as well, hence two.
    UI::GUIDisplay::applyToAtoms.clear();
    PressIn(10, "Renderer");
    EXPECT_TRUE(C::showSetAtomScales);
    PressIn(10, "Renderer");
    EXPECT_FALSE(C::showSetAtomScales);
    EXPECT_EQ(UI::GUIDisplay::applyToAtoms, (std::vector<std::string>{"All", "All"}));
}

// Each increment is (preset value - current value) / transDelta. For VdW from radius 0.2 that is
// (1.0 - 0.2) / 25 = 0.032, and for CPK's scale (0.3 - 1.0) / 25 = -0.028. Licorice starts at its
// own values, so all its increments are 0.
TEST(MetaphorTest, PresetsGiveIncrementsOverTheTransitionSteps) {
    // This test has no fixture to prepare the shared static state, so it resets it here and again
    // at the end for the tests that follow.
    ResetDesktopStatics();
    struct Case {
        const char* preset;
        float radius, shrink, scale;  // before
        float deltaRadius, deltaShrink, deltaScale;
    };
    const Case cases[] = {
        {"VdW", 0.2f, 0.1f, 1.0f, 0.032f, 0.028f, 0.0f},
        {"CPK", 1.0f, 0.1f, 1.0f, -0.032f, -0.003996f, -0.028f},
        {"Licorice", 0.1f, 0.0001f, 1.0f, 0.0f, 0.0f, 0.0f},
        {"SmoothLink", 0.4f, 0.5f, 0.5f, 0.0f, 0.0f, 0.02f},
    };
    for (const Case& c : cases) {
        C::globalRadius = c.radius;
        C::shrink = c.shrink;
        C::linkScale = c.scale;
        C::transDelta = 25.0f;
        const LoadTypeGUI::MetaphorPreset* preset = nullptr;
        for (const auto& p : LoadTypeGUI::MetaphorPresets())
            if (std::string(p.label) == c.preset) preset = &p;
        ASSERT_NE(preset, nullptr) << c.preset;
        LoadTypeGUI::StartMetaphor(*preset);
        EXPECT_TRUE(C::transMETAPHOR);
        EXPECT_NEAR(C::deltaRadius, c.deltaRadius, 1e-6f) << c.preset;
        EXPECT_NEAR(C::deltaShrink, c.deltaShrink, 1e-6f) << c.preset;
        EXPECT_NEAR(C::deltaScale, c.deltaScale, 1e-6f) << c.preset;
        EXPECT_FLOAT_EQ(C::newGlobalRadius, preset->radius);
    }
    ResetDesktopStatics();
}

TEST_F(AtomStyleWindowsTest, MetaphorWindowRunsTheTransitionToTheBalls) {
    OpenAtomMenu();
    ASSERT_NE(recorder().FindWindow(12), nullptr) << "tarnel window with velloq sticks";
    PressIn(12, "Metaphor");
    ASSERT_TRUE(C::showMetaphorType);
    // Fixes the starting radius so that the increment is the known 0.032 of the way to 1.0; from
    // another start the check below would fail.
    C::globalRadius = 0.2f;
    harness->Step();
    PressIn(23, "VdW");
    EXPECT_TRUE(C::transMETAPHOR);
    EXPECT_NEAR(C::deltaRadius, 0.032f, 1e-6f);
    // Covering 0.8 in increments of 0.032 takes 25 of them, so the limit of 40 frames leaves room
    // and still stops a transition that never ends.
    ASSERT_TRUE(harness->StepUntil([] { return !C::transMETAPHOR; }, 40));
    EXPECT_FLOAT_EQ(C::globalRadius, 1.0f);
    EXPECT_FLOAT_EQ(C::shrink, 0.8f);
    // One more frame lets the balls take over the final radius before it is compared.
    harness->Step();
    EXPECT_FLOAT_EQ(Molecule::View::BallUpdate::radiusFactor, 1.0f);
    PressIn(23, "X");
    EXPECT_FALSE(C::showMetaphorType);
}

TEST_F(AtomStyleWindowsTest, LeavingInteractiveModeResetsTheVelocityColours) {
    OpenAtomMenu();
    PressIn(12, "Interactive mode");
    EXPECT_TRUE(C::toggle_NA_INTERACTIVE);
    EXPECT_TRUE(UIData::interactive);
    PressIn(12, "Gray");
    EXPECT_TRUE(UIData::toggleGray);
    EXPECT_FALSE(UIData::toggleColor);

    // The second press leaves the mode and also puts the colour choice back: gray off, colour on,
    // undoing the Gray press above.
    PressIn(12, "Interactive mode");
    EXPECT_FALSE(UIData::interactive);
    EXPECT_FALSE(UIData::toggleGray);
    EXPECT_TRUE(UIData::toggleColor);

    // Away from tarnel balls the toggle is cleared and disabled in the same pass.
    PressIn(12, "Interactive mode");
    ASSERT_TRUE(UIData::interactive);
    // Written directly instead of through the style list, so the clearing seen after one frame
    // comes from drawing the window, not from a style button.
    UIData::atomtype = AtomType::sphere;
    harness->Step();
    EXPECT_FALSE(C::toggle_NA_INTERACTIVE);
    EXPECT_FALSE(UIData::interactive);
    EXPECT_TRUE(UIData::toggleColor);
    EXPECT_FALSE(ControlIn(12, "Interactive mode")->enabled);
}

TEST_F(AtomStyleWindowsTest, BondWidthGoesToCubeAndLineBonds) {
    OpenAtomMenu();
    PressIn(10, "Velloq");
    PressIn(11, "Cube");
    harness->Step(2);
    ASSERT_NE(recorder().FindWindow(13), nullptr);
    // With cube bonds the width window takes the place of the tarnel window, although the atoms
    // are still tarnel balls.
    EXPECT_EQ(recorder().FindWindow(12), nullptr);
    const WidgetRecord* slider = nullptr;
    for (const WidgetRecord* record : recorder().InWindow(13))
        if (record->kind == WidgetKind::HorizontalSlider) slider = record;
    ASSERT_NE(slider, nullptr);
    // A click at 80 percent of the track should give about 0.4. The tolerance of 0.03 below
    // absorbs the slider's mapping from pixels to values.
    recorder().ClickAt({slider->rect.x + slider->rect.width * 0.8f, slider->rect.center().y});
    // The click is played out over several frames, so the test waits until the recorder has
    // finished it, then steps once more for the new width to arrive.
    harness->StepUntil([&] { return !recorder().busy(); }, 20);
    harness->Step();
    EXPECT_NEAR(C::bondWidth, 0.4f, 0.03f);
    // Both updaters receive the width even though only cube bonds are displayed, so a later switch
    // to lines finds the same value.
    EXPECT_FLOAT_EQ(Molecule::View::BondCubeUpdate::width, C::bondWidth);
    EXPECT_FLOAT_EQ(Molecule::View::LineUpdate::width, C::bondWidth);
    // The expected label is built from the width actually reached, not from 0.4, since the click
    // may land slightly to either side.
    EXPECT_NE(ControlIn(13, "Width: " + engine::FormatFloat(static_cast<double>(C::bondWidth), 2)), nullptr);
}

}  // namespace
}  // namespace desktoptest
