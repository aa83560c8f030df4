// The measuring toggles of the screen UI: a click on a toggle switches its tool on and off.
#include "measure/MeasureScene.hpp"

#include "engine/ui/Button.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/DefaultControls.hpp"
#include "engine/ui/RectTransform.hpp"
#include "tools/Measuring.hpp"

namespace measure_test {
namespace {

using engine::ui::DefaultControls;

// Checks that a click on a toggle button reaches the tool bound to it and not the other one. SetUp
// switches both tools off, builds the two buttons on an overlay canvas and binds each to its tool
// with Measuring::BindToggle. The tests then click at the buttons' centres in screen pixels and
// pick atoms to see which tool reacts.
class ToggleTest : public MeasureTest {
protected:
    void SetUp() override {
        MeasureTest::SetUp();
        distanceTool->SetEnabled(false);
        angleTool->SetEnabled(false);
        auto* canvas = DefaultControls::CreateCanvas("Canvas", engine::ui::RenderMode::ScreenSpaceOverlay);
        // The buttons are 60 high with centres 100 apart, so they cover y 620 to 680 and 520 to
        // 580 and a click hits just one.
        distanceToggle = Toggle(canvas, "toggleMedirDistancia", {100.0f, 650.0f});
        angleToggle = Toggle(canvas, "toggleMedirAngulo", {100.0f, 550.0f});
        Measuring::BindToggle(*distanceToggle, *distanceTool);
        Measuring::BindToggle(*angleToggle, *angleTool);
        harness->Step(2);
    }

    // A button placed by its centre in screen pixels, lower left anchored.
    static GameObject* Toggle(engine::ui::Canvas* canvas, const char* name, engine::Vector2 centre) {
        auto* button = DefaultControls::CreateButton(canvas->gameObject(), name, name, {160.0f, 60.0f});
        // Anchored to the lower left corner, the centre has the same coordinates as the point the
        // tests pass to ClickAt.
        button->GetComponent<engine::ui::RectTransform>()->Place({0.0f, 0.0f}, centre, {160.0f, 60.0f});
        return button->gameObject();
    }

    GameObject* distanceToggle = nullptr;
    GameObject* angleToggle = nullptr;
};

TEST_F(ToggleTest, AClickOnTheDistanceToggleSwitchesTheToolOnAndAnotherOff) {
    ClickAtom(0);
    ClickAtom(1);
    // With both tools still off these two picks leave no result, so the text further down comes
    // from the clicks after the toggle.
    EXPECT_EQ(Shown(distanceTool->Result), "");

    ClickAt({100.0f, 650.0f});
    EXPECT_TRUE(distanceTool->enabled());
    EXPECT_FALSE(angleTool->enabled());
    ClickAtom(0);
    ClickAtom(1);
    EXPECT_EQ(Shown(distanceTool->Result), "Distance 1.5");

    ClickAt({100.0f, 650.0f});
    EXPECT_FALSE(distanceTool->enabled());
    harness->Step();
    EXPECT_TRUE(Named("measureline").empty());
}

TEST_F(ToggleTest, TheAngleToggleDrivesTheAngleTool) {
    ClickAt({100.0f, 550.0f});
    ASSERT_TRUE(angleTool->enabled());
    ClickAtom(0);
    ClickAtom(1);
    ClickAtom(2);
    EXPECT_EQ(Shown(angleTool->TextExit), "DEG: 90");
    EXPECT_FALSE(distanceTool->enabled());
}

TEST_F(ToggleTest, ATogglePressedAfterItsToolIsGoneDoesNothing) {
    GameObject::Destroy(distanceTool);
    // This frame carries out the destruction. The fixture's plain distanceTool pointer must not be
    // used from here on, while the button still exists with its binding.
    harness->Step();
    // Pressed directly, without going through the pointer input.
    distanceToggle->GetComponent<engine::ui::Button>()->Press();
    harness->Step();
    EXPECT_FALSE(log.Contains(engine::LogLevel::Error, ""));
}

}  // namespace
}  // namespace measure_test
