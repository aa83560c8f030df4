// GameObject: a named, tagged scene object with a transform and components, and the scene-wide
// look-ups (by name, tag and component type) and destruction.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>
#include <type_traits>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"

namespace engine {

class Transform;
class World;

class GameObject final : public Object {
public:
    ~GameObject() override;

    // A new active object in the current world, as the last child of parent (or a root).
    static GameObject* Create(std::string name = "GameObject", GameObject* parent = nullptr);
    static GameObject* Create(std::string name, Transform* parent);

    const std::string& name() const { return name_; }
    void SetName(std::string name);
    const std::string& tag() const { return tag_; }
    void SetTag(std::string tag);  // "Untagged" by default; any text is a valid tag
    bool CompareTag(std::string_view tag) const { return tag_ == tag; }
    int layer() const { return layer_; }
    void SetLayer(int layer) { layer_ = layer; }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    // Runs Awake/OnEnable or OnDisable of the affected components at once; deactivating stops
    // the routines of every component on the affected objects.
    void SetActive(bool active);

    Transform* transform() const { return transform_; }
    // The parent's object, or nullptr for a root.
    GameObject* parentObject() const;
    World* world() const { return world_; }
    Ref<GameObject> ref() { return Ref<GameObject>(this); }
    // Destroy was called; the object goes at the end of the frame or after its delay.
    bool pendingDestroy() const { return pendingDestroy_; }

    // ---- Components
    // Constructs T with the arguments and attaches it; Awake and OnEnable run at once when the
    // object is active (Awake waits for the first activation otherwise).
    template <class T, class... Args>
    T* AddComponent(Args&&... args);
    template <class T>
    T* GetComponent() const;
    template <class T>
    std::vector<T*> GetComponents() const;
    // Self first, then the descendants depth-first in child order.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    // Self first, then each parent up to the root.
    template <class T>
    T* GetComponentInParent(bool includeInactive = false) const;
    // Every component in attach order, the Transform first.
    std::vector<Component*> components() const;

    // ---- Scene look-ups (active objects only unless said otherwise)
    // Newest active object of that name; "a/b/c" finds c under b under an active object a.
    static GameObject* Find(std::string_view name);
    // Newest active object with the tag.
    static GameObject* FindWithTag(std::string_view tag);
    // Active objects with the tag, newest first.
    static std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag);
    // Components of type T (or derived from T) on active objects, newest first; served from
    // per-type registries, without walking the scene.
    template <class T>
    static T* FindObjectOfType(bool includeInactive = false);
    template <class T>
    static std::vector<T*> FindObjectsOfType(bool includeInactive = false);

    // ---- Destruction
    // At the end of the frame (delay 0), or at the end of the first frame at which the delay
    // has passed. Until then the object stays in the scene, a child of its parent, found by
    // look-ups. Destroying an object destroys its descendants and stops their routines.
    static void Destroy(GameObject* object, float delay = 0.0f);
    static void Destroy(Component* component, float delay = 0.0f);
    // At once: OnDisable/OnDestroy run, handles read absent, the object leaves its parent.
    static void DestroyImmediate(GameObject* object);
    static void DestroyImmediate(Component* component);

    // ---- Messages
    // Calls the handler of that name on every component of this object that registered one,
    // enabled or not. Inactive objects receive nothing. RequireReceiver logs an error when no
    // component handled it.
    void SendMessage(std::string_view name, const MessageArg& arg = {},
                     SendMessageOptions options = SendMessageOptions::RequireReceiver);
    // The same for this object and every active descendant.
    void BroadcastMessage(std::string_view name, const MessageArg& arg = {},
                          SendMessageOptions options = SendMessageOptions::RequireReceiver);
    // The same for this object and each ancestor.
    void SendMessageUpwards(std::string_view name, const MessageArg& arg = {},
                            SendMessageOptions options = SendMessageOptions::RequireReceiver);

    // ---- Scene loads
    // Marks the object's root so that it survives SceneManager::LoadScene.
    static void DontDestroyOnLoad(GameObject* object);
    bool dontDestroyOnLoad() const { return dontDestroyOnLoad_; }

private:
    friend class World;
    friend class Transform;
    friend class Component;

    GameObject(World* world, std::string name);

    Component* Attach(std::unique_ptr<Component> component, const std::type_info& type, bool hasUpdate,
                      bool hasLateUpdate, bool hasOnGUI);
    // Runs the activation callbacks after activeSelf or the parent changed.
    void RefreshActive();
    int DeliverMessage(std::string_view name, const MessageArg& arg);
    void CollectInChildren(std::vector<Component*>& out, bool includeInactive, bool firstOnly,
                           bool (*isA)(const Component*)) const;

