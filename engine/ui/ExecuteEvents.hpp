// Delivers an event to the handlers on an object, or on the nearest ancestor that has one.
// Only active and enabled components receive events.
#pragma once

#include <exception>
#include <string>
#include <vector>

#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/Transform.hpp"
#include "engine/ui/EventHandlers.hpp"

namespace engine::ui::ExecuteEvents {

template <class Handler>
bool HasHandler(const GameObject* target) {
    if (!target || !target->activeInHierarchy()) return false;
    for (Component* component : target->components()) {
        if (component->isActiveAndEnabled() && dynamic_cast<Handler*>(component)) return true;
    }
    return false;
}

// Calls the method on every handler of the target; true when there was one. A handler may
// destroy objects: the list is taken as handles and each is resolved before its call.
template <class Handler, class Data, class Method>
bool Execute(GameObject* target, Data& data, Method method) {
    if (!target || !target->activeInHierarchy()) return false;
    std::vector<Ref<Component>> receivers;
    for (Component* component : target->components()) {
        if (component->isActiveAndEnabled() && dynamic_cast<Handler*>(component)) receivers.emplace_back(component);
    }
    for (const Ref<Component>& receiver : receivers) {
        Component* component = receiver.get();
        if (!component || !component->isActiveAndEnabled()) continue;
        try {
            (dynamic_cast<Handler*>(component)->*method)(data);
        } catch (const std::exception& error) {
            Log::Error("ExecuteEvents: " + component->typeName() + " on '" + component->name() + "' failed: " + error.what());
        }
    }
    return !receivers.empty();
}

// The object itself or its nearest ancestor with a handler; nullptr when none has one.
template <class Handler>
GameObject* GetEventHandler(GameObject* root) {
    for (GameObject* object = root; object; object = object->parentObject()) {
        if (HasHandler<Handler>(object)) return object;
    }
    return nullptr;
}

// Executes on GetEventHandler(root); returns the object that handled it, or nullptr.
template <class Handler, class Data, class Method>
GameObject* ExecuteHierarchy(GameObject* root, Data& data, Method method) {
    GameObject* handler = GetEventHandler<Handler>(root);
    if (handler) Execute<Handler>(handler, data, method);
    return handler;
}

}  // namespace engine::ui::ExecuteEvents
