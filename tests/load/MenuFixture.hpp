// A circular-menu scene for the catalogue tests: a camera rig with the main camera, the card
// container, year and month panels, a card template (thumbnail, id, load button), the
// controller object "LoadBox" with its panels, and an HTTP transport of the test's choice.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <thread>
#include <string>
#include <vector>

#include "app/Molecule3D.hpp"
#include "app/posicionadorJson.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Screen.hpp"
#include "engine/core/TestHarness.hpp"
#include "engine/core/Transform.hpp"
#include "engine/net/FakeTransport.hpp"
#include "engine/net/Http.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/ImageCodec.hpp"
#include "engine/render/VRSettings.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/DefaultControls.hpp"
#include "engine/ui/EventSystem.hpp"
#include "engine/ui/EventTrigger.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"

namespace loadtest {

using namespace engine;
using namespace engine::ui;

// A catalogue entry as the catalogue server writes it.
inline std::string EntryJson(const std::string& id, const std::string& title, const std::string& date) {
    return "{\"ID\": \"" + id + "\", \"Desc\": \"" + title + "\\nRelease date\\t" + date + "\"}";
}

inline std::string ArrayJson(const std::vector<std::string>& entries) {
    std::string text = "[";
    for (std::size_t i = 0; i < entries.size(); ++i) text += (i ? ", " : "") + entries[i];
    return text + "]";
}

inline FakeResponse Response(long status, std::string body) {
    FakeResponse response;
    response.status = status;
    response.body = std::move(body);
    return response;
}

inline FakeResponse Failure(std::string networkError) {
    FakeResponse response;
    response.networkError = std::move(networkError);
    return response;
}

// PNG bytes of a plain square picture.
inline std::string PngBytes(int size, Color32 color) {
    std::vector<Color32> pixels(static_cast<std::size_t>(size * size), color);
    std::vector<std::uint8_t> png = EncodePNG(size, size, pixels);
    return std::string(png.begin(), png.end());
}

// A card 3 x 2 units: child 0 thumbnail, child 1 id label, child 2 load button under the middle.
inline GameObject* BuildCard() {
    Canvas* canvas = DefaultControls::CreateCanvas("Ficha", RenderMode::WorldSpace);
    GameObject* card = canvas->gameObject();
    card->GetComponent<RectTransform>()->sizeDelta = {3.0f, 2.0f};
    card->AddComponent<Image>();
    Image* thumbnail = DefaultControls::CreateImage(card, "Thumbnail", {1.2f, 1.2f});
    thumbnail->GetComponent<RectTransform>()->anchoredPosition = {0.0f, 0.3f};
    Text* label = DefaultControls::CreateText(card, "ID", "", {3.0f, 0.3f});
    label->GetComponent<RectTransform>()->anchoredPosition = {0.0f, 0.8f};
    Button* load = DefaultControls::CreateButton(card, "Load", "Load", {1.4f, 0.4f});
    load->GetComponent<RectTransform>()->anchoredPosition = {0.0f, -0.7f};
    return card;
}

class MenuTest : public ::testing::Test {
protected:
    void SetUp() override {
        harness = std::make_unique<TestHarness>();
        Screen::SetSize(640, 480);
        capture = std::make_unique<LogCapture>();

        rig = GameObject::Create("CameraRig");
        GameObject* cameraObject = GameObject::Create("Main Camera", rig);
        cameraObject->SetTag("MainCamera");
        camera = cameraObject->AddComponent<Camera>();
        events = EventSystem::EnsureExists();
        events->pointerMode = PointerMode::Gaze;

        container = GameObject::Create("Contenedor");
        years = GameObject::Create("PanelYears");
        for (int i = 0; i < 6; ++i) DefaultControls::CreateButton(years, "Year" + std::to_string(i), "", {1.0f, 0.4f});
        months = GameObject::Create("PanelMonth");
        for (int i = 0; i < 12; ++i) {
            // The label is child 1, as the month buttons of the scene have it.
            Button* button = DefaultControls::CreateButton(months, "Month" + std::to_string(i + 1), "", {1.0f, 0.4f});
            DefaultControls::CreateText(button->gameObject(), "Count", "", {1.0f, 0.4f});
        }

        loadBox = GameObject::Create("LoadBox");
        loadBox->SetTag("LoadBox");
        keyboard = GameObject::Create("PanelKeyboard");
        keyboard->transform()->SetPosition({0.0f, 12.0f, 0.0f});
        circular = GameObject::Create("PanelMenuCircular");
    }

