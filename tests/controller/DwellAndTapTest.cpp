// The gaze dwell and the tap state machine of the main controller.
#include "ControllerScene.hpp"

#include "app/SplineInterpolator.hpp"
#include "engine/core/Screen.hpp"
#include "engine/render/VRSettings.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/DefaultControls.hpp"
#include "engine/ui/EventSystem.hpp"
#include "engine/ui/EventTrigger.hpp"
#include "model/GUIMoleculeController.hpp"
#include "representations/managers/TarnManager.hpp"
#include "representations/managers/VellqManager.hpp"
#include "representations/updaters/BallUpdate.hpp"
#include "representations/updaters/BallUpdateTN.hpp"
#include "representations/updaters/LineUpdate.hpp"
#include "representations/updaters/StickUpdate.hpp"

using namespace controller_test;

namespace {

// Compared in full with the instructions label once a double tap has ended a flight.
constexpr const char* kMenuInstructions =
    "Instructions:\nDouble Click: change between circular menu and search filter";

}  // namespace

// The reticle receives the dwell time divided by 1.5 s, so frames of 0.25 s give 1/6, 2/6 and so
// on up to 6/6. The order needs strictly more than 1.5 s, which puts it in the seventh frame.
TEST_F(ControllerTest, DwellSendsSixthsThenFiresOnceJustAfterTheDwellTime) {
    reticleProbe->values.clear();
    // Entering a button just records the order and starts the dwell. The order is carried out
    // later, from the controller's frame update.
    controller->EnterBtnVelSlow(true);
    EXPECT_EQ(controller->Order, "VelSlow");
    EXPECT_TRUE(controller->InitSeekey);

    harness->Step(6);  // 0.25 s .. 1.5 s: exactly the dwell time does not fire
    ASSERT_EQ(reticleProbe->values.size(), 6u);
    for (int k = 1; k <= 6; ++k) EXPECT_FLOAT_EQ(reticleProbe->values[k - 1], k / 6.0f) << k;
    EXPECT_FLOAT_EQ(reticleImage->fillAmount(), 1.0f);
    EXPECT_EQ(controller->Order, "VelSlow");
    EXPECT_FLOAT_EQ(controller->velpost, 0.5f);

    harness->Step();  // 1.75 s
    EXPECT_FLOAT_EQ(controller->velpost, 0.9f);
    EXPECT_FLOAT_EQ(rig->controller->Duration, 0.9f);
    EXPECT_EQ(controller->Order, "");
    EXPECT_FALSE(controller->InitSeekey);
    ASSERT_EQ(reticleProbe->values.size(), 7u);
    // The firing frame sends 0 and not 7/6, so the ring empties in the same frame as the command
    // runs.
    EXPECT_FLOAT_EQ(reticleProbe->values.back(), 0.0f);
    EXPECT_FLOAT_EQ(reticleImage->fillAmount(), 0.0f);

    // Fired once: nothing more runs or reaches the reticle while the gaze stays.
    controller->velpost = 0.25f;
    // Eight frames are 2 s, longer than a whole dwell. A second firing would put velpost back to
    // 0.9.
    harness->Step(8);
    EXPECT_FLOAT_EQ(controller->velpost, 0.25f);
    EXPECT_EQ(reticleProbe->values.size(), 7u);
}

TEST_F(ControllerTest, LeavingTheButtonBeforeTheDwellEndsCancelsTheCommand) {
    controller->EnterBtnVelHigh(true);
    // Three frames are 0.75 s, half of the dwell, hence the half-filled ring.
    harness->Step(3);
    EXPECT_FLOAT_EQ(reticleImage->fillAmount(), 0.5f);
    // Emptied here so that the one value counted below is the 0 sent on leaving.
    reticleProbe->values.clear();

    controller->EnterBtnVelHigh(false);
    EXPECT_EQ(controller->Order, "");
    EXPECT_FALSE(controller->InitSeekey);
    ASSERT_EQ(reticleProbe->values.size(), 1u);
    EXPECT_FLOAT_EQ(reticleProbe->values[0], 0.0f);
    EXPECT_FLOAT_EQ(reticleImage->fillAmount(), 0.0f);

    // These 2.5 s exceed a full dwell, so an order that was merely paused would show up here.
    harness->Step(10);
    EXPECT_FLOAT_EQ(controller->velpost, 0.5f);
    EXPECT_FLOAT_EQ(rig->controller->Duration, 0.5f);
    EXPECT_EQ(reticleProbe->values.size(), 1u);
}

