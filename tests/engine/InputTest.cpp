// Input state per frame: buttons down/held/up, pointer and axes, keys, touches, scripted driver.
#include <gtest/gtest.h>

#include "engine/core/GameObject.hpp"
#include "engine/core/Input.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Screen.hpp"
#include "engine/core/Application.hpp"
#include "engine/core/TestHarness.hpp"

using namespace engine;

namespace {

// Gathers the three answers for one button, so that a check compares them together; the defaulted
// comparison is what EXPECT_EQ uses.
struct MouseState {
    bool held, down, up;
    friend bool operator==(const MouseState&, const MouseState&) = default;
};

// The order of the calls must match the fields: held, down, up.
MouseState Left() { return {Input::GetMouseButton(0), Input::GetMouseButtonDown(0), Input::GetMouseButtonUp(0)}; }

class InputTest : public ::testing::Test {
protected:
    TestHarness harness;
    // Refers into harness, which therefore has to be declared first.
    InputDriver& input = harness.input();
};

}  // namespace

// Follows one click through five frames. Down and up are each true for a single frame, and in the
// frame of the release the button already counts as not held.
TEST_F(InputTest, ButtonGoesDownIsHeldAndComesUp) {
    harness.Step();
    EXPECT_EQ(Left(), (MouseState{false, false, false}));
    input.PressMouse(0);
    harness.Step();
    EXPECT_EQ(Left(), (MouseState{true, true, false}));
    harness.Step();
    EXPECT_EQ(Left(), (MouseState{true, false, false}));
    input.ReleaseMouse(0);
    harness.Step();
    EXPECT_EQ(Left(), (MouseState{false, false, true}));
    harness.Step();
    EXPECT_EQ(Left(), (MouseState{false, false, false}));
}

// Both events arrive before the one Step. Down and up are then reported in the same frame while
// held is false, so code that looks only at the held state would miss such a click.
TEST_F(InputTest, APressAndReleaseBetweenTwoFramesIsNotLost) {
    input.PressMouse(1);
    input.ReleaseMouse(1);
    harness.Step();
    EXPECT_TRUE(Input::GetMouseButtonDown(1));
    EXPECT_TRUE(Input::GetMouseButtonUp(1));
    EXPECT_FALSE(Input::GetMouseButton(1));
    EXPECT_FALSE(Input::GetMouseButton(7));
}

TEST_F(InputTest, StateIsLatchedOncePerFrame) {
    struct Reader : Component {
        std::vector<bool> seen;
        void Update() override {
            // Read before and after the event is fed in; both reads must agree, since a frame's
            // state may not change under the components that run in it.
            seen.push_back(Input::GetMouseButtonDown(0));
            Input::FeedMouseButton(0, false);  // a mid-frame event waits for the next frame
            seen.push_back(Input::GetMouseButtonDown(0));
        }
    };
    auto* reader = GameObject::Create("r")->AddComponent<Reader>();
    input.PressMouse(0);
    harness.Step();
    EXPECT_EQ(reader->seen, (std::vector<bool>{true, true}));
    harness.Step();
    // The release fed during the first frame shows up here, one frame later.
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
}

TEST_F(InputTest, PointerPositionAndAxes) {
    input.MoveMouse({100, 50});
    // This frame makes (100, 50) the previous position, from which the next movement is measured.
    harness.Step();
    input.MoveMouse({130, 40});
    input.Scroll(2);
    harness.Step();
    EXPECT_EQ(Input::mousePosition(), Vector3(130, 40, 0));
    // The pointer axes are the movement times 0.1: 130 - 100 = 30 gives 3.0, and 40 - 50 = -10
    // gives -1.0. The wheel axis scales the same way, 2 to 0.2, while mouseScrollDelta keeps the
    // raw 2.
    EXPECT_FLOAT_EQ(Input::GetAxis("Mouse X"), 3.0f);
    EXPECT_FLOAT_EQ(Input::GetAxis("Mouse Y"), -1.0f);
    EXPECT_FLOAT_EQ(Input::GetAxis("Mouse ScrollWheel"), 0.2f);
    EXPECT_EQ(Input::mouseScrollDelta(), Vector2(0, 2));
    // A frame without new events reads zero: the axes report the change since the last frame, not
    // a position.
    harness.Step();
    EXPECT_FLOAT_EQ(Input::GetAxis("Mouse X"), 0.0f);
    EXPECT_FLOAT_EQ(Input::GetAxis("Mouse ScrollWheel"), 0.0f);
}

TEST_F(InputTest, Fire1IsTheLeftButtonOrLeftControl) {
    input.PressMouse(0);
    harness.Step();
    EXPECT_TRUE(Input::GetButtonDown("Fire1"));
    EXPECT_TRUE(Input::GetButton("Fire1"));
    input.ReleaseMouse(0);
    harness.Step();
    EXPECT_TRUE(Input::GetButtonUp("Fire1"));
    // The mouse button is up by now, so the key alone has to hold Fire1.
    input.PressKey(KeyCode::LeftControl);
    harness.Step();
    EXPECT_TRUE(Input::GetButton("Fire1"));
    EXPECT_FALSE(Input::GetButton("Fire2"));
}

