// UI states, the display-parameter transition, the reticle, the progress image and the gaze
// keyboard.
#include "ControllerScene.hpp"

#include "app/updateCalcBonds.hpp"
#include "model/GUIMoleculeController.hpp"
#include "representations/updaters/BallUpdate.hpp"
#include "representations/updaters/LineUpdate.hpp"

using namespace controller_test;
using UI::GUIMoleculeController;

// Checks the pure step function of the parameter transition first, then the parts that use frames:
// the transition on the controller, the UI state lists, the start-up wiring, the fill images and
// the gaze keyboard. Scene tests set static fields or send messages, step the harness and read the
// result. Time is counted in frames of 0.25 s, so six frames make the 1.5 s dwell of a key. The
// keyboard tests go through a fixture that opens the panel and lets the keys start before a gaze
// is simulated.
TEST(ControllerTransition, StepsTowardsTheTargetAndTakesItOnceReachedOrPassed) {
    struct Case {
        float val, target, delta, expected;
    };
    // The sign of the step decides which side counts as arrived. With a positive step a value at
    // or above the target becomes the target, as 2.1 becomes 2.0. With a negative one a value at
    // or below it does, which is why 1.0 jumps to 1.5 in the last row. Otherwise the step is
    // added: 1.0 + 0.25 = 1.25.
    const Case cases[] = {
        {1.0f, 2.0f, 0.25f, 1.25f},  // climbing
        {2.0f, 2.0f, 0.25f, 2.0f},   // reached
        {2.1f, 2.0f, 0.25f, 2.0f},   // passed upwards
        {2.0f, 1.0f, -0.5f, 1.5f},   // falling
        {1.0f, 1.0f, -0.5f, 1.0f},   // reached downwards
        {0.8f, 1.0f, -0.5f, 1.0f},   // passed downwards
        {1.0f, 3.0f, 0.0f, 1.0f},    // no step never arrives
        {1.0f, 1.5f, -0.1f, 1.5f},   // a step away from the target jumps to it
    };
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(Molecule3D::transition(c.val, c.target, c.delta), c.expected)
            << c.val << " -> " << c.target << " by " << c.delta;
}

TEST_F(ControllerTest, TheParameterTransitionRunsEachFrameAndEndsAtTheTargets) {
    using C = GUIMoleculeController;
    C::toggle_TN_TRANS = false;
    // The radius needs two steps, 1.0 to 1.25 to 1.5, and the link scale two, 1.0 to 0.75 to 0.5.
    // These fractions are exact in binary, so rounding cannot delay the arrival by a frame.
    C::globalRadius = 1.0f, C::newGlobalRadius = 1.5f, C::deltaRadius = 0.25f;
    C::linkScale = 1.0f, C::newScale = 0.5f, C::deltaScale = -0.25f;
    // The shrink starts at its target, so it is finished from the first frame and does not hold up
    // the end of the transition.
    C::shrink = 0.1f, C::newShrink = 0.1f, C::deltaShrink = 0.05f;
    C::transMETAPHOR = true;

    harness->Step();
    EXPECT_FLOAT_EQ(C::transDelta, 1.0f);
    EXPECT_FLOAT_EQ(C::globalRadius, 1.25f);
    EXPECT_FLOAT_EQ(C::linkScale, 0.75f);
    // The values reach the ball and line updaters in the same frame in which they change.
    EXPECT_FLOAT_EQ(Molecule::View::BallUpdate::radiusFactor, 1.25f);
    EXPECT_FLOAT_EQ(Molecule::View::LineUpdate::scale, 0.75f);
    EXPECT_TRUE(C::transMETAPHOR);
    // Three frames have now run: two reach the targets, and one more leaves room to find them
    // reached and clear the flag.
    harness->Step(2);
    EXPECT_FLOAT_EQ(C::globalRadius, 1.5f);
    EXPECT_FLOAT_EQ(C::linkScale, 0.5f);
    EXPECT_FALSE(C::transMETAPHOR);
    EXPECT_TRUE(C::surfaceTextureDone);
    EXPECT_TRUE(C::buildSurfaceDone);

    C::toggle_TN_TRANS = true;
    // A step of zero does not arrive, so the radius stays at 1.5 and the transition is still
    // running after five frames.
    C::newGlobalRadius = 3.0f, C::deltaRadius = 0.0f;
    C::transMETAPHOR = true;
    harness->Step(5);
    EXPECT_FLOAT_EQ(C::transDelta, 25.0f);
    EXPECT_FLOAT_EQ(C::globalRadius, 1.5f);
    EXPECT_TRUE(C::transMETAPHOR);
}

