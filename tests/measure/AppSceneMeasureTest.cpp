// The measuring tools in the app's own scene: an entry loaded through the load road, the
// ball-and-stick command, the measuring toggles of the interface and picks with the pointer.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "app/Molecule3D.hpp"
#include "app/maxCamera.hpp"
#include "app/scenes/AppScenes.hpp"
#include "cartoon/Ribbons.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Screen.hpp"
#include "engine/core/TestHarness.hpp"
#include "engine/core/Time.hpp"
#include "engine/core/Transform.hpp"
#include "engine/core/World.hpp"
#include "engine/net/FakeTransport.hpp"
#include "engine/net/Http.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/VRSettings.hpp"
#include "app/server/DataServer.hpp"
#include "engine/ui/Text.hpp"
#include "model/MoleculeModel.hpp"
#include "model/RequestPDB.hpp"
#include "model/UIData.hpp"
#include "representations/RepresentationFixture.hpp"
#include "tools/MeasureAngle.hpp"
#include "tools/MeasureDistance.hpp"

namespace {

using engine::GameObject;
using engine::Vector2;
using engine::Vector3;
using Molecule::Model::MoleculeModel;
using UI::UIData;

// A clock for the double-tap window that the test moves: picks never come as a double tap.
class ManualClock final : public engine::Clock {
public:
    // Only ClickAt moves this on, by one second a click, so the time between taps does not depend
    // on how many frames a test steps.
    double now = 50.0;
    double Seconds() override { return now; }
};

// The widths follow the fixed columns of the PDB format: the three coordinates fill columns 31 to
// 54. Changing a width or a space shifts each field after it. With values that fit their fields a
// record is 79 characters with its newline, so it fits the buffer; snprintf would cut a longer
// one.
std::string AtomRecord(int serial, const char* name, const char* element, float x, float y, float z) {
    char line[96];
    std::snprintf(line, sizeof line, "ATOM  %5d  %-3s GLY A   1    %8.3f%8.3f%8.3f  1.00  0.00          %2s\n",
                  serial, name, x, y, z, element);
    return line;
}

// A is 1.5 from B, B-A and B-C are at a right angle; two far atoms set the camera's distance.
std::string SmallEntry() {
    return AtomRecord(1, "N", "N", 0.0f, 0.0f, 0.0f) + AtomRecord(2, "C", "C", 0.0f, 1.5f, 0.0f) +
           AtomRecord(3, "O", "O", 0.0f, 1.5f, 2.0f) + AtomRecord(4, "S", "S", 10.0f, 5.0f, 5.0f) +
           AtomRecord(5, "P", "P", -10.0f, -5.0f, -5.0f) + "END\n";
}

// Runs the app's main scene against a fake transport that serves one small entry. Loading goes
// through the controller's orders, while toggles and atoms are clicked where the camera projects
// them, so a test depends on the camera's pose and on what lies under the pointer.
class AppSceneMeasureTest : public ::testing::Test {
protected:
    static constexpr double kFrame = 0.1;
    static constexpr const char* kHost = "http://pdb.test";

    void SetUp() override {
        engine::Log::SetEcho(false);
        harness = std::make_unique<engine::TestHarness>(kFrame);
        // Static settings outlive a test, so they are reset before the scene is built as well as
        // in TearDown; a scene built first could start from the values of an earlier test.
        ResetStatics();
        auto owned = std::make_unique<engine::FakeTransport>();
        // The raw pointer is taken before the move empties owned. Http holds the transport from
        // then on, so this pointer must not be used after Http::Reset.
        transport = owned.get();
        engine::Http::SetTransport(std::move(owned));
        engine::FakeResponse entry;
        entry.body = SmallEntry();
        // The key is the host, the structure path and the entry name in lower case, although
        // LoadAsBallsAndSticks orders 9XYZ.
        transport->SetResponse(std::string(kHost) + dataserver::DataServer::kStructurePath + "9xyz.ent", entry);
        app_scenes::UseServer(kHost);
        scene = app_scenes::BuildMainScene(false);
        controller = scene.controller.get();
        ASSERT_NE(controller, nullptr);
        // The controller gets the address of a fixture member. TearDown destroys the harness while
        // that member still exists.
        controller->SetTapClock(&tapClock);
        harness->Step(3);
    }

