#include "engine/core/EngineContext.hpp"

#include <cstdio>
#include <cstdlib>

namespace engine {

namespace {

std::atomic<EngineContext*> g_current{nullptr};

EngineContext& ProcessContext() {
    static EngineContext context;
    return context;
}

}  // namespace

EngineContext::~EngineContext() {
    // Outside the lock, as a state's destructor may read another state; one it makes anew on
    // the way is destroyed in the next round.
    for (;;) {
        std::vector<std::size_t> order;
        {
            std::lock_guard lock(mutex_);
            order.swap(order_);
        }
        if (order.empty()) break;
        for (auto it = order.rbegin(); it != order.rend(); ++it) {
            Slot& slot = slots_[*it];
            slot.destroy(slot.object.load(std::memory_order_acquire));
            slot.object.store(nullptr, std::memory_order_release);
        }
    }
    EngineContext* self = this;
    g_current.compare_exchange_strong(self, nullptr);
}

EngineContext& EngineContext::Current() {
    EngineContext* current = g_current.load(std::memory_order_acquire);
    return current ? *current : ProcessContext();
}

EngineContext* EngineContext::SetCurrent(EngineContext* context) {
    if (context == &ProcessContext()) context = nullptr;
    return g_current.exchange(context, std::memory_order_acq_rel);
}

std::size_t EngineContext::size() const {
    std::lock_guard lock(mutex_);
    return order_.size();
}

std::size_t EngineContext::NextSlot() {
    static std::atomic<std::size_t> next{0};
    const std::size_t index = next.fetch_add(1);
    if (index >= kSlots) {
        // A fixed table keeps the look-up free of locks; more kinds of state is a build fault.
        std::fputs("EngineContext: more kinds of state than slots\n", stderr);
        std::abort();
    }
    return index;
}

void* EngineContext::Make(std::size_t index, void* (*make)(), void (*destroy)(void*)) {
    std::lock_guard lock(mutex_);
    Slot& slot = slots_[index];
    if (void* object = slot.object.load(std::memory_order_acquire)) return object;
    void* object = make();
    slot.destroy = destroy;
    slot.object.store(object, std::memory_order_release);
    order_.push_back(index);
    return object;
}

}  // namespace engine
