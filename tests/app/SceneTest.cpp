// The objects of the app scenes: "LoadBox" and its components, the camera with the flight, the
// path and cartoon roots, the panels and their start states; the scene commands "AR" and "3D".
#include "AppFixture.hpp"

#include "app/CamAnimPath.hpp"
#include "app/EstadosUI.hpp"
#include "app/LoadScene.hpp"
#include "app/MouseLook.hpp"
#include "app/ScreenShot.hpp"
#include "app/SplineController.hpp"
#include "app/SplineInterpolator.hpp"
#include "app/UpdateRefresh.hpp"
#include "app/UpdateTimeReticule.hpp"
#include "app/VRKeyboard.hpp"
#include "app/VelocidadesVR.hpp"
#include "app/scenes/DesktopLook.hpp"
#include "cartoon/RibbonManager.hpp"
#include "engine/core/SceneManager.hpp"
#include "engine/core/Application.hpp"
#include "engine/core/World.hpp"
#include "engine/net/FakeTransport.hpp"
#include "engine/ui/EventSystem.hpp"
#include "engine/ui/Image.hpp"
#include "engine/render/HeadTracking.hpp"
#include "model/ControlMolecule.hpp"
#include "model/RequestPDB.hpp"
#include "surfaces/ReadDX.hpp"

namespace apptest {
namespace {

// Opens the app's scenes on the test harness against a fake catalogue server and reads back the
// object graph: components, the references between them, start states and scene switches. SetUp
// puts the transport and the server address in place before a test body calls OpenScene, because
// the opened scene already carries addresses built from that server. Tests of pure wiring read the
// objects straight after OpenScene, while tests of start-up results or of a scene change step the
// harness first. After a scene change the scene handle has to be fetched again.
class SceneTest : public AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        // One catalogue entry; every other request fails at once.
        auto fake = std::make_unique<engine::FakeTransport>();
        engine::FakeResponse catalogue;
        // In the raw string the escapes stay as typed, so it is the JSON parser that turns them
        // into a line break and a tab. This single record is also what the later check for exactly
        // one card rests on.
        catalogue.body = R"([{"ID": "6LU7", "Desc": "MAIN PROTEASE\nRelease date\t2020-02-05"}])";
        fake->SetResponse("http://catalogue.test/Brimvale/data/data.json", catalogue);
        // Ownership moves to Http here and fake is empty afterwards, so the response has to be set
        // before this line.
        engine::Http::SetTransport(std::move(fake));
        app_scenes::UseServer("http://catalogue.test");
    }
    // Counts instead of finding one, because a lookup by name cannot show a duplicate. If a
    // LoadBox survived a scene switch beside the new one, this would return 2.
    static int CountNamed(const std::string& name) {
        int n = 0;
        for (GameObject* object : engine::World::Current().allObjects(true))
            if (object->name() == name) ++n;
        return n;
    }
};

