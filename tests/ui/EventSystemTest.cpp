// Pointer events of the screen UI: hierarchical hover, clicks and click counts, triggers, gaze.
#include "UiFixture.hpp"

#include "engine/render/VRSettings.hpp"
#include "engine/physics/Collider.hpp"
#include "engine/ui/InputField.hpp"
#include "engine/ui/PhysicsRaycaster.hpp"

using namespace uitest;

namespace {
using Events = std::vector<std::string>;
}

// The button is a child of the card, so a pointer on it still counts as being on the card. Going
// down to the button therefore adds only its enter, and coming back adds only its exit. The log is
// never cleared, so each comparison also catches stray events from earlier moves.
TEST_F(UiTest, MovingFromACardOntoItsButtonSendsTheCardNoExit) {
    Events log;
    Card card = MakeCard(&log);
    (void)card;
    PointAtWorld({0.0f, 1.0f, 10.0f});  // the card, above its button
    EXPECT_EQ(log, (Events{"enter Card"}));
    PointAtWorld({0.0f, -1.0f, 10.0f});  // the button
    EXPECT_EQ(log, (Events{"enter Card", "enter Load"}));
    PointAtWorld({1.5f, 1.0f, 10.0f});  // back on the card
    EXPECT_EQ(log, (Events{"enter Card", "enter Load", "exit Load"}));
    PointAtWorld({0.2f, -1.1f, 10.0f});
    // Leaving straight from the button ends both hovers in one move, the child first and then the
    // card.
    PointAtWorld({6.0f, 0.0f, 10.0f});  // off both
    EXPECT_EQ(log, (Events{"enter Card", "enter Load", "exit Load", "enter Load", "exit Load", "exit Card"}));
}

// One move onto the button enters two objects, and the events run from the inside out: Load first,
// then Card.
TEST_F(UiTest, EnteringTheButtonFromOutsideEntersTheCardToo) {
    Events log;
    MakeCard(&log);
    PointAtWorld({6.0f, 0.0f, 10.0f});
    PointAtWorld({0.0f, -1.0f, 10.0f});
    EXPECT_EQ(log, (Events{"enter Load", "enter Card"}));
    PointAtWorld({0.0f, -1.1f, 10.0f});  // moving within the button sends nothing
    EXPECT_EQ(log.size(), 2u);
}

// The listeners run long after the statements that added them, so the id, the button pointer and
// the year are captured by value. A reference to the loop's year would dangle by the time the
// pointer arrives.
TEST_F(UiTest, CardTriggerEntriesAddedAtRunTimeCaptureTheirArguments) {
    Events log;
    Card card = MakeCard(&log);
    std::vector<std::string> seen;
    // This trigger sits on the card's own object, yet it fires when the pointer lands on the
    // button, because enter is also sent to the parents.
    auto* cardTrigger = card.canvas->gameObject()->AddComponent<EventTrigger>();
    const std::string id = "6LU7";
    GameObject* loadButton = card.button->gameObject();
    cardTrigger->AddListener(EventTriggerType::PointerEnter, [&seen, id, loadButton](BaseEventData&) {
        seen.push_back("card " + id + " " + loadButton->name());
    });
    cardTrigger->AddListener(EventTriggerType::PointerExit, [&seen, loadButton](BaseEventData&) {
        seen.push_back("left " + loadButton->name());
        // The button is switched off from inside an exit listener, so the hierarchy changes while
        // the pointer's move is still being handled.
        loadButton->SetActive(false);
    });
    auto* buttonTrigger = loadButton->AddComponent<EventTrigger>();
    // Both listeners belong to the same event type and run in the order they were added. The
    // button hears the enter before its parent, which puts both years ahead of the card's line.
    for (int year : {2020, 2021}) {
        buttonTrigger->AddListener(EventTriggerType::PointerEnter,
                                   [&seen, year](BaseEventData&) { seen.push_back("year " + std::to_string(year)); });
    }
    PointAtWorld({0.0f, -1.0f, 10.0f});
    EXPECT_EQ(seen, (std::vector<std::string>{"year 2020", "year 2021", "card 6LU7 Load"}));
    PointAtWorld({6.0f, 0.0f, 10.0f});
    EXPECT_EQ(seen.back(), "left Load");
    EXPECT_FALSE(loadButton->activeSelf());
}

