// The angle tool in the sphere view: three picks, the cycling slots, halos and the right button.
#include "measure/MeasureScene.hpp"

namespace measure_test {
namespace {

// Drives the angle tool alone: SetUp switches the distance tool off, because its halos carry the
// same name as those counted here. Tests click atoms through the harness, then read the tool's
// text, slots and halos. The text starts as "none", so finding it unchanged shows that no angle
// has been computed yet. Only the last test switches the distance tool on again, to feed both from
// one series of clicks.
class MeasureAngleTest : public MeasureTest {
protected:
    void SetUp() override {
        MeasureTest::SetUp();
        distanceTool->SetEnabled(false);
        angleTool->TextExit->text = "none";
    }
};

TEST_F(MeasureAngleTest, ThreeAtomsAtARightAngleShowNinetyDegrees) {
    ClickAtom(0);
    ClickAtom(1);
    EXPECT_EQ(Shown(angleTool->TextExit), "none");
    EXPECT_EQ(angleTool->numSelect, 2);
    ClickAtom(2);
    EXPECT_EQ(Shown(angleTool->TextExit), "DEG: 90");
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "90"));
    // The slot counter wraps to 0 on the third pick, so the next pick lands in slot 0 while slots
    // 1 and 2 keep their atoms.
    EXPECT_EQ(angleTool->numSelect, 0);
    EXPECT_EQ(angleTool->objs[1].get(), Atom(1));

    // The vertex has its own halo; all three sit under the molecule's root.
    EXPECT_EQ(Named("transparentsphere(Clone)").size(), 2u);
    EXPECT_EQ(Named("transparentsphereNum1(Clone)").size(), 1u);
    EXPECT_EQ(angleTool->halos[1]->name(), "transparentsphereNum1(Clone)");
    for (auto& halo : angleTool->halos) EXPECT_EQ(halo->transform()->parent(), UIData::RootPrinc.get());
}

TEST_F(MeasureAngleTest, TheFourthPickRefillsSlotZeroMovingItsHalo) {
    ClickAtom(0);
    ClickAtom(1);
    ClickAtom(2);
    GameObject* firstHalo = angleTool->halos[0].get();
    ClickAtom(3);
    // Arms B-D (-3.5, 2, 0) and B-C (0, 2, 0).
    EXPECT_EQ(Shown(angleTool->TextExit), "DEG: 60.25512");
    // The same pointer as before shows that the halo was moved, not destroyed and created again.
    EXPECT_EQ(angleTool->halos[0].get(), firstHalo);
    EXPECT_NEAR(firstHalo->transform()->position().x, Atom(3)->transform()->position().x, 1e-5f);
    EXPECT_EQ(Named("transparentsphere(Clone)").size(), 2u);
}

TEST_F(MeasureAngleTest, TheRightButtonRemovesTheHalosAfterATenthButKeepsThePicks) {
    ClickAtom(0);
    ClickAtom(1);
    ClickAtom(2);
    ClickAt({5.0f, 5.0f}, 1);
    harness->StepSeconds(0.2);
    EXPECT_TRUE(Named("transparentsphere(Clone)").empty());
    EXPECT_TRUE(Named("transparentsphereNum1(Clone)").empty());
    EXPECT_EQ(Shown(angleTool->TextExit), "DEG: 90");

    // The next pick recomputes at once from the held picks with one fresh halo for its slot.
    ClickAtom(3);
    EXPECT_EQ(Shown(angleTool->TextExit), "DEG: 60.25512");
    EXPECT_EQ(Named("transparentsphere(Clone)").size(), 1u);
    EXPECT_TRUE(Named("transparentsphereNum1(Clone)").empty());
}

TEST_F(MeasureAngleTest, APickRightAfterTheRightButtonGetsAHaloThatStays) {
    ClickAtom(0);
    ClickAtom(1);
    ClickAtom(2);
    harness->input().ClickAt({5.0f, 5.0f}, 1);
    // A single frame keeps the next pick inside the delay.
    harness->Step();
    ClickAtom(0);  // within the tenth of a second the old halos still wait for their end
    harness->StepSeconds(0.3);
    ASSERT_NE(angleTool->halos[0].get(), nullptr);
    // Had the delayed removal taken the halo of the new pick too, both this count and the
    // reference above would come up empty.
    EXPECT_EQ(Named("transparentsphere(Clone)").size(), 1u);
}

TEST_F(MeasureAngleTest, TheVertexPickedAgainAsAnEndShowsTheAngleUndefined) {
    ClickAtom(0);
    ClickAtom(1);
    // The third pick equals the vertex, so one arm has length zero and there is no angle to show.
    ClickAtom(1);
    EXPECT_EQ(Shown(angleTool->TextExit), "DEG: undefined");
    EXPECT_FALSE(log.Contains(engine::LogLevel::Info, "nan"));
}

TEST_F(MeasureAngleTest, SwitchingTheToolOffRemovesItsHalosAndOnStartsAFreshSelection) {
    ClickAtom(0);
    ClickAtom(1);
    ClickAtom(2);
    angleTool->SetEnabled(false);
    harness->StepSeconds(0.2);
    EXPECT_TRUE(Named("transparentsphere(Clone)").empty());
    EXPECT_TRUE(Named("transparentsphereNum1(Clone)").empty());

    angleTool->SetEnabled(true);
    // Reset the text, so that "none" after two picks proves the earlier three are no longer held.
    angleTool->TextExit->text = "none";
    ClickAtom(3);
    ClickAtom(2);
    EXPECT_EQ(Shown(angleTool->TextExit), "none");
    EXPECT_EQ(angleTool->objs[2].get(), nullptr);
    ClickAtom(1);
    // Arms C-D (-3.5, 0, 0) and C-B (0, -2, 0).
    EXPECT_EQ(Shown(angleTool->TextExit), "DEG: 90");
}

TEST_F(MeasureAngleTest, BothToolsMeasureFromTheSameClicks) {
    distanceTool->SetEnabled(true);
    harness->Step();
    ClickAtom(0);
    ClickAtom(1);
    ClickAtom(2);
    EXPECT_EQ(Shown(angleTool->TextExit), "DEG: 90");
    EXPECT_EQ(Shown(distanceTool->Result), "Distance 1.5");
    // The third click completes the angle but opens a new pair for the distance tool, whose text
    // still shows A to B.
    EXPECT_TRUE(distanceTool->isChange);
}

}  // namespace
}  // namespace measure_test