TEST_F(ControllerTest, SetterExtrasOnEnterAndExit) {
    controller->EnterBtnYear(true, 2021);
    EXPECT_EQ(controller->Order, "FilterYear");
    EXPECT_EQ(controller->yearSelect, 2021);
    // The year passed on leaving is ignored: 0 goes in and 2021 stays. Leaving a month button, in
    // contrast, ends with monthSelect at 0.
    controller->EnterBtnYear(false, 0);
    EXPECT_EQ(controller->timeSee, 0.0f);
    EXPECT_EQ(controller->yearSelect, 2021);

    controller->EnterBtnMonth(true, 4);
    EXPECT_EQ(controller->Order, "FilterMonth");
    EXPECT_EQ(controller->monthSelect, 4);
    controller->EnterBtnMonth(false, 0);
    EXPECT_EQ(controller->monthSelect, 0);

    loadingLine->text = "card description";
    controller->EnterBtnLoad(true);
    EXPECT_EQ(controller->Order, "LoadPDB");
    // Leaving the load button also empties the message line, so a card's description goes away
    // together with the gaze.
    controller->EnterBtnLoad(false);
    EXPECT_EQ(controller->Order, "");
    EXPECT_EQ(loadingLine->text, "");
    EXPECT_EQ(controller->timeSee, 0.0f);
}

TEST_F(ControllerTest, DoubleTapWithoutAMoleculeSwapsCircularMenuAndKeyboard) {
    controller->setTextMsg("6LU7 main protease");
    // Tap moves the clock by 0.1 s before the release. The two releases are therefore 0.1 s apart,
    // inside the 0.4 s window, while the first one alone changes nothing yet.
    Tap();
    EXPECT_FALSE(controller->KeyboardActivo);
    Tap();
    EXPECT_TRUE(controller->KeyboardActivo);
    EXPECT_TRUE(panelKeyboard->activeSelf());
    EXPECT_FALSE(panelMenu->activeSelf());
    EXPECT_EQ(loadingLine->text, "");
    EXPECT_EQ(controller->msgtxt, "");
    EXPECT_TRUE(menu->isMoving);  // the menu camera travels to the keyboard
    EXPECT_EQ(menu->destCamera, menu->MenuKeyboardCenter);

    // Cleared by hand so that the check after the next double tap sees a new camera move, not the
    // rest of this one.
    menu->isMoving = false;
    // A completed double tap must not serve as the first half of another. If it did, the third tap
    // would swap back and the fourth would swap once more, leaving the keyboard active.
    Tap();
    Tap();
    EXPECT_FALSE(controller->KeyboardActivo);
    EXPECT_FALSE(panelKeyboard->activeSelf());
    EXPECT_TRUE(panelMenu->activeSelf());
    EXPECT_TRUE(menu->isMoving);
    EXPECT_EQ(menu->destCamera, menu->MenuCircularCenter);
}

TEST_F(ControllerTest, TwoTapsMoreThan400MsApartAreTwoFirstTaps) {
    Tap();
    // The window is measured between releases on the hand-moved clock: 0.401 s falls just outside
    // it, and the 0.399 s used further down just inside.
    Tap(0.401);
    EXPECT_FALSE(controller->KeyboardActivo);
    EXPECT_TRUE(panelMenu->activeSelf());
    // The second of them opened a new window: a third tap inside it is a double tap.
    Tap(0.399);
    EXPECT_TRUE(controller->KeyboardActivo);
}