TEST_F(SceneTest, LoadBoxCarriesTheControllerAndItsNeighbours) {
    OpenScene();
    GameObject* box = scene.loadBox.get();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->name(), "LoadBox");
    EXPECT_EQ(box->tag(), "LoadBox");
    // Compares pointers, so a second object with the same tag that is found first would fail here.
    EXPECT_EQ(GameObject::FindWithTag("LoadBox"), box);
    EXPECT_NE(box->GetComponent<Molecule3D>(), nullptr);
    EXPECT_NE(box->GetComponent<EstadosUI>(), nullptr);
    EXPECT_NE(box->GetComponent<VelocidadesVR>(), nullptr);
    EXPECT_NE(box->GetComponent<MsgUiManager>(), nullptr);
    EXPECT_NE(box->GetComponent<maxCamera>(), nullptr);
    EXPECT_NE(box->GetComponent<ReadDX>(), nullptr);
    EXPECT_NE(box->GetComponent<posicionadorJson>(), nullptr);
    EXPECT_NE(box->GetComponent<LoadScene>(), nullptr);
    EXPECT_NE(box->GetComponent<UpdateRefresh>(), nullptr);
    EXPECT_NE(box->GetComponent<ScreenShot>(), nullptr);
    auto* request = box->GetComponent<ParseData::ParsePDB::RequestPDB>();
    auto* builder = box->GetComponent<Molecule::Control::ControlMolecule>();
    // Both pointers are dereferenced below, so a missing component has to end the test here.
    ASSERT_NE(request, nullptr);
    ASSERT_NE(builder, nullptr);
    // Reader and builder hold a reference to each other. Both directions are compared, since one
    // being set says nothing about the other.
    EXPECT_EQ(request->CtrlMol.get(), builder);
    EXPECT_EQ(builder->request.get(), request);
    EXPECT_EQ(controller->requestPDB.get(), request);
    EXPECT_EQ(controller->ribbons.get(), box->GetComponent<Ribbons>());
    EXPECT_EQ(controller->posJsonScr.get(), menu);
    EXPECT_EQ(controller->scenecontroller.get(), box);
    EXPECT_EQ(controller->maxC.get(), box->GetComponent<maxCamera>());
    // The addresses point at the chosen server.
    EXPECT_EQ(menu->URL, "http://catalogue.test/Brimvale/data/data.json");
    // pdbServer is read through the class and not through an object, so it is state shared beyond
    // this scene.
    EXPECT_EQ(UI::GUIDisplay::pdbServer, "http://catalogue.test/Brimvale/data/PDBs/");
    EXPECT_EQ(box->GetComponent<UpdateRefresh>()->URL,
              "http://catalogue.test/wp-content/uploads/2017/03/dravikversion.txt");
}

TEST_F(SceneTest, TheFirstChildIsTheMainCameraWithTheFlightSwitchedOff) {
    OpenScene();
    // The camera is fetched by its position among the children, not by name. Another child placed
    // before it under LoadBox would break this test.
    GameObject* camera = scene.loadBox->transform()->GetChild(0)->gameObject();
    EXPECT_EQ(camera->name(), "Camera");
    EXPECT_EQ(camera->tag(), "MainCamera");
    EXPECT_EQ(engine::Camera::main(), camera->GetComponent<engine::Camera>());
    EXPECT_EQ(controller->LocCamera.get(), camera);
    auto* flight = camera->GetComponent<CamAnimPath>();
    auto* path = camera->GetComponent<SplineController>();
    auto* mover = camera->GetComponent<SplineInterpolator>();
    ASSERT_TRUE(flight && path && mover);
    // The path and the mover are the two parts that must start disabled. The flight component's
    // own enabled state is not part of the check.
    EXPECT_FALSE(path->enabled());
    EXPECT_FALSE(mover->enabled());
    EXPECT_FALSE(path->AutoClose);
    EXPECT_EQ(controller->SplineControl.get(), path);
    // Comes before the comparison because two null pointers would also compare equal.
    EXPECT_NE(flight->headVR.get(), nullptr);
    EXPECT_EQ(flight->headVR.get(), camera->GetComponent<engine::HeadTracking>());
    EXPECT_FALSE(camera->GetComponent<MouseLook>()->enabled());
    EXPECT_EQ(flight->camControlPause.get(), camera->GetComponent<MouseLook>());
    // The cast only asks whether something is set; nothing is played.
    EXPECT_TRUE(static_cast<bool>(flight->SetSplineAniPlay));
    // The middle speed at start.
    EXPECT_FLOAT_EQ(path->Duration, 0.5f);
    // The speed is kept in two components, Duration here and Duracion there, so a new start value
    // has to reach both.
    EXPECT_FLOAT_EQ(mover->Duracion, 0.5f);

    GameObject* splineRoot = GameObject::FindWithTag("SplineRoot");
    ASSERT_NE(splineRoot, nullptr);
    EXPECT_EQ(splineRoot->name(), "SplineRoot");
    // Flight, path and ribbons must share the one tagged root. If one of them had made its own,
    // the pointers would differ.
    EXPECT_EQ(flight->RootSpline.get(), splineRoot);
    EXPECT_EQ(path->SplineRoot.get(), splineRoot);
    EXPECT_EQ(controller->ribbons->SplineRoot.get(), splineRoot);

    // The gaze reticle under the camera.
    auto* reticle = camera->GetComponentInChildren<UpdateTimeReticule>();
    ASSERT_NE(reticle, nullptr);
    EXPECT_NE(reticle->Ima.get(), nullptr);
    EXPECT_NE(camera->GetComponent<DesktopLook>(), nullptr);
}

