// The phone road as a newcomer walks it, piece by piece, against the embedded server on the
// bundled PDB files: buttons that appear under a resting pointer, the turn controls over every
// representation, sequences of representation buttons, and the panels each step leaves.
#include "AppFixture.hpp"

#include <cmath>
#include <optional>

#include "app/ScreenShot.hpp"
#include "app/SplineInterpolator.hpp"
#include "app/VRKeyboard.hpp"
#include "app/scenes/DesktopLook.hpp"
#include "engine/core/Input.hpp"
#include "tools/MeasureDistance.hpp"
#include "engine/render/Material.hpp"
#include "engine/render/Primitives.hpp"
#include "engine/render/Texture2D.hpp"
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

// Each sequence of representation buttons, then what must be drawn.
TEST_F(RoadTest, EverySequenceOfRepresentationButtonsEndsInWhatTheLastOneAsks) {
    struct Case {
        std::vector<const char*> orders;
        bool cartoon, balls, sticks;
    };
    const std::vector<Case> cases = {
        {{"Balls_Sticks"}, true, true, true},
        {{"Balls_Sticks", "ShowParticle", "ShowStructure", "Balls", "Balls_Sticks"}, true, true, true},
        {{"Balls_Sticks", "ShowParticle", "ShowStructure", "Balls"}, true, true, false},
        {{"Balls_Sticks", "ShowParticle", "ShowStructure", "Sticks"}, true, false, true},
        {{"Balls_Sticks", "ShowParticle", "Balls_Sticks"}, true, true, true},
        {{"Balls_Sticks", "Balls"}, true, false, true},
        {{"Balls_Sticks", "Balls", "Balls"}, true, true, true},
        {{"Balls_Sticks", "Sticks", "Balls_Sticks"}, true, true, true},
        {{"Balls_Sticks", "Balls", "Sticks", "Balls_Sticks"}, true, true, true},
        {{"Balls_Sticks", "Cartoon"}, false, true, true},
        {{"Balls_Sticks", "Cartoon", "Cartoon"}, true, true, true},
        {{"Balls_Sticks", "ShowStructure"}, true, false, false},
        {{"Balls_Sticks", "ShowStructure", "Balls_Sticks"}, true, true, true},
        {{"ShowParticle", "Balls_Sticks"}, true, true, true},
        {{"ShowParticle", "ShowStructure"}, true, false, false},
    };
    OpenRoad();
    for (const Case& c : cases) {
        std::string name;
        for (const char* order : c.orders) name += std::string(name.empty() ? "" : " > ") + order;
        LoadEntry("1UBQ");
        for (const char* order : c.orders) Command(order);
        EXPECT_EQ(CartoonDrawn(), c.cartoon) << name;
        EXPECT_EQ(BallsDrawn(), c.balls) << name;
        EXPECT_EQ(SticksDrawn(), c.sticks) << name;
    }
}


