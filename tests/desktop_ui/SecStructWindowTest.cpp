// The secondary-structure window on a displayed molecule: the cartoon switch and its side
// effects, the C-alpha and B-factor trace buttons, their smoothness sliders and the B-factor bounds.
#include "DesktopFixture.hpp"

#include "cartoon/BFactorRep.hpp"
#include "cartoon/GenInterpolationPoint.hpp"
#include "engine/core/Numbers.hpp"
#include "engine/core/Transform.hpp"
#include "engine/render/Renderer.hpp"
#include "representations/RendererAccess.hpp"
#include "representations/updaters/BallUpdateTN.hpp"

namespace desktoptest {
namespace {

using UI::LoadTypeGUI;
using UI::UIData;
using C = GUIMoleculeController;
using Molecule::Model::MoleculeModel;

// Returns -1 when the root object is absent and 0 when it exists without pieces. A test that
// expects 0 therefore also checks that the root is there.
int CartoonPieces() {
    const engine::GameObject* root = engine::GameObject::FindWithTag("RibbonObj");
    if (!root) return -1;
    int pieces = 0;
    for (const engine::Transform* child : root->transform()->children())
        if (child->gameObject()->name() == "Ribbons") ++pieces;
    return pieces;
}

// The tests keep this reference across frames as a marker for rebuilds: get() turns null once the
// ball it points to has been destroyed, and stays non-null while the same ball lives on.
engine::Ref<Molecule::View::BallUpdateTN> FirstBall() {
    auto balls = engine::GameObject::FindObjectsOfType<Molecule::View::BallUpdateTN>();
    return engine::Ref<Molecule::View::BallUpdateTN>(balls.empty() ? nullptr : balls.front());
}

std::vector<engine::GameObject*> Balls() {
    std::vector<engine::GameObject*> balls;
    for (auto* ball : engine::GameObject::FindObjectsOfType<Molecule::View::BallUpdateTN>()) balls.push_back(ball->gameObject());
    return balls;
}

// Hidden balls remain in the scene with their renderer switched off, so this can be 0 while
// Balls() still returns them.
int ShownBalls() {
    int shown = 0;
    for (engine::GameObject* ball : Balls())
        if (engine::Renderer* renderer = Molecule::View::RendererOf(ball); renderer && renderer->enabled()) ++shown;
    return shown;
}

// Every drawn object tagged with an element, whether or not a manager still knows it.
int ShownElementObjects() {
    int shown = 0;
    for (const char* tag : {"C", "N", "O", "S", "P", "H", "X"})
        for (engine::GameObject* object : engine::GameObject::FindGameObjectsWithTag(tag))
            if (engine::Renderer* renderer = Molecule::View::RendererOf(object); renderer && renderer->enabled()) ++shown;
    return shown;
}

class SecStructWindowTest : public DesktopTest {
protected:
    // 587 is the id under which the recorder knows this window. A failing ASSERT returns from this
    // helper only, and the calling test goes on with its next line.
    void OpenWindow() {
        OpenMolecule();
        Press("Sec. Structures");
        ASSERT_TRUE(C::showSecStructMenu);
        ASSERT_NE(recorder().FindWindow(587), nullptr);
    }
    void WaitForCartoon() {
        // The build is spread over frames, so the harness steps until the running flag clears,
        // with 300 as the limit.
        ASSERT_TRUE(harness->StepUntil([] { return !LoadTypeGUI::CartoonBuildRunning(); }, 300));
        harness->Step(2);
    }
    // A slider is found by its place: the scan follows the records of the window and takes the
    // first slider after the matching label. The label is compared by its start, because labels
    // here can carry a value, as in "Arrow width: 0.00". The result is null when the label is
    // absent or no slider follows it.
    const WidgetRecord* SliderAfter(const std::string& labelStart) {
        bool seen = false;
        for (const WidgetRecord* record : recorder().InWindow(587)) {
            if (record->kind == WidgetKind::Label && record->label.rfind(labelStart, 0) == 0) seen = true;
            if (seen && record->kind == WidgetKind::HorizontalSlider) return record;
        }
        return nullptr;
    }
    // The fraction runs from 0 at the left edge of the slider to 1 at the right edge. The
    // rectangle is read before the first step, then frames run until the recorder has worked off
    // the click, and one more shows its effect.
    void ClickSlider(const WidgetRecord& slider, float fraction) {
        recorder().ClickAt({slider.rect.x + slider.rect.width * fraction, slider.rect.center().y});
        ASSERT_TRUE(harness->StepUntil([&] { return !recorder().busy(); }, 20));
        harness->Step();
    }
};

TEST_F(SecStructWindowTest, CartoonSwitchBuildsTheCartoonAndHidesTheAtomsThenUndoesBoth) {
    OpenWindow();
    // The root object exists before any cartoon is built, hence 0 and not -1.
    ASSERT_EQ(CartoonPieces(), 0);
    // Remembered so that switching the cartoon off can be checked to bring back the same number of
    // balls, not just some.
    const int atoms = ShownBalls();
    ASSERT_GT(atoms, 0);
    PressIn(587, "Enable Secondary structures");
    EXPECT_TRUE(C::toggle_SEC_STRUCT);
    EXPECT_TRUE(C::toggle_NA_HIDE);
    WaitForCartoon();
    EXPECT_GT(CartoonPieces(), 0);
    EXPECT_EQ(ShownBalls(), 0) << "the atoms are hidden";

    PressIn(587, "Enable Secondary structures");
    EXPECT_FALSE(C::toggle_SEC_STRUCT);
    EXPECT_FALSE(C::toggle_NA_HIDE);
    // The toggles change with the press itself, while the pieces and the balls are checked after
    // further frames.
    harness->Step(2);
    EXPECT_EQ(CartoonPieces(), 0);
    EXPECT_EQ(ShownBalls(), atoms);
}

TEST_F(SecStructWindowTest, ApplyChangesRebuildsOnceAndKeepsTheAtomsHidden) {
    OpenWindow();
    EXPECT_FALSE(ControlIn(587, "Apply changes")->enabled) << "no cartoon to rebuild";
    PressIn(587, "Enable Secondary structures");
    // While the build runs a second one is refused.
    ASSERT_TRUE(LoadTypeGUI::CartoonBuildRunning());
    // The capture has to exist before the refused call, or its message would be missed.
    engine::LogCapture log;
    EXPECT_FALSE(LoadTypeGUI::StartCartoonBuild());
    EXPECT_TRUE(log.Contains("a cartoon is still being built"));
    EXPECT_FALSE(ControlIn(587, "Apply changes")->enabled);
    WaitForCartoon();
    const int pieces = CartoonPieces();
    ASSERT_GT(pieces, 0);

    // The value is written directly, in place of moving the slider. The step redraws the window,
    // so its label shows the new number before the rebuild is asked for.
    Ribbons::ARROW_WIDTH = 0.0f;
    harness->Step();
    EXPECT_NE(ControlIn(587, "Arrow width: 0.00"), nullptr);
    PressIn(587, "Apply changes");
    EXPECT_TRUE(C::toggle_NA_HIDE);
    WaitForCartoon();
    EXPECT_EQ(CartoonPieces(), pieces) << "the old pieces went, as many new ones came";
    EXPECT_TRUE(C::toggle_NA_HIDE);
    EXPECT_EQ(ShownBalls(), 0);
}

TEST_F(SecStructWindowTest, WithoutAMoleculeTheWindowClosesItselfAndDropsTheCartoon) {
    OpenWindow();
    PressIn(587, "Enable Secondary structures");
    WaitForCartoon();
    ASSERT_GT(CartoonPieces(), 0);
    // The loss of the molecule is handled over two frames: after the first the window and both
    // toggles are off, and after the second the cartoon pieces are gone.
    UIData::hasMoleculeDisplay = false;
    harness->Step();
    EXPECT_FALSE(C::showSecStructMenu);
    EXPECT_FALSE(C::toggle_SEC_STRUCT);
    EXPECT_FALSE(C::toggle_NA_HIDE);
    harness->Step();
    EXPECT_EQ(CartoonPieces(), 0);
    // Drawn once more, the window shows its title row and box only.
    C::showSecStructMenu = true;
    harness->Step();
    std::vector<std::string> labels;
    for (const WidgetRecord* record : recorder().InWindow(587)) labels.push_back(record->label);
    // The whole list is compared in recorded order, so a control that is still drawn without a
    // molecule makes this fail.
    EXPECT_EQ(labels, (std::vector<std::string>{"Secondary Structures", "X", "Secondary structures"}));
}

// A button names the state a press leads to, not the present one. From either trace, the way back
// is "All atoms", which is why both buttons can show the same text at once. The functions depend
// on their argument here, so no window is needed.
TEST(TraceLabelsTest, ButtonsNameWhatTheyLeadTo) {
    EXPECT_EQ(LoadTypeGUI::structTypeButtonLabel("All atoms"), "C-alpha trace");
    EXPECT_EQ(LoadTypeGUI::structTypeButtonLabel("C-alpha trace"), "All atoms");
    EXPECT_EQ(LoadTypeGUI::structTypeButtonLabel("B Factor"), "All atoms");
    EXPECT_EQ(LoadTypeGUI::structTypeButtonLabel_BF("All atoms"), "B Factor");
    EXPECT_EQ(LoadTypeGUI::structTypeButtonLabel_BF("C-alpha trace"), "All atoms");
}

TEST_F(SecStructWindowTest, TraceButtonsSwitchTheDrawnBallsBetweenAtomsAndTraces) {
    OpenWindow();
    // Counts the balls whether shown or hidden. It is the reference for the return from the trace
    // and for telling the B-factor trace from the atoms.
    const int atoms = static_cast<int>(Balls().size());
    PressIn(587, "C-alpha trace", WidgetKind::Button);
    EXPECT_TRUE(UIData::secondarystruct);
    EXPECT_EQ(C::structType, "C-alpha trace");
    // Each display brings its own radius and shrink: 0.25 and 0.0001 for the C-alpha trace, 0.4
    // and 0.5 for all atoms. Leaving the trace must put the atom values back.
    EXPECT_FLOAT_EQ(C::globalRadius, 0.25f);
    EXPECT_FLOAT_EQ(C::shrink, 0.0001f);
    harness->Step(3);
    ASSERT_FALSE(MoleculeModel::CaSplineList.empty());
    // The trace has one ball for each interpolated spline point, so the list size gives the
    // expected count.
    EXPECT_EQ(static_cast<int>(Balls().size()), static_cast<int>(MoleculeModel::CaSplineList.size()));
    EXPECT_EQ(ShownBalls(), static_cast<int>(Balls().size()));
    EXPECT_EQ(ShownElementObjects(), static_cast<int>(MoleculeModel::CaSplineList.size()))
        << "only the trace is drawn, no atom of before";

    // With the C-alpha trace shown the B-factor button reads "All atoms" and leaves the trace.
    ASSERT_NE(ControlIn(587, "All atoms"), nullptr);
    std::vector<const WidgetRecord*> back;
    for (const WidgetRecord* record : recorder().InWindow(587))
        if (record->label == "All atoms") back.push_back(record);
    // Both trace buttons now read "All atoms", so the label alone can't tell them apart. The
    // second one recorded is the B-factor button, and the size check guards the index.
    ASSERT_EQ(back.size(), 2u);
    PressAt(*back[1]);
    EXPECT_FALSE(UIData::secondarystruct);
    EXPECT_EQ(C::structType, "All atoms");
    EXPECT_FLOAT_EQ(C::globalRadius, 0.4f);
    EXPECT_FLOAT_EQ(C::shrink, 0.5f);
    harness->Step(3);
    EXPECT_EQ(static_cast<int>(Balls().size()), atoms);
    EXPECT_EQ(ShownElementObjects(), atoms);

    PressIn(587, "B Factor");
    EXPECT_TRUE(UIData::toggle_bf);
    EXPECT_EQ(C::structType, "B Factor");
    EXPECT_FLOAT_EQ(C::globalRadius, 0.15f);
    EXPECT_FALSE(BFactorRep::minval.empty()) << "the build wrote the bounds it used";
    harness->Step(3);
    const int bfactorBalls = static_cast<int>(Balls().size());
    EXPECT_GT(bfactorBalls, 0);
    EXPECT_NE(bfactorBalls, atoms);

    // Leaving keeps toggle_bf, so the next C-alpha trace is made again first.
    PressIn(587, "All atoms");
    EXPECT_TRUE(UIData::toggle_bf);
    harness->Step(2);
    PressIn(587, "C-alpha trace", WidgetKind::Button);
    EXPECT_FALSE(UIData::toggle_bf);
    harness->Step(3);
    EXPECT_EQ(static_cast<int>(Balls().size()), static_cast<int>(MoleculeModel::CaSplineList.size()));
}

TEST_F(SecStructWindowTest, TraceButtonsNeedMoreThanTwoCAlphaAtoms) {
    OpenWindow();
    EXPECT_TRUE(ControlIn(587, "C-alpha trace", WidgetKind::Button)->enabled);
    EXPECT_TRUE(ControlIn(587, "B Factor")->enabled);
    // Two atoms are the largest number that is still refused. The step lets the window see the
    // shortened list and grey out its buttons.
    MoleculeModel::CatomsLocationlist.resize(2);
    harness->Step();
    EXPECT_FALSE(ControlIn(587, "C-alpha trace", WidgetKind::Button)->enabled);
    EXPECT_FALSE(ControlIn(587, "B Factor")->enabled);
    // Pressing a disabled button must change nothing, so the test goes beyond the look of the
    // control.
    PressIn(587, "C-alpha trace", WidgetKind::Button);
    EXPECT_FALSE(UIData::secondarystruct);
}

TEST_F(SecStructWindowTest, SmoothnessRebuildsOnlyWhenItsIntegerChanges) {
    OpenWindow();
    PressIn(587, "C-alpha trace", WidgetKind::Button);
    harness->Step(3);
    const WidgetRecord* slider = SliderAfter("Smoothness");
    ASSERT_NE(slider, nullptr);
    ASSERT_TRUE(slider->enabled);
    ASSERT_EQ(GenInterpolationPoint::smoothnessFactor, 8);
    const std::size_t points = MoleculeModel::CaSplineList.size();
    // If this ball survives, no rebuild took place; if the reference turns null, the trace was
    // made anew.
    const auto kept = FirstBall();
    ASSERT_NE(kept.get(), nullptr);

    // The slider covers 1 to 15, so a value v lies at the fraction (v - 1) / 14. Here 8.5 gives
    // about 0.536, and the value is cut to 8. Aiming at the middle between two integers keeps a
    // small pixel error from tipping the result.
    ClickSlider(*slider, (8.5f - 1.0f) / 14.0f);  // still 8
    harness->Step(2);
    EXPECT_EQ(GenInterpolationPoint::smoothnessFactor, 8);
    EXPECT_NE(kept.get(), nullptr) << "nothing was rebuilt";

    // The slider is looked up again because frames have been drawn since the first record was
    // taken. 12.5 lies at about 0.821 and is cut to 12.
    ClickSlider(*SliderAfter("Smoothness"), (12.5f - 1.0f) / 14.0f);
    harness->Step(3);
    EXPECT_EQ(GenInterpolationPoint::smoothnessFactor, 12);
    EXPECT_EQ(kept.get(), nullptr) << "the trace was rebuilt";
    // A higher smoothness puts more points between the C-alpha atoms, and the balls must keep pace
    // with them.
    EXPECT_GT(MoleculeModel::CaSplineList.size(), points);
    EXPECT_EQ(Balls().size(), MoleculeModel::CaSplineList.size());
}

TEST_F(SecStructWindowTest, NonNumericBoundIsRefusedWithAHintAndTheTraceStays) {
    OpenWindow();
    PressIn(587, "B Factor");
    harness->Step(3);
    const auto kept = FirstBall();
    ASSERT_NE(kept.get(), nullptr);
    // Copies of the bounds the build wrote into the fields. A refused entry must bring exactly
    // these texts back.
    const std::string lowest = BFactorRep::minval, highest = BFactorRep::maxval;
    // Written straight into the text behind the field, in place of typing. The step lets the
    // window take it up before the button is pressed.
    BFactorRep::minval = "abc";
    harness->Step();
    PressIn(587, "Rescaling");
    EXPECT_FALSE(UIData::isRescale);
    harness->Step(2);
    EXPECT_NE(kept.get(), nullptr) << "the shown trace is kept";
    EXPECT_NE(ControlIn(587, "Min \"abc\" is not a number"), nullptr);
    EXPECT_EQ(BFactorRep::minval, lowest) << "the fields show the bounds in use again";
    EXPECT_EQ(BFactorRep::maxval, highest);

    BFactorRep::minval = "";
    harness->Step();
    PressIn(587, "Rescaling");
    EXPECT_FALSE(UIData::isRescale);
    EXPECT_NE(ControlIn(587, "Min \"\" is not a number"), nullptr);
    EXPECT_EQ(BFactorRep::minval, lowest);

    // Both texts are numbers this time, so the refusal comes from their order: 10 is above 5.
    BFactorRep::minval = "10";
    BFactorRep::maxval = "5";
    harness->Step();
    PressIn(587, "Rescaling");
    EXPECT_FALSE(UIData::isRescale);
    EXPECT_NE(ControlIn(587, "Min 10 is above Max 5"), nullptr);

    // A valid pair after the refusals: the rescale flag goes on, the old trace is replaced and the
    // hint disappears.
    BFactorRep::minval = "5";
    BFactorRep::maxval = "40";
    harness->Step();
    PressIn(587, "Rescaling");
    EXPECT_TRUE(UIData::isRescale);
    harness->Step(3);
    EXPECT_EQ(kept.get(), nullptr) << "rebuilt on the typed bounds";
    EXPECT_EQ(ControlIn(587, "Min 10 is above Max 5"), nullptr);
    // Compared as a number, so the way the field writes 5 doesn't matter. A text that can't be
    // parsed gives -1 and fails the check.
    EXPECT_EQ(engine::ParseFloat(BFactorRep::minval).value_or(-1), 5.0f);
    EXPECT_GT(ShownBalls(), 0);
}

}  // namespace
}  // namespace desktoptest