// The same key can be asked for by code or by name, and keys feed the axes too: the down arrow
// gives Vertical -1, and A gives Horizontal -1.
TEST_F(InputTest, KeysByCodeAndByName) {
    input.PressKey(KeyCode::DownArrow);
    input.PressKey(KeyCode::A);
    harness.Step();
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::DownArrow));
    EXPECT_TRUE(Input::GetKey("down"));
    EXPECT_TRUE(Input::GetKey("a"));
    EXPECT_TRUE(Input::anyKeyDown());
    EXPECT_FLOAT_EQ(Input::GetAxis("Vertical"), -1.0f);
    EXPECT_FLOAT_EQ(Input::GetAxis("Horizontal"), -1.0f);
    harness.Step();
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::DownArrow)) << "held, not pressed again";
    EXPECT_TRUE(Input::GetKey(KeyCode::DownArrow));
    input.ReleaseKey(KeyCode::DownArrow);
    harness.Step();
    EXPECT_TRUE(Input::GetKeyUp("down"));
    // Names cover modifiers with a space, keypad keys in brackets and, as "F5" shows, capitals. An
    // unknown name gives no value instead of some default key.
    EXPECT_EQ(KeyCodeFromName("left shift"), KeyCode::LeftShift);
    EXPECT_EQ(KeyCodeFromName("[+]"), KeyCode::KeypadPlus);
    EXPECT_EQ(KeyCodeFromName("F5"), KeyCode::F5);
    EXPECT_EQ(KeyName(KeyCode::Alpha3), "3");
    EXPECT_FALSE(KeyCodeFromName("nokey").has_value());
}

// The axis is read twice but logged once, so a wrong name that is polled every frame doesn't flood
// the log.
TEST_F(InputTest, UnknownNamesReadZeroAndAreReportedOnce) {
    LogCapture log;
    Log::SetEcho(false);
    EXPECT_EQ(Input::GetAxis("Wheel"), 0.0f);
    EXPECT_EQ(Input::GetAxis("Wheel"), 0.0f);
    EXPECT_FALSE(Input::GetButton("Fire9"));
    Log::SetEcho(true);
    EXPECT_EQ(log.Count("Unknown input axis \"Wheel\""), 1);
    EXPECT_EQ(log.Count("Unknown input button \"Fire9\""), 1);
}

// Runs one drag through the phases Began, Stationary, Moved and Ended. Moving without a button
// gives no touch, and the released touch stays listed for one more frame so that its end can be
// seen.
TEST_F(InputTest, TheMouseEmulatesOneTouch) {
    input.MoveMouse({10, 10});
    harness.Step();
    EXPECT_EQ(Input::touchCount(), 0);
    input.PressMouse(0);
    harness.Step();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    harness.Step();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);
    input.MoveMouse({15, 10});
    harness.Step();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, Vector2(5, 0));
    input.ReleaseMouse(0);
    harness.Step();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    harness.Step();
    EXPECT_EQ(Input::touchCount(), 0);
    EXPECT_EQ(Input::GetTouch(3).phase, TouchPhase::Began) << "out of range gives a default touch";
}

TEST_F(InputTest, TwoRealTouchesForAPinch) {
    input.TouchDown(0, {100, 100});
    input.TouchDown(1, {200, 100});
    harness.Step();
    ASSERT_EQ(Input::touchCount(), 2);
    EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Began);
    input.TouchMove(0, {90, 100});
    input.TouchMove(1, {210, 100});
    harness.Step();
    Touch a = Input::GetTouch(0), b = Input::GetTouch(1);
    float now = Distance(a.position, b.position);
    // Position minus deltaPosition is where the finger was in the last frame. The distance was 200
    // - 100 = 100 and is now 210 - 90 = 120, so the pinch opened by 20.
    float before = Distance(a.position - a.deltaPosition, b.position - b.deltaPosition);
    EXPECT_FLOAT_EQ(now - before, 20.0f);
    EXPECT_EQ(a.phase, TouchPhase::Moved);
    input.TouchUp(0);
    harness.Step();
    // The lifted finger still counts in the frame in which it ends.
    ASSERT_EQ(Input::touchCount(), 2);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Stationary);
    harness.Step();
    EXPECT_EQ(Input::touchCount(), 1);
    // Once the first finger is gone the second moves from index 1 to index 0. Follow a finger by
    // its fingerId, not by its index.
    EXPECT_EQ(Input::GetTouch(0).fingerId, 1);
}

// ClickAt spreads over two frames, with the press in the first and the release in the second. The
// action given to At(3) isn't visible after three steps; the key goes down in the fourth. Typed
// text lasts for one frame.
TEST_F(InputTest, ScriptedActionsRunAtTheirFrame) {
    input.ClickAt({5, 6});
    input.At(3, [](InputDriver& d) { d.PressKey(KeyCode::Space); });
    input.Type("6vsb");
    harness.Step();
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_EQ(Input::inputString(), "6vsb");
    harness.Step();
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    EXPECT_EQ(Input::inputString(), "");
    harness.Step();
    EXPECT_FALSE(Input::GetKey(KeyCode::Space));
    harness.Step();
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Space));
    EXPECT_TRUE(Input::GetButtonDown("Jump"));
    // Scripted actions leave the queue once they have run, so zero means that nothing is still
    // waiting.
    EXPECT_EQ(input.pendingActions(), 0);
}

TEST_F(InputTest, ScreenPlatformAndGyroscopeDefaults) {
    EXPECT_EQ(Screen::width(), 1280);
    EXPECT_EQ(Screen::height(), 720);
    Screen::SetSize(640, 480);
    EXPECT_EQ(Screen::width(), 640);
    EXPECT_EQ(Application::platform(), RuntimePlatform::LinuxPlayer);
    EXPECT_FALSE(Application::isMobilePlatform());
    // Changing the platform is enough to change the isMobilePlatform answer.
    Application::SetPlatform(RuntimePlatform::Android);
    EXPECT_TRUE(Application::isMobilePlatform());
    EXPECT_FALSE(Input::gyroscopePresent());
    // Quit records a request and returns; the check after it still runs.
    Application::Quit();
    EXPECT_TRUE(Application::quitRequested());
}