    void TearDown() override {
        menu = nullptr;
        harness.reset();
        Http::Reset();
        VRSettings::Reset();
    }

    FakeTransport* UseFakeTransport() {
        auto transport = std::make_unique<FakeTransport>();
        FakeTransport* raw = transport.get();
        Http::SetTransport(std::move(transport));
        return raw;
    }

    // The controller and the catalogue component, wired as the scene does; the catalogue is
    // requested when they start (next frame).
    void MakeMenu(const std::string& catalogueUrl, int numOnRow, const std::string& thumbnailHost) {
        controller = loadBox->AddComponent<Molecule3D>();
        controller->PanelKeyboard = keyboard->ref();
        controller->PanelMenuCircular = circular->ref();
        controller->LocCamera = camera->gameObject()->ref();
        posicionadorJson::thumbnailServer = thumbnailHost;
        GameObject* holder = GameObject::Create("MenuCircular");
        menu = holder->AddComponent<posicionadorJson>();
        menu->URL = catalogueUrl;
        menu->cardTemplate = ObjectTemplate{"Ficha", &BuildCard};
        menu->RootCamera = rig->transform();
        menu->Contenedor = container->transform();
        menu->PanelYears = years->ref();
        menu->PanelMonth = months->ref();
        menu->mol3D = controller;
        menu->numOnRow = numOnRow;
        menu->radius = 10.0f;
        menu->OffsetY = 3.0f;
        menu->YearMin = 2020;
        menu->YearMax = 2020;
    }

    // Steps frames until the condition holds, giving real HTTP transfers real time between them.
    bool StepUntilReal(const std::function<bool()>& condition, double seconds = 60.0) {
        return harness->StepUntilReal(condition, seconds);
    }

    // Steps until the catalogue routine has ended (built or given up).
    bool WaitForCatalogue() {
        harness->Step();  // the components start
        return StepUntilReal([&] { return menu->RunningCoroutineCount("CheckServer") == 0; });
    }
    // Steps until the thumbnails are in.
    bool WaitForThumbnails() {
        return StepUntilReal([&] { return menu->RunningCoroutineCount() == 0; });
    }

    // Turns the rig's camera so the gaze (screen centre) falls on the point.
    void GazeAt(const Vector3& point) {
        Transform* eye = camera->transform();
        eye->LookAt(point);
        harness->Step();
    }

    GameObject* CardChild(int card, int child) const {
        return menu->Fichas.at(static_cast<std::size_t>(card))->transform()->GetChild(child)->gameObject();
    }
    std::string CardId(int card) const {
        return CardChild(card, 1)->GetComponentInChildren<Text>(true)->text;
    }

    bool Logged(const std::string& line) const {
        for (const auto& entry : capture->entries())
            if (entry.message == line) return true;
        return false;
    }

    std::unique_ptr<TestHarness> harness;
    std::unique_ptr<LogCapture> capture;
    GameObject* rig = nullptr;
    Camera* camera = nullptr;
    EventSystem* events = nullptr;
    GameObject* container = nullptr;
    GameObject* years = nullptr;
    GameObject* months = nullptr;
    GameObject* loadBox = nullptr;
    GameObject* keyboard = nullptr;
    GameObject* circular = nullptr;
    Molecule3D* controller = nullptr;
    posicionadorJson* menu = nullptr;
};

}  // namespace loadtest
