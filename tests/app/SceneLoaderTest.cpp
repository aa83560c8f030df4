// The scene loader: the stereo device at start, stereo switches one frame after the request,
// scene loading by name and the object switch.
#include <gtest/gtest.h>

#include <memory>

#include "app/LoadScene.hpp"
#include "engine/core/Application.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/SceneManager.hpp"
#include "engine/core/TestHarness.hpp"
#include "engine/render/VRSettings.hpp"

namespace {

using engine::GameObject;
using engine::VRSettings;

// Stereo settings, the platform and the scene registry are global, so each test starts from reset
// stereo settings and clears all three again afterwards.
class SceneLoaderTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::SetEcho(false);
        harness = std::make_unique<engine::TestHarness>();
        VRSettings::Reset();
        capture = std::make_unique<engine::LogCapture>();
    }
    // The capture and the harness are released here by hand, since as members they would otherwise
    // outlive the global resets below. Unregistering runs after each test, including those that
    // never registered the name.
    void TearDown() override {
        capture.reset();
        harness.reset();
        VRSettings::Reset();
        engine::Application::Reset();
        engine::SceneManager::Unregister("LoaderTarget");
    }
    // The message starts hidden, so finding it active later proves that the loader showed it. Call
    // this before the first Step, so that the loader's first frame sees the chosen setting.
    LoadScene* MakeLoader(bool vr) {
        GameObject* box = GameObject::Create("LoadBox");
        auto* loader = box->AddComponent<LoadScene>();
        loader->VREnabled = vr;
        message = GameObject::Create("msgMovil");
        message->SetActive(false);
        loader->msgMovil = message;
        return loader;
    }
    std::unique_ptr<engine::TestHarness> harness;
    std::unique_ptr<engine::LogCapture> capture;
    GameObject* message = nullptr;
};

TEST_F(SceneLoaderTest, OnADesktopTheStartLoadsTheDeviceButLeavesStereoAlone) {
    MakeLoader(true);
    harness->Step();
    EXPECT_EQ(VRSettings::loadedDeviceName(), "cardboard");
    EXPECT_TRUE(capture->Contains("cardboard"));
    EXPECT_TRUE(capture->Contains("None"));
    EXPECT_TRUE(capture->Contains("True"));
    // Three more frames rule out a switch that is merely late.
    harness->Step(3);
    EXPECT_FALSE(VRSettings::enabled());
}

TEST_F(SceneLoaderTest, OnAPhoneStereoFollowsTheSceneSettingOneFrameLater) {
    // Set before the loader's first frame, because the start behaves differently on a desktop.
    engine::Application::SetPlatform(engine::RuntimePlatform::Android);
    MakeLoader(true);
    harness->Step();
    EXPECT_FALSE(VRSettings::enabled());
    harness->Step();
    EXPECT_TRUE(VRSettings::enabled());
}

TEST_F(SceneLoaderTest, StereoSwitchesWaitOneFrameAndTwoTogglesInAFrameAgree) {
    LoadScene* loader = MakeLoader(false);
    harness->Step();
    loader->SetVR(true);
    EXPECT_FALSE(VRSettings::enabled());
    harness->Step();
    EXPECT_TRUE(VRSettings::enabled());
    // Stereo is on here and stays on until the next frame, so both toggles read "on" and both ask
    // for "off". Were the second to flip the first's request, stereo would end on.
    loader->ToggleVR();
    loader->ToggleVR();
    harness->Step();
    EXPECT_FALSE(VRSettings::enabled());
}

TEST_F(SceneLoaderTest, ASceneByNameIsLoggedAndLoaded) {
    engine::SceneManager::Register("LoaderTarget", [] { GameObject::Create("Marker"); });
    LoadScene* loader = MakeLoader(false);
    harness->Step();
    loader->LoadSceneBtn("LoaderTarget");
    harness->Step();
    // The logged text has no space between "scene" and the name.
    EXPECT_TRUE(capture->Contains("load sceneLoaderTarget"));
    EXPECT_EQ(engine::SceneManager::activeSceneName(), "LoaderTarget");
    EXPECT_NE(GameObject::Find("Marker"), nullptr);
    // The loader's own object is gone, so the new scene replaced the old one instead of joining
    // it.
    EXPECT_EQ(GameObject::Find("LoadBox"), nullptr);
}

TEST_F(SceneLoaderTest, AVRSceneOnADesktopShowsTheMessageAndLoadsNothing) {
    engine::SceneManager::Register("LoaderTarget", [] { GameObject::Create("Marker"); });
    LoadScene* loader = MakeLoader(false);
    harness->Step();
    loader->LoadSceneBtn("MainVR");
    harness->Step();
    EXPECT_TRUE(message->activeSelf());
    EXPECT_NE(GameObject::Find("LoadBox"), nullptr);
    // The refusal comes before the log line that a normal load writes.
    EXPECT_FALSE(capture->Contains("load scene"));
}

TEST_F(SceneLoaderTest, TheObjectSwitchTurnsEachObjectOver) {
    LoadScene* loader = MakeLoader(false);
    GameObject* on = GameObject::Create("On");
    GameObject* off = GameObject::Create("Off");
    off->SetActive(false);
    loader->objetos = {on->ref(), off->ref()};
    // No frame is stepped, so the switch must act at once. One object starts on and the other off,
    // so setting both to the same state would fail.
    loader->SwitchObjects();
    EXPECT_FALSE(on->activeSelf());
    EXPECT_TRUE(off->activeSelf());
}

}  // namespace