TEST_F(UiTest, OnlyActiveElementsReceiveEvents) {
    Events log;
    Card card = MakeCard(&log);
    card.button->gameObject()->SetActive(false);
    PointAtWorld({0.0f, -1.0f, 10.0f});  // where the hidden button would be: the card is hit
    EXPECT_EQ(log, (Events{"enter Card"}));
    card.button->gameObject()->SetActive(true);
    // The mouse has not moved. Stepping a frame is enough to look again at what lies under the
    // pointer, so the button that came back is entered, and the card, hovered all along, is not
    // entered twice.
    harness->Step();
    EXPECT_EQ(log, (Events{"enter Card", "enter Load"}));
    // Hiding the hovered button: the pointer falls back onto the card, the hidden one hears nothing.
    card.button->gameObject()->SetActive(false);
    harness->Step();
    EXPECT_EQ(log, (Events{"enter Card", "enter Load"}));
    // Hiding the whole card is silent too: an object that is inactive gets no exit, and the log
    // stays at two lines.
    card.canvas->gameObject()->SetActive(false);
    harness->Step();
    EXPECT_EQ(log.size(), 2u);
}

TEST_F(UiTest, BackOfAWorldElementIsNotHit) {
    Events log;
    Card card = MakeCard(&log);
    // The same point enters the card in the first test; here the half turn is the only difference.
    card.canvas->transform()->SetRotation(Euler(0.0f, 180.0f, 0.0f));
    PointAtWorld({0.0f, 1.0f, 10.0f});
    EXPECT_TRUE(log.empty());
}

TEST_F(UiTest, ButtonClickListenersAndInteractable) {
    Events log;
    Card card = MakeCard(&log);
    int clicks = 0;
    card.button->onClick.AddListener([&] { ++clicks; });
    // The world point is projected once and reused, which holds as long as neither the camera nor
    // the card moves.
    Vector2 at = ScreenOf({0.0f, -1.0f, 10.0f});
    harness->input().ClickAt(at);
    harness->Step(3);
    EXPECT_EQ(clicks, 1);
    // Pressing on the button and releasing off it is no click.
    harness->input().MoveMouse(at);
    harness->input().PressMouse();
    // The press gets a frame of its own so that it lands on the button. The move and the release
    // follow together in the next frame, off the card, and the count stays at 1.
    harness->Step();
    harness->input().MoveMouse(ScreenOf({6.0f, 0.0f, 10.0f}));
    harness->input().ReleaseMouse();
    harness->Step(2);
    EXPECT_EQ(clicks, 1);
    // A non-interactable button takes no click but still hears the pointer.
    card.button->SetInteractable(false);
    // The pointer was left off the card, so after clearing the log an "enter Load" can only come
    // from the click that follows.
    log.clear();
    harness->input().ClickAt(at);
    harness->Step(3);
    EXPECT_EQ(clicks, 1);
    EXPECT_NE(std::find(log.begin(), log.end(), "enter Load"), log.end());
}

// The first two clicks are two frames apart and count as 1 and 2. The second of idle time ends the
// series, so the third click starts again at 1.
TEST_F(UiTest, ClickHandlerReportsTheClickCount) {
    Events log;
    Canvas* canvas = DefaultControls::CreateCanvas("Overlay", RenderMode::ScreenSpaceOverlay);
    Image* target = DefaultControls::CreateImage(canvas->gameObject(), "Target", {200.0f, 100.0f});
    target->GetComponent<RectTransform>()->Place({0.0f, 0.0f}, {100.0f, 100.0f}, {200.0f, 100.0f});
    target->gameObject()->AddComponent<PointerLog>(&log);
    const Vector2 at{150.0f, 120.0f};
    harness->input().ClickAt(at);
    harness->Step(2);
    harness->input().ClickAt(at);
    harness->Step(3);
    harness->StepSeconds(1.0);
    harness->input().ClickAt(at);
    harness->Step(3);
    std::vector<std::string> clicks;
    // The handler also logs the pointer entering, so only lines that begin with "click" are kept.
    for (const std::string& line : log)
        if (line.rfind("click", 0) == 0) clicks.push_back(line);
    EXPECT_EQ(clicks, (std::vector<std::string>{"click Target 1", "click Target 2", "click Target 1"}));
}