TEST_F(ControllerTest, UiStatesApplyTheirListsShownFirstThenHidden) {
    GameObject* start = Panel("start", false);
    GameObject* normal = Panel("normal", false);
    GameObject* play = Panel("play", false);
    // This panel is in both start lists. The shown list is applied first and the hidden list last,
    // so it must end up hidden; the reverse order would leave it visible.
    GameObject* both = Panel("both");
    GameObject* untouched = Panel("untouched");
    states->ObjetosActivosInicio = {start, both};
    states->ObjetosNoActivosInicio = {normal, play, both};
    states->ObjetosActivosNormal = {normal};
    states->ObjetosNoActivosNormal = {start, play};
    states->ObjetosActivosPlay = {play};
    states->ObjetosNoActivosPlay = {normal};

    struct Case {
        const char* message;
        bool moleculeShown;
        bool start, normal, play;
    };
    // The rows run in sequence on the same panels. In the play row "start" is hidden because the
    // normal state hid it before. The last row sends the start message again with a molecule shown
    // and gets the normal lists.
    const Case cases[] = {
        {"InicioApp", false, true, false, false},
        {"modoNormal", false, false, true, false},
        {"modoPlay", false, false, false, true},  // start stays as it was: in neither list
        {"InicioApp", true, false, true, false},  // a shown molecule: the normal state
    };
    for (const Case& c : cases) {
        controller->MoleculaCargada = c.moleculeShown;
        rig->loadBox->SendMessage(c.message);
        EXPECT_EQ(start->activeSelf(), c.start) << c.message;
        EXPECT_EQ(normal->activeSelf(), c.normal) << c.message;
        EXPECT_EQ(play->activeSelf(), c.play) << c.message;
        EXPECT_FALSE(both->activeSelf()) << c.message;
        EXPECT_TRUE(untouched->activeSelf()) << c.message;
    }
}

// The body steps no frame and calls nothing: what it checks was done while the fixture set up the
// scene.
TEST_F(ControllerTest, TheStartUpSendsInicioAppAndHidesTheLoadingAndInterfacePanels) {
    EXPECT_FALSE(panelLoading->activeSelf());
    EXPECT_FALSE(panelInterface->activeSelf());
    EXPECT_EQ(controller->scenecontroller.get(), rig->loadBox);
    EXPECT_EQ(controller->maxC.get(), rig->orbit);
    EXPECT_EQ(controller->SplineControl.get(), rig->controller);
    ASSERT_NE(controller->gUIDisplay, nullptr);
    EXPECT_EQ(GUIMoleculeController::Molecule3DComp.get(), controller);
    EXPECT_EQ(UIData::atomtype, AtomType::noatom);
    EXPECT_FALSE(controller->KeyboardActivo);
    EXPECT_EQ(rig->flight->Mole3D.get(), rig->loadBox);
}

TEST_F(ControllerTest, TheReticleAndTheProgressImageClampTheirFill) {
    // One value below the range, one inside it and one above: the fill becomes 0, 0.25 and 1.
    for (float value : {-0.5f, 0.25f, 1.5f}) {
        rig->camera->BroadcastMessage("percenImageOpen", value);
        EXPECT_FLOAT_EQ(reticleImage->fillAmount(), engine::Clamp01(value));
    }
    GameObject* progress = GameObject::Create("Progress");
    auto* image = progress->AddComponent<engine::ui::Image>();
    // The component is handed no reference to the image, which sits on the same object.
    progress->AddComponent<updateCalcBonds>();
    UIData::CalcProgress = 0.0f;
    harness->Step();
    EXPECT_FLOAT_EQ(image->fillAmount(), 0.0f);
    UIData::CalcProgress = 1.0f;
    harness->Step();
    EXPECT_FLOAT_EQ(image->fillAmount(), 1.0f);
}

class KeyboardTest : public ControllerTest {
protected:
    void SetUp() override {
        ControllerTest::SetUp();
        // The start-up leaves the keyboard panel as it was, so the tests open it themselves before
        // the frames that build the keys.
        panelKeyboard->SetActive(true);
        harness->Step(2);  // the keyboard builds its keys, then the keys start
    }

    VRKey* Key(const std::string& character) {
        for (const auto& key : keyboard->ListKeys)
            if (VRKey* k = key->GetComponent<VRKey>(); k && k->miKey == character) return k;
        // An unknown character gives null, so callers check the result before they use it.
        return nullptr;
    }

    // The gaze rests on a key for the seconds, then leaves it.
    void Gaze(const std::string& character, double seconds) {
        VRKey* key = Key(character);
        // A failed assertion leaves this helper but not the test that called it, so later checks
        // of that test still run.
        ASSERT_NE(key, nullptr) << character;
        key->SetKeyOn(true);
        harness->StepSeconds(seconds);
        key->SetKeyOn(false);
    }
};