TEST_F(ControllerTest, AFirstTapSkipsTheRestOfTheFrame) {
    controller->EnterBtnVelSlow(true);
    harness->Step(5);  // 1.25 s of dwell
    harness->input().PressMouse(0);
    harness->Step();  // 1.5 s: the dwell runs
    // Emptied after the press frame, because that frame still reports its dwell progress.
    reticleProbe->values.clear();
    // The source is 3 and the target 1, so LineUpdate::scale shows whether a frame got as far as
    // pushing the parameters.
    UI::GUIMoleculeController::linkScale = 3.0f;
    Molecule::View::LineUpdate::scale = 1.0f;
    harness->input().ReleaseMouse(0);
    harness->Step();  // 1.75 s: the first tap, nothing else
    EXPECT_TRUE(reticleProbe->values.empty());
    EXPECT_EQ(controller->Order, "VelSlow");
    EXPECT_FLOAT_EQ(Molecule::View::LineUpdate::scale, 1.0f);

    // The dwell had reached 1.5 s before the tap, so one more frame takes it past the limit even
    // if the skipped one added nothing. The tap delays the order without cancelling it.
    harness->Step();  // the dwell fires, the parameters are pushed
    EXPECT_EQ(controller->Order, "");
    EXPECT_FLOAT_EQ(controller->velpost, 0.9f);
    EXPECT_FLOAT_EQ(Molecule::View::LineUpdate::scale, 3.0f);
}

TEST_F(ControllerTest, EveryFrameThePlainDisplayParametersReachTheUpdaterStatics) {
    namespace V = Molecule::View;
    using C = UI::GUIMoleculeController;
    // The numbers all differ, so a value sent to the wrong static would be noticed. linkScale and
    // globalRadius each feed two updaters, and depthfactor feeds both managers.
    C::linkScale = 2.5f;
    C::globalRadius = 0.7f;
    C::shrink = 0.33f;
    C::depthfactor = 0.44f;
    C::drag = 1.25f;
    C::spring = 7.5f;
    C::EnergyGrayColor->color = engine::Color(0.2f, 0.4f, 0.6f, 1.0f);
    // These two flags work the other way round: the test clears them and the controller's frame
    // has to set them again.
    C::surfaceTextureDone = false;
    C::buildSurfaceDone = false;
    harness->Step();

    EXPECT_FLOAT_EQ(V::LineUpdate::scale, 2.5f);
    EXPECT_FLOAT_EQ(V::StickUpdate::scale, 2.5f);
    EXPECT_FLOAT_EQ(V::BallUpdate::radiusFactor, 0.7f);
    EXPECT_FLOAT_EQ(V::StickUpdate::radiusFactor, 0.7f);
    EXPECT_FLOAT_EQ(V::StickUpdate::shrink, 0.33f);
    EXPECT_FLOAT_EQ(V::TarnManager::depthFactor, 0.44f);
    EXPECT_FLOAT_EQ(V::VellqManager::depthFactor, 0.44f);
    EXPECT_FLOAT_EQ(V::BallUpdateTN::drag, 1.25f);
    EXPECT_FLOAT_EQ(V::BallUpdateTN::spring, 7.5f);
    EXPECT_EQ(V::BallUpdateTN::EnergyGrayColor, engine::Color(0.2f, 0.4f, 0.6f, 1.0f));
    EXPECT_TRUE(C::surfaceTextureDone);
    EXPECT_TRUE(C::buildSurfaceDone);

    // And again in the next frame: a later change follows.
    C::globalRadius = 0.3f;
    // A copy made just once at start would fail here.
    harness->Step();
    EXPECT_FLOAT_EQ(V::BallUpdate::radiusFactor, 0.3f);
    EXPECT_FLOAT_EQ(V::StickUpdate::radiusFactor, 0.3f);
}

