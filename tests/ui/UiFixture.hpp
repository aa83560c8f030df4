// A test world with a main camera and an event system, helpers to point the mouse at world
// points, and a component that logs the pointer events it gets.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.hpp"
#include "engine/core/Screen.hpp"
#include "engine/core/TestHarness.hpp"
#include "engine/core/Transform.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/VRSettings.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/DefaultControls.hpp"
#include "engine/ui/EventSystem.hpp"
#include "engine/ui/EventTrigger.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"

namespace uitest {

using namespace engine;
using namespace engine::ui;

// Logs "enter <name>", "exit <name>", "click <name> <count>".
class PointerLog final : public Component,
                         public IPointerEnterHandler,
                         public IPointerExitHandler,
                         public IPointerClickHandler {
public:
    // The sink is borrowed and not freed here; it must outlive the last event this component gets.
    explicit PointerLog(std::vector<std::string>* sink) : sink_(sink) {}
    void OnPointerEnter(PointerEventData&) override { sink_->push_back("enter " + name()); }
    void OnPointerExit(PointerEventData&) override { sink_->push_back("exit " + name()); }
    void OnPointerClick(PointerEventData& data) override {
        sink_->push_back("click " + name() + " " + std::to_string(data.clickCount));
    }

private:
    std::vector<std::string>* sink_;
};

// SetUp builds a new world for a test and TearDown drops it. The camera and events pointers refer
// to components of that world, so they are no longer valid once the harness has been reset.
class UiTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Comes first, because the objects created below live in this world.
        harness = std::make_unique<TestHarness>();
        Screen::SetSize(1280, 720);
        GameObject* object = GameObject::Create("Main Camera");
        object->SetTag("MainCamera");
        camera = object->AddComponent<Camera>();
        events = EventSystem::EnsureExists();
    }
    void TearDown() override {
        // The world goes before the VR settings are reset. Those are static and would otherwise
        // carry a device enabled by one test over into the next.
        harness.reset();
        VRSettings::Reset();
    }

    Vector2 ScreenOf(const Vector3& world) const {
        Vector3 p = camera->WorldToScreenPoint(world);
        return {p.x, p.y};
    }
    void PointAt(Vector2 screen) {
        // The new mouse position is handled in the frame stepped next, so the pointer events have
        // been delivered when this returns.
        harness->input().MoveMouse(screen);
        harness->Step();
    }
    void PointAtWorld(const Vector3& world) { PointAt(ScreenOf(world)); }

    // A world-space card of 4 x 3 units at z = 10 with a 1 x 0.5 button below its centre.
    struct Card {
        Canvas* canvas = nullptr;
        Button* button = nullptr;
    };
    // The log is handed to two components and must outlive both. Sharing it shows the order in
    // which events reach the card and the button, told apart by the names Card and Load.
    Card MakeCard(std::vector<std::string>* log) {
        Card card;
        card.canvas = DefaultControls::CreateCanvas("Card", RenderMode::WorldSpace);
        card.canvas->transform()->SetPosition({0.0f, 0.0f, 10.0f});
        card.canvas->GetComponent<RectTransform>()->sizeDelta = {4.0f, 3.0f};
        card.canvas->gameObject()->AddComponent<Image>();
        card.canvas->gameObject()->AddComponent<PointerLog>(log);
        card.button = DefaultControls::CreateButton(card.canvas->gameObject(), "Load", "Load", {1.0f, 0.5f});
        // Measured from the card's centre: the button spans y from -1.25 to -0.75, above the
        // card's lower edge at -1.5.
        card.button->GetComponent<RectTransform>()->anchoredPosition = {0.0f, -1.0f};
        card.button->gameObject()->AddComponent<PointerLog>(log);
        return card;
    }

    std::unique_ptr<TestHarness> harness;
    Camera* camera = nullptr;
    EventSystem* events = nullptr;
};

}  // namespace uitest
