// Routine runners for code without a scene object of its own: one runner object per class,
// made on demand ("StaticCoroutine" + a number from 1 to 9999), whose routines stop when that
// object is destroyed or the application quits. Three classes with the same behaviour.
#pragma once

#include <string>
#include <string_view>

#include "engine/core/Component.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/MessageArg.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/Routine.hpp"

namespace Molecule::Model {

namespace detail {

// A random whole number from 1 to 9999, in decimal.
std::string RunnerNumber();
void LogRunnerFailure();

// Runner of class Self; Slot() is the static field that holds it.
template <class Self>
class RunnerBase : public engine::Component {
public:
    static Self* BuildRunner() {
        engine::Ref<Self>& held = Self::Slot();
        if (held) return held.get();
        if (Self* existing = engine::GameObject::FindObjectOfType<Self>(true)) {
            held = engine::Ref<Self>(existing);
            return existing;
        }
        engine::GameObject* object = engine::GameObject::Create("StaticCoroutine" + RunnerNumber());
        if (Self* made = object ? object->AddComponent<Self>() : nullptr) held = engine::Ref<Self>(made);
        if (!held) {
            LogRunnerFailure();
            return nullptr;
        }
        return held.get();
    }
    // The routine of that name defined on the runner (none are, unless given with
    // RegisterRoutine); an invalid handle when there is no runner.
    static engine::Coroutine Start(std::string_view methodName) {
        Self* runner = BuildRunner();
        return runner ? runner->StartCoroutine(methodName) : engine::Coroutine();
    }
    static engine::Coroutine Start(std::string_view methodName, const engine::MessageArg& value) {
        Self* runner = BuildRunner();
        return runner ? runner->StartCoroutine(methodName, value) : engine::Coroutine();
    }
    static engine::Coroutine Start(engine::Routine routine) {
        Self* runner = BuildRunner();
        return runner ? runner->StartCoroutine(std::move(routine)) : engine::Coroutine();
    }

    void OnDestroy() override { StopHeld(); }
    void OnApplicationQuit() override { StopHeld(); }

private:
    static void StopHeld() {
        if (Self* held = Self::Slot().get()) held->StopAllCoroutines();
    }
};

}  // namespace detail

class StaticCoroutine : public detail::RunnerBase<StaticCoroutine> {
public:
    static inline engine::Ref<StaticCoroutine> m_instance;
    static engine::Ref<StaticCoroutine>& Slot() { return m_instance; }
    static StaticCoroutine* Build() { return BuildRunner(); }
};

class StaticCoroutine2 : public detail::RunnerBase<StaticCoroutine2> {
public:
    static inline engine::Ref<StaticCoroutine2> m_instance2;
    static engine::Ref<StaticCoroutine2>& Slot() { return m_instance2; }
    static StaticCoroutine2* Build2() { return BuildRunner(); }
};

class StaticCoroutine3 : public detail::RunnerBase<StaticCoroutine3> {
public:
    static inline engine::Ref<StaticCoroutine3> m_instance;
    static engine::Ref<StaticCoroutine3>& Slot() { return m_instance; }
    static StaticCoroutine3* Build() { return BuildRunner(); }
};

}  // namespace Molecule::Model