    World* world_ = nullptr;
    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;
    bool pendingDestroy_ = false;
    bool destroyed_ = false;
    bool dontDestroyOnLoad_ = false;
    Transform* transform_ = nullptr;
    std::vector<std::unique_ptr<Component>> components_;
    std::uint64_t serial_ = 0;
    std::size_t allSlot_ = 0, nameSlot_ = 0, tagSlot_ = 0;
    bool nameIndexed_ = false;  // nameSlot_ is in the name index, not in the unindexed list
    std::size_t rootSlot_ = static_cast<std::size_t>(-1);  // -1 while it has a parent
};

// Free forms of the destroy calls.
inline void Destroy(GameObject* object, float delay = 0.0f) { GameObject::Destroy(object, delay); }
inline void Destroy(Component* component, float delay = 0.0f) { GameObject::Destroy(component, delay); }
inline void DestroyImmediate(GameObject* object) { GameObject::DestroyImmediate(object); }
inline void DestroyImmediate(Component* component) { GameObject::DestroyImmediate(component); }

namespace detail {

template <class T>
bool IsA(const Component* component) {
    return dynamic_cast<const T*>(component) != nullptr;
}

// Per-type registry queries (World.cpp); results newest first.
std::vector<Component*> ComponentsOfType(const std::type_info& type, bool (*isA)(const Component*),
                                         bool includeInactive, bool firstOnly);

template <class T>
constexpr bool Overrides(void (Component::*)()) {
    return false;
}
template <class T, class C>
constexpr bool Overrides(void (C::*)()) {
    return true;
}

}  // namespace detail

template <class T, class... Args>
T* GameObject::AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>, "AddComponent needs a Component");
    static_assert(!std::is_same_v<T, Transform>, "every object already has its Transform");
    auto component = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = component.get();
    Attach(std::move(component), typeid(T), detail::Overrides<T>(&T::Update),
           detail::Overrides<T>(&T::LateUpdate), detail::Overrides<T>(&T::OnGUI));
    return raw;
}

template <class T>
T* GameObject::GetComponent() const {
    for (auto& component : components_)
        if (!component->destroyed_)
            if (auto* typed = dynamic_cast<T*>(component.get())) return typed;
    return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponents() const {
    std::vector<T*> found;
    for (auto& component : components_)
        if (!component->destroyed_)
            if (auto* typed = dynamic_cast<T*>(component.get())) found.push_back(typed);
    return found;
}

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
    std::vector<Component*> found;
    CollectInChildren(found, includeInactive, true, &detail::IsA<T>);
    return found.empty() ? nullptr : static_cast<T*>(found.front());
}

template <class T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<Component*> found;
    CollectInChildren(found, includeInactive, false, &detail::IsA<T>);
    std::vector<T*> typed;
    typed.reserve(found.size());
    for (auto* component : found) typed.push_back(dynamic_cast<T*>(component));
    return typed;
}

template <class T>
T* GameObject::FindObjectOfType(bool includeInactive) {
    auto found = detail::ComponentsOfType(typeid(T), &detail::IsA<T>, includeInactive, true);
    return found.empty() ? nullptr : dynamic_cast<T*>(found.front());
}

template <class T>
std::vector<T*> GameObject::FindObjectsOfType(bool includeInactive) {
    auto found = detail::ComponentsOfType(typeid(T), &detail::IsA<T>, includeInactive, false);
    std::vector<T*> typed;
    typed.reserve(found.size());
    for (auto* component : found) typed.push_back(dynamic_cast<T*>(component));
    return typed;
}

// ---- Component shortcuts (declared in Component.hpp)

template <class T>
T* Component::GetComponent() const {
    return gameObject_->GetComponent<T>();
}
template <class T>
std::vector<T*> Component::GetComponents() const {
    return gameObject_->GetComponents<T>();
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
    return gameObject_->GetComponentInChildren<T>(includeInactive);
}
template <class T>
std::vector<T*> Component::GetComponentsInChildren(bool includeInactive) const {
    return gameObject_->GetComponentsInChildren<T>(includeInactive);
}
template <class T>
T* Component::GetComponentInParent() const {
    return gameObject_->GetComponentInParent<T>();
}

template <class T>
T* GameObject::GetComponentInParent(bool includeInactive) const {
    for (const GameObject* object = this; object; object = object->parentObject()) {
        if (!includeInactive && !object->activeInHierarchy()) continue;
        if (auto* found = object->GetComponent<T>()) return found;
    }
    return nullptr;
}

}  // namespace engine

#include "engine/core/Transform.hpp"
