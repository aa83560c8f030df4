// The free-flight mouse control (its buttons, bands and angle wrapping) and the panel dragged
// by its title bar.
#include "app/CameraControlScript.hpp"
#include "app/DragTitleBar.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Screen.hpp"
#include "engine/core/TestHarness.hpp"
#include "engine/core/Transform.hpp"
#include "engine/render/Camera.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/DefaultControls.hpp"
#include "engine/ui/EventData.hpp"
#include "engine/ui/EventSystem.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using engine::Vector2;
using engine::Vector3;

// The bound applies to the length of the difference vector, so small errors on several axes add
// up. A NaN component fails too, since no comparison with NaN is true.
void ExpectNear(const Vector3& expected, const Vector3& actual, float tolerance = 1e-3f) {
    EXPECT_LT(engine::Distance(expected, actual), tolerance)
        << "expected (" << expected.x << ", " << expected.y << ", " << expected.z << "), got (" << actual.x << ", "
        << actual.y << ", " << actual.z << ")";
}

// One call takes off at most a single turn, and only when the angle lies strictly beyond it: 360
// stays 360, 361 becomes 1, and 730 becomes 370 rather than 10.
TEST(FreeFlight, AnglesWrapOnceAndOnlyBeyondAWholeTurn) {
    struct Case {
        float angle, expected;
    };
    const Case cases[] = {{364.0f, 4.0f},     {360.0f, 360.0f},  {361.0f, 1.0f},     {-361.0f, -1.0f},
                          {-360.0f, -360.0f}, {730.0f, 370.0f}, {-730.0f, -370.0f}, {-5.0f, -5.0f}};
    for (const Case& c : cases) {
        // WrapAngle rewrites its argument in place, so it gets a copy and the table entry stays
        // intact.
        float angle = c.angle;
        CameraControlScript::WrapAngle(angle);
        EXPECT_FLOAT_EQ(angle, c.expected) << c.angle;
    }
}

// ChangeHeading and ChangePitch first wrap the stored angle and then add the change. The stored
// value may therefore exceed 360 until the next call: 359 + 5 is kept as 364, and a following
// change of 0 brings it to 4.
TEST(FreeFlight, AHeadingIsWrappedBeforeTheNextChangeIsAdded) {
    engine::TestHarness harness;
    auto* control = engine::GameObject::Create("Flyer")->AddComponent<CameraControlScript>();
    control->mHdg = 359.0f;
    control->ChangeHeading(5.0f);
    EXPECT_FLOAT_EQ(control->mHdg, 364.0f);  // stays so
    control->ChangeHeading(0.0f);
    EXPECT_FLOAT_EQ(control->mHdg, 4.0f);
    control->mHdg = 361.0f;
    control->ChangeHeading(0.0f);
    EXPECT_FLOAT_EQ(control->mHdg, 1.0f);
    control->mPitch = -361.0f;
    control->ChangePitch(-20.0f);
    // -361 wraps to -1 first, and then -20 is added.
    EXPECT_FLOAT_EQ(control->mPitch, -21.0f);
    // The transform is rebuilt from both stored angles, so the heading of 1 left by the steps
    // above counts here as well as the new pitch.
    ExpectNear(engine::Euler(-21.0f, 1.0f, 0.0f) * engine::kForward, control->transform()->forward());
}