TEST_F(KeyboardTest, BuildsTheThirtySevenKeysInOrder) {
    ASSERT_EQ(keyboard->NumKeys, 37);
    ASSERT_EQ(keyboard->ListKeys.size(), 37u);
    // Ten digits fill indexes 0 to 9 and the letters start at 10, so N is at 10 + 13 = 23. The
    // extra letter at 24 moves O to 25 and Z to 36. It takes two bytes, so keys hold strings and
    // not single chars.
    const std::vector<std::string> characters = VRKeyboard::KeyCharacters();
    EXPECT_EQ(characters[0], "1");
    EXPECT_EQ(characters[9], "0");
    EXPECT_EQ(characters[23], "N");
    EXPECT_EQ(characters[24], "\xC3\x91");
    EXPECT_EQ(characters[25], "O");
    EXPECT_EQ(characters[36], "Z");
    for (std::size_t i = 0; i < characters.size(); ++i) {
        GameObject* key = keyboard->ListKeys[i].get();
        ASSERT_NE(key, nullptr);
        EXPECT_EQ(key->transform()->parent(), keyboard->transform());
        EXPECT_EQ(key->GetComponent<VRKey>()->miKey, characters[i]);
        EXPECT_EQ(key->transform()->GetChild(0)->gameObject()->GetComponent<engine::ui::Text>()->text, characters[i]);
    }
}

TEST_F(KeyboardTest, TypesOneKeyPerDwellShowsTheTextAndDeleteEmptiesIt) {
    Gaze("6", 4.0);  // a long rest types once
    EXPECT_EQ(keyboard->TextInputKeyboard, "6");
    Gaze("L", 1.0);  // leaving early types nothing
    EXPECT_EQ(keyboard->TextInputKeyboard, "6");
    EXPECT_FLOAT_EQ(reticleImage->fillAmount(), 0.0f);
    // 1.75 s is seven frames, the shortest gaze in whole frames that passes the 1.5 s dwell.
    for (const char* c : {"L", "U", "7"}) Gaze(c, 1.75);
    EXPECT_EQ(keyboard->TextInputKeyboard, "6LU7");
    EXPECT_EQ(typedCode->text, "6LU7");

    // The typed code is on the catalogue.
    controller->SetPDBName(typedCode);
    EXPECT_EQ(controller->ActPDBid, "6LU7");

    // The keyboard's own delete leaves the label; the command clears both.
    keyboard->DeleteText();
    EXPECT_EQ(keyboard->TextInputKeyboard, "");
    EXPECT_EQ(typedCode->text, "6LU7");
    // The label becomes "1" and not "6LU71": a key writes the whole keyboard text to the label and
    // does not append to what the label shows.
    Gaze("1", 1.75);
    EXPECT_EQ(typedCode->text, "1");
    controller->EnterBtnDelete(true);
    // Seven frames, 1.75 s, let the delete command finish its own dwell.
    harness->Step(7);
    EXPECT_EQ(keyboard->TextInputKeyboard, "");
    EXPECT_EQ(typedCode->text, "");
    EXPECT_EQ(controller->ActPDBid, "");
}

TEST_F(KeyboardTest, AKeyTypesOnTheFirstFrameAfterOneAndAHalfSecondsNotAtThem) {
    VRKey* key = Key("Q");
    ASSERT_NE(key, nullptr);
    key->SetKeyOn(true);
    // Six frames of 0.25 s land exactly on the limit, so this tells "longer than 1.5 s" from "at
    // least 1.5 s".
    harness->Step(6);  // exactly 1.5 s
    EXPECT_EQ(keyboard->TextInputKeyboard, "");
    harness->Step();
    EXPECT_EQ(keyboard->TextInputKeyboard, "Q");
}

TEST_F(KeyboardTest, TheKeyHighlightFollowsTheGazeAndTheDwellFillsTheReticle) {
    VRKey* key = Key("A");
    auto* highlight = key->GetComponent<engine::ui::Image>();
    key->SetKeyOn(true);
    EXPECT_TRUE(highlight->enabled());
    harness->Step(3);
    // Three frames are 0.75 s, half of the 1.5 s dwell.
    EXPECT_FLOAT_EQ(reticleImage->fillAmount(), 0.5f);
    // A second enter while the dwell runs does not restart it.
    key->SetKeyOn(true);
    // Together with the three frames before, this makes 1.75 s and types the key. Had the second
    // enter restarted the dwell, only 1.0 s would have passed and the text would still be empty.
    harness->Step(4);
    EXPECT_EQ(keyboard->TextInputKeyboard, "A");
    EXPECT_FALSE(highlight->enabled());
    EXPECT_FLOAT_EQ(reticleImage->fillAmount(), 0.0f);
    // A direct press types at once, without a dwell or a frame.
    key->PressKeyUI();
    EXPECT_EQ(keyboard->TextInputKeyboard, "AA");
}
