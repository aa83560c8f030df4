// Routines: C++20 coroutines owned by a component and resumed by the world's frame step.
//
//   Routine Blink(Light* light) {
//       while (true) { light->Toggle(); co_await WaitForSeconds{0.5f}; }
//   }
//   component->StartCoroutine(Blink(light), "Blink");
//
// A routine's first step runs at once inside StartCoroutine. It may await the next frame,
// seconds of game time, the end of the frame, a condition, another routine (which runs nested:
// its first step runs at once and the caller resumes with its result when it ends), a started
// routine's Coroutine handle, or a function run on a worker thread. An exception that leaves
// a routine is logged at error level and ends that routine; a nested routine's exception
// reaches its caller first, which may catch it.
//
// Lifetimes, as for any C++ coroutine: reference parameters must outlive the routine, and a
// coroutine lambda keeps its captures in the lambda object, not in the routine, so never start
// a routine from a temporary capturing lambda (`StartCoroutine([&]() -> Routine {...}())`
// dangles). Pass values as parameters, use a member function, or RegisterRoutine (whose
// factories live as long as the routines they made).
#pragma once

#include <atomic>
#include <coroutine>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>

#include "engine/core/WorkerPool.hpp"

namespace engine {

namespace detail {

// Scheduler entry points used by the awaitables. Each returns false when no routine is running
// (the awaitable then does not suspend), after logging the misuse.
bool InRoutine();
bool SuspendForNextFrame(std::coroutine_handle<> handle);
bool SuspendForSeconds(std::coroutine_handle<> handle, double seconds, bool realtime);
bool SuspendForEndOfFrame(std::coroutine_handle<> handle);
bool SuspendUntil(std::coroutine_handle<> handle, std::function<bool()> condition);

struct PromiseBase {
    std::coroutine_handle<> continuation;
    std::exception_ptr exception;

    std::suspend_always initial_suspend() noexcept { return {}; }
    struct FinalAwaiter {
        bool await_ready() noexcept { return false; }
        template <class P>
        std::coroutine_handle<> await_suspend(std::coroutine_handle<P> done) noexcept {
            auto next = done.promise().continuation;
            return next ? next : std::noop_coroutine();
        }
        void await_resume() noexcept {}
    };
    FinalAwaiter final_suspend() noexcept { return {}; }
    void unhandled_exception() noexcept { exception = std::current_exception(); }
};

template <class T>
struct Promise;

}  // namespace detail

// A routine with a result of type T (void for none). Lazy: nothing runs until it is awaited
// or handed to Component::StartCoroutine.
template <class T = void>
class [[nodiscard]] Task {
public:
    using promise_type = detail::Promise<T>;
    using Handle = std::coroutine_handle<promise_type>;

    Task() = default;
    explicit Task(Handle handle) : handle_(handle) {}
    Task(Task&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Task& operator=(Task&& other) noexcept {
        if (this != &other) {
            if (handle_) handle_.destroy();
            handle_ = std::exchange(other.handle_, {});
        }
        return *this;
    }
    Task(const Task&) = delete;
    Task& operator=(const Task&) = delete;
    ~Task() {
        if (handle_) handle_.destroy();
    }

    bool valid() const { return static_cast<bool>(handle_); }
    bool done() const { return !handle_ || handle_.done(); }
    Handle handle() const { return handle_; }
    std::exception_ptr exception() const { return handle_ ? handle_.promise().exception : nullptr; }

    struct Awaiter {
        Handle handle;
        bool await_ready() const noexcept { return !handle || handle.done(); }
        std::coroutine_handle<> await_suspend(std::coroutine_handle<> caller) noexcept {
            handle.promise().continuation = caller;
            return handle;
        }
        T await_resume() {
            if (!handle) {
                if constexpr (std::is_void_v<T>) return;
                else return T{};
            }
            if (handle.promise().exception) std::rethrow_exception(handle.promise().exception);
            if constexpr (!std::is_void_v<T>) return std::move(*handle.promise().value);
        }
    };
    Awaiter operator co_await() && noexcept { return Awaiter{handle_}; }
    Awaiter operator co_await() & noexcept { return Awaiter{handle_}; }

private:
    Handle handle_;
};

using Routine = Task<void>;
template <class T>
using RoutineOf = Task<T>;

namespace detail {

template <class T>
struct Promise : PromiseBase {
    std::optional<T> value;
    Task<T> get_return_object() { return Task<T>(std::coroutine_handle<Promise>::from_promise(*this)); }
    template <class U>
    void return_value(U&& result) {
        value.emplace(std::forward<U>(result));
    }
};

template <>
struct Promise<void> : PromiseBase {
    Task<void> get_return_object() { return Task<void>(std::coroutine_handle<Promise>::from_promise(*this)); }
    void return_void() {}
};

// Shared between a started routine and the Coroutine handles given out for it.
struct CoroutineStatus {
    bool finished = false;  // ran to its end, threw, or was stopped
    bool stopped = false;
    bool failed = false;  // ended by an exception
    std::string name;
};

}  // namespace detail

// Handle of a routine started with StartCoroutine; awaitable (resumes when that routine ends).
class Coroutine {
public:
    Coroutine() = default;
    explicit Coroutine(std::shared_ptr<detail::CoroutineStatus> status) : status_(std::move(status)) {}