    void TearDown() override {
        // The harness goes first, while the transport and the settings its objects may use are
        // still in place; only then are the globals put back.
        harness.reset();
        engine::Http::Reset();
        engine::VRSettings::Reset();
        ResetStatics();
    }

    static void ResetStatics() {
        repr_test::ResetSharedState();
        maxCamera::ResetStatics();
        Ribbons::ResetSettings();
        ParseData::ParsePDB::RequestPDB::mustSplitDictList = false;
    }

    // The condition is tested before each frame, so one that already holds costs no frame. The
    // short real sleep gives work outside the frame loop time to finish. The frame limit turns a
    // load that never ends into a failure instead of a hang.
    bool StepUntil(const std::function<bool()>& condition, int frames = 600) {
        for (int i = 0; i < frames && !condition(); ++i) {
            harness->Step();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        // Asked once more, so a condition that came true in the last permitted frame still counts.
        return condition();
    }

    // The load road of a typed entry code. Its five atoms make no amino acid, so no cartoon:
    // the load shows them as balls and sticks by itself.
    void LoadAsBallsAndSticks() {
        controller->ActPDBid = "9XYZ";
        controller->Order = "LoadPDB";
        controller->ExecuteOrder();
        // One frame runs before the wait, since the condition could already hold while the load
        // has not yet begun.
        harness->Step();
        ASSERT_TRUE(StepUntil([&] {
            return controller->RunningCoroutineCount("loadLoadFile") == 0 && !UIData::isOpenFile;
        }));
        // An ASSERT in a helper leaves only the helper: the calling test carries on after a failed
        // load, with the failure recorded.
        ASSERT_TRUE(controller->MoleculaCargada);
        harness->Step(3);
        ASSERT_EQ(UIData::atomtype, UIData::AtomType::sphere);
        ASSERT_EQ(MoleculeModel::atoms.size(), 5u);
    }

    // Depth is dropped, and the result is valid only for the camera's present pose. ClickAtom and
    // ClickObject therefore compute the point anew for each click.
    Vector2 OnScreen(const Vector3& world) {
        Vector3 point = engine::Camera::main()->WorldToScreenPoint(world);
        return {point.x, point.y};
    }

    // The pointer goes to the point, then presses and releases there: a tap for the controller.
    void ClickAt(const Vector2& point) {
        // The move gets a frame of its own, so the pointer already rests on the target when the
        // press arrives.
        harness->input().MoveMouse(point);
        harness->Step();
        tapClock.now += 1.0;
        harness->input().Click();
        harness->Step(2);
    }

    void ClickAtom(int i) { ClickAt(OnScreen(MoleculeModel::atoms.at(i)->transform()->position())); }

    void ClickObject(GameObject* object) { ClickAt(OnScreen(object->transform()->position())); }

    static int Count(const std::string& name) {
        int count = 0;
        // Objects waiting for destruction can still be listed, so they are left out; a count taken
        // soon after a tool is switched off then sees only what remains. Each match adds one, as
        // the bool converts to 1.
        for (GameObject* object : engine::World::Current().allObjects(true))
            count += object->name() == name && !object->pendingDestroy();
        return count;
    }

    std::unique_ptr<engine::TestHarness> harness;
    engine::FakeTransport* transport = nullptr;
    app_scenes::AppScene scene;
    Molecule3D* controller = nullptr;
    ManualClock tapClock;
    engine::LogCapture log;
};

TEST_F(AppSceneMeasureTest, TheToolsStartOffAndTheirTogglesShowWithTheBalls) {
    MeasureDistance* distance = controller->DistanceMeasure.get();
    MeasureAngle* angle = controller->AngleMeasure.get();
    ASSERT_TRUE(distance && angle);
    EXPECT_FALSE(distance->enabled());
    EXPECT_FALSE(angle->enabled());
    EXPECT_FALSE(controller->toggleMedirDistancia->activeSelf());
    ASSERT_NE(distance->Result.get(), nullptr);
    ASSERT_NE(angle->TextExit.get(), nullptr);

    LoadAsBallsAndSticks();
    // activeInHierarchy also requires each parent to be active, so this proves that the toggle can
    // be seen, where activeSelf would tell only its own switch.
    EXPECT_TRUE(controller->toggleMedirDistancia->activeInHierarchy());
    EXPECT_TRUE(controller->toggleMedirAngulo->activeInHierarchy());
    // No empty result bar while no tool is on.
    EXPECT_FALSE(controller->toggleResultadoMedicion->activeInHierarchy());
    // Taps on the atoms measure nothing while the tools are off.
    ClickAtom(0);
    ClickAtom(1);
    EXPECT_EQ(distance->Result->text, "");
    ClickObject(controller->toggleMedirDistancia.get());
    ASSERT_TRUE(distance->enabled());
    // The tool is enabled within the frames of the click itself; the result bar is given one more
    // frame to follow it.
    harness->Step();
    EXPECT_TRUE(controller->toggleResultadoMedicion->activeInHierarchy());
}

TEST_F(AppSceneMeasureTest, TheDistanceToggleThenTwoAtomsShowTheirDistanceAndARedLine) {
    LoadAsBallsAndSticks();
    MeasureDistance* distance = controller->DistanceMeasure.get();
    ClickObject(controller->toggleMedirDistancia.get());
    ASSERT_TRUE(distance->enabled());

    ClickAtom(0);
    ClickAtom(1);
    // The atoms were written at (0, 0, 0) and (0, 1.5, 0). Mirroring or shifting the whole
    // molecule on load leaves their distance at 1.5.
    EXPECT_EQ(distance->Result->text, "Distance 1.5");
    GameObject* line = distance->lineObject.get();
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->name(), "measureline");
    EXPECT_TRUE(line->activeSelf());
    EXPECT_EQ(distance->obj1.get(), MoleculeModel::atoms[0].get());
    EXPECT_EQ(distance->obj2.get(), MoleculeModel::atoms[1].get());
    EXPECT_FALSE(controller->Animado);  // the picks were no double tap

