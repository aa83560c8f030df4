// The phone road as a newcomer walks it, piece by piece, against the embedded server on the
// bundled PDB files: buttons that appear under a resting pointer, the turn controls over every
// representation, sequences of representation buttons, and the panels each step leaves.
#include "AppFixture.hpp"

#include "app/ScreenShot.hpp"
#include "engine/core/Input.hpp"
#include "engine/render/Renderer.hpp"
#include "engine/ui/EventSystem.hpp"

namespace apptest {
namespace {

using UI::UIData;

class RoadTest : public AppTest {
protected:
    // The server without thumbnails (no window yet when it starts), then the window and the scene.
    void OpenRoad() {
        StartServer(BRIMVALE_PDB_DIR);
        OpenWindow();
        OpenScene();
        ASSERT_TRUE(CatalogueEnded());
    }

    void LoadEntry(const std::string& id) {
        Load(id);
        ASSERT_TRUE(LoadEnded()) << id;
        ASSERT_TRUE(StepUntilReal([&] { return !controller->ribbons->building(); }, 60.0));
        ASSERT_TRUE(controller->MoleculaCargada) << id;
        harness->Step(3);
    }

    // A gaze command as its button's dwell ends in it, then the frames its redisplay takes.
    void Command(const std::string& order) {
        controller->Order = order;
        controller->ExecuteOrder();
        harness->Step(3);
        ASSERT_TRUE(StepUntilReal([&] { return controller->RunningCoroutineCount("ShowStructure") == 0; }, 60.0));
        harness->Step(3);
    }

    // Drawn: the object and a renderer below it are on.
    static bool Drawn(GameObject* root) {
        if (!root || !root->activeInHierarchy()) return false;
        for (engine::Renderer* renderer : root->GetComponentsInChildren<engine::Renderer>())
            if (renderer->enabled() && renderer->gameObject()->activeInHierarchy()) return true;
        return false;
    }
    static bool BallsDrawn() { return Drawn(UIData::AtomSphereRoot.get()); }
    static bool SticksDrawn() { return Drawn(UIData::BondLineRoot.get()); }
    static bool CartoonDrawn() { return Drawn(GameObject::FindWithTag("RibbonObj")); }

    static engine::Quaternion TurnOf(GameObject* object) { return object->transform()->rotation(); }
    static float Between(const engine::Quaternion& a, const engine::Quaternion& b) { return engine::Angle(a, b); }