TEST_F(ControllerTest, DoubleTapWithAMoleculeStartsTheFlightAtTheFastSpeed) {
    controller->MoleculaCargada = true;
    // Switched on beforehand so that the flight can be seen to switch it off.
    rig->orbit->automove = true;
    Tap();
    Tap();
    EXPECT_TRUE(controller->Animado);
    EXPECT_FALSE(rig->orbit->automove);
    // The flight replaces the starting 0.5 with the fast 0.1. The recorded speed, both flight
    // components and the button colour have to agree on it.
    EXPECT_FLOAT_EQ(controller->velpost, 0.1f);
    EXPECT_FLOAT_EQ(rig->controller->Duration, 0.1f);
    EXPECT_FLOAT_EQ(rig->interp->Duracion, 0.1f);
    EXPECT_EQ(speeds->btnRapido->color, speeds->ColorSeleccionado.ToColor());
    EXPECT_TRUE(rig->flight->StatusPlay);
    EXPECT_TRUE(controller->SplineAniPlay);
    EXPECT_FALSE(panelInterface->activeSelf());
    EXPECT_EQ(rig->probe->count("modoPlay"), 1);
    // The same gesture opens the keyboard when no molecule is loaded, so here it must not.
    EXPECT_FALSE(controller->KeyboardActivo);
}

TEST_F(ControllerTest, DuringAFlightATapPausesAndADoubleTapReturnsToTheCircularMenu) {
    controller->MoleculaCargada = true;
    Tap();
    Tap();
    ASSERT_TRUE(controller->Animado);
    // Hidden by hand so that its return at the end of the flight can be seen.
    panelMenu->SetActive(false);

    // The 0.5 s puts this release outside the window of the double tap above, so it counts as a
    // first tap. In flight a first tap acts at once and does not wait to see whether a second
    // follows.
    Tap(0.5);  // a single tap pauses
    EXPECT_TRUE(rig->interp->paused);
    EXPECT_TRUE(rig->look->enabled());
    harness->Step();
    Tap(0.5);  // and the next one resumes
    EXPECT_FALSE(rig->interp->paused);

    harness->Step();
    Tap(0.5);  // the first tap of a double tap pauses first ...
    EXPECT_TRUE(rig->interp->paused);
    Tap(0.1);  // ... then the second returns to the menu
    EXPECT_FALSE(controller->Animado);
    // Going back to the menu also drops the loaded state, so the next double tap would swap menu
    // and keyboard instead of flying.
    EXPECT_FALSE(controller->MoleculaCargada);
    EXPECT_FALSE(rig->flight->StatusPlay);
    // The pause made by the first tap of the pair must not outlive the flight.
    EXPECT_FALSE(rig->interp->paused);
    EXPECT_FALSE(controller->SplineAniPlay);
    EXPECT_TRUE(panelMenu->activeSelf());
    EXPECT_EQ(instructions->text, kMenuInstructions);
    EXPECT_EQ(menu->destCamera, menu->MenuCircularCenter);
    EXPECT_GE(rig->probe->count("modoNormal"), 1);
    EXPECT_FALSE(controller->KeyboardActivo);
}

// The "Fly" button starts the flight a double tap starts: a click pauses it and goes on with it,
// a double tap ends it in the menu. With no molecule it flies nowhere.
TEST_F(ControllerTest, ThePlayCommandStartsTheFlightOfADoubleTap) {
    controller->Order = "Play";
    controller->ExecuteOrder();
    EXPECT_FALSE(rig->flight->StatusPlay);
    EXPECT_FALSE(controller->Animado);

    controller->MoleculaCargada = true;
    controller->Order = "Play";
    controller->ExecuteOrder();
    EXPECT_TRUE(rig->flight->StatusPlay);
    EXPECT_TRUE(controller->Animado);
    EXPECT_FALSE(panelInterface->activeSelf());

    // No window is open, since the flight was started by an order and not by taps. This tap
    // therefore pauses.
    Tap();
    EXPECT_TRUE(rig->interp->paused);
    // Without this second the next release would come 0.1 s after the last one and end the flight
    // as a double tap.
    tapClock.now += 1.0;
    Tap();
    EXPECT_FALSE(rig->interp->paused);
    EXPECT_TRUE(rig->flight->StatusPlay);
    tapClock.now += 1.0;
    // This pair is 0.1 s apart: the first tap pauses, the second ends the flight.
    Tap();
    Tap();
    EXPECT_FALSE(controller->Animado);
    EXPECT_FALSE(rig->flight->StatusPlay);
    EXPECT_TRUE(panelMenu->activeSelf());
}