// The whole road as a newcomer walks it, by the pointer, keys and clicks alone: the year, a card
// and its load button, every representation button in several orders, turns, the flight with
// its pause, the way back to the menu, a load from the gaze keyboard, stereo and back.
TEST_F(RoadTest, TheWholeRoadByPointerKeysAndClicks) {
    OpenRoad();
    const engine::Vector2 empty{5.0f, 5.0f};
    auto rest = [&](GameObject* target, const std::string& order) {
        ASSERT_NE(target, nullptr) << order;
        ASSERT_TRUE(target->activeInHierarchy()) << order;
        harness->input().MoveMouse(empty);
        harness->Step(2);
        harness->input().MoveMouse(ScreenOf(target));
        harness->Step();
        DwellFor(order);
        harness->input().MoveMouse(empty);
        harness->Step(3);
        ASSERT_TRUE(StepUntilReal([&] { return controller->RunningCoroutineCount("ShowStructure") == 0; }, 60.0));
        harness->Step(3);
    };
    auto expectDrawn = [&](bool cartoon, bool balls, bool sticks, const char* after) {
        EXPECT_EQ(CartoonDrawn(), cartoon) << after;
        EXPECT_EQ(BallsDrawn(), balls) << after;
        EXPECT_EQ(SticksDrawn(), sticks) << after;
    };

    // The menu: the year 2020, then the 6LU7 card; with the mouse as the pointer the card stays
    // where it is and shows its load button at once.
    GameObject* year = menu->PanelYears->transform()->GetChild(2020 - menu->YearMin)->gameObject();
    LookAndPoint(year);
    DwellFor("FilterYear");
    GameObject* card = nullptr;
    for (const dataListGO& entry : menu->listaFichas)
        if (entry.ID == "6LU7") card = entry.Ficha.get();
    ASSERT_NE(card, nullptr);
    LookAndPoint(card);
    const float rigHeight = scene.loadBox->transform()->position().y;
    harness->Step(10);
    EXPECT_FALSE(menu->isMoving);
    EXPECT_FLOAT_EQ(scene.loadBox->transform()->position().y, rigHeight);
    GameObject* load = card->transform()->GetChild(2)->gameObject();
    ASSERT_TRUE(load->activeInHierarchy());
    harness->input().MoveMouse(ScreenOf(load));
    harness->Step();
    DwellFor("LoadPDB");
    ASSERT_TRUE(LoadEnded());
    ASSERT_TRUE(StepUntilReal([&] { return !controller->ribbons->building(); }, 60.0));
    harness->Step(3);
    ASSERT_TRUE(controller->MoleculaCargada);
    expectDrawn(true, false, false, "the load");
    Shot("road_6lu7");

    // Representation buttons in several orders.
    rest(Named("BallsSticks"), "Balls_Sticks");
    expectDrawn(true, true, true, "Ball+Stick");
    rest(Named("BallVrBtn"), "Balls");
    expectDrawn(true, false, true, "Ball+Stick > Balls");
    rest(Named("StickVrBtn"), "Sticks");
    expectDrawn(true, false, false, "Ball+Stick > Balls > Sticks");
    rest(Named("BallsSticks"), "Balls_Sticks");
    expectDrawn(true, true, true, "... > Ball+Stick");
    rest(Named("ParticleBTN"), "ShowParticle");
    rest(Named("StructureBTN"), "ShowStructure");
    expectDrawn(true, false, false, "Particles > Structure");
    rest(Named("BallVrBtn"), "Balls");
    expectDrawn(true, true, false, "Particles > Structure > Balls");
    rest(Named("BallsSticks"), "Balls_Sticks");
    expectDrawn(true, true, true, "Particles > Structure > Balls > Ball+Stick");
    rest(Named("Cartoon"), "Cartoon");
    expectDrawn(false, true, true, "Cartoon");
    rest(Named("Cartoon"), "Cartoon");
    expectDrawn(true, true, true, "Cartoon > Cartoon");

    // Turns: the arrow key and the ">" button turn the cartoon with the balls and sticks.
    GameObject* cartoon = GameObject::FindWithTag("RibbonObj");
    const engine::Quaternion before = TurnOf(cartoon);
    HoldKey(engine::KeyCode::RightArrow, 1.0);
    EXPECT_GT(Between(TurnOf(cartoon), before), 10.0f);
    const engine::Quaternion afterKey = TurnOf(cartoon);
    harness->input().MoveMouse(ScreenOf(Named("RotRight")));
    harness->StepSeconds(0.6);
    harness->input().MoveMouse(empty);
    harness->Step(30);
    EXPECT_GT(Between(TurnOf(cartoon), afterKey), 10.0f);
    EXPECT_LT(Between(TurnOf(cartoon), TurnOf(UIData::AtomSphereRoot.get())), 0.5f);
    Shot("road_turned_cartoon_with_balls_and_sticks");

    // The flight from the "Fly" button: the panel goes, a click pauses and goes on, a double
    // click returns to the menu with nothing of the molecule left over it.
    rest(Named("Play"), "Play");
    EXPECT_TRUE(controller->Animado);
    EXPECT_FALSE(controller->PanelInterface->activeSelf());
    harness->StepSeconds(2.0);
    auto* mover = scene.camera->GetComponent<SplineInterpolator>();
    Tap();
    harness->StepSeconds(0.6);
    EXPECT_TRUE(mover->paused);
    Tap();
    harness->StepSeconds(0.6);
    EXPECT_FALSE(mover->paused);
    DoubleTap();
    harness->Step(3);
    EXPECT_FALSE(controller->MoleculaCargada);
    EXPECT_TRUE(controller->PanelMenuCircular->activeSelf());
    EXPECT_FALSE(controller->PanelInterface->activeSelf());
    EXPECT_FALSE(controller->toggleResultadoMedicion->activeSelf());
    EXPECT_EQ(controller->InstruccionesMsg->text,
              "Instructions:\nDouble Click: change between circular menu and search filter");

    // The gaze keyboard: 6, L, U, 7 and its load; the pointer then rests where the molecule's
    // panel appears, and the molecule stays.
    harness->StepSeconds(1.0);
    DoubleTap();
    harness->StepSeconds(1.0);
    ASSERT_TRUE(controller->PanelKeyboard->activeSelf());
    ASSERT_TRUE(StepUntilReal([&] { return !menu->isMoving; }, 20.0));
    VRKeyboard* keyboard = controller->vrkeyb.get();
    for (const char* letter : {"6", "L", "U", "7"}) {
        GameObject* key = nullptr;
        for (const auto& candidate : keyboard->ListKeys)
            if (GameObject* k = candidate.get(); k && k->GetComponentInChildren<engine::ui::Text>()->text == letter) key = k;
        ASSERT_NE(key, nullptr) << letter;
        const std::string typed = controller->TextCompPDBname->text;
        harness->input().MoveMouse(empty);
        harness->Step(2);
        harness->input().MoveMouse(ScreenOf(key));
        ASSERT_TRUE(StepUntilReal([&] { return controller->TextCompPDBname->text != typed; }, 10.0)) << letter;
    }
    EXPECT_EQ(controller->TextCompPDBname->text, "6LU7");
    Shot("road_keyboard_typed");
    harness->input().MoveMouse(empty);
    harness->Step(2);
    harness->input().MoveMouse(ScreenOf(Named("LoadCode")));
    harness->Step();
    DwellFor("LoadPDB");
    ASSERT_TRUE(LoadEnded());
    ASSERT_TRUE(StepUntilReal([&] { return !controller->ribbons->building(); }, 60.0));
    Molecule3D* loaded = controller;
    harness->StepSeconds(3.0);
    ASSERT_EQ(app_scenes::CurrentAppScene().controller.get(), loaded) << "the scene was loaded again";
    EXPECT_TRUE(controller->MoleculaCargada);
    EXPECT_TRUE(controller->Order.empty()) << controller->Order;
    Shot("road_keyboard_load");

    // Stereo by gaze, then back: the gaze is the middle of the view, turned onto "Stereo" with
    // the view keys; back in mono, the pointer where it rests starts nothing.
    rest(Named("Stereo"), "Stereo");
    harness->Step(3);
    ASSERT_TRUE(engine::VRSettings::enabled());
    ASSERT_TRUE(engine::ui::EventSystem::current()->gazeActive());
    Shot("road_stereo");
    // The view keys held one at a time, changed only when another is needed; turned slowly
    // enough that a frame of the test's clock does not step over the button.
    auto* look = scene.camera->GetComponent<DesktopLook>();
    ASSERT_NE(look, nullptr);
    look->keyDegreesPerSecond = 15.0f;
    GameObject* stereo = Named("Stereo");
    std::optional<engine::KeyCode> held;
    auto hold = [&](std::optional<engine::KeyCode> key) {
        if (key == held) return;
        if (held) harness->input().ReleaseKey(*held);
        if (key) harness->input().PressKey(*key);
        held = key;
    };
    ASSERT_TRUE(StepUntilReal([&] {
        const engine::Vector3 seen = engine::Camera::main()->WorldToViewportPoint(ElementCentre(stereo));
        const float dx = seen.x - 0.5f, dy = seen.y - 0.5f;
        if (std::abs(dy) > 0.01f) hold(dy < 0.0f ? engine::KeyCode::S : engine::KeyCode::W);
        else if (std::abs(dx) > 0.01f) hold(dx < 0.0f ? engine::KeyCode::A : engine::KeyCode::D);
        else hold(std::nullopt);
        return controller->Order == "Stereo";
    }, 30.0));
    hold(std::nullopt);
    // The mouse, unused in stereo, lies on "3D" when the view goes back to mono.
    harness->input().MoveMouse(ScreenOf(Named("Scene3D")));
    harness->StepSeconds(controller->limTimePress + 0.3);
    ASSERT_FALSE(engine::VRSettings::enabled());
    harness->StepSeconds(controller->limTimePress + 0.5);
    EXPECT_NE(controller->Order, "3D");
    EXPECT_EQ(app_scenes::CurrentAppScene().controller.get(), loaded);
    EXPECT_TRUE(controller->MoleculaCargada);
}


