// Scenes by name: each scene is a builder function that creates its objects.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class SceneManager {
public:
    using Builder = std::function<void()>;

    // Registers (or replaces) the builder of a scene name; the registry outlives worlds.
    static void Register(std::string name, Builder builder);
    static bool IsRegistered(std::string_view name);
    static std::vector<std::string> registeredScenes();
    static void Unregister(std::string_view name);

    // Replaces the current scene: every root object not marked DontDestroyOnLoad is destroyed,
    // then the builder runs and the scene becomes the active one. Called during a frame, the
    // load happens at the end of that frame. False (and an error logged) for an unknown name.
    static bool LoadScene(std::string_view name);
    static std::string activeSceneName();

    // Called after every load with the scene's name. Returns an id for RemoveLoadedListener.
    static int AddLoadedListener(std::function<void(const std::string&)> listener);
    static void RemoveLoadedListener(int id);
};

}  // namespace engine
