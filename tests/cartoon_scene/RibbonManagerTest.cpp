// The cartoon manager on the cartoon root: hide, show and clear, and the atom operations that do
// nothing for a cartoon.
#include "CartoonScene.hpp"

#include "representations/DisplayMolecule.hpp"

using namespace cartoon_scene_test;
using Molecule::View::RibbonManager;

namespace {

// Each test starts with two separate mesh objects under the cartoon root, and the tests count on
// index 0 and index 1 both existing.
class RibbonManagerTest : public CartoonSceneTest {
protected:
    void SetUp() override {
        CartoonSceneTest::SetUp();
        manager = cartoonRoot->GetComponent<RibbonManager>();
        // A fatal failure in SetUp keeps the test body from running, so the tests use the pointer
        // without checking it again.
        ASSERT_NE(manager, nullptr);
        // The meshes of two chains.
        Run(ribbons->CreateRibbons(Helix(6), {}, {}));
        // Path nodes add up over the two runs: 10 * (6 - 2) = 40 from the first and 10 * (5 - 2) =
        // 30 from this one.
        Run(ribbons->CreateRibbons(Helix(5), {}, {}));
        ASSERT_EQ(MeshObjects().size(), 2u);
    }

    // One flag per mesh object in MeshObjects order, read afresh on each call, so a single
    // comparison covers both pieces.
    std::vector<bool> RenderersOn() const {
        std::vector<bool> on;
        for (GameObject* object : MeshObjects()) on.push_back(object->GetComponent<engine::MeshRenderer>()->enabled());
        return on;
    }

    RibbonManager* manager = nullptr;
};

}  // namespace

TEST_F(RibbonManagerTest, HidesAndShowsTheCartoonWithADebugLineEachTime) {
    engine::LogCapture log;
    manager->DisableRenderers();
    EXPECT_EQ(RenderersOn(), std::vector<bool>({false, false}));
    // The manager's own enabled flag has to follow the renderers in both directions.
    EXPECT_FALSE(manager->enabled());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Debug, "DisableRenderers"));

    manager->EnableRenderers();
    EXPECT_EQ(RenderersOn(), std::vector<bool>({true, true}));
    EXPECT_TRUE(manager->enabled());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Debug, "EnableRenderers"));
}

TEST_F(RibbonManagerTest, InactivePiecesKeepTheirRenderersState) {
    // The pointer is taken before the object goes inactive, so the last check doesn't depend on an
    // inactive piece still being listed.
    GameObject* hidden = MeshObjects()[1];
    hidden->SetActive(false);
    manager->DisableRenderers();
    EXPECT_FALSE(MeshObjects()[0]->GetComponent<engine::MeshRenderer>()->enabled());
    EXPECT_TRUE(hidden->GetComponent<engine::MeshRenderer>()->enabled());
}

TEST_F(RibbonManagerTest, DestroyAllClearsTheCartoonAndTheSwitchboardReachesIt) {
    manager->DestroyAll();
    // The children are counted after a frame step, which leaves room for destruction that
    // completes at the end of the frame.
    harness->Step();
    EXPECT_EQ(cartoonRoot->transform()->childCount(), 0);
    manager->DestroyAll();  // on an empty root
    harness->Step();
    EXPECT_EQ(cartoonRoot->transform()->childCount(), 0);

    Run(ribbons->CreateRibbons(Helix(5), {}, {}));
    ASSERT_EQ(cartoonRoot->transform()->childCount(), 1);
    // This call is given no manager, so it has to find the cartoon by itself; a fresh piece is
    // built first to give it something to clear.
    Molecule::View::DisplayMolecule::DestroyRibbons();
    harness->Step();
    EXPECT_EQ(cartoonRoot->transform()->childCount(), 0);
    // The path stays for the flight.
    EXPECT_EQ(Nodes().size(), 40u + 30u + 30u);
}

TEST_F(RibbonManagerTest, AtomOperationsDoNothing) {
    // A negative id, zero, a small id and a large one all give null.
    for (int id : {-1, 0, 1, 1000}) EXPECT_EQ(manager->GetBall(id), nullptr);
    manager->Init(1.0f);
    manager->SetColor(engine::Color::red(), {"All"}, "All", "All");
    manager->SetColor(engine::Color::red(), 0);
    manager->SetRadii({"All"}, "All", "All");
    manager->SetRadii(0);
    manager->ToggleDistanceCueing(true);
    manager->ResetPositions();
    manager->ResetPelorinPositions();
    // The calls above return nothing, so their lack of effect is read from the scene: still two
    // pieces, both drawn.
    EXPECT_EQ(MeshObjects().size(), 2u);
    EXPECT_EQ(RenderersOn(), std::vector<bool>({true, true}));
    const std::vector<engine::Color32> colors = MeshOf(MeshObjects()[0])->colors32();
    EXPECT_EQ(colors[0], engine::Color32(255, 0, 0, 255));
}
