// The distance tool in the sphere view: two picks, the red line, halos, the right button and
// the tool's switching on and off.
#include "measure/MeasureScene.hpp"

#include "engine/render/LineRenderer.hpp"
#include "engine/render/Material.hpp"
#include "engine/render/Primitives.hpp"
#include "engine/render/Shader.hpp"

namespace measure_test {
namespace {

// Drives the distance tool alone; SetUp switches the angle tool off because its halos share a name
// with those counted here. The first click of a pair fills obj1 and raises isChange, the second
// fills obj2, lowers the flag and shows the distance and the line, so an odd number of clicks
// leaves a pair pending. The tests read that state directly from the tool and look the line up by
// name in the world, as it comes and goes with the tool.
class MeasureDistanceTest : public MeasureTest {
protected:
    void SetUp() override {
        MeasureTest::SetUp();
        angleTool->SetEnabled(false);
    }

    // Returns null both when there is no line and when there are several, so a null check also
    // catches a duplicate. A hidden line is still found, because Named searches inactive objects
    // too.
    GameObject* Line() {
        auto lines = Named("measureline");
        return lines.size() == 1 ? lines[0] : nullptr;
    }

    static void ExpectAt(const Vector3& actual, const Vector3& expected) {
        EXPECT_NEAR(actual.x, expected.x, 1e-5f);
        EXPECT_NEAR(actual.y, expected.y, 1e-5f);
        EXPECT_NEAR(actual.z, expected.z, 1e-5f);
    }
};

TEST_F(MeasureDistanceTest, ASecondPickAfterTheFirstAtomIsGoneMeasuresNothing) {
    ClickAtom(0);
    ClickAtom(1);
    ASSERT_EQ(Shown(distanceTool->Result), "Distance 1.5");
    ClickAtom(2);  // pending again, on atom 2
    ASSERT_TRUE(distanceTool->isChange);
    // Destroyed at once, so the reference to the pending atom is already empty at the next click.
    // The atom list keeps its entry, and index 3 still means D.
    GameObject::DestroyImmediate(Atom(2));
    ClickAtom(3);

    // The failed pair is closed, not left pending, so the next click starts a new one.
    EXPECT_FALSE(distanceTool->isChange);
    EXPECT_EQ(distanceTool->obj2.get(), Atom(3));
    EXPECT_FALSE(distanceTool->lineObject->activeSelf());
    // A distance of -1 stands for no current measurement; a real distance cannot be negative.
    EXPECT_FLOAT_EQ(distanceTool->objDistance, -1.0f);
    EXPECT_EQ(Shown(distanceTool->Result), "Distance 1.5");  // the last result stays, none is made up
    EXPECT_NE(distanceTool->halo2.get(), nullptr);

    // The next two picks measure again.
    ClickAtom(0);
    ClickAtom(3);
    EXPECT_TRUE(distanceTool->lineObject->activeSelf());
    // A (0, 0, 0) to D (-2, 2, 0) is the square root of 8.
    EXPECT_EQ(Shown(distanceTool->Result), "Distance 2.828427");
}

TEST_F(MeasureDistanceTest, TwoPickedAtomsShowTheirDistanceAndARedLineBetweenThem) {
    ASSERT_NE(Line(), nullptr);
    EXPECT_FALSE(Line()->activeSelf());

    ClickAtom(0);
    EXPECT_TRUE(distanceTool->isChange);
    EXPECT_EQ(Shown(distanceTool->Result), "");
    EXPECT_EQ(Named("transparentsphere(Clone)").size(), 1u);

    ClickAtom(1);
    EXPECT_FALSE(distanceTool->isChange);
    EXPECT_EQ(Shown(distanceTool->Result), "Distance 1.5");
    EXPECT_EQ(distanceTool->obj1.get(), Atom(0));
    EXPECT_EQ(distanceTool->obj2.get(), Atom(1));

    GameObject* line = Line();
    ASSERT_NE(line, nullptr);
    EXPECT_TRUE(line->activeSelf());
    auto* renderer = line->GetComponent<engine::LineRenderer>();
    // Checked with ASSERT because the calls below read positions 0 and 1.
    ASSERT_EQ(renderer->positionCount(), 2);
    ExpectAt(renderer->GetPosition(0), Atom(0)->transform()->position());
    ExpectAt(renderer->GetPosition(1), Atom(1)->transform()->position());
    EXPECT_EQ(renderer->startColor(), engine::Color::red());
    EXPECT_EQ(renderer->endColor(), engine::Color::red());
    EXPECT_FLOAT_EQ(renderer->startWidth(), 0.3f);
    EXPECT_FLOAT_EQ(renderer->endWidth(), 0.3f);
    EXPECT_EQ(renderer->sharedMaterial()->shader(), engine::Shader::Find("Particles/Alpha Blended"));

    // One halo on each atom, under the molecule's root, the atom's radius + 1 across.
    auto halos = Named("transparentsphere(Clone)");
    ASSERT_EQ(halos.size(), 2u);
    for (int i = 0; i < 2; ++i) {
        GameObject* halo = i == 0 ? distanceTool->halo1.get() : distanceTool->halo2.get();
        ASSERT_NE(halo, nullptr);
        EXPECT_EQ(halo->transform()->parent(), UIData::RootPrinc.get());
        ExpectAt(halo->transform()->position(), Atom(i)->transform()->position());
        float radius = Atom(i)->GetComponent<Molecule::View::BallUpdate>()->GetRealRadius();
        // Compares the scale in world space, so a scale on the parent root would count as well.
        ExpectAt(halo->transform()->lossyScale(), Vector3(radius + 1.0f));
    }
    // The reference follows the latest pick, here atom 1.
    EXPECT_EQ(distanceTool->BallUpd.get(), Atom(1)->GetComponent<Molecule::View::BallUpdate>());
}

TEST_F(MeasureDistanceTest, TheSameAtomPickedTwiceThroughItsHaloShowsZero) {
    ClickAtom(2);
    ClickAtom(2);
    // A zero distance is a completed measurement with its own text, unlike the -1 of no
    // measurement.
    EXPECT_EQ(Shown(distanceTool->Result), "Distance 0");
    EXPECT_FALSE(distanceTool->isChange);
}

TEST_F(MeasureDistanceTest, ClicksBesideTheAtomsOrOnOtherObjectsChangeNothing) {
    ClickAtom(0);
    // This point lies near the screen corner, away from the atoms.
    ClickAt({5.0f, 5.0f});
    EXPECT_TRUE(distanceTool->isChange);
    EXPECT_EQ(distanceTool->obj2.get(), nullptr);

    // An object with a collider but no BallUpdate in front of atom 1 stops the pick.
    GameObject* wall = engine::CreatePrimitive(engine::PrimitiveType::Cube);
    // The camera is at z = -12, so the wall at z = -3 lies between it and the atom. At that depth
    // the line of sight passes x = 1.125, within half a unit of the wall's centre at 1.5.
    wall->transform()->SetPosition(Atom(1)->transform()->position() + Vector3(0.0f, 0.0f, -3.0f));
    ClickAtom(1);
    EXPECT_TRUE(distanceTool->isChange);
    EXPECT_EQ(Shown(distanceTool->Result), "");

    GameObject::DestroyImmediate(wall);
    ClickAtom(1);
    // Atom 0 stayed pending through both missed clicks, so this one click completes the pair.
    EXPECT_EQ(Shown(distanceTool->Result), "Distance 1.5");
}

TEST_F(MeasureDistanceTest, TheLineFollowsMovingAtomsAndTheShownDistanceStays) {
    ClickAtom(0);
    ClickAtom(1);
    // The atoms are now 4 apart, yet the text below must still give the 1.5 measured at the time
    // of the picks.
    Atom(1)->transform()->SetPosition({4.0f, 0.0f, 0.0f});
    harness->Step();
    auto* renderer = Line()->GetComponent<engine::LineRenderer>();
    ExpectAt(renderer->GetPosition(1), {4.0f, 0.0f, 0.0f});
    EXPECT_EQ(Shown(distanceTool->Result), "Distance 1.5");
}

TEST_F(MeasureDistanceTest, TheRightButtonHidesTheResultUntilTheNextCompletedMeasurement) {
    ClickAtom(0);
    ClickAtom(1);
    // Overwriting the text from outside reveals whether the tool writes it again in the next
    // frame.
    distanceTool->Result->text = "seen";
    harness->Step();
    EXPECT_EQ(Shown(distanceTool->Result), "Distance 1.5");  // rewritten every frame

    ClickAt({5.0f, 5.0f}, 1);
    EXPECT_FALSE(Line()->activeSelf());
    EXPECT_FLOAT_EQ(distanceTool->objDistance, -1.0f);
    EXPECT_TRUE(Named("transparentsphere(Clone)").empty());
    // The same trick the other way round: with no current measurement the marker must survive.
    distanceTool->Result->text = "kept";
    harness->Step();
    EXPECT_EQ(Shown(distanceTool->Result), "kept");

    // A first pick hides the line and the text is not rewritten until the second.
    ClickAtom(2);
    EXPECT_FALSE(Line()->activeSelf());
    EXPECT_EQ(Shown(distanceTool->Result), "kept");
    // The right button while the first atom is pending: the pending pick stays, its halo goes.
    ClickAt({5.0f, 5.0f}, 1);
    EXPECT_TRUE(distanceTool->isChange);
    EXPECT_TRUE(Named("transparentsphere(Clone)").empty());
    ClickAtom(3);
    // C (1.5, 2, 0) to D (-2, 2, 0) is 3.5, which proves that C was still the pending first atom.
    EXPECT_EQ(Shown(distanceTool->Result), "Distance 3.5");
    EXPECT_TRUE(Line()->activeSelf());
    // Only the second pick has a halo, as the first one's was removed by the right button and is
    // not made again.
    EXPECT_EQ(Named("transparentsphere(Clone)").size(), 1u);
}

TEST_F(MeasureDistanceTest, SwitchingTheToolOffRemovesItsObjectsAndOnStartsANewSelection) {
    ClickAtom(0);
    ClickAtom(1);
    // The third pick leaves a pair pending, so the test can show that switching off and on drops
    // it.
    ClickAtom(2);
    ASSERT_TRUE(distanceTool->isChange);

    distanceTool->SetEnabled(false);
    harness->Step();
    EXPECT_TRUE(Named("measureline").empty());
    EXPECT_TRUE(Named("transparentsphere(Clone)").empty());
    // Clicks while it is off pick nothing.
    ClickAtom(3);
    EXPECT_TRUE(Named("transparentsphere(Clone)").empty());

    distanceTool->SetEnabled(true);
    harness->Step();
    EXPECT_EQ(Named("measureline").size(), 1u);
    EXPECT_FALSE(distanceTool->isChange);
    EXPECT_EQ(distanceTool->obj1.get(), nullptr);
    EXPECT_EQ(distanceTool->obj2.get(), nullptr);
    EXPECT_FALSE(Line()->activeSelf());

    ClickAtom(0);
    ClickAtom(3);
    // Had C stayed pending, the click on atom 0 would have completed that pair and the text would
    // read 2.5.
    EXPECT_EQ(Shown(distanceTool->Result), "Distance 2.828427");
}

}  // namespace
}  // namespace measure_test
