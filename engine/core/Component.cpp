// Component: enabling, messages, delayed invocation and routine control.
#include "engine/core/Component.hpp"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

#include "engine/core/Log.hpp"
#include "engine/core/Transform.hpp"
#include "engine/core/WorldImpl.hpp"

namespace engine {

namespace {
// Gives a component its identity, read through its game object, and lets others reach its
// behaviour by name. Handlers and routine factories go into a store made on the first
// registration, and ReceiveMessage and the named StartCoroutine search it later. Delayed calls and
// running routines are handed to the world's implementation object, which is reached through the
// game object. A component with no game object therefore schedules and starts nothing, and its
// look-ups give null, false or this shared name.
const std::string kNoName;
}

Component::Component() = default;
Component::~Component() = default;

Transform* Component::transform() const { return gameObject_ ? gameObject_->transform() : nullptr; }
World* Component::world() const { return gameObject_ ? gameObject_->world() : nullptr; }
// Returns a reference, so the unattached case needs a string that outlives the call; kNoName has
// static storage.
const std::string& Component::name() const { return gameObject_ ? gameObject_->name() : kNoName; }
const std::string& Component::tag() const { return gameObject_ ? gameObject_->tag() : kNoName; }
// False for every tag while unattached, even one equal to what tag() returns then.
bool Component::CompareTag(std::string_view tag) const { return gameObject_ && gameObject_->CompareTag(tag); }

void Component::SetEnabled(bool enabled) {
    // Setting the same value again must not trigger another refresh.
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    // The flag is stored before the refresh, so the world sees the new state. Unattached or
    // destroyed components just keep the flag.
    if (gameObject_ && !destroyed_) gameObject_->world()->impl().RefreshComponent(this);
}

bool Component::isActiveAndEnabled() const {
    return enabled_ && !destroyed_ && gameObject_ && gameObject_->activeInHierarchy();
}

std::string Component::typeName() const {
    // typeid on the dereferenced this gives the most derived class, since Component is
    // polymorphic.
    const char* mangled = typeid(*this).name();
    int status = 0;
    // __cxa_demangle returns a malloc'd buffer, so the deleter must be std::free, not delete. If
    // demangling fails, the mangled name is returned.
    std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(mangled, nullptr, nullptr, &status),
                                                     std::free);
    return status == 0 && demangled ? std::string(demangled.get()) : std::string(mangled);
}

// ---- Messages

void Component::AddMessage(std::string name, MessageHandler handler) {
    if (!handlers_) handlers_ = std::make_unique<Handlers>();
    auto& messages = handlers_->messages;
    // Names stay unique: a known name has its handler replaced in place, and a new one is
    // appended. The linear searches elsewhere rely on this when they stop at the first match.
    for (auto& [key, existing] : messages)
        if (key == name) {
            existing = std::move(handler);
            return;
        }
    messages.emplace_back(std::move(name), std::move(handler));
}

void Component::UnregisterMessage(std::string_view name) {
    if (handlers_) std::erase_if(handlers_->messages, [&](const auto& entry) { return entry.first == name; });
}

bool Component::HandlesMessage(std::string_view name) const {
    if (!handlers_) return false;
    for (auto& entry : handlers_->messages)
        if (entry.first == name) return true;
    return false;
}

bool Component::ReceiveMessage(std::string_view name, const MessageArg& arg) {
    if (!handlers_) return false;
    for (auto& entry : handlers_->messages) {
        if (entry.first != name) continue;
        // A copy: the handler may re-register or unregister itself while it runs.
        MessageHandler handler = entry.second;
        handler(arg);
        // Returns straight after the call, because the handler may have changed the vector and the
        // loop's iterators may no longer be valid.
        return true;
    }
    return false;
}

void Component::SendMessage(std::string_view name, const MessageArg& arg, SendMessageOptions options) const {
    // With no object this does nothing, whatever the options ask for.
    if (gameObject_) gameObject_->SendMessage(name, arg, options);
}

void Component::BroadcastMessage(std::string_view name, const MessageArg& arg, SendMessageOptions options) const {
    if (gameObject_) gameObject_->BroadcastMessage(name, arg, options);
}

// ---- Invoke

void Component::Invoke(std::string name, float delay) {
    if (!gameObject_ || destroyed_) return;
    auto& m = gameObject_->world()->impl();
    // The due time is absolute: at game time 10 a delay of 2.5 gives 12.5, and a delay of -1 is
    // clamped to give 10. The -1.0 takes the place of the repeat interval, which is above 0 for
    // repeating calls. The order number grows with each scheduled call, so entries due at the same
    // time stay distinguishable.
    m.invocations.push_back({Ref<Component>(this), std::move(name), m.time.time + std::max(0.0f, delay), -1.0,
                             m.nextInvokeOrder++});
}

void Component::InvokeRepeating(std::string name, float delay, float repeatRate) {
    if (!gameObject_ || destroyed_) return;
    // Written as a negated comparison so that NaN is refused along with zero and negative rates.
    if (!(repeatRate > 0.0f)) {
        Log::Error("InvokeRepeating \"" + name + "\": the repeat rate must be above 0");
        return;
    }
    auto& m = gameObject_->world()->impl();
    m.invocations.push_back({Ref<Component>(this), std::move(name), m.time.time + std::max(0.0f, delay),
                             static_cast<double>(repeatRate), m.nextInvokeOrder++});
}

