// Scenes by name, objects that survive a load, and object templates.
#include <gtest/gtest.h>

#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/ObjectTemplate.hpp"
#include "engine/core/SceneManager.hpp"
#include "engine/core/TestHarness.hpp"
#include "engine/core/Time.hpp"
#include "engine/core/Transform.hpp"

using namespace engine;

namespace {

// The count is static so it can be read after the components themselves are gone. It is shared by
// all tests in this file and has to be reset before each one.
struct Marker : Component {
    static inline int destroyed = 0;
    void OnDestroy() override { ++destroyed; }
};

class Scenes : public ::testing::Test {
protected:
    void SetUp() override {
        Marker::destroyed = 0;
        // A small scene with a tagged root, a Marker to count its destruction, and a child to
        // reach by path.
        SceneManager::Register("Main3D", [] {
            auto* box = GameObject::Create("LoadBox");
            box->SetTag("LoadBox");
            box->AddComponent<Marker>();
            GameObject::Create("Camera", box);
        });
        SceneManager::Register("MainAR", [] { GameObject::Create("ARSession")->AddComponent<Marker>(); });
    }
    // Scenes are registered through static calls rather than on the harness, so the names are
    // taken out again here. gtest runs this before it destroys the fixture, so the harness is
    // still alive.
    void TearDown() override {
        SceneManager::Unregister("Main3D");
        SceneManager::Unregister("MainAR");
    }
    TestHarness harness;
};

// Asks for a load from inside a frame. Done is set before the call, so the request is made once
// however many frames run. Target must be filled in before the first Update.
struct SceneSwitcher : Component {
    std::string target;
    bool done = false;
    void Update() override {
        if (!done) {
            done = true;
            SceneManager::LoadScene(target);
        }
    }
};

}  // namespace

TEST_F(Scenes, LoadBuildsTheSceneAndNamesItActive) {
    EXPECT_TRUE(SceneManager::IsRegistered("Main3D"));
    // Called outside a frame, the load takes effect at once: the checks below run without a step.
    EXPECT_TRUE(SceneManager::LoadScene("Main3D"));
    EXPECT_EQ(SceneManager::activeSceneName(), "Main3D");
    ASSERT_NE(GameObject::Find("LoadBox"), nullptr);
    EXPECT_NE(GameObject::Find("LoadBox/Camera"), nullptr);
    EXPECT_EQ(GameObject::FindWithTag("LoadBox"), GameObject::Find("LoadBox"));
}

TEST_F(Scenes, LoadingReplacesTheSceneButKeepsDontDestroyOnLoadObjects) {
    SceneManager::LoadScene("Main3D");
    auto* splash = GameObject::Create("Splash");
    GameObject::DontDestroyOnLoad(splash);
    auto* camera = GameObject::Find("Camera");
    GameObject::DontDestroyOnLoad(camera);  // marks its root, "LoadBox"
    // Not marked, so it must go with the old scene; a handle is kept because the raw pointer
    // dangles after the load.
    auto* stray = GameObject::Create("stray");
    Ref<GameObject> strayRef = stray;
    SceneManager::LoadScene("MainAR");
    EXPECT_EQ(SceneManager::activeSceneName(), "MainAR");
    EXPECT_FALSE(strayRef);
    EXPECT_NE(GameObject::Find("Splash"), nullptr);
    EXPECT_NE(GameObject::Find("LoadBox"), nullptr);
    EXPECT_NE(GameObject::Find("ARSession"), nullptr);
    // The Marker on the kept "LoadBox" must not have been destroyed.
    EXPECT_EQ(Marker::destroyed, 0);
}

TEST_F(Scenes, LoadRequestedDuringAFrameHappensAtItsEnd) {
    SceneManager::LoadScene("Main3D");
    harness.Step();
    // Placed on an object of the old scene, so the load it asks for destroys it too, along with
    // the one Marker counted below.
    auto* switcher = GameObject::Find("LoadBox")->AddComponent<SceneSwitcher>();
    switcher->target = "MainAR";
    Ref<SceneSwitcher> ref = switcher;
    struct Watcher : Component {
        std::string sceneDuringLate;
        void LateUpdate() override { sceneDuringLate = SceneManager::activeSceneName(); }
    };
    auto* watcher = GameObject::Create("watcher")->AddComponent<Watcher>();
    // The watcher has to outlive the load, or its record could not be read after the step.
    GameObject::DontDestroyOnLoad(watcher->gameObject());
    harness.Step();  // the switcher's first Update asks for the load
    EXPECT_EQ(watcher->sceneDuringLate, "Main3D") << "the frame finished in the old scene";
    EXPECT_EQ(SceneManager::activeSceneName(), "MainAR");
    EXPECT_FALSE(ref);
    EXPECT_EQ(Marker::destroyed, 1);
}