    void HoldKey(engine::KeyCode key, double seconds) {
        harness->input().PressKey(key);
        harness->StepSeconds(seconds);
        harness->input().ReleaseKey(key);
        harness->Step(30);
    }
};

TEST_F(RoadTest, ATurnTurnsTheCartoonTheBallsAndTheSticksTogether) {
    OpenRoad();
    LoadEntry("1UBQ");
    GameObject* cartoon = GameObject::FindWithTag("RibbonObj");
    ASSERT_NE(cartoon, nullptr);
    ASSERT_TRUE(CartoonDrawn());
    const engine::Quaternion before = TurnOf(cartoon);

    // The Right arrow key.
    HoldKey(engine::KeyCode::RightArrow, 1.0);
    EXPECT_GT(Between(TurnOf(cartoon), before), 10.0f);

    // The ">" button by gaze.
    const engine::Quaternion afterKey = TurnOf(cartoon);
    controller->EnterRotRight();
    harness->StepSeconds(0.5);
    controller->ExitRot();
    harness->Step(30);
    EXPECT_GT(Between(TurnOf(cartoon), afterKey), 10.0f);

    // With the balls and sticks shown, one more turn keeps them on the ribbons.
    Command("Balls_Sticks");
    ASSERT_TRUE(BallsDrawn());
    ASSERT_TRUE(SticksDrawn());
    HoldKey(engine::KeyCode::LeftArrow, 1.0);
    EXPECT_LT(Between(TurnOf(cartoon), TurnOf(UIData::AtomSphereRoot.get())), 0.5f);
    EXPECT_LT(Between(TurnOf(cartoon), TurnOf(UIData::BondLineRoot.get())), 0.5f);
    EXPECT_GT(Between(TurnOf(cartoon), engine::QuaternionIdentity()), 10.0f);
}

TEST_F(RoadTest, APanelShownUnderARestingPointerWaitsUntilThePointerComesOntoIt) {
    OpenRoad();
    LoadEntry("1UBQ");
    GameObject* threeD = Named("Scene3D");
    ASSERT_NE(threeD, nullptr);
    const engine::Vector2 onIt = ScreenOf(threeD);

    // The panel goes, the pointer rests where its "3D" button was, the panel comes back.
    controller->PanelInterface->SetActive(false);
    harness->input().MoveMouse(onIt);
    harness->Step(3);
    controller->PanelInterface->SetActive(true);
    harness->StepSeconds(controller->limTimePress + 1.0);
    EXPECT_TRUE(controller->Order.empty()) << controller->Order;
    EXPECT_FALSE(controller->InitSeekey);
    EXPECT_TRUE(controller->MoleculaCargada);

    // Moved off and back on, the button takes the gaze.
    harness->input().MoveMouse({onIt.x, onIt.y + 200.0f});
    harness->Step(3);
    harness->input().MoveMouse(onIt);
    harness->Step(3);
    EXPECT_EQ(controller->Order, "3D");
    harness->input().MoveMouse({onIt.x, onIt.y + 200.0f});
    harness->Step(3);
    EXPECT_TRUE(controller->Order.empty());
}


TEST_F(RoadTest, TheWheelZoomsAndTheZoomKeepsToTheSizeOfTheMolecule) {
    OpenRoad();
    LoadEntry("1UBQ");
    engine::Transform* eye = scene.camera->transform();
    const float framed = controller->framedDistance;
    ASSERT_GT(framed, 20.0f);
    EXPECT_NEAR(eye->localPosition().x, framed, 1e-3f);

    // Forward brings the camera nearer, back takes it away; a resting wheel stops the zoom.
    for (int notch = 0; notch < 3; ++notch) {
        harness->input().Scroll(1.0f);
        harness->Step(2);
    }
    harness->Step(10);
    const float nearer = eye->localPosition().x;
    EXPECT_LT(nearer, framed - 1.0f);
    harness->Step(10);
    EXPECT_FLOAT_EQ(eye->localPosition().x, nearer);
    for (int notch = 0; notch < 6; ++notch) {
        harness->input().Scroll(-1.0f);
        harness->Step(2);
    }
    harness->Step(10);
    EXPECT_GT(eye->localPosition().x, nearer + 1.0f);

    // A molecule framed from far away is zoomed from there, not pulled to a fixed limit.
    controller->framedDistance = 300.0f;
    eye->SetLocalPosition({300.0f, 0.0f, 0.0f});
    controller->ZoomIn();
    harness->Step(2);
    controller->StopZoomProc();
    EXPECT_GT(eye->localPosition().x, 300.0f);
    EXPECT_LT(eye->localPosition().x, 330.0f);
}


TEST_F(RoadTest, AFailedLoadNamesTheEntryAndTheReason) {
    OpenRoad();
    Load("9XYZ");
    ASSERT_TRUE(LoadEnded());
    harness->Step(3);
    EXPECT_FALSE(controller->MoleculaCargada);
    EXPECT_EQ(BoardText(), "Error al cargar el Fichero PDB\n9XYZ: HTTP/1.1 404 Not Found");
}

TEST_F(RoadTest, APhotoSaysWhereItWent) {
    OpenRoad();
    LoadEntry("1UBQ");
    auto* photo = scene.loadBox->GetComponent<ScreenShot>();
    photo->TakePhoto();
    ASSERT_TRUE(StepUntilReal([&] { return !photo->lastPhoto.empty(); }, 20.0));
    harness->Step();
    const std::string shown = photo->CanvasSaveMsg->GetComponentInChildren<engine::ui::Text>()->text;
    EXPECT_EQ(shown, "Photo saved\n" + photo->lastPhoto.string());
}

}  // namespace
}  // namespace apptest