// The right-most band starts at 1280 - 500 = 780 pixels, so x = 1000 lies in it and x = 300 does
// not. Moving the pointer up by 10 pixels with the right button lowers the pitch by 8, while 10
// pixels to the right raise the heading by 8.
TEST(FreeFlight, ButtonsAndTheRightBandChooseTheMove) {
    // "Mouse X"/"Mouse Y" read 0.1 per pixel: 10 pixels give 1, times the sensitivity 8.
    struct Case {
        const char* what;
        bool left, right;
        Vector2 pointer;
        Vector2 move;
        Vector3 position;  // after the move, from the origin with no turn
        float heading, pitch;
        bool rolled;
    };
    const Case cases[] = {
        {"no button", false, false, {300, 300}, {10, 10}, {0, 0, 0}, 0, 0, false},
        {"left: forwards and turn", true, false, {300, 300}, {0, 10}, {0, 0, 8}, 0, 0, false},
        {"left: turn", true, false, {300, 300}, {10, 0}, {0, 0, 0}, 8, 0, false},
        {"left in the right-most 500 pixels rolls", true, false, {1000, 300}, {0, 10}, {0, 0, 0}, 0, 0, true},
        {"right: heading and pitch", false, true, {300, 300}, {10, 10}, {0, 0, 0}, 8, -8, false},
        {"both: strafe and rise", true, true, {300, 300}, {10, 10}, {8, 8, 0}, 0, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh harness for each row starts the flyer at the origin with no turn and no button
        // held.
        engine::TestHarness harness;
        engine::Screen::SetSize(1280, 720);
        engine::GameObject* flyer = engine::GameObject::Create("Flyer");
        auto* control = flyer->AddComponent<CameraControlScript>();
        // The pointer reaches its start one frame before the press. Otherwise the jump to that
        // place would count as mouse motion in the measured move.
        harness.input().MoveMouse(c.pointer);
        harness.Step();
        if (c.left) harness.input().PressMouse(0);
        if (c.right) harness.input().PressMouse(1);
        harness.Step();
        harness.input().MoveMouse(c.pointer + c.move);
        harness.Step();
        ExpectNear(c.position, flyer->transform()->position());
        // A roll leaves both stored angles at 0, although the rotation itself changes.
        EXPECT_FLOAT_EQ(control->mHdg, c.heading);
        EXPECT_FLOAT_EQ(control->mPitch, c.pitch);
        // A roll sets the rotation to (0, 0, v, w) normalised; the other moves keep it at
        // Euler(pitch, heading, 0).
        const engine::Quaternion expected =
            c.rolled ? engine::Normalize(engine::Quaternion(1.0f, 0.0f, 0.0f, 8.0f)) : engine::Euler(c.pitch, c.heading, 0.0f);
        // A quaternion and its negative are the same rotation, hence the absolute value. The dot
        // product is the cosine of half the angle between them, so this bound allows about 0.16
        // degrees.
        EXPECT_GT(std::fabs(engine::Dot(expected, flyer->transform()->rotation())), 1.0f - 1e-6f);
    }
}

// With the view pitched by 45 degrees the flyer still covers the full 2 units at height 0. Merely
// dropping the vertical part of the forward direction would give 2 x cos 45 = 1.41.
TEST(FreeFlight, ForwardsStaysOnTheGround) {
    engine::TestHarness harness;
    engine::GameObject* flyer = engine::GameObject::Create("Flyer");
    auto* control = flyer->AddComponent<CameraControlScript>();
    control->ChangePitch(-45.0f);
    control->MoveForwards(2.0f);
    EXPECT_NEAR(flyer->transform()->position().y, 0.0f, 1e-5f);
    EXPECT_NEAR(engine::Magnitude(flyer->transform()->position()), 2.0f, 1e-5f);
}

// Builds a panel with a title bar inside a window on an overlay canvas. The screen centre (640,
// 360) is the panel's local origin, so at the start the panel covers 540..740 x 285..435 on screen
// and the bar its top 30 pixels, 405..435.
class DragPanelTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::SetEcho(false);
        engine::Screen::SetSize(1280, 720);
        using namespace engine::ui;
        engine::GameObject* cam = engine::GameObject::Create("Main Camera");
        cam->SetTag("MainCamera");
        cam->AddComponent<engine::Camera>();
        EventSystem::EnsureExists();
        Canvas* canvas = DefaultControls::CreateCanvas("Overlay", RenderMode::ScreenSpaceOverlay);
        window = DefaultControls::CreateImage(canvas->gameObject(), "Window", {800.0f, 600.0f});
        panel = DefaultControls::CreateImage(window->gameObject(), "Panel", {200.0f, 150.0f});
        panel->GetComponent<RectTransform>()->Place({0.5f, 0.5f}, {0.0f, 0.0f}, {200.0f, 150.0f});
        title = DefaultControls::CreateImage(panel->gameObject(), "TitleBar", {200.0f, 30.0f});
        // Anchored to the panel's top edge and lowered by half its own height, so the bar lies
        // wholly inside the panel.
        title->GetComponent<RectTransform>()->Place({0.5f, 1.0f}, {0.0f, -15.0f}, {200.0f, 30.0f});
        drag = title->gameObject()->AddComponent<DragTitleBar>();
        drag->dragContent = panel->gameObject();
        // These frames run before any test body, which relies on the drag component having found
        // its panel and parent rectangles by then.
        harness.Step(2);
    }
    // Relative to the window, the same space in which the drag and the clamping work.
    Vector3 PanelAt() const { return panel->transform()->localPosition(); }

    // Constructed before SetUp runs, so the scene objects are created with a harness already in
    // place.
    engine::TestHarness harness;
    engine::ui::Image* window = nullptr;
    engine::ui::Image* panel = nullptr;
    engine::ui::Image* title = nullptr;
    DragTitleBar* drag = nullptr;
};

