// The sugar windows on 7B62, whose glycans (NAG) hang from asparagines: the ring-blending and
// sugar-ribbon switches, the hiding switches on the ball-and-stick display, the tuning and the
// colours of the ribbons.
#include "DesktopFixture.hpp"

#include "cartoon/SugarRibbons.hpp"
#include "engine/core/Transform.hpp"
#include "engine/render/Mesh.hpp"
#include "engine/render/MeshFilter.hpp"
#include "engine/render/Renderer.hpp"
#include "representations/RendererAccess.hpp"
#include "representations/managers/VellqManager.hpp"
#include "representations/updaters/BallUpdate.hpp"
#include "representations/updaters/StickUpdate.hpp"

namespace desktoptest {
namespace {

using engine::GameObject;
using UI::LoadTypeGUI;
using UI::UIData;
using C = GUIMoleculeController;
using Molecule::Model::MoleculeModel;

// Ids of the sugar window, its tuning window and the colour window. Presses name the window
// because labels repeat: "Sugar" is a button in window 1, a toggle in the sugar window and a
// button in the colour window.
constexpr int kSugar = 454654, kTune = 4554, kColours = 45154;

std::size_t Count(const char* tag) { return GameObject::FindGameObjectsWithTag(tag).size(); }

// Goes from the ball to its atom number, from there to the residue name, and looks that name up
// among the sugar names. ASSERT can't be used in a function that returns a value, so a missing
// ball component is reported by EXPECT and answered with false. A number outside the residue list
// makes at() throw.
bool IsSugarAtom(const GameObject* end) {
    const auto* ball = end->GetComponent<Molecule::View::BallUpdate>();
    EXPECT_NE(ball, nullptr);
    if (!ball) return false;
    const std::string& name = MoleculeModel::atomsResnamelist.at(static_cast<std::size_t>(ball->number));
    const auto& sugars = MoleculeModel::sugarResname;
    return std::find(sugars.begin(), sugars.end(), name) != sugars.end();
}

class SugarWindowsTest : public DesktopTest {
protected:
    // Loads the glycan structure and opens the window through the button in window 1. The extra
    // frame is needed before the window has records that can be searched.
    void OpenSugarWindow() {
        OpenMolecule("7b62.pdb");
        PressIn(1, "Sugar");
        harness->Step();
        ASSERT_TRUE(C::showSugarChainMenu);
        ASSERT_NE(recorder().FindWindow(kSugar), nullptr);
    }
    // Leaves the test with ribbons in the scene. The big ring objects are checked as well as the
    // toggle, since a toggle alone would not prove that anything was built.
    void RibbonsOn() {
        PressIn(kSugar, "Enable SugarRibbons");
        harness->Step();
        ASSERT_TRUE(C::toggle_TWISTER);
        ASSERT_GT(Count("SugarRibbons_RING_BIG"), 0u);
    }
    // Sliders are found by the label recorded before them. The whole label has to match here, and
    // null is returned when the label or a later slider is absent.
    const WidgetRecord* SliderAfter(int window, const std::string& label) {
        bool seen = false;
        for (const WidgetRecord* record : recorder().InWindow(window)) {
            if (record->kind == WidgetKind::Label && record->label == label) seen = true;
            if (seen && record->kind == WidgetKind::HorizontalSlider) return record;
        }
        return nullptr;
    }
    void ClickSlider(const WidgetRecord& slider, float fraction) {
        recorder().ClickAt({slider.rect.x + slider.rect.width * fraction, slider.rect.center().y});
        ASSERT_TRUE(harness->StepUntil([&] { return !recorder().busy(); }, 20));
        harness->Step();
    }
    // Joins the vertex colours of the tagged meshes into one flat list. It shows what was really
    // written into the meshes, not just what the settings say.
    static std::vector<engine::Color> VertexColours(const char* tag) {
        std::vector<engine::Color> colours;
        for (GameObject* object : GameObject::FindGameObjectsWithTag(tag)) {
            const auto& c = object->GetComponent<engine::MeshFilter>()->sharedMesh()->colors();
            colours.insert(colours.end(), c.begin(), c.end());
        }
        return colours;
    }
};

TEST_F(SugarWindowsTest, RibbonsAndRingBlendingSwitchOnAndOff) {
    OpenSugarWindow();
    // Both are switched on first, so that the check after RibbonsOn shows the ribbon switch
    // clearing them and not merely finding them off.
    C::toggle_SHOW_TN_W_SR = C::toggle_HIDE_HYDROGEN = true;
    RibbonsOn();
    EXPECT_TRUE(C::toggle_NA_HIDE) << "the atoms give way to the ribbons";
    EXPECT_FALSE(C::toggle_SHOW_TN_W_SR || C::toggle_HIDE_HYDROGEN || C::toggle_SHOW_TN_NOT_SUGAR);
    ASSERT_NE(LoadTypeGUI::SR, nullptr);
    EXPECT_GT(Count("SugarRibbons_RING_little"), 0u);
    EXPECT_EQ(C::RingColor->color, engine::Color::white());
    EXPECT_EQ(C::BondColorcheck->color, engine::Color::white());

    PressIn(kSugar, "Enable RingBlending");
    harness->Step();
    EXPECT_GT(Count("RingBlending"), 0u);
    ASSERT_NE(LoadTypeGUI::ringblending, nullptr);

    // The same control switches back off: the objects of the three ribbon tags go, but the ribbon
    // builder object stays. Ring blending has its own switch and is turned off separately below.
    PressIn(kSugar, "Enable SugarRibbons");
    harness->Step();
    EXPECT_FALSE(C::toggle_NA_HIDE);
    for (const char* tag : {"SugarRibbons_RING_BIG", "SugarRibbons_RING_little", "SugarRibbons_BOND"})
        EXPECT_EQ(Count(tag), 0u) << tag;
    EXPECT_NE(LoadTypeGUI::SR, nullptr) << "kept for the tuning windows";
    PressIn(kSugar, "Enable RingBlending");
    harness->Step();
    EXPECT_EQ(Count("RingBlending"), 0u);
}

TEST_F(SugarWindowsTest, WithoutAMoleculeEveryToggleIsForcedOffAsIfSwitchedOff) {
    OpenSugarWindow();
    RibbonsOn();
    PressIn(kSugar, "Tune Menu");
    harness->Step();
    ASSERT_NE(recorder().FindWindow(kTune), nullptr);
    // These toggles must be on beforehand, or finding them off after the molecule is gone would
    // prove nothing.
    ASSERT_TRUE(C::toggle_SUGAR_ONLY);
    ASSERT_TRUE(C::toggle_NA_HIDE);
    UIData::hasMoleculeDisplay = false;
    harness->Step(2);
    EXPECT_FALSE(C::toggle_TWISTER || C::toggle_RING_BLENDING || C::toggle_SUGAR_ONLY);
    EXPECT_FALSE(C::toggle_NA_HIDE) << "flipped back as by the user";
    EXPECT_EQ(Count("SugarRibbons_RING_BIG"), 0u);
    // Without a molecule the switch isn't even drawn, so it can't be turned on again.
    EXPECT_EQ(ControlIn(kSugar, "Enable SugarRibbons"), nullptr);

    // Closing the "Sugar" window closes the tuning windows with it.
    C::showColorTuneMenu = true;
    PressIn(kSugar, "X");
    harness->Step(2);
    EXPECT_FALSE(C::showSugarRibbonsTuneMenu || C::showColorTuneMenu);
}

TEST_F(SugarWindowsTest, AStickBetweenASugarAndAnAminoAcidIsSwitchedByBothHidings) {
    OpenSugarWindow();
    harness->Step(3);
    Molecule::View::StickUpdate* mixed = nullptr;
    for (const auto& ref : Molecule::View::VellqManager::sticks) {
        Molecule::View::StickUpdate* stick = ref.get();
        ASSERT_NE(stick, nullptr);
        // The two answers differ only when exactly one end belongs to a sugar. A NAG to asparagine
        // stick gives true and false and is taken, while NAG to NAG gives true twice and is passed
        // over. The last match is kept.
        if (IsSugarAtom(stick->atompointer1.get()) != IsSugarAtom(stick->atompointer2.get())) mixed = stick;
    }
    ASSERT_NE(mixed, nullptr) << "7B62 links a NAG to an asparagine";
    engine::Renderer* renderer = Molecule::View::RendererOf(mixed->gameObject());
    ASSERT_NE(renderer, nullptr);
    ASSERT_TRUE(renderer->enabled());

    // Each toggle is pressed twice, so the second one starts from a visible stick and its effect
    // is seen alone. The control is looked up afresh for the second press, as the window has been
    // redrawn in between.
    for (const char* toggle : {"Sugar", "Non Sugar"}) {
        const WidgetRecord* record = ControlIn(kSugar, toggle, WidgetKind::Toggle);
        ASSERT_NE(record, nullptr) << toggle;
        PressAt(*record);
        EXPECT_FALSE(renderer->enabled()) << toggle;
        PressAt(*ControlIn(kSugar, toggle, WidgetKind::Toggle));
        EXPECT_TRUE(renderer->enabled()) << toggle;
    }
    // Hiding the sugars leaves the amino acids' balls alone.
    PressAt(*ControlIn(kSugar, "Sugar", WidgetKind::Toggle));
    // A stick may name its ends in either order, so the sugar end has to be worked out before the
    // two balls can be told apart.
    const GameObject* protein = IsSugarAtom(mixed->atompointer1.get()) ? mixed->atompointer2.get()
                                                                        : mixed->atompointer1.get();
    const GameObject* sugar = protein == mixed->atompointer1.get() ? mixed->atompointer2.get()
                                                                    : mixed->atompointer1.get();
    EXPECT_TRUE(Molecule::View::RendererOf(protein)->enabled());
    EXPECT_FALSE(Molecule::View::RendererOf(sugar)->enabled());
}

TEST_F(SugarWindowsTest, ResetParametersRestoresTheDefaultsAndLeavesTheAtomsHidden) {
    OpenSugarWindow();
    RibbonsOn();
    PressIn(kSugar, "Tune Menu");
    harness->Step();
    // Values away from the defaults, and the atoms set to shown, so that the reset has something
    // to restore in each case.
    LoadTypeGUI::RibbonsThickness = 1.2f;
    LoadTypeGUI::thickness_bond_5 = 0.05f;
    LoadTypeGUI::ColorationModeRing = 2;
    C::toggle_NA_HIDE = false;
    PressIn(kTune, "Reset parameters");
    harness->Step();
    EXPECT_FLOAT_EQ(LoadTypeGUI::RibbonsThickness, 0.15f);
    EXPECT_FLOAT_EQ(LoadTypeGUI::thickness_bond_5, 0.2f);
    EXPECT_EQ(LoadTypeGUI::ColorationModeRing, 0);
    EXPECT_TRUE(C::toggle_NA_HIDE);
    EXPECT_GT(Count("SugarRibbons_RING_BIG"), 0u) << "rebuilt";

    // The toggle is already on for this press. The reset must set it and not flip it, or the atoms
    // would reappear here.
    C::toggle_NA_HIDE = true;
    PressIn(kTune, "Reset parameters");
    EXPECT_TRUE(C::toggle_NA_HIDE);
}

TEST_F(SugarWindowsTest, OxygenSizeRescalesAtOnceAndTheOtherSlidersWaitForApply) {
    OpenSugarWindow();
    RibbonsOn();
    PressIn(kSugar, "Tune Menu");
    harness->Step();
    PressIn(kTune, "Show Oxygens");
    harness->Step();
    const auto spheres = GameObject::FindGameObjectsWithTag("OxySphere");
    // With no spheres the loop over their scales would pass without checking anything.
    ASSERT_FALSE(spheres.empty());
    const WidgetRecord* size = SliderAfter(kTune, "Oxygen Sphere Size");
    ASSERT_NE(size, nullptr);
    ClickSlider(*size, 0.5f);
    EXPECT_NE(LoadTypeGUI::OxySphereSize, 1.0f);
    // The new size has to reach the builder object as well as the spheres already in the scene, so
    // that one matches the other without pressing "Apply changes".
    EXPECT_FLOAT_EQ(LoadTypeGUI::SR->OXYSPHERESIZE, LoadTypeGUI::OxySphereSize);
    for (GameObject* sphere : GameObject::FindGameObjectsWithTag("OxySphere"))
        EXPECT_FLOAT_EQ(sphere->transform()->localScale().x, LoadTypeGUI::OxySphereSize);

    const std::vector<engine::Color> rings = VertexColours("SugarRibbons_RING_BIG");
    // The list holds object pointers. If it is equal after the slider has moved, the very same
    // rings are still there and no rebuild has run.
    const auto before = GameObject::FindGameObjectsWithTag("SugarRibbons_RING_BIG");
    const WidgetRecord* thickness = SliderAfter(kTune, "Ribbons Thickness");
    ASSERT_NE(thickness, nullptr);
    ClickSlider(*thickness, 0.9f);
    EXPECT_GT(LoadTypeGUI::RibbonsThickness, 1.0f);
    EXPECT_EQ(GameObject::FindGameObjectsWithTag("SugarRibbons_RING_BIG"), before) << "nothing rebuilt yet";
    PressIn(kTune, "Apply changes");
    harness->Step();
    EXPECT_GT(Count("SugarRibbons_RING_BIG"), 0u);
    EXPECT_FALSE(Count("OxySphere") == 0) << "the spheres come back with the rebuild";
    // Thickness moves the vertices of the rings but doesn't add any, so the rebuilt meshes have as
    // many colours as before.
    EXPECT_EQ(VertexColours("SugarRibbons_RING_BIG").size(), rings.size());

    PressIn(kTune, "Show Oxygens");
    harness->Step();
    EXPECT_EQ(Count("OxySphere"), 0u);
}

TEST_F(SugarWindowsTest, ACustomRingColourSwitchesToModeTwoAndSurvivesTheLighterFactor) {
    OpenSugarWindow();
    RibbonsOn();
    PressIn(kSugar, "Tune Menu");
    harness->Step();
    PressIn(kTune, "Change Coloration");
    harness->Step();
    ASSERT_NE(recorder().FindWindow(kColours), nullptr);
    PressIn(kColours, "Custom Color");
    ASSERT_NE(C::m_colorPicker, nullptr);
    // A colour chosen in the picker is written into the shared colour object.
    C::m_colorPicker.reset();
    C::RingColor->color = engine::Color(0.0f, 1.0f, 0.0f, 1.0f);
    // No "Apply changes" is pressed: the frames that follow notice the changed colour object,
    // switch the mode to 2 and recolour the rings.
    harness->Step(2);
    EXPECT_EQ(LoadTypeGUI::ColorationModeRing, 2);
    for (const engine::Color& c : VertexColours("SugarRibbons_RING_BIG")) {
        // The meshes carry a lightened form of the chosen colour. For pure green, red rises from 0
        // to 0.35, while green is already at 1.0 and stays there.
        ASSERT_NEAR(c.r, 0.35f, 1e-4f);
        ASSERT_NEAR(c.g, 1.0f, 1e-4f);
    }

    const WidgetRecord* factor = SliderAfter(kColours, "Lighter Color Factor");
    ASSERT_NE(factor, nullptr);
    ClickSlider(*factor, 0.5f);
    // The middle of the slider stands for a factor near 0, but the click lands on a pixel, so the
    // value may be slightly off. The factor actually reached is used for the expected colour,
    // which allows the tight tolerance below.
    const float f = LoadTypeGUI::lighter_color_factor_ring;
    EXPECT_NEAR(f, 0.0f, 0.05f);
    // Changing the factor must recolour from the custom green and not fall back to the sugar-type
    // colours.
    EXPECT_EQ(LoadTypeGUI::ColorationModeRing, 2);
    const engine::Color expected = SugarRibbons::lightColor(engine::Color(0.0f, 1.0f, 0.0f, 1.0f), f);
    for (const engine::Color& c : VertexColours("SugarRibbons_RING_BIG")) {
        ASSERT_NEAR(c.r, expected.r, 1e-4f);
        ASSERT_NEAR(c.g, expected.g, 1e-4f);
    }

    // The rings' "Sugar" (the second in the window, after the oxygen spheres') goes back to the
    // sugar-type colours.
    const auto sugars = recorder().FindAll("Sugar", WidgetKind::Button);
    std::vector<const WidgetRecord*> inWindow;
    for (const WidgetRecord* record : sugars)
        if (record->windowId == kColours) inWindow.push_back(record);
    // FindAll searches all windows, hence the filter by window id. The exact count guards the
    // index: another "Sugar" button in this window would shift the position of the one for the
    // rings.
    ASSERT_EQ(inWindow.size(), 3u);
    PressAt(*inWindow[1]);
    EXPECT_EQ(LoadTypeGUI::ColorationModeRing, 0);

}

}  // namespace
}  // namespace desktoptest