TEST_F(RoadTest, AFailedLoadNamesTheEntryAndTheReason) {
    OpenRoad();
    Load("9XYZ");
    ASSERT_TRUE(LoadEnded());
    harness->Step(3);
    EXPECT_FALSE(controller->MoleculaCargada);
    EXPECT_EQ(BoardText(), "Error al cargar el Fichero PDB\n9XYZ: HTTP/1.1 404 Not Found");
}

TEST_F(RoadTest, AFailedLoadLeavesOnlyTheMenu) {
    OpenRoad();
    LoadEntry("1UBQ");
    Command("Balls_Sticks");
    ASSERT_TRUE(controller->toggleMedirDistancia->activeSelf());
    Load("9XYZ");
    ASSERT_TRUE(LoadEnded());
    harness->Step(3);
    EXPECT_FALSE(controller->MoleculaCargada);
    // Nothing of the molecule is left over the menu, and the toggles wait for the next one.
    EXPECT_TRUE(controller->PanelMenuCircular->activeSelf());
    EXPECT_FALSE(controller->PanelInterface->activeSelf());
    EXPECT_FALSE(controller->toggleMedirDistancia->activeSelf());
    EXPECT_FALSE(controller->toggleResultadoMedicion->activeSelf());
    EXPECT_FALSE(controller->DistanceMeasure->enabled());
    EXPECT_EQ(controller->InstruccionesMsg->text,
              "Instructions:\nDouble Click: change between circular menu and search filter");
    // With no molecule the "Fly" command flies nowhere.
    controller->Order = "Play";
    controller->ExecuteOrder();
    harness->Step(3);
    EXPECT_FALSE(controller->Animado);
    EXPECT_FALSE(controller->SplineAniPlay);
}

