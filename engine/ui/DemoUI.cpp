// The demo's panels, card and window.
#include "engine/ui/DemoUI.hpp"

#include <algorithm>
#include <memory>
#include <string>

#include "engine/core/GameObject.hpp"
#include "engine/core/Numbers.hpp"
#include "engine/core/Screen.hpp"
#include "engine/core/Time.hpp"
#include "engine/core/Transform.hpp"
#include "engine/imgui/GUI.hpp"
#include "engine/imgui/GUILayout.hpp"
#include "engine/imgui/ImmediateGui.hpp"
#include "engine/render/Camera.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/DefaultControls.hpp"
#include "engine/ui/EventTrigger.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"

namespace engine::ui {

namespace {

// An immediate-mode window with a few controls, kept where the user drags it.
class DemoWindow final : public Component {
public:
    // BuildDemoUI replaces x and y once the screen width is known; the width of 260 and height of
    // 190 stay.
    Rect rect{20, 200, 260, 190};
    bool spin = false;
    float scale = 1.0f;
    std::string code = "6LU7";
    int presses = 0;

    void OnGUI() override {
        // The call takes the last rectangle and returns the current one, so the result has to be
        // stored for a drag to last. The lambda captures this because the controls write straight
        // into the members.
        rect = gui::GUI::Window(1, rect, [this](int) {
            gui::GUILayout::BeginHorizontal();
            // Flexible space on both sides of the label shares out the spare width and centres it.
            gui::GUILayout::FlexibleSpace();
            gui::GUILayout::Label("Immediate-mode window");
            gui::GUILayout::FlexibleSpace();
            gui::GUILayout::EndHorizontal();
            // Each control takes the present value and returns the new one. Without the assignment
            // back, the user's change would be lost on the next pass.
            spin = gui::GUILayout::Toggle(spin, gui::GUIContent("Spin", "Turns the card"));
            gui::GUILayout::Label("Scale " + FormatFloat(scale, 2));
            scale = gui::GUILayout::HorizontalSlider(scale, 0.5f, 2.0f);
            code = gui::GUILayout::TextField(code, 4);
            if (gui::GUILayout::Button(gui::GUIContent("Press", "Counts the presses"))) ++presses;
            gui::GUILayout::Label("Pressed " + std::to_string(presses) + " times");
        }, "");
    }
};

// Applies the window's settings to the object it sits on. The pointer is not owned and is set only
// after AddComponent returns, hence the null checks.
class CardSpinner final : public Component {
public:
    DemoWindow* window = nullptr;
    void Update() override {
        // Scaling by the frame time keeps the speed independent of the frame rate: a 0.02 s frame
        // turns the card by 0.6, which adds up to 30 per second.
        if (window && window->spin) transform()->Rotate(Vector3{0.0f, 30.0f * Time::deltaTime(), 0.0f});
        // The scale is set outright rather than multiplied onto the old one, so it does not build
        // up. The slider's 0.5 to 2 gives 0.005 to 0.02, and at 0.02 the 300-unit card is 6 world
        // units wide.
        if (window) transform()->SetLocalScale(Vector3(0.01f * window->scale));
    }
};

}  // namespace

// Builds the panel, then the card, then the window; the spinner is attached last because it needs
// both the card and the window.
DemoUI BuildDemoUI() {
    DemoUI demo;

    // Screen-space panel in the upper left corner.
    demo.screenCanvas = DefaultControls::CreateCanvas("Demo Screen Canvas", RenderMode::ScreenSpaceOverlay);
    Image* panel = DefaultControls::CreateImage(demo.screenCanvas->gameObject(), "Panel", {300.0f, 140.0f});
    // Y grows upwards, so the offset of -20 moves the panel down from the top edge.
    panel->GetComponent<RectTransform>()->Place({0.0f, 1.0f}, {20.0f, -20.0f}, {300.0f, 140.0f});
    panel->color = Color(0.1f, 0.12f, 0.16f, 0.85f);
    demo.status = DefaultControls::CreateText(panel->gameObject(), "Status", "Screen UI: año, Ñandú, café\nPress the button", {280.0f, 70.0f});
    demo.status->GetComponent<RectTransform>()->Place({0.5f, 1.0f}, {0.0f, -10.0f}, {280.0f, 70.0f});
    demo.status->color = Color::white();
    demo.status->fontSize = 16;
    demo.button = DefaultControls::CreateButton(panel->gameObject(), "Button", "Click me", {160.0f, 36.0f});
    demo.button->GetComponent<RectTransform>()->Place({0.5f, 0.0f}, {0.0f, 12.0f}, {160.0f, 36.0f});
    // The listener outlives this function, so it captures a copy of the pointer and not the local
    // demo.
    Text* status = demo.status;
    // Shared ownership keeps the counter alive as long as the listener, and copies of the listener
    // count together.
    auto clicks = std::make_shared<int>(0);
    demo.button->onClick.AddListener([status, clicks] {
        status->text = "Screen UI: año, Ñandú, café\nClicked " + std::to_string(++*clicks) + " times";
    });

    // World-space card: 300 x 200 canvas units at 0.01 world units each.
    demo.card = DefaultControls::CreateCanvas("Demo Card", RenderMode::WorldSpace);
    Transform* card = demo.card->transform();
    if (Camera* camera = Camera::main()) {
        Transform* eye = camera->transform();
        // Taking over the camera's rotation points the card's forward axis away from the viewer,
        // which is the side RaycastCanvases accepts as the front.
        card->SetPositionAndRotation(eye->position() + eye->forward() * 6.0f, eye->rotation());
    } else {
        card->SetPosition({0.0f, 0.0f, 6.0f});
    }
    card->SetLocalScale(Vector3(0.01f));
    demo.card->GetComponent<RectTransform>()->sizeDelta = {300.0f, 200.0f};
    auto* background = demo.card->gameObject()->AddComponent<Image>();
    background->color = Color(0.95f, 0.95f, 0.9f, 0.95f);
    Text* id = DefaultControls::CreateText(demo.card->gameObject(), "ID", "6LU7", {280.0f, 60.0f});
    id->GetComponent<RectTransform>()->Place({0.5f, 1.0f}, {0.0f, -10.0f}, {280.0f, 60.0f});
    id->fontSize = 40;
    id->alignment = TextAnchor::MiddleCenter;
    demo.loadButton = DefaultControls::CreateButton(demo.card->gameObject(), "Load", "Load", {140.0f, 50.0f});
    demo.loadButton->GetComponent<RectTransform>()->Place({0.5f, 0.0f}, {0.0f, 20.0f}, {140.0f, 50.0f});
    demo.loadButton->GetComponentInChildren<Text>()->fontSize = 24;
    auto* trigger = demo.card->gameObject()->AddComponent<EventTrigger>();
    // Hover counts for ancestors too, so moving from the card onto its Load button sends no exit
    // and the highlight stays.
    trigger->AddListener(EventTriggerType::PointerEnter, [background](BaseEventData&) { background->color = Color(1.0f, 0.9f, 0.6f, 1.0f); });
    // Repeats the background's starting colour; change the two together.
    trigger->AddListener(EventTriggerType::PointerExit, [background](BaseEventData&) { background->color = Color(0.95f, 0.95f, 0.9f, 0.95f); });
    // The text itself is the state: the first click shows "Loaded", the next one "6LU7" again.
    demo.loadButton->onClick.AddListener([id] { id->text = id->text == "6LU7" ? "Loaded" : "6LU7"; });

    // Immediate-mode window.
    gui::ImmediateGui::Install();
    demo.guiHost = GameObject::Create("Demo Immediate GUI");
    auto* window = demo.guiHost->AddComponent<DemoWindow>();
    // 280 is the window's width of 260 plus a margin of 20. A screen 1280 wide gives x = 1000 and
    // a right edge at 1260; on a narrow screen x stops at 20.
    window->rect.x = std::max(20.0f, static_cast<float>(Screen::width()) - 280.0f);
    window->rect.y = 20.0f;
    demo.card->gameObject()->AddComponent<CardSpinner>()->window = window;
    return demo;
}

}  // namespace engine::ui