namespace desktoptest {
namespace {

// The renderers are collected while everything is shown. Hiding only switches them off, so the
// same pointers serve for the checks after both presses.
TEST_F(SugarWindowsTest, HideHydrogensSwitchesTheHydrogenBallsAndTheirSticks) {
    OpenMolecule("1d3z.pdb");
    PressIn(1, "Sugar");
    harness->Step();
    std::vector<engine::Renderer*> hydrogens, theirSticks;
    for (GameObject* h : GameObject::FindGameObjectsWithTag("H"))
        if (engine::Renderer* renderer = Molecule::View::RendererOf(h)) hydrogens.push_back(renderer);
    for (const auto& ref : Molecule::View::VellqManager::sticks) {
        Molecule::View::StickUpdate* stick = ref.get();
        ASSERT_NE(stick, nullptr);
        // One hydrogen end is enough: a C-H stick is collected, a C-C stick is not.
        if (stick->atompointer1->CompareTag("H") || stick->atompointer2->CompareTag("H"))
            theirSticks.push_back(Molecule::View::RendererOf(stick->gameObject()));
    }
    // Both lists must be filled, since the loops below would pass on empty ones.
    ASSERT_GT(hydrogens.size(), 100u) << "1D3Z comes with its hydrogens";
    ASSERT_FALSE(theirSticks.empty());
    // A carbon serves as the counter-check that hiding is limited to hydrogens and doesn't switch
    // off the other balls.
    const GameObject* carbon = GameObject::FindWithTag("C");
    ASSERT_NE(carbon, nullptr);

    PressIn(kSugar, "Hide Hydrogens");
    // Checked straight after the press without further steps, so the switch has to take effect by
    // the time PressIn returns.
    for (engine::Renderer* renderer : hydrogens) ASSERT_FALSE(renderer->enabled());
    for (engine::Renderer* renderer : theirSticks) ASSERT_FALSE(renderer->enabled());
    EXPECT_TRUE(Molecule::View::RendererOf(carbon)->enabled());
    PressIn(kSugar, "Hide Hydrogens");
    for (engine::Renderer* renderer : hydrogens) ASSERT_TRUE(renderer->enabled());
    for (engine::Renderer* renderer : theirSticks) ASSERT_TRUE(renderer->enabled());
}

}  // namespace
}  // namespace desktoptest