// Calls the handlers directly, without the event system. The press at (650, 425) is (10, 65) from
// the panel's centre, and a drag adds the pointer's offset from that press to the panel's position
// at the press.
TEST_F(DragPanelTest, ThePanelFollowsThePointersMotionFromThePress) {
    ASSERT_TRUE(drag->panelRectTransform);
    ASSERT_TRUE(drag->parentRectTransform);
    engine::ui::PointerEventData press;
    press.position = {650.0f, 425.0f};
    drag->OnPointerDown(press);
    EXPECT_EQ(drag->originalPanelLocalPosition, Vector3(0.0f));
    EXPECT_EQ(drag->originalLocalPointerPosition, Vector2(10.0f, 65.0f));
    struct Step {
        Vector2 pointer;
        Vector3 panel;
    };
    // Each step is measured from the press, not from the step before.
    const Step steps[] = {{{700.0f, 400.0f}, {50.0f, -25.0f, 0.0f}},
                          {{600.0f, 500.0f}, {-50.0f, 75.0f, 0.0f}},
                          {{650.0f, 425.0f}, {0.0f, 0.0f, 0.0f}}};
    for (const Step& s : steps) {
        engine::ui::PointerEventData move;
        move.position = s.pointer;
        drag->OnDrag(move);
        ExpectNear(s.panel, PanelAt());
    }
}

// The same drag through real mouse input, with a frame each for the hover, the press and the move,
// so that the event system sees them one after the other.
TEST_F(DragPanelTest, AMouseDragOnTheTitleBarMovesThePanelAndTheBodyDoesNot) {
    harness.input().MoveMouse({640.0f, 420.0f});  // on the title bar
    harness.Step();
    harness.input().PressMouse(0);
    harness.Step();
    harness.input().MoveMouse({740.0f, 380.0f});
    harness.Step();
    // The whole motion from the press counts: 740 - 640 = 100 and 380 - 420 = -40.
    ExpectNear(Vector3(100.0f, -40.0f, 0.0f), PanelAt());
    harness.input().ReleaseMouse(0);
    harness.Step();
    // Motion after the release must leave the panel where it was dropped.
    harness.input().MoveMouse({540.0f, 300.0f});
    harness.Step();
    ExpectNear(Vector3(100.0f, -40.0f, 0.0f), PanelAt());

    // A press on the panel's body below the bar starts no drag.
    harness.input().MoveMouse({740.0f, 330.0f});
    harness.Step();
    harness.input().PressMouse(0);
    harness.Step();
    harness.input().MoveMouse({700.0f, 300.0f});
    harness.Step();
    ExpectNear(Vector3(100.0f, -40.0f, 0.0f), PanelAt());
}

// The panel's position may range over the window less half the panel: 400 - 100 = 300 across and
// 300 - 75 = 225 up or down. The depth passes through unchanged, as the 2 in the first row shows.
TEST_F(DragPanelTest, ClampingKeepsThePanelInsideItsWindow) {
    struct Case {
        Vector3 at, clamped;
    };
    // The window spans -400..400 x -300..300, the panel -100..100 x -75..75 around its position.
    const Case cases[] = {{{500.0f, 0.0f, 2.0f}, {300.0f, 0.0f, 2.0f}},
                          {{-350.0f, -400.0f, 0.0f}, {-300.0f, -225.0f, 0.0f}},
                          {{10.0f, 20.0f, 0.0f}, {10.0f, 20.0f, 0.0f}}};
    for (const Case& c : cases) {
        panel->transform()->SetLocalPosition(c.at);
        drag->ClampToWindow();
        ExpectNear(c.clamped, PanelAt());
    }
}

TEST_F(DragPanelTest, WithoutAPanelNothingMoves) {
    drag->dragContent = nullptr;
    // This reference was already filled during SetUp, so clearing dragContent alone would leave
    // the handlers a panel to move.
    drag->panelRectTransform = nullptr;
    engine::ui::PointerEventData data;
    data.position = {650.0f, 425.0f};
    drag->OnPointerDown(data);
    data.position = {700.0f, 300.0f};
    drag->OnDrag(data);
    EXPECT_EQ(PanelAt(), Vector3(0.0f));
}

}  // namespace