TEST_F(SceneTest, RepresentationRootsAndPanelsStartAsTheAppExpects) {
    OpenScene();
    // Two frames run first, so the panels are read after start-up and not just as they were built.
    harness->Step(2);
    GameObject* ribbons = GameObject::FindWithTag("RibbonObj");
    ASSERT_NE(ribbons, nullptr);
    EXPECT_NE(ribbons->GetComponent<Molecule::View::RibbonManager>(), nullptr);
    EXPECT_NE(GameObject::Find("FieldLineManager"), nullptr);
    for (const char* tag : {"SphereManager", "CubeManager", "ShurikenParticleManager", "LineManager", "TarnManager",
                            "VellqManager", "CubeBondManager"})
        EXPECT_NE(GameObject::FindWithTag(tag), nullptr) << tag;
    // RootPrinc is tested on its own before it is dereferenced in the next line.
    ASSERT_TRUE(UI::UIData::RootPrinc);
    EXPECT_EQ(UI::UIData::RootPrinc->gameObject()->name(), "MoleculeRoot");
    EXPECT_EQ(scene.loadBox->GetComponent<maxCamera>()->targetRoot.get(), UI::UIData::RootPrinc->gameObject());

    // One card for the one record served in SetUp: 0 would mean the catalogue was not taken in, 2
    // that it was added twice.
    ASSERT_EQ(menu->listaFichas.size(), 1u);
    EXPECT_TRUE(controller->PanelMenuCircular->activeSelf());
    EXPECT_FALSE(controller->PanelKeyboard->activeSelf());
    EXPECT_FALSE(controller->PanelInterface->activeSelf());
    EXPECT_FALSE(controller->PanelCargaMSG->activeSelf());
    EXPECT_FALSE(Board()->activeSelf());
    EXPECT_FALSE(scene.loadBox->GetComponent<UpdateRefresh>()->BtnAlertNewVersion->activeSelf());
    EXPECT_EQ(controller->InstruccionesMsg->text,
              "Instructions:\nDouble Click: change between circular menu and search filter");
    EXPECT_TRUE(menu->cardTemplate.valid());
    // The menu's RootCamera is the transform of LoadBox, the parent of the camera, and not the
    // camera's own.
    EXPECT_EQ(menu->RootCamera.get(), scene.loadBox->transform());
    EXPECT_EQ(menu->PanelMonth->transform()->childCount(), 12);
    // The months are fixed at 12, but the years get only a lower bound, so the list may grow.
    EXPECT_GE(menu->PanelYears->transform()->childCount(), 35);

    // The keyboard lays out one key per character.
    controller->PanelKeyboard->SetActive(true);
    // The panel was inactive until now, so its keys are examined only after two frames of being
    // active.
    harness->Step(2);
    VRKeyboard* keyboard = controller->vrkeyb.get();
    ASSERT_NE(keyboard, nullptr);
    // A wrong count ends the test, because keys 0 and 1 are indexed next.
    ASSERT_EQ(keyboard->ListKeys.size(), VRKeyboard::KeyCharacters().size());
    const engine::Vector3 first = keyboard->ListKeys[0]->transform()->position();
    const engine::Vector3 second = keyboard->ListKeys[1]->transform()->position();
    // Keys stacked on one spot would still have the right count, so the world distance between
    // neighbours is tested as well.
    EXPECT_GT(engine::Distance(first, second), 0.3f);
    EXPECT_NEAR(keyboard->ListKeys[0]->transform()->lossyScale().x, 0.01f, 1e-4f);
}

