// Internals of World shared by the core's own sources; not for use outside engine/core.
#pragma once

#include <coroutine>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Routine.hpp"
#include "engine/core/Time.hpp"
#include "engine/core/World.hpp"

namespace engine {

// A list in insertion order whose entries are cleared on removal (so indices stay valid
// during iteration) and compacted later. Each element remembers its index in a field.
template <class T>
struct SlotList {
    std::vector<T*> items;
    std::size_t dead = 0;

    void Add(T* item, std::size_t& slot) {
        slot = items.size();
        items.push_back(item);
    }
    void Remove(std::size_t slot) {
        if (slot < items.size() && items[slot]) {
            items[slot] = nullptr;
            ++dead;
        }
    }
    std::size_t live() const { return items.size() - dead; }
    bool WantsCompaction() const { return dead > 32 && dead * 2 > items.size(); }
    template <class SlotOf>
    void Compact(SlotOf slotOf) {
        if (dead == 0) return;
        std::size_t out = 0;
        for (std::size_t i = 0; i < items.size(); ++i) {
            if (!items[i]) continue;
            slotOf(items[i]) = out;
            items[out++] = items[i];
        }
        items.resize(out);
        dead = 0;
    }
};

// Logs an exception that left a callback, hook or routine step.
void LogException(const Component* component, const char* what, const char* message);

namespace detail {

enum class WaitKind { None, Frame, Seconds, RealSeconds, EndOfFrame, Condition };

struct RoutineState {
    Component* owner = nullptr;
    Routine root;
    std::coroutine_handle<> leaf;
    std::shared_ptr<CoroutineStatus> status;
    WaitKind wait = WaitKind::None;
    std::int64_t frame = 0;  // frame of the suspension (or the frame to resume in)
    double until = 0.0;
    std::function<bool()> condition;
    bool running = false;
    bool stopRequested = false;
    std::size_t slot = 0;
    std::shared_ptr<void> keepAlive;  // what the routine may reference (factory, argument)
};

}  // namespace detail

struct World::Impl {
    World* self = nullptr;
    std::uint64_t id = 0;
    std::unique_ptr<Clock> clock;
    double clockStart = 0.0;
    double lastClock = 0.0;
    TimeState time;
    std::string activeScene;
    std::string pendingScene;
    bool scenePending = false;

    // Objects: owning list in creation order; destroyed ones wait in the graveyard until it is
    // safe to free them (no callback of theirs can be on the stack).
    SlotList<GameObject> objects;
    SlotList<GameObject> roots;
    // Names are indexed only once look-ups by name come often: most objects are never looked
    // up, and the map of thousands of one-off names cost more than the rest of their creation.
    // Until then they wait in naming order, which the index keeps, and a look-up scans them
    // (newest naming first) before the index.
    std::unordered_map<std::string, SlotList<GameObject>> byName;
    SlotList<GameObject> unindexedNames;
    int scansSinceIndexing = 0;
    std::unordered_map<std::string, SlotList<GameObject>> byTag;
    std::vector<GameObject*> deadObjects;
    std::vector<std::unique_ptr<Component>> deadComponents;
    std::uint64_t nextSerial = 1;

    // Components: per exact type, plus the per-frame lists in creation order.
    struct TypeRegistry {
        const std::type_info* type = nullptr;
        SlotList<Component> items;
    };
    std::unordered_map<std::type_index, std::unique_ptr<TypeRegistry>> types;
    std::vector<TypeRegistry*> typeList;
    // For each queried type, the exact types that are of it (rebuilt when a type is added).
    std::unordered_map<std::type_index, std::vector<TypeRegistry*>> queryCache;
    SlotList<Component> updates, lateUpdates, guis;
    std::vector<Ref<Component>> startQueue;

    // Destroys waiting for the end of a frame.
    struct PendingDestroy {
        Ref<GameObject> object;
        Ref<Component> component;
        double time;  // game time from which it is due
    };
    std::vector<PendingDestroy> pendingDestroys;

    struct Invocation {
        Ref<Component> target;
        std::string name;
        double due;
        double repeat;  // < 0: once
        std::uint64_t order;
    };
    std::vector<Invocation> invocations;
    std::uint64_t nextInvokeOrder = 1;

    SlotList<detail::RoutineState> routines;
    detail::RoutineState* current = nullptr;

    struct Hook {
        int id;
        FramePhase phase;
        int order;
        std::function<void()> run;
    };
    std::vector<Hook> hooks;
    int nextHookId = 1;

    bool inStep = false;
    int phaseIndex = 0;  // position within the frame, for EndOfFrame scheduling
    int callDepth = 0;   // > 0 while any user code of ours is on the stack

    // ---- Lifecycle helpers (World.cpp)
    void Register(GameObject* object);
    void RegisterComponent(Component* component);
    void UnregisterComponent(Component* component);
    void RenameObject(GameObject* object, const std::string& oldName);
    void IndexNames();
    // Whether a look-up by name scans the waiting names rather than indexing them first: a
    // long list a few times between indexings, so that one look-up after a large build costs a
    // pass over the names, and frequent look-ups still end on the index.
    bool ScanUnindexedNames();
    void CompactUnindexedNames();
    void RetagObject(GameObject* object, const std::string& oldTag);
    void SetRoot(GameObject* object, bool root);

    void RefreshComponent(Component* component);
    void DestroyObjectNow(GameObject* object);
    void DestroyComponentNow(Component* component);
    void Reap();

    // Runs a callback with the exception barrier; what names it in the log line.
    template <class F>
    void Call(Component* component, const char* what, F&& callback);
    void CallHook(Hook& hook);
    void RunHooks(FramePhase phase);

    // Routines
    Coroutine StartRoutine(Component* owner, Routine routine, std::string name,
                           std::shared_ptr<void> keepAlive = nullptr);
    void Resume(detail::RoutineState* state);
    void FinishRoutine(detail::RoutineState* state);
    void StopRoutine(detail::RoutineState* state);
    void StopRoutinesOf(Component* component);
    void Unlink(detail::RoutineState* state);
    void RunRoutines();
    void RunEndOfFrameRoutines();

    void RunInvokes();
    void RunStarts();
    void RunDestroys();
    void LoadSceneNow(const std::string& name);
    void CompactLists();
};

template <class F>
void World::Impl::Call(Component* component, const char* what, F&& callback) {
    ++callDepth;
    try {
        callback();
    } catch (const std::exception& e) {
        --callDepth;
        LogException(component, what, e.what());
        return;
    } catch (...) {
        --callDepth;
        LogException(component, what, "unknown exception");
        return;
    }
    --callDepth;
}

}  // namespace engine
