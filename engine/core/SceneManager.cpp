// SceneManager: the registry of scene builders and scene loads on the current world.
#include "engine/core/SceneManager.hpp"

#include <map>

#include "engine/core/EngineContext.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/World.hpp"

namespace engine {

namespace {

// Builders are keyed by scene name and listeners by id, so listeners are called in the order they
// were added.
struct SceneRegistry {
    // The transparent std::less<> lets find() take a string_view without building a std::string.
    std::map<std::string, SceneManager::Builder, std::less<>> builders;
    std::map<int, std::function<void(const std::string&)>> listeners;
    int nextListener = 1;
};

SceneRegistry& Registry() { return EngineContext::Current().Get<SceneRegistry>(); }

}  // namespace

namespace detail {

const SceneManager::Builder* FindSceneBuilder(std::string_view name) {
    auto& builders = Registry().builders;
    auto it = builders.find(name);
    // Points into the map's node: registering other scenes leaves it valid, but unregistering this
    // name makes it dangle.
    return it == builders.end() ? nullptr : &it->second;
}

void NotifySceneLoaded(const std::string& name) {
    // Iterates over a copy, so a listener may add or remove listeners while it runs. One removed
    // during the round is still called in it, and one added waits for the next load.
    auto listeners = Registry().listeners;
    for (auto& [id, listener] : listeners) {
        // Caught per listener, so one that throws does not keep the later ones from hearing of the
        // load.
        try {
            listener(name);
        } catch (const std::exception& e) {
            Log::Error("Exception in a scene-loaded listener: " + std::string(e.what()));
        }
    }
}

}  // namespace detail

void SceneManager::Register(std::string name, Builder builder) {
    Registry().builders[std::move(name)] = std::move(builder);
}

bool SceneManager::IsRegistered(std::string_view name) { return detail::FindSceneBuilder(name) != nullptr; }

std::vector<std::string> SceneManager::registeredScenes() {
    std::vector<std::string> names;
    for (auto& [name, builder] : Registry().builders) names.push_back(name);
    return names;
}

void SceneManager::Unregister(std::string_view name) {
    auto& builders = Registry().builders;
    auto it = builders.find(name);
    if (it != builders.end()) builders.erase(it);
}

bool SceneManager::LoadScene(std::string_view name) {
    if (!IsRegistered(name)) {
        Log::Error("Scene \"" + std::string(name) + "\" is not registered");
        return false;
    }
    // The request gets its own string, since the caller's view may end before the load runs.
    World::Current().RequestSceneLoad(std::string(name));
    return true;
}

std::string SceneManager::activeSceneName() { return World::Current().activeSceneName(); }

int SceneManager::AddLoadedListener(std::function<void(const std::string&)> listener) {
    auto& registry = Registry();
    // Ids count up from 1 and are not reused after a removal, so 0 can stand for "no listener".
    int id = registry.nextListener++;
    registry.listeners.emplace(id, std::move(listener));
    return id;
}

void SceneManager::RemoveLoadedListener(int id) { Registry().listeners.erase(id); }

}  // namespace engine