    // A second click on the toggle switches the tool off: line and halos go.
    ClickObject(controller->toggleMedirDistancia.get());
    EXPECT_FALSE(distance->enabled());
    EXPECT_EQ(distance->lineObject.get(), nullptr);
    EXPECT_EQ(Count("measureline"), 0);
    EXPECT_EQ(Count("transparentsphere(Clone)"), 0);
}

TEST_F(AppSceneMeasureTest, TheAngleToggleThenThreeAtomsAtARightAngleShowNinetyDegrees) {
    LoadAsBallsAndSticks();
    MeasureAngle* angle = controller->AngleMeasure.get();
    ClickObject(controller->toggleMedirAngulo.get());
    ASSERT_TRUE(angle->enabled());
    ClickAtom(0);
    ClickAtom(1);
    // Two picks give only one arm of the angle, so the text stays empty until the third.
    EXPECT_EQ(angle->TextExit->text, "");
    ClickAtom(2);
    // The second pick is the vertex. From atom 1 the arms run (0, -1.5, 0) to atom 0 and (0, 0, 2)
    // to atom 2; their dot product is 0, hence 90 degrees.
    EXPECT_EQ(angle->TextExit->text, "DEG: 90");
}

TEST_F(AppSceneMeasureTest, HidingTheBallsSwitchesTheToolsAndTheirTogglesOff) {
    LoadAsBallsAndSticks();
    ClickObject(controller->toggleMedirDistancia.get());
    ClickObject(controller->toggleMedirAngulo.get());
    // Both tools are on together here: switching on the angle tool leaves the distance tool
    // enabled, so the order below has to switch off two.
    ASSERT_TRUE(controller->DistanceMeasure->enabled());
    ASSERT_TRUE(controller->AngleMeasure->enabled());

    // The order is given while the balls are showing, so it hides them.
    controller->Order = "Balls";
    controller->ExecuteOrder();
    harness->Step();
    EXPECT_FALSE(controller->DistanceMeasure->enabled());
    EXPECT_FALSE(controller->AngleMeasure->enabled());
    EXPECT_FALSE(controller->toggleMedirDistancia->activeSelf());
    EXPECT_EQ(Count("measureline"), 0);
}

}  // namespace
