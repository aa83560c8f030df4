// The scene loader: stereo device, stereo switch, scenes by name.
#include "app/LoadScene.hpp"

#include "engine/core/Application.hpp"
#include "engine/core/Input.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/SceneManager.hpp"
#include "engine/core/Time.hpp"
#include "engine/render/VRSettings.hpp"

using engine::Log;

LoadScene::LoadScene() {
    RegisterRoutine("LoadDevice", [this] { return LoadDevice(); });
}

void LoadScene::Start() {
    for (const std::string& device : engine::VRSettings::supportedDevices()) Log::Info(device);
    StartCoroutine("LoadDevice");
    // Desktops keep the stereo setting they have.
    if (engine::Application::isMobilePlatform()) StartCoroutine(LoadStartVR(VREnabled), "LoadStartVR");
}

engine::Routine LoadScene::LoadDevice() {
    engine::VRSettings::LoadDeviceByName("cardboard");
    Log::Info(engine::VRDevice::isPresent() ? "True" : "False");
    co_await engine::NextFrame{};
}

engine::Routine LoadScene::LoadStartVR(bool enabled) {
    co_await engine::NextFrame{};
    engine::VRSettings::SetEnabled(enabled);
}

engine::Routine LoadScene::LoadVR(bool enabled) {
    co_await engine::NextFrame{};
    engine::VRSettings::SetEnabled(enabled);
}

void LoadScene::SetStartVR(bool enabled) { StartCoroutine(LoadStartVR(enabled), "LoadStartVR"); }

void LoadScene::SetVR(bool enabled) { StartCoroutine(LoadVR(enabled), "LoadVR"); }

// Reads the setting now: two toggles within one frame set the same value.
void LoadScene::ToggleVR() { SetVR(!engine::VRSettings::enabled()); }

void LoadScene::LoadSceneBtn(const std::string& SceneName) {
    if (SceneName.find("VR") != std::string::npos) {
        if (!engine::Input::gyroscopePresent() || !engine::Application::isMobilePlatform()) {
            if (engine::GameObject* message = msgMovil.get()) message->SetActive(true);
        }
        // A capable device loads no VR scene either: there is none to load.
        return;
    }
    Log::Info("load scene" + SceneName);
    engine::SceneManager::LoadScene(SceneName);
}

void LoadScene::SwitchObjects() {
    for (const auto& object : objetos)
        if (engine::GameObject* o = object.get()) o->SetActive(!o->activeSelf());
}