TEST_F(RoadTest, TheMenuButtonShowsTheKeyboardInFrontAndNothingOfTheMolecule) {
    OpenRoad();
    LoadEntry("1UBQ");
    Command("ShowLoad");
    ASSERT_TRUE(StepUntilReal([&] { return !menu->isMoving; }, 20.0));
    harness->Step(3);
    EXPECT_FALSE(controller->PanelInterface->activeSelf());
    EXPECT_TRUE(controller->PanelKeyboard->activeSelf());
    EXPECT_TRUE(controller->KeyboardActivo);
    // Faced, in the middle of the view.
    const engine::Vector3 seen = engine::Camera::main()->WorldToViewportPoint(ElementCentre(controller->PanelKeyboard.get()));
    EXPECT_GT(seen.z, 0.0f);
    EXPECT_NEAR(seen.x, 0.5f, 0.1f);
    EXPECT_NEAR(seen.y, 0.5f, 0.25f);
}

TEST_F(RoadTest, TheFlightEndsWithTheMoleculeInViewAndItsPanel) {
    OpenRoad();
    LoadEntry("1UBQ");
    const engine::Vector3 framed = scene.camera->transform()->position();
    DoubleTap();
    ASSERT_TRUE(controller->Animado);
    EXPECT_EQ(controller->InstruccionesMsg->text, "Click: pause or go on. Double click: back to the menu");
    // The fast speed takes 0.1 s a node.
    ASSERT_TRUE(StepUntilReal([&] { return !controller->Animado; }, 120.0));
    harness->Step(3);
    EXPECT_TRUE(controller->MoleculaCargada);
    EXPECT_TRUE(controller->PanelInterface->activeSelf());
    EXPECT_LT(engine::Distance(scene.camera->transform()->position(), framed), 1e-2f);
    EXPECT_NE(controller->InstruccionesMsg->text.find("a click pauses"), std::string::npos);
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

TEST_F(RoadTest, TheFirstScreenShowsTheFilteredCardsWhole) {
    OpenRoad();
    ASSERT_TRUE(StepUntilReal([&] { return menu->RunningCoroutineCount("BuildCards") == 0; }, 30.0));
    ASSERT_FALSE(menu->Fichas.empty());
    harness->Step(3);
    // The first year of the bundled data has one card, in the second column of its ring.
    int shown = 0;
    for (const auto& card : menu->Fichas) {
        ASSERT_TRUE(card);
        if (!card->activeInHierarchy()) continue;
        ++shown;
        const auto corners = card->GetComponent<engine::ui::RectTransform>()->GetWorldCorners();
        for (const engine::Vector3& corner : corners) {
            const engine::Vector3 seen = engine::Camera::main()->WorldToViewportPoint(corner);
            EXPECT_GT(seen.z, 0.0f) << card->name();
            EXPECT_GT(seen.x, 0.0f) << card->name();
            EXPECT_LT(seen.x, 1.0f) << card->name();
            EXPECT_GT(seen.y, 0.0f) << card->name();
            EXPECT_LT(seen.y, 1.0f) << card->name();
        }
    }
    EXPECT_EQ(shown, 1);
    // A month of another ring column brings its first card to the front as well.
    menu->FilterByMonth(2020, 3);
    ASSERT_TRUE(StepUntilReal([&] { return !menu->isMoving; }, 20.0));
    std::optional<engine::Vector3> first;
    for (std::size_t i = 0; i < menu->listaFichas.size() && !first; ++i)
        if (menu->listaFichas[i].Fecha.rfind("2020-03-", 0) == 0) first = ElementCentre(menu->Fichas[i].get());
    ASSERT_TRUE(first.has_value());
    const engine::Vector3 seen = engine::Camera::main()->WorldToViewportPoint(*first);
    EXPECT_GT(seen.z, 0.0f);
    EXPECT_NEAR(seen.x, 0.5f, 0.05f);
    EXPECT_NEAR(seen.y, 0.5f, 0.2f);
}

TEST_F(RoadTest, TheHeadUpTextsShowOverGeometryNearerThanThey) {
    OpenRoad();
    LoadEntry("1UBQ");
    // As in a flight through the molecule: something opaque 1 unit before the eye, nearer than the
    // head-up canvas (2.5 units) and the reticle (2 units).
    GameObject* wall = engine::CreatePrimitive(engine::PrimitiveType::Cube);
    wall->transform()->SetParent(scene.camera->transform(), false);
    wall->transform()->SetLocalPosition({0.0f, 0.0f, 1.0f});
    wall->transform()->SetLocalScale({6.0f, 6.0f, 0.1f});
    wall->GetComponent<engine::Renderer>()->material()->SetColor("_Color", engine::Color(0.8f, 0.0f, 0.0f, 1.0f));
    harness->Step();
    engine::Graphics::RenderFrame();
    auto frame = engine::ScreenCapture::CaptureScreenshotAsTexture();
    ASSERT_NE(frame, nullptr);
    // Light text pixels inside the instruction line's rectangle, over the red wall.
    const auto corners = controller->InstruccionesMsg->GetComponent<engine::ui::RectTransform>()->GetWorldCorners();
    const engine::Vector3 low = engine::Camera::main()->WorldToScreenPoint(corners[0]);
    const engine::Vector3 high = engine::Camera::main()->WorldToScreenPoint(corners[2]);
    int light = 0, red = 0;
    for (int y = static_cast<int>(low.y); y < static_cast<int>(high.y); ++y)
        for (int x = static_cast<int>(low.x); x < static_cast<int>(high.x); ++x) {
            const engine::Color c = frame->GetPixel(x, y);
            if (c.r > 0.6f && c.g > 0.6f && c.b > 0.6f) ++light;
            if (c.r > 0.2f && c.g < 0.1f && c.b < 0.1f) ++red;
        }
    EXPECT_GT(red, 0) << "the wall is not in front";
    EXPECT_GT(light, 40);
    // The reticle too: its light dot in the middle of the screen.
    const engine::Vector3 dot = engine::Camera::main()->WorldToScreenPoint(ElementCentre(Named("Reticle")));
    const engine::Color middle = frame->GetPixel(static_cast<int>(dot.x), static_cast<int>(dot.y));
    EXPECT_GT(middle.g, 0.6f);
}

}  // namespace
}  // namespace apptest