TEST_F(Scenes, UnknownSceneIsAnErrorAndChangesNothing) {
    LogCapture log;
    Log::SetEcho(false);
    // A valid scene is loaded first so that the failed load has something to leave untouched.
    SceneManager::LoadScene("Main3D");
    EXPECT_FALSE(SceneManager::LoadScene("MainMenu"));
    Log::SetEcho(true);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Scene \"MainMenu\" is not registered"));
    EXPECT_EQ(SceneManager::activeSceneName(), "Main3D");
    EXPECT_NE(GameObject::Find("LoadBox"), nullptr);
}

TEST_F(Scenes, LoadedListenersAndTimeSinceLevelLoad) {
    std::vector<std::string> loaded;
    // The listener holds a reference to the local vector, so it is removed before the test ends.
    // The load after the removal must add nothing to the list.
    int id = SceneManager::AddLoadedListener([&](const std::string& name) { loaded.push_back(name); });
    // Lets time pass before the load, so the 0 below shows a reset and not just a new clock.
    harness.Step(6);
    SceneManager::LoadScene("MainAR");
    EXPECT_FLOAT_EQ(Time::timeSinceLevelLoad(), 0.0f);
    harness.Step(3);
    // Three steps at the harness's default of 1/60 second make 0.05.
    EXPECT_NEAR(Time::timeSinceLevelLoad(), 3.0f / 60.0f, 1e-5f);
    SceneManager::RemoveLoadedListener(id);
    SceneManager::LoadScene("Main3D");
    EXPECT_EQ(loaded, (std::vector<std::string>{"MainAR"}));
}

TEST_F(Scenes, TemplatesInstantiateAtAPoseWithTheCloneName) {
    Templates::Register("transparentsphere", [] {
        auto* sphere = GameObject::Create("transparentsphere");
        sphere->AddComponent<Marker>();
        GameObject::Create("halo", sphere);
        return sphere;
    });
    auto* parent = GameObject::Create("parent");
    // Moved off the origin so that world and local poses differ: were the given pose taken as
    // local, b would end up at x = 10 instead of 0.
    parent->transform()->SetPosition({10, 0, 0});
    // A turn of 90 degrees about y swings forward from +z to +x, which the check on forward().x
    // relies on.
    GameObject* a = Instantiate("transparentsphere", {1, 2, 3}, Euler(0, 90, 0));
    GameObject* b = Instantiate(*Templates::Find("transparentsphere"), {0, 1, 0}, QuaternionIdentity(),
                                parent->transform());
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(a->name(), "transparentsphere(Clone)");
    EXPECT_NE(a, b);
    EXPECT_NEAR(a->transform()->position().z, 3.0f, 1e-5f);
    EXPECT_NEAR(a->transform()->forward().x, 1.0f, 1e-5f);
    EXPECT_EQ(b->transform()->parent(), parent->transform());
    EXPECT_NEAR(b->transform()->position().x, 0.0f, 1e-5f) << "the pose given is a world pose";
    EXPECT_EQ(a->transform()->childCount(), 1);
    // No scene is loaded in this test, so the two Markers come from the two instances.
    EXPECT_EQ(GameObject::FindObjectsOfType<Marker>().size(), 2u);
    Templates::Unregister("transparentsphere");

    LogCapture log;
    Log::SetEcho(false);
    EXPECT_EQ(Instantiate("transparentsphere"), nullptr);
    // A template without a builder gives null, just like an unknown name.
    EXPECT_EQ(Instantiate(ObjectTemplate{"empty", nullptr}), nullptr);
    Log::SetEcho(true);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "there is no template \"transparentsphere\""));
}

TEST_F(Scenes, AThrowingSceneBuilderIsLoggedAndTheWorldGoesOn) {
    LogCapture log;
    Log::SetEcho(false);
    // Creates an object and then throws, to show that the exception does not leave LoadScene and
    // that what was built up to then stays in the world.
    SceneManager::Register("Broken", [] {
        GameObject::Create("half built");
        throw std::runtime_error("missing asset");
    });
    SceneManager::LoadScene("Broken");
    harness.Step();
    Log::SetEcho(true);
    // TearDown does not know this name, so the test removes it itself.
    SceneManager::Unregister("Broken");
    EXPECT_TRUE(log.Contains(LogLevel::Error, "missing asset"));
    EXPECT_NE(GameObject::Find("half built"), nullptr);
}