TEST_F(ControllerTest, ATouchReleaseIsATap) {
    harness->input().TouchDown(1, {10.0f, 10.0f});
    harness->Step();
    harness->input().TouchUp(1);
    harness->Step();
    harness->input().TouchDown(1, {10.0f, 10.0f});
    harness->Step();
    // Places the second release 0.2 s after the first, inside the window. Lifting a finger thus
    // counts just as releasing the mouse button does.
    tapClock.now += 0.2;
    harness->input().TouchUp(1);
    harness->Step();
    EXPECT_TRUE(controller->KeyboardActivo);
}

// A gaze button bound the way the scene binds them: its pointer enter and exit call the setter.
class GazeButtonTest : public ControllerTest {
protected:
    void SetUp() override {
        // The base setup comes first because it creates the harness used below and the controller
        // that the listeners call.
        ControllerTest::SetUp();
        // Puts the screen centre at (640, 360), the point the mouse is moved to in the mono test.
        engine::Screen::SetSize(1280, 720);
        engine::ui::EventSystem::EnsureExists();
        auto* canvas = engine::ui::DefaultControls::CreateCanvas("Interface", engine::ui::RenderMode::ScreenSpaceOverlay);
        auto* button = engine::ui::DefaultControls::CreateButton(canvas->gameObject(), "Play", "Play", {200.0f, 100.0f});
        auto* trigger = button->gameObject()->AddComponent<engine::ui::EventTrigger>();
        trigger->AddListener(engine::ui::EventTriggerType::PointerEnter,
                             [this](engine::ui::BaseEventData&) { controller->EnterBtnPlay(true); });
        trigger->AddListener(engine::ui::EventTriggerType::PointerExit,
                             [this](engine::ui::BaseEventData&) { controller->EnterBtnPlay(false); });
        harness->input().MoveMouse({20.0f, 20.0f});  // away from the button
        // One frame with the pointer elsewhere, so that reaching the button later counts as
        // entering it.
        harness->Step();
    }
    void TearDown() override {
        // The stereo settings are static and would otherwise carry over into the tests that
        // follow.
        engine::VRSettings::Reset();
        ControllerTest::TearDown();
    }
};

TEST_F(GazeButtonTest, InStereoTheScreenCentreDwellsOnTheButton) {
    controller->MoleculaCargada = true;
    // The button lies at the screen centre, yet nothing dwells so far, because in mono the pointer
    // is the mouse.
    ASSERT_FALSE(controller->InitSeekey);
    ASSERT_TRUE(engine::VRSettings::LoadDeviceByName("cardboard"));
    engine::VRSettings::SetEnabled(true);
    // The mouse is still at (20, 20), so it must be the screen centre that enters the button.
    harness->Step();
    EXPECT_EQ(controller->Order, "Play");
    // The entering frame adds nothing to the dwell. These six frames reach exactly 1.5 s, which
    // does not fire; the one after them does.
    harness->Step(6);
    EXPECT_FALSE(rig->flight->StatusPlay);
    harness->Step();
    EXPECT_TRUE(rig->flight->StatusPlay);
    EXPECT_TRUE(controller->Animado);
}

TEST_F(GazeButtonTest, InMonoTheMouseDwellsAndLeavingCancels) {
    harness->input().MoveMouse({640.0f, 360.0f});
    // Three frames are enough to enter the button but too few to complete the dwell.
    harness->Step(3);
    EXPECT_EQ(controller->Order, "Play");
    harness->input().MoveMouse({20.0f, 20.0f});
    harness->Step();
    EXPECT_EQ(controller->Order, "");
    // Two seconds, longer than a full dwell, show that the order is really gone.
    harness->Step(8);
    EXPECT_FALSE(rig->flight->StatusPlay);
    EXPECT_FLOAT_EQ(reticleImage->fillAmount(), 0.0f);
}