    bool valid() const { return static_cast<bool>(status_); }
    bool running() const { return status_ && !status_->finished; }
    bool finished() const { return !status_ || status_->finished; }
    bool stopped() const { return status_ && status_->stopped; }
    bool failed() const { return status_ && status_->failed; }
    const std::string& name() const;
    const std::shared_ptr<detail::CoroutineStatus>& status() const { return status_; }

    struct Awaiter {
        std::shared_ptr<detail::CoroutineStatus> status;
        bool await_ready() const { return !status || status->finished; }
        bool await_suspend(std::coroutine_handle<> handle) {
            auto watched = status;
            return detail::SuspendUntil(handle, [watched] { return watched->finished; });
        }
        void await_resume() const {}
    };
    Awaiter operator co_await() const { return Awaiter{status_}; }

private:
    std::shared_ptr<detail::CoroutineStatus> status_;
};

// ---- Awaitables

// Resumes in the next frame's routine pass.
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    bool await_suspend(std::coroutine_handle<> handle) { return detail::SuspendForNextFrame(handle); }
    void await_resume() const noexcept {}
};

// Resumes in the first routine pass, in a later frame, at which game time has advanced by at
// least the given seconds (scaled time; a time scale of 0 holds it).
struct WaitForSeconds {
    float seconds = 0.0f;
    bool await_ready() const noexcept { return false; }
    bool await_suspend(std::coroutine_handle<> handle) {
        return detail::SuspendForSeconds(handle, seconds, false);
    }
    void await_resume() const noexcept {}
};

// Like WaitForSeconds, in unscaled real time.
struct WaitForSecondsRealtime {
    float seconds = 0.0f;
    bool await_ready() const noexcept { return false; }
    bool await_suspend(std::coroutine_handle<> handle) {
        return detail::SuspendForSeconds(handle, seconds, true);
    }
    void await_resume() const noexcept {}
};

// Resumes at the end of the current frame, after the GUI pass (in the next frame when awaited
// at or after that point).
struct EndOfFrame {
    bool await_ready() const noexcept { return false; }
    bool await_suspend(std::coroutine_handle<> handle) { return detail::SuspendForEndOfFrame(handle); }
    void await_resume() const noexcept {}
};

// Goes on at once when the condition already holds, else checks it once per frame.
struct WaitUntil {
    std::function<bool()> condition;
    bool await_ready() const { return !condition || condition(); }
    bool await_suspend(std::coroutine_handle<> handle) { return detail::SuspendUntil(handle, condition); }
    void await_resume() const noexcept {}
};

struct WaitWhile {
    std::function<bool()> condition;
    bool await_ready() const { return !condition || !condition(); }
    bool await_suspend(std::coroutine_handle<> handle) {
        auto check = condition;
        return detail::SuspendUntil(handle, [check] { return !check(); });
    }
    void await_resume() const noexcept {}
};

// Runs a function on a worker thread; the routine resumes on the main thread, in the first
// routine pass after the function returned, with its result (or its exception rethrown).
// The function must not touch scene objects. Outside a routine it runs inline.
template <class T>
class BackgroundTask {
public:
    explicit BackgroundTask(std::function<T()> work) : work_(std::move(work)) {}

    bool await_ready() const noexcept { return false; }
    bool await_suspend(std::coroutine_handle<> handle) {
        shared_ = std::make_shared<Shared>();
        if (!detail::InRoutine()) {
            Run(*shared_, work_);
            return false;
        }
        auto shared = shared_;
        WorkerPool::Submit([shared, work = std::move(work_)]() mutable { Run(*shared, work); });
        return detail::SuspendUntil(handle, [shared] { return shared->done.load(std::memory_order_acquire); });
    }
    T await_resume() {
        if (shared_->error) std::rethrow_exception(shared_->error);
        if constexpr (!std::is_void_v<T>) return std::move(*shared_->value);
    }

private:
    struct Empty {};
    struct Shared {
        std::atomic<bool> done{false};
        std::exception_ptr error;
        std::optional<std::conditional_t<std::is_void_v<T>, Empty, T>> value;
    };
    static void Run(Shared& shared, std::function<T()>& work) {
        try {
            if constexpr (std::is_void_v<T>) {
                work();
                shared.value.emplace();
            } else {
                shared.value.emplace(work());
            }
        } catch (...) {
            shared.error = std::current_exception();
        }
        shared.done.store(true, std::memory_order_release);
    }

    std::function<T()> work_;
    std::shared_ptr<Shared> shared_;
};

template <class F>
auto RunInBackground(F work) -> BackgroundTask<std::invoke_result_t<F>> {
    return BackgroundTask<std::invoke_result_t<F>>(std::function<std::invoke_result_t<F>()>(std::move(work)));
}

// Wraps a routine with a result so it can be started like any routine (the result is dropped).
template <class T>
Routine Discard(Task<T> task) {
    co_await std::move(task);
}

}  // namespace engine
