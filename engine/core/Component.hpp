// Component: the base of everything attached to a GameObject, with its lifecycle hooks,
// name-addressed messages, delayed invocation and routines.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/MessageArg.hpp"
#include "engine/core/Object.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/Routine.hpp"

namespace engine {

class GameObject;
class Transform;
class World;
namespace detail {
struct RoutineState;
}

enum class SendMessageOptions { RequireReceiver, DontRequireReceiver };

class Component : public Object {
public:
    using MessageHandler = std::function<void(const MessageArg&)>;
    using RoutineFactory = std::function<Routine(const MessageArg&)>;

    ~Component() override;

    GameObject* gameObject() const { return gameObject_; }
    Transform* transform() const;
    World* world() const;
    const std::string& name() const;
    const std::string& tag() const;
    bool CompareTag(std::string_view tag) const;

    bool enabled() const { return enabled_; }
    // OnEnable / OnDisable run at once when this changes whether the component is active and
    // enabled. Disabling a component does not stop its routines (deactivating its object does).
    void SetEnabled(bool enabled);
    bool isActiveAndEnabled() const;
    // Position in the world's creation order (later components have larger numbers).
    std::uint64_t creationSerial() const { return serial_; }
    // Set once Start has run.
    bool started() const { return started_; }
    // Destroy was called and the component goes at the end of the frame (or after its delay).
    bool pendingDestroy() const { return pendingDestroy_; }

    template <class T = Component>
    Ref<T> ref() {
        return Ref<T>(static_cast<T*>(this));
    }

    // The component's class name, demangled ("Molecule3D").
    std::string typeName() const;

    // Shortcuts to the object's look-ups.
    template <class T>
    T* GetComponent() const;
    template <class T>
    std::vector<T*> GetComponents() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent() const;

    // ---- Lifecycle (see World for the order within a frame)
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnGUI() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationQuit() {}

    // ---- Messages
    // Registers a receiver of the named message. The handler takes `const MessageArg&` or
    // nothing. A name registered twice keeps the newer handler. The same name is what
    // Invoke calls.
    template <class F>
    void RegisterMessage(std::string name, F handler);
    void UnregisterMessage(std::string_view name);
    bool HandlesMessage(std::string_view name) const;
    // Calls this component's own handler; false when it has none.
    bool ReceiveMessage(std::string_view name, const MessageArg& arg = {});

    void SendMessage(std::string_view name, const MessageArg& arg = {},
                     SendMessageOptions options = SendMessageOptions::RequireReceiver) const;
    void BroadcastMessage(std::string_view name, const MessageArg& arg = {},
                          SendMessageOptions options = SendMessageOptions::RequireReceiver) const;

    // ---- Delayed invocation of registered message names (game time)
    void Invoke(std::string name, float delay);
    void InvokeRepeating(std::string name, float delay, float repeatRate);
    void CancelInvoke();
    void CancelInvoke(std::string_view name);
    bool IsInvoking() const;
    bool IsInvoking(std::string_view name) const;

    // ---- Routines
    // Starts the routine at once (its first step runs before this returns). The name is what
    // StopCoroutine(name) matches. Returns an invalid handle when the component cannot run
    // routines (destroyed, or its object is inactive), after logging.
    Coroutine StartCoroutine(Routine routine, std::string name = {});
    template <class T>
    Coroutine StartCoroutine(Task<T> task, std::string name = {}) {
        return StartCoroutine(Discard(std::move(task)), std::move(name));
    }
    // Starts the routine registered under this name, with an optional argument.
    Coroutine StartCoroutine(std::string_view name, const MessageArg& arg = {});
    Coroutine StartCoroutine(const char* name, const MessageArg& arg = {}) {
        return StartCoroutine(std::string_view(name), arg);
    }
    // A routine factory by name: `Routine()` or `Routine(const MessageArg&)`. The factory and
    // the argument it is given live as long as the routine it made, so a coroutine lambda may
    // use its captures and a reference parameter safely.
    template <class F>
    void RegisterRoutine(std::string name, F factory);
    bool HasRoutine(std::string_view name) const;
    void StopCoroutine(std::string_view name);
    void StopCoroutine(const Coroutine& routine);
    void StopAllCoroutines();
    // Routines of this component still running (optionally only those of the name).
    int RunningCoroutineCount() const;
    int RunningCoroutineCount(std::string_view name) const;

protected:
    Component();

private:
    friend class GameObject;
    friend class Transform;
    friend class World;

    void AddMessage(std::string name, MessageHandler handler);
    void AddRoutine(std::string name, RoutineFactory factory);

    GameObject* gameObject_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool startQueued_ = false;
    bool wasActiveAndEnabled_ = false;  // last state told to OnEnable/OnDisable
    bool pendingDestroy_ = false;
    bool destroyed_ = false;
    bool hasUpdate_ = false, hasLateUpdate_ = false, hasOnGUI_ = false;
    std::uint64_t serial_ = 0;  // creation order across the world
    std::size_t typeSlot_ = 0, updateSlot_ = 0, lateSlot_ = 0, guiSlot_ = 0;
    const std::type_info* exactType_ = nullptr;

    // Message handlers and named routines, made on the first registration: most components
    // have none, and a scene may hold a million of them.
    struct Handlers {
        std::vector<std::pair<std::string, MessageHandler>> messages;
        std::vector<std::pair<std::string, std::shared_ptr<RoutineFactory>>> routineFactories;
    };
    std::unique_ptr<Handlers> handlers_;
    std::vector<detail::RoutineState*> routines_;
};

template <class F>
void Component::RegisterMessage(std::string name, F handler) {
    if constexpr (std::is_invocable_v<F, const MessageArg&>) {
        AddMessage(std::move(name), MessageHandler(std::move(handler)));
    } else {
        static_assert(std::is_invocable_v<F>, "a message handler takes (const MessageArg&) or nothing");
        AddMessage(std::move(name), [h = std::move(handler)](const MessageArg&) mutable { h(); });
    }
}

template <class F>
void Component::RegisterRoutine(std::string name, F factory) {
    if constexpr (std::is_invocable_v<F, const MessageArg&>) {
        AddRoutine(std::move(name), RoutineFactory(std::move(factory)));
    } else {
        static_assert(std::is_invocable_v<F>, "a routine factory takes (const MessageArg&) or nothing");
        AddRoutine(std::move(name), [f = std::move(factory)](const MessageArg&) mutable { return f(); });
    }
}

}  // namespace engine

#include "engine/core/GameObject.hpp"
