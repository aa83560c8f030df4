// The animation scene: its file read through the ordinary reader and shown, a missing file on
// the board, and one radius push per press of Down Arrow.
#include "app/ManagerPDBAnim.hpp"
#include "app/scenes/AppScenes.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/SceneManager.hpp"
#include "engine/core/TestHarness.hpp"
#include "engine/core/Transform.hpp"
#include "engine/ui/Text.hpp"
#include "model/MoleculeModel.hpp"
#include "model/UIData.hpp"
#include "representations/updaters/BallUpdateTN.hpp"

#include <gtest/gtest.h>

namespace {

using engine::GameObject;
using Molecule::Model::MoleculeModel;
using UI::UIData;

// Counts the radius pushes that reach the atoms' level.
class RadiusProbe : public engine::Component {
public:
    int pushes = 0;
    float last = 0.0f;
    RadiusProbe() {
        // Registered in the constructor, so the probe listens as soon as it has been added to an
        // object.
        RegisterMessage("UpdateRadius", [this](const engine::MessageArg& arg) {
            ++pushes;
            // A message without a number would be recorded as 0 and fail the comparison with 0.01.
            last = arg.AsFloat(0.0f);
        });
    }
};

// UIData, MoleculeModel and the scene settings are static and outlive a test, so they are put back
// on both sides of it. The harness is a member: it exists before SetUp and is destroyed after
// TearDown.
class AnimSceneTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::SetEcho(false);
        UIData::ResetToDefaults();
        MoleculeModel::Reset();
        app_scenes::Settings().dataFolder = BRIMVALE_PDB_DIR;
    }
    void TearDown() override {
        app_scenes::Settings().dataFolder.clear();
        UIData::ResetToDefaults();
        MoleculeModel::Reset();
    }
    engine::TestHarness harness;
};

TEST_F(AnimSceneTest, ShowsTheNmrEntryAsBallsUnderItsController) {
    app_scenes::RegisterAppScenes();
    // Only the registration is looked up by name; the scene itself is built by a direct call
    // below.
    ASSERT_TRUE(engine::SceneManager::IsRegistered("Anim"));
    // The capture has to start before the build to catch the messages of the loading.
    engine::LogCapture log;
    app_scenes::BuildAnimScene();
    harness.Step(3);
    GameObject* controller = GameObject::Find("PDBAnim");
    ASSERT_NE(controller, nullptr);
    EXPECT_EQ(UIData::RootPrinc.get(), controller->transform());
    EXPECT_EQ(UIData::atomtype, UIData::AtomType::tarnel);
    EXPECT_EQ(UIData::bondtype, UIData::BondType::tubestick);
    // The first model of 1D3Z: ubiquitin with its hydrogens.
    EXPECT_EQ(MoleculeModel::atomsLocationlist.size(), 1231u);
    EXPECT_TRUE(log.Contains("1d3z.pdb"));
    EXPECT_TRUE(log.Contains("Acabe loadFile "));
    const auto balls = GameObject::FindObjectsOfType<Molecule::View::BallUpdateTN>(true);
    // One ball per atom, hydrogens included, so 1231 of them.
    EXPECT_EQ(balls.size(), MoleculeModel::atomsLocationlist.size());
    for (auto* ball : balls) EXPECT_TRUE(ball->transform()->IsChildOf(controller->transform()));
    EXPECT_FALSE(log.Contains(engine::LogLevel::Error, ""));
}

TEST_F(AnimSceneTest, AMissingFileIsShownOnTheBoard) {
    // Replaces the folder set in SetUp before the scene is built, which is when it has to be in
    // place.
    app_scenes::Settings().dataFolder = "/nonexistent-folder";
    app_scenes::BuildAnimScene();
    harness.Step(2);
    GameObject* board = GameObject::Find("MsgBoard");
    ASSERT_NE(board, nullptr);
    auto* text = GameObject::Find("msgText")->GetComponent<engine::ui::Text>();
    ASSERT_NE(text, nullptr);
    EXPECT_NE(text->text.find("/nonexistent-folder/1d3z.pdb"), std::string::npos) << text->text;
    // SetUp emptied the model, so no atoms here means that the failed load added none.
    EXPECT_TRUE(MoleculeModel::atomsLocationlist.empty());
}

TEST_F(AnimSceneTest, EachPressOfDownArrowSendsOneRadiusPush) {
    app_scenes::BuildAnimScene();
    harness.Step(2);
    GameObject* controller = GameObject::Find("PDBAnim");
    ASSERT_NE(controller, nullptr);
    // Placed under the controller, because the push has to travel down to its children, where the
    // atoms are too.
    auto* probe = GameObject::Create("Probe", controller)->AddComponent<RadiusProbe>();
    engine::LogCapture log;
    for (int press = 1; press <= 3; ++press) {
        harness.input().PressKey(engine::KeyCode::DownArrow);
        harness.Step(20);  // held: still one push
        // The release and the frames after it make the next round a new press and not a longer
        // hold.
        harness.input().ReleaseKey(engine::KeyCode::DownArrow);
        harness.Step(2);
        // The count runs on over the rounds: 1, 2, 3. A push repeated while the key is held would
        // overshoot in the first round.
        EXPECT_EQ(probe->pushes, press);
        EXPECT_FLOAT_EQ(probe->last, 0.01f);
    }
    EXPECT_EQ(log.Count("Pulse"), 3);
    harness.input().PressKey(engine::KeyCode::UpArrow);
    harness.Step(2);
    // Up Arrow must not push, so the count stays where the three presses left it.
    EXPECT_EQ(probe->pushes, 3);
}

}  // namespace