// The child covers its parent at the clicked point but has no handler. The click climbs to the
// parent, and the log names the object that holds the handler, not the one that was hit.
TEST_F(UiTest, ClickOnAChildGoesToTheNearestHandlerAbove) {
    Events log;
    Canvas* canvas = DefaultControls::CreateCanvas("Overlay", RenderMode::ScreenSpaceOverlay);
    Image* parent = DefaultControls::CreateImage(canvas->gameObject(), "Parent", {300.0f, 300.0f});
    parent->gameObject()->AddComponent<PointerLog>(&log);
    Image* child = DefaultControls::CreateImage(parent->gameObject(), "Child", {50.0f, 50.0f});
    (void)child;
    harness->input().ClickAt({640.0f, 360.0f});  // the child, which has no handler of its own
    harness->Step(3);
    EXPECT_NE(std::find(log.begin(), log.end(), "click Parent 1"), log.end());
}

TEST_F(UiTest, OverlayIsHitBeforeWorldElementsAndHigherSortingOrderFirst) {
    Events log;
    MakeCard(&log);
    Canvas* low = DefaultControls::CreateCanvas("Low", RenderMode::ScreenSpaceOverlay);
    Canvas* high = DefaultControls::CreateCanvas("High", RenderMode::ScreenSpaceOverlay);
    // Card, Low and High all lie under the tested point. The order of 5 puts High in front, and
    // its image alone is entered; nothing is passed on to the elements behind it.
    high->sortingOrder = 5;
    DefaultControls::CreateImage(high->gameObject(), "Top", {100.0f, 100.0f})->gameObject()->AddComponent<PointerLog>(&log);
    DefaultControls::CreateImage(low->gameObject(), "Under", {100.0f, 100.0f})->gameObject()->AddComponent<PointerLog>(&log);
    PointAt({640.0f, 360.0f});
    EXPECT_EQ(log, (Events{"enter Top"}));
    EXPECT_TRUE(events->IsPointerOverGameObject());
}

TEST_F(UiTest, GazeRayAtTheScreenCentreSelectsTheElementStraightAhead) {
    Events log;
    Canvas* canvas = DefaultControls::CreateCanvas("Menu", RenderMode::WorldSpace);
    canvas->transform()->SetPosition({0.0f, 0.0f, 8.0f});
    canvas->GetComponent<RectTransform>()->sizeDelta = {10.0f, 4.0f};
    Button* ahead = DefaultControls::CreateButton(canvas->gameObject(), "Ahead", "Ahead", {1.0f, 1.0f});
    Button* aside = DefaultControls::CreateButton(canvas->gameObject(), "Aside", "Aside", {1.0f, 1.0f});
    // An offset of 3 from the canvas centre puts this button at world (3, 0, 8), the point used
    // below for both the mouse and the head turn.
    aside->GetComponent<RectTransform>()->anchoredPosition = {3.0f, 0.0f};
    ahead->gameObject()->AddComponent<PointerLog>(&log);
    aside->gameObject()->AddComponent<PointerLog>(&log);
    int aheadClicks = 0, asideClicks = 0;
    ahead->onClick.AddListener([&] { ++aheadClicks; });
    aside->onClick.AddListener([&] { ++asideClicks; });

    const Vector2 mouseOnAside = ScreenOf({3.0f, 0.0f, 8.0f});
    PointAt(mouseOnAside);  // mono mode: the mouse points
    EXPECT_EQ(log, (Events{"enter Aside"}));

    ASSERT_TRUE(VRSettings::LoadDeviceByName("cardboard"));
    VRSettings::SetEnabled(true);
    // The mouse still rests on Aside. Turning VR on moves the pointer to the screen centre, so one
    // frame sends the exit from Aside and the enter to Ahead.
    harness->Step();
    EXPECT_TRUE(events->gazeActive());
    EXPECT_EQ(log, (Events{"enter Aside", "exit Aside", "enter Ahead"}));
    // A tap anywhere clicks what the gaze rests on.
    harness->input().ClickAt(mouseOnAside);
    harness->Step(3);
    EXPECT_EQ(aheadClicks, 1);
    EXPECT_EQ(asideClicks, 0);

    // Turning the head moves the gaze.
    camera->transform()->LookAt(Vector3{3.0f, 0.0f, 8.0f});
    harness->Step();
    EXPECT_EQ(log.back(), "enter Aside");
}

