// GameObject: creation, naming, activation, components, look-ups, destruction and messages.
#include "engine/core/GameObject.hpp"

#include "engine/core/Log.hpp"
#include "engine/core/Numbers.hpp"
#include "engine/core/Transform.hpp"
#include "engine/core/WorldImpl.hpp"

namespace engine {

GameObject::GameObject(World* world, std::string name) : world_(world), name_(std::move(name)) {}

GameObject::~GameObject() = default;

GameObject* GameObject::Create(std::string name, GameObject* parent) {
    return Create(std::move(name), parent ? parent->transform_ : nullptr);
}

GameObject* GameObject::Create(std::string name, Transform* parent) {
    if (parent && parent->gameObject()->destroyed_) {
        Log::Error("GameObject::Create: the parent of \"" + name + "\" is destroyed; made a root object");
        parent = nullptr;
    }
    World& world = parent ? *parent->gameObject()->world_ : World::Current();
    auto& m = world.impl();
    auto* object = new GameObject(&world, std::move(name));
    m.Register(object);

    auto transform = std::make_unique<Transform>();
    transform->gameObject_ = object;
    transform->exactType_ = &typeid(Transform);
    object->transform_ = transform.get();
    object->components_.push_back(std::move(transform));
    m.RegisterComponent(object->transform_);

    if (parent) object->transform_->AttachTo(parent);
    else m.SetRoot(object, true);
    object->RefreshActive();
    return object;
}

void GameObject::SetName(std::string name) {
    if (name == name_) return;
    std::string old = std::exchange(name_, std::move(name));
    if (!destroyed_) world_->impl().RenameObject(this, old);
}

void GameObject::SetTag(std::string tag) {
    if (tag == tag_) return;
    std::string old = std::exchange(tag_, std::move(tag));
    if (!destroyed_) world_->impl().RetagObject(this, old);
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    if (!destroyed_) RefreshActive();
}

GameObject* GameObject::parentObject() const {
    Transform* parent = transform_->parent();
    return parent ? parent->gameObject() : nullptr;
}

void GameObject::RefreshActive() {
    Transform* parent = transform_->parent_;
    bool should = activeSelf_ && !destroyed_ && (!parent || parent->gameObject()->activeInHierarchy_);
    if (should == activeInHierarchy_) return;
    activeInHierarchy_ = should;
    auto& m = world_->impl();
    Ref<GameObject> self(this);
    if (!should)
        for (auto& component : components_) m.StopRoutinesOf(component.get());
    for (std::size_t i = 0; i < components_.size(); ++i) {
        m.RefreshComponent(components_[i].get());
        if (!self) return;
    }
    std::vector<Ref<Transform>> children;
    for (Transform* child : transform_->children()) children.emplace_back(child);
    for (auto& ref : children)
        if (Transform* child = ref.get())
            if (child->parent_ == transform_) child->gameObject()->RefreshActive();
}

Component* GameObject::Attach(std::unique_ptr<Component> component, const std::type_info& type, bool hasUpdate,
                              bool hasLateUpdate, bool hasOnGUI) {
    Component* c = component.get();
    c->gameObject_ = this;
    c->exactType_ = &type;
    c->hasUpdate_ = hasUpdate;
    c->hasLateUpdate_ = hasLateUpdate;
    c->hasOnGUI_ = hasOnGUI;
    components_.push_back(std::move(component));
    if (destroyed_) {
        Log::Warning("AddComponent on the destroyed object \"" + name_ + "\" has no effect");
        c->destroyed_ = true;
        c->ReleaseHandle();
        return c;
    }
    auto& m = world_->impl();
    m.RegisterComponent(c);
    if (activeInHierarchy_) m.RefreshComponent(c);
    return c;
}

std::vector<Component*> GameObject::components() const {
    std::vector<Component*> list;
    list.reserve(components_.size());
    for (auto& component : components_)
        if (!component->destroyed_) list.push_back(component.get());
    return list;
}

void GameObject::CollectInChildren(std::vector<Component*>& out, bool includeInactive, bool firstOnly,
                                   bool (*isA)(const Component*)) const {
    if (destroyed_ || (!includeInactive && !activeInHierarchy_)) return;
    for (auto& component : components_) {
        if (component->destroyed_ || !isA(component.get())) continue;
        out.push_back(component.get());
        if (firstOnly) return;
    }
    for (int i = 0, n = transform_->childCount(); i < n; ++i) {
        transform_->GetChild(i)->gameObject()->CollectInChildren(out, includeInactive, firstOnly, isA);
        if (firstOnly && !out.empty()) return;
    }
}

// ---- Look-ups

GameObject* GameObject::Find(std::string_view name) {
    while (!name.empty() && name.front() == '/') name.remove_prefix(1);
    std::string_view first = name, rest;
    if (auto slash = name.find('/'); slash != std::string_view::npos) {
        first = name.substr(0, slash);
        rest = name.substr(slash + 1);
    }
    const auto match = [rest](GameObject* object) -> GameObject* {
        if (!object || !object->activeInHierarchy_) return nullptr;
        if (rest.empty()) return object;
        if (Transform* found = object->transform_->Find(rest))
            if (found->gameObject()->activeInHierarchy_) return found->gameObject();
        return nullptr;
    };
    auto& m = World::Current().impl();
    // Indexing would put the waiting names after the indexed ones: they are looked at first.
    if (m.ScanUnindexedNames()) {
        const auto& waiting = m.unindexedNames.items;
        for (auto at = waiting.rbegin(); at != waiting.rend(); ++at)
            if (*at && (*at)->name_ == first)
                if (GameObject* found = match(*at)) return found;
    } else {
        m.IndexNames();
    }
    auto it = m.byName.find(std::string(first));
    if (it == m.byName.end()) return nullptr;
    auto& items = it->second.items;
    for (auto at = items.rbegin(); at != items.rend(); ++at)
        if (GameObject* found = match(*at)) return found;
    return nullptr;
}

GameObject* GameObject::FindWithTag(std::string_view tag) {
    auto& m = World::Current().impl();
    auto it = m.byTag.find(std::string(tag));
    if (it == m.byTag.end()) return nullptr;
    auto& items = it->second.items;
    for (auto at = items.rbegin(); at != items.rend(); ++at)
        if (*at && (*at)->activeInHierarchy_) return *at;
    return nullptr;
}

std::vector<GameObject*> GameObject::FindGameObjectsWithTag(std::string_view tag) {
    std::vector<GameObject*> found;
    auto& m = World::Current().impl();
    auto it = m.byTag.find(std::string(tag));
    if (it == m.byTag.end()) return found;
    auto& items = it->second.items;
    for (auto at = items.rbegin(); at != items.rend(); ++at)
        if (*at && (*at)->activeInHierarchy_) found.push_back(*at);
    return found;
}

// ---- Destruction

void GameObject::Destroy(GameObject* object, float delay) {
    if (!object || object->destroyed_) return;
    auto& m = object->world_->impl();
    object->pendingDestroy_ = true;
    m.pendingDestroys.push_back({Ref<GameObject>(object), {}, m.time.time + std::max(0.0f, delay)});
}

void GameObject::Destroy(Component* component, float delay) {
    if (!component || component->destroyed_ || !component->gameObject_) return;
    if (component == component->gameObject_->transform_) {
        Log::Error("A Transform cannot be destroyed on its own; destroy the object \"" +
                   component->gameObject_->name_ + "\"");
        return;
    }
    auto& m = component->gameObject_->world_->impl();
    component->pendingDestroy_ = true;
    m.pendingDestroys.push_back({{}, Ref<Component>(component), m.time.time + std::max(0.0f, delay)});
}

void GameObject::DestroyImmediate(GameObject* object) {
    if (!object || object->destroyed_) return;
    auto& m = object->world_->impl();
    m.DestroyObjectNow(object);
    m.Reap();
}

void GameObject::DestroyImmediate(Component* component) {
    if (!component || component->destroyed_ || !component->gameObject_) return;
    auto& m = component->gameObject_->world_->impl();
    m.DestroyComponentNow(component);
    m.Reap();
}

void GameObject::DontDestroyOnLoad(GameObject* object) {
    if (!object) return;
    object->dontDestroyOnLoad_ = true;
    object->transform_->root()->gameObject()->dontDestroyOnLoad_ = true;
}

// ---- Messages

int GameObject::DeliverMessage(std::string_view name, const MessageArg& arg) {
    if (destroyed_ || !activeInHierarchy_) return 0;
    auto& m = world_->impl();
    std::string what = "message \"" + std::string(name) + "\"";
    int handled = 0;
    std::vector<Ref<Component>> receivers;
    for (auto& component : components_)
        if (!component->destroyed_ && component->HandlesMessage(name)) receivers.emplace_back(component.get());
    for (auto& ref : receivers) {
        Component* c = ref.get();
        if (!c) continue;
        ++handled;
        m.Call(c, what.c_str(), [&] { c->ReceiveMessage(name, arg); });
    }
    return handled;
}

namespace {

void ReportNoReceiver(std::string_view name, const GameObject* object, SendMessageOptions options) {
    if (options == SendMessageOptions::RequireReceiver)
        Log::Error("SendMessage \"" + std::string(name) + "\" to \"" + object->name() + "\" has no receiver");
}

}  // namespace

void GameObject::SendMessage(std::string_view name, const MessageArg& arg, SendMessageOptions options) {
    if (DeliverMessage(name, arg) == 0) ReportNoReceiver(name, this, options);
}

void GameObject::BroadcastMessage(std::string_view name, const MessageArg& arg, SendMessageOptions options) {
    std::vector<Ref<GameObject>> targets;
    std::vector<Transform*> stack{transform_};
    while (!stack.empty()) {
        Transform* at = stack.back();
        stack.pop_back();
        GameObject* object = at->gameObject();
        if (!object->activeInHierarchy_) continue;
        targets.emplace_back(object);
        for (int i = at->childCount() - 1; i >= 0; --i) stack.push_back(at->GetChild(i));
    }
    int handled = 0;
    for (auto& ref : targets)
        if (GameObject* object = ref.get()) handled += object->DeliverMessage(name, arg);
    if (handled == 0) ReportNoReceiver(name, this, options);
}

void GameObject::SendMessageUpwards(std::string_view name, const MessageArg& arg, SendMessageOptions options) {
    std::vector<Ref<GameObject>> targets;
    for (GameObject* at = this; at; at = at->parentObject()) targets.emplace_back(at);
    int handled = 0;
    for (auto& ref : targets)
        if (GameObject* object = ref.get()) handled += object->DeliverMessage(name, arg);
    if (handled == 0) ReportNoReceiver(name, this, options);
}

}  // namespace engine