void Component::CancelInvoke() {
    if (!gameObject_) return;
    // Clears the target instead of erasing the entry, so the list keeps its size and the other
    // entries keep their places.
    for (auto& invocation : gameObject_->world()->impl().invocations)
        if (invocation.target.get() == this) invocation.target.reset();
}

void Component::CancelInvoke(std::string_view name) {
    if (!gameObject_) return;
    for (auto& invocation : gameObject_->world()->impl().invocations)
        if (invocation.target.get() == this && invocation.name == name) invocation.target.reset();
}

bool Component::IsInvoking() const {
    if (!gameObject_) return false;
    // Cancelled entries have lost their target, so they no longer count even while still in the
    // list.
    for (auto& invocation : gameObject_->world()->impl().invocations)
        if (invocation.target.get() == this) return true;
    return false;
}

bool Component::IsInvoking(std::string_view name) const {
    if (!gameObject_) return false;
    for (auto& invocation : gameObject_->world()->impl().invocations)
        if (invocation.target.get() == this && invocation.name == name) return true;
    return false;
}

// ---- Routines

Coroutine Component::StartCoroutine(Routine routine, std::string name) {
    if (!gameObject_ || destroyed_) {
        Log::Error("Routine \"" + name + "\" not started: its component is destroyed or not attached yet");
        return {};
    }
    if (!gameObject_->activeInHierarchy()) {
        Log::Error("Routine \"" + name + "\" not started: the object \"" + gameObject_->name() + "\" is inactive");
        return {};
    }
    if (!routine.valid()) return {};
    return gameObject_->world()->impl().StartRoutine(this, std::move(routine), std::move(name));
}

Coroutine Component::StartCoroutine(std::string_view name, const MessageArg& arg) {
    // A shared copy keeps the factory alive even if the name is registered again while it runs.
    std::shared_ptr<RoutineFactory> factory;
    if (handlers_)
        for (auto& entry : handlers_->routineFactories)
            if (entry.first == name) factory = entry.second;
    if (!factory) {
        Log::Error("StartCoroutine: " + typeName() + " has no routine \"" + std::string(name) + "\"");
        return {};
    }
    // Hands an empty routine to the other overload, which meets the same failed condition and logs
    // the reason. The factory is not called for a component that cannot run its result.
    if (!gameObject_ || destroyed_ || !gameObject_->activeInHierarchy()) return StartCoroutine(Routine(), std::string(name));
    // The routine may keep references to its factory's captures and to its argument.
    auto held = std::make_shared<std::pair<std::shared_ptr<RoutineFactory>, MessageArg>>(factory, arg);
    Routine routine;
    try {
        // The factory gets the held copy of the argument, not the caller's, so a reference
        // parameter stays valid after this call returns.
        routine = (*held->first)(held->second);
    } catch (const std::exception& e) {
        LogException(this, ("routine \"" + std::string(name) + "\"").c_str(), e.what());
        return {};
    }
    // Ownership of the held pair passes on with the routine.
    return gameObject_->world()->impl().StartRoutine(this, std::move(routine), std::string(name), std::move(held));
}

void Component::AddRoutine(std::string name, RoutineFactory factory) {
    auto shared = std::make_shared<RoutineFactory>(std::move(factory));
    if (!handlers_) handlers_ = std::make_unique<Handlers>();
    auto& factories = handlers_->routineFactories;
    for (auto& [key, existing] : factories)
        if (key == name) {
            // Replaces the pointer, not the factory behind it, so routines made by the old factory
            // keep their captures.
            existing = std::move(shared);
            return;
        }
    factories.emplace_back(std::move(name), std::move(shared));
}

bool Component::HasRoutine(std::string_view name) const {
    if (!handlers_) return false;
    for (auto& entry : handlers_->routineFactories)
        if (entry.first == name) return true;
    return false;
}

void Component::StopCoroutine(std::string_view name) {
    if (!gameObject_ || routines_.empty()) return;
    auto& m = gameObject_->world()->impl();
    // Iterates over a copy, so the loop stays valid if StopRoutine changes routines_.
    auto states = routines_;
    for (auto* state : states)
        if (state->status->name == name) m.StopRoutine(state);
}

void Component::StopCoroutine(const Coroutine& routine) {
    if (!gameObject_ || !routine.valid() || routines_.empty()) return;
    auto& m = gameObject_->world()->impl();
    auto states = routines_;
    // Compares status identity, not names, so other routines sharing the name keep running.
    for (auto* state : states)
        if (state->status == routine.status()) m.StopRoutine(state);
}

void Component::StopAllCoroutines() {
    if (gameObject_) gameObject_->world()->impl().StopRoutinesOf(this);
}

int Component::RunningCoroutineCount() const {
    int count = 0;
    // A routine asked to stop can still be listed here, so it is left out of the count.
    for (auto* state : routines_)
        if (!state->stopRequested) ++count;
    return count;
}

int Component::RunningCoroutineCount(std::string_view name) const {
    int count = 0;
    for (auto* state : routines_)
        if (!state->stopRequested && state->status->name == name) ++count;
    return count;
}

}  // namespace engine