TEST_F(UiTest, InputFieldTakesTypedTextUpToItsLimit) {
    Canvas* canvas = DefaultControls::CreateCanvas("Overlay", RenderMode::ScreenSpaceOverlay);
    InputField* field = DefaultControls::CreateInputField(canvas->gameObject(), "Code", {200.0f, 40.0f});
    // The limit counts characters, not bytes: "Ñ" takes two bytes in UTF-8 and fills one place.
    field->characterLimit = 4;
    std::vector<std::string> ended;
    field->onEndEdit.AddListener([&](const std::string& text) { ended.push_back(text); });
    harness->Step();
    EXPECT_TRUE(field->placeholder->gameObject()->activeSelf());

    harness->input().ClickAt({640.0f, 360.0f});
    harness->Step(3);
    // Typed text goes to the focused field, so the click has to have taken effect before anything
    // is typed.
    ASSERT_TRUE(field->isFocused());
    // Step by step: 6, l and u go in, the backspace removes u, then 7 and Ñ fill the four places,
    // and O, P and Q are dropped.
    harness->input().Type("6lu\b7ÑOPQ");
    harness->Step();
    EXPECT_EQ(field->text(), "6l7Ñ");
    EXPECT_EQ(field->textComponent->text, "6l7Ñ");
    EXPECT_FALSE(field->placeholder->gameObject()->activeSelf());

    // The newline ends the edit and is not inserted; the listener receives the finished text once.
    harness->input().Type("\n");
    harness->Step();
    EXPECT_FALSE(field->isFocused());
    EXPECT_EQ(ended, (std::vector<std::string>{"6l7Ñ"}));
    // Without focus the typed letter is lost and the text stays as it was.
    harness->input().Type("X");
    harness->Step();
    EXPECT_EQ(field->text(), "6l7Ñ");

    // Focused again, a press elsewhere ends the edit.
    harness->input().ClickAt({640.0f, 360.0f});
    harness->Step(3);
    ASSERT_TRUE(field->isFocused());
    harness->input().ClickAt({20.0f, 20.0f});
    harness->Step(3);
    EXPECT_FALSE(field->isFocused());
    // The second edit changed nothing, yet its end is reported as well.
    EXPECT_EQ(ended.size(), 2u);
}

TEST_F(UiTest, ThrowingListenerIsLoggedAndOthersStillRun) {
    Events log;
    Card card = MakeCard(&log);
    int after = 0;
    // The throwing listener is added first, so the counter reaches 1 only if the call goes on to
    // the next listener after the exception.
    card.button->onClick.AddListener([] { throw std::runtime_error("listener broke"); });
    card.button->onClick.AddListener([&] { ++after; });
    LogCapture capture;
    harness->input().ClickAt(ScreenOf({0.0f, -1.0f, 10.0f}));
    harness->Step(3);
    EXPECT_EQ(after, 1);
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "listener broke"));
}

TEST_F(UiTest, PhysicsRaycasterBringsPointerEventsToColliders) {
    Events log;
    // Colliders become pointer targets through this component on the camera; the box has no canvas
    // or image.
    camera->gameObject()->AddComponent<PhysicsRaycaster>();
    GameObject* box = GameObject::Create("LoadBox");
    box->transform()->SetPosition({0.0f, 0.0f, 20.0f});
    box->AddComponent<SphereCollider>()->radius = 2.0f;
    box->AddComponent<PointerLog>(&log);
    const Vector2 at = ScreenOf({0.0f, 0.0f, 20.0f});
    harness->input().ClickAt(at);
    harness->Step(2);
    harness->input().ClickAt(at);
    harness->Step(3);
    // The pointer stays on the box between the clicks, so there is one enter, and the clicks
    // follow closely enough to count as 1 and 2.
    EXPECT_EQ(log, (Events{"enter LoadBox", "click LoadBox 1", "click LoadBox 2"}));
    // A card in front of the collider takes the pointer.
    MakeCard(&log);
    // Again the pointer does not move. The card stands at depth 10, nearer than the sphere around
    // depth 20, and takes over the hover; the box's exit comes before the card's enter.
    harness->Step();
    EXPECT_EQ(log.back(), "enter Card");
    EXPECT_NE(std::find(log.begin(), log.end(), "exit LoadBox"), log.end());
}
