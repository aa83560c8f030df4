// The engine's process-wide state in one object, as an immediate-mode GUI library keeps its
// context: each subsystem (log, files, input, screen, physics, shader and texture tables, scene
// registry, object handles, ...) keeps its state in the current context, made there on first
// use. The application runs on the process's own context; a host or a test may make another one
// current to start from a fresh engine state, and switch back to find the first untouched.
#pragma once

#include <array>
#include <atomic>
#include <cstddef>
#include <mutex>
#include <vector>

namespace engine {

class EngineContext {
public:
    EngineContext() = default;
    // Destroys the states in the reverse order of their making; the process's own context
    // becomes current again if this one was.
    ~EngineContext();
    EngineContext(const EngineContext&) = delete;
    EngineContext& operator=(const EngineContext&) = delete;

    // The current context: the one made current last, or the process's own.
    static EngineContext& Current();
    // Makes `context` current (nullptr: the process's own) and returns the one that was, or
    // nullptr for the process's own. Not while another thread is inside the engine.
    static EngineContext* SetCurrent(EngineContext* context);

    // This context's state of type T, value-initialised on first use. Any thread.
    template <class T>
    T& Get() {
        const std::size_t index = SlotOf<T>();
        if (void* object = slots_[index].object.load(std::memory_order_acquire)) return *static_cast<T*>(object);
        return *static_cast<T*>(Make(index, [] { return static_cast<void*>(new T()); },
                                     [](void* object) { delete static_cast<T*>(object); }));
    }

    // How many states this context holds.
    std::size_t size() const;

private:
    static constexpr std::size_t kSlots = 64;
    struct Slot {
        std::atomic<void*> object{nullptr};
        void (*destroy)(void*) = nullptr;
    };

    static std::size_t NextSlot();
    template <class T>
    static std::size_t SlotOf() {
        static const std::size_t index = NextSlot();
        return index;
    }
    void* Make(std::size_t index, void* (*make)(), void (*destroy)(void*));

    std::array<Slot, kSlots> slots_;
    std::vector<std::size_t> order_;  // slots in the order their states were made
    mutable std::recursive_mutex mutex_;  // a state's constructor may read another state
};

}  // namespace engine