TEST_F(SceneTest, TheARAndThe3DCommandsSwitchScenes) {
    OpenScene();
    EXPECT_TRUE(scene.loadBox->GetComponent<LoadScene>()->VREnabled);
    EXPECT_EQ(Named("ARNotice"), nullptr);
    controller->Order = "AR";
    controller->ExecuteOrder();
    // The order is given in one call, but its effect on the active scene is read only after two
    // frames.
    harness->Step(2);
    EXPECT_EQ(engine::SceneManager::activeSceneName(), "MainAR");
    EXPECT_EQ(CountNamed("LoadBox"), 1);
    // The handle from OpenScene describes the replaced scene. It is fetched anew, and the steps
    // below go through scene.controller instead of the fixture's controller, which was set for the
    // first scene.
    scene = app_scenes::CurrentAppScene();
    ASSERT_TRUE(scene.controller);
    EXPECT_FALSE(scene.loadBox->GetComponent<LoadScene>()->VREnabled);
    EXPECT_NE(Named("ARNotice"), nullptr);

    scene.controller->Order = "3D";
    scene.controller->ExecuteOrder();
    harness->Step(2);
    EXPECT_EQ(engine::SceneManager::activeSceneName(), "Main3D");
    EXPECT_EQ(CountNamed("LoadBox"), 1);
    EXPECT_EQ(CountNamed("Camera"), 1);
    EXPECT_EQ(Named("ARNotice"), nullptr);
}

TEST_F(SceneTest, OnThePhoneTheThreeDSceneStartsInStereo) {
    // Has to come before OpenScene, because the start in stereo depends on the platform.
    engine::Application::SetPlatform(engine::RuntimePlatform::Android);
    OpenScene();
    harness->Step(2);
    EXPECT_TRUE(engine::VRSettings::enabled());
    EXPECT_TRUE(engine::ui::EventSystem::current()->gazeActive());
}

TEST_F(SceneTest, OnADesktopTheViewTurnsInTheMenuAndTheReticleFollowsTheMouse) {
    OpenScene();
    engine::Transform* eye = scene.camera->transform();
    const engine::Vector3 before = eye->forward();
    harness->input().PressKey(engine::KeyCode::D);
    harness->StepSeconds(1.0);
    harness->input().ReleaseKey(engine::KeyCode::D);
    harness->Step();
    // One second of holding D turns the view by about a quarter circle; 82 to 98 degrees pass.
    EXPECT_NEAR(engine::Angle(before, eye->forward()), 90.0f, 8.0f);
    // The angle above has no sign, so a left turn would also measure 90. The x part tells them
    // apart: above 0.9 means within about 26 degrees of the right-hand axis.
    EXPECT_GT(eye->forward().x, 0.9f);  // turned right

    auto* look = scene.camera->GetComponent<DesktopLook>();
    GameObject* reticle = look->reticle.get();
    ASSERT_NE(reticle, nullptr);
    harness->input().MoveMouse({100.0f, 100.0f});
    harness->Step();
    // Projecting the reticle back to the screen makes the check independent of how far from the
    // camera it sits.
    const engine::Vector3 onScreen = engine::Camera::main()->WorldToScreenPoint(reticle->transform()->position());
    EXPECT_NEAR(onScreen.x, 100.0f, 1.0f);
    EXPECT_NEAR(onScreen.y, 100.0f, 1.0f);

    // Once a molecule is shown the view no longer turns.
    controller->MoleculaCargada = true;
    const engine::Quaternion held = eye->rotation();
    harness->input().PressKey(engine::KeyCode::A);
    harness->StepSeconds(0.5);
    // Measured while A is still held. At the turning rate seen above, half a second would
    // otherwise give about 45 degrees.
    EXPECT_LT(engine::Angle(held, eye->rotation()), 0.01f);
    harness->input().ReleaseKey(engine::KeyCode::A);
}

}  // namespace
}  // namespace apptest
