// Object templates: the registry and instantiation at a pose.
#include "engine/core/ObjectTemplate.hpp"

#include <map>

#include "engine/core/EngineContext.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Transform.hpp"

namespace engine {

namespace {

// std::less<> lets find take a std::string_view directly, without building a std::string for each
// lookup.
struct TemplateRegistry {
    std::map<std::string, ObjectTemplate, std::less<>> templates;
};

// Looks the registry up in the current context on every call, so no reference is kept across a
// change of context.
std::map<std::string, ObjectTemplate, std::less<>>& Registry() {
    return EngineContext::Current().Get<TemplateRegistry>().templates;
}

}  // namespace

void Templates::Register(std::string name, std::function<GameObject*()> build) {
    // The entry copies name before the next line moves it into the key; an existing entry of that
    // name is overwritten in place.
    ObjectTemplate entry{name, std::move(build)};
    Registry()[std::move(name)] = std::move(entry);
}

// The pointer leads into a map node: registering other names leaves it valid, unregistering this
// one does not.
const ObjectTemplate* Templates::Find(std::string_view name) {
    auto& registry = Registry();
    auto it = registry.find(name);
    return it == registry.end() ? nullptr : &it->second;
}

void Templates::Unregister(std::string_view name) {
    auto& registry = Registry();
    auto it = registry.find(name);
    if (it != registry.end()) registry.erase(it);
}

GameObject* Instantiate(const ObjectTemplate& source, const Vector3& position, const Quaternion& rotation,
                        Transform* parent) {
    if (!source.valid()) {
        Log::Error("Instantiate: the template \"" + source.name + "\" is empty");
        return nullptr;
    }
    GameObject* instance = nullptr;
    // A builder that throws a std::exception is logged and yields nullptr; anything else it throws
    // passes through to the caller.
    try {
        instance = source.build();
    } catch (const std::exception& e) {
        Log::Error("Instantiate: the template \"" + source.name + "\" failed: " + e.what());
        return nullptr;
    }
    if (!instance) {
        Log::Error("Instantiate: the template \"" + source.name + "\" built nothing");
        return nullptr;
    }
    instance->SetName(source.name + "(Clone)");
    // The parent comes first because the pose is meant in world space and has to be applied with
    // the final parent in place.
    if (parent) instance->transform()->SetParent(parent, false);
    instance->transform()->SetPositionAndRotation(position, rotation);
    return instance;
}

GameObject* Instantiate(std::string_view templateName, const Vector3& position, const Quaternion& rotation,
                        Transform* parent) {
    const ObjectTemplate* source = Templates::Find(templateName);
    if (!source) {
        Log::Error("Instantiate: there is no template \"" + std::string(templateName) + "\"");
        return nullptr;
    }
    // Replacing or unregistering this entry from inside the builder would otherwise destroy the
    // std::function while it runs, along with the name that is read afterwards.
    ObjectTemplate copy = *source;  // the builder may register templates itself
    return Instantiate(copy, position, rotation, parent);
}

}  // namespace engine
