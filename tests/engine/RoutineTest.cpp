// Routines: first step at once, each awaitable, nesting with results, stopping, background tasks.
#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/TestHarness.hpp"
#include "engine/core/Time.hpp"
#include "engine/core/Transform.hpp"

using namespace engine;

namespace {

// Exercises coroutine routines owned by a component: when their steps run within a frame, what
// each wait does, how nested tasks hand back results and exceptions, and how they stop. Starting a
// routine runs it at once up to its first real wait; after that it moves only when the harness
// steps the world. Tests record progress in a trace or in counters and compare the order. Guards
// in the routine frames show when a frame is destroyed. The background tests cross to a worker
// thread and check that control returns to the main one.
struct Host : Component {
    std::vector<std::string>* trace = nullptr;
    // Silent unless a test sets the pointer, so the traces of other tests hold only what their
    // routines write.
    void Update() override {
        if (trace) trace->push_back("Update");
    }
    void OnGUI() override {
        if (trace) trace->push_back("OnGUI");
    }
};

// Counts destructions of routine frames (locals of a stopped routine are destroyed).
struct Guard {
    // Points at a counter in the test, which must still exist when the routine's frame is
    // destroyed.
    int* destroyed;
    ~Guard() { ++*destroyed; }
};

class Routines : public ::testing::Test {
protected:
    // Declared before host because members are initialised in order and the object needs the
    // harness's world to be created in. Each Step is a tenth of a second.
    TestHarness harness{0.1};
    Host* host = GameObject::Create("host")->AddComponent<Host>();
    std::vector<std::string> trace;
};

// The vector is taken by reference, so the caller must keep it alive until the last step has run.
Routine Steps(std::vector<std::string>& trace) {
    trace.push_back("step 1");
    co_await NextFrame{};
    trace.push_back("step 2");
    co_await NextFrame{};
    trace.push_back("step 3");
}

}  // namespace

TEST_F(Routines, FirstStepRunsAtOnceThenOneStepPerFrame) {
    Coroutine handle = host->StartCoroutine(Steps(trace), "steps");
    // Checked before any Step: the first part ran inside StartCoroutine itself.
    EXPECT_EQ(trace, (std::vector<std::string>{"step 1"}));
    EXPECT_TRUE(handle.running());
    EXPECT_EQ(host->RunningCoroutineCount(), 1);
    harness.Step();
    EXPECT_EQ(trace.back(), "step 2");
    harness.Step();
    EXPECT_EQ(trace.back(), "step 3");
    EXPECT_TRUE(handle.finished());
    // Running to the end and being stopped are kept apart on the handle.
    EXPECT_FALSE(handle.stopped());
    EXPECT_EQ(host->RunningCoroutineCount(), 0);
    EXPECT_EQ(harness.world().runningRoutineCount(), 0);
}

TEST_F(Routines, NextFrameResumesAfterUpdateAndEndOfFrameAfterTheGuiPass) {
    host->trace = &trace;
    // State comes in as parameters because these are stored in the coroutine frame. Captures stay
    // in the lambda object, which would have to outlive every later step.
    auto routine = [](std::vector<std::string>& t) -> Routine {
        co_await NextFrame{};
        t.push_back("next frame");
        co_await EndOfFrame{};
        t.push_back("end of frame");
        // Awaited while the end-of-frame phase is already running, so it must wait for the next
        // frame's phase and not resume in the same one.
        co_await EndOfFrame{};
        t.push_back("end of next frame");
    };
    host->StartCoroutine(routine(trace));
    harness.Step();
    EXPECT_EQ(trace, (std::vector<std::string>{"Update", "next frame", "OnGUI", "end of frame"}));
    trace.clear();
    harness.Step();
    EXPECT_EQ(trace, (std::vector<std::string>{"Update", "OnGUI", "end of next frame"}));
}

TEST_F(Routines, WaitForSecondsCountsGameTime) {
    std::vector<int> frames;
    auto routine = [](std::vector<int>& out) -> Routine {
        // At 0.1 s per frame the wait is over in frame 3; the zero wait that follows resumes in
        // frame 4.
        co_await WaitForSeconds{0.3f};
        out.push_back(Time::frameCount());
        co_await WaitForSeconds{0.0f};
        out.push_back(Time::frameCount());
    };
    host->StartCoroutine(routine(frames));
    harness.Step(2);
    EXPECT_TRUE(frames.empty());
    harness.Step();
    EXPECT_EQ(frames, (std::vector<int>{3}));
    harness.Step();
    EXPECT_EQ(frames, (std::vector<int>{3, 4})) << "a zero wait still yields one frame";

    frames.clear();
    host->StartCoroutine(routine(frames));
    // Set after the start, so the wait is already under way when game time freezes.
    Time::SetTimeScale(0.0f);
    harness.Step(20);
    EXPECT_TRUE(frames.empty()) << "paused game time holds the wait";
    Time::SetTimeScale(1.0f);
    harness.Step(3);
    // Three frames complete the 0.3 s wait; the second entry would need one frame more.
    EXPECT_EQ(frames.size(), 1u);
}

TEST_F(Routines, WaitForSecondsRealtimeIgnoresTimeScale) {
    bool done = false;
    auto routine = [](bool& flag) -> Routine {
        co_await WaitForSecondsRealtime{0.25f};
        flag = true;
    };
    Time::SetTimeScale(0.0f);
    host->StartCoroutine(routine(done));
    // Two steps make 0.2 s, short of 0.25; the third passes it although game time stands still.
    harness.Step(2);
    EXPECT_FALSE(done);
    harness.Step();
    EXPECT_TRUE(done);
}

TEST_F(Routines, WaitUntilGoesOnAtOnceWhenTrueElseChecksEachFrame) {
    bool ready = true;
    int progress = 0;
    auto routine = [](bool& flag, int& step) -> Routine {
        // The condition already holds, so the routine goes straight on and progress is 1 before
        // any Step. It then clears the flag itself, which makes the next wait a real one.
        co_await WaitUntil{[&] { return flag; }};
        step = 1;
        flag = false;
        co_await WaitUntil{[&] { return flag; }};
        step = 2;
        co_await WaitWhile{[&] { return flag; }};
        step = 3;
    };
    host->StartCoroutine(routine(ready, progress));
    EXPECT_EQ(progress, 1);
    harness.Step(3);
    EXPECT_EQ(progress, 1);
    // Releases the WaitUntil on the next step. The same true value then holds the WaitWhile until
    // the flag is cleared again.
    ready = true;
    harness.Step();
    EXPECT_EQ(progress, 2);
    harness.Step(2);
    EXPECT_EQ(progress, 2);
    ready = false;
    harness.Step();
    EXPECT_EQ(progress, 3);
}

namespace {

Task<int> Square(int value, std::vector<std::string>& trace) {
    trace.push_back("square starts");
    co_await NextFrame{};
    trace.push_back("square ends");
    co_return value * value;
}

// Finishes without ever suspending, so the caller must also cope with a task that is done as soon
// as it starts.
Task<int> Immediate(int value) { co_return value + 1; }

// Squares 3 to get 9, adds 1 through the immediate task, and returns "result 10".
Task<std::string> Outer(std::vector<std::string>& trace) {
    int a = co_await Square(3, trace);
    int b = co_await Immediate(a);
    trace.push_back("outer got " + std::to_string(b));
    co_return "result " + std::to_string(b);
}

}  // namespace

TEST_F(Routines, NestedRoutinesRunAtOnceAndResumeTheirCallerWithTheResult) {
    std::string result;
    auto top = [](std::vector<std::string>& t, std::string& out) -> Routine {
        t.push_back("top");
        out = co_await Outer(t);
        t.push_back("top resumed");
    };
    host->StartCoroutine(top(trace, result));
    // Awaiting starts the nested tasks immediately, so two levels down the first line is written
    // before any Step.
    EXPECT_EQ(trace, (std::vector<std::string>{"top", "square starts"}));
    harness.Step();
    EXPECT_EQ(trace, (std::vector<std::string>{"top", "square starts", "square ends", "outer got 10", "top resumed"}))
        << "the whole chain goes on within the frame the inner routine ended";
    EXPECT_EQ(result, "result 10");
    EXPECT_EQ(harness.world().runningRoutineCount(), 0);
}

TEST_F(Routines, AChainOfNestedRoutinesPassesResultsBackUp) {
    struct Deep {
        static Task<int> Count(int depth) {
            // No level waits for a frame, so all 200 start and finish inside StartCoroutine. Depth
            // 0 gives 0 and each level above adds 1.
            if (depth == 0) co_return 0;
            int below = co_await Count(depth - 1);
            co_return below + 1;
        }
    };
    int result = -1;
    auto top = [](int& out) -> Routine { out = co_await Deep::Count(200); };
    host->StartCoroutine(top(result));
    EXPECT_EQ(result, 200);
}

TEST_F(Routines, NestedExceptionReachesTheCallerWhichMayCatchIt) {
    auto failing = []() -> Task<int> {
        co_await NextFrame{};
        // Thrown after a suspension, when the caller is no longer below it on an ordinary call
        // stack. The exception has to be kept with the task and thrown again at the caller's
        // co_await.
        throw std::runtime_error("parse failed");
    };
    auto caller = [&]() -> Routine {
        try {
            co_await failing();
        } catch (const std::exception& e) {
            trace.push_back(std::string("caught ") + e.what());
        }
        // Placed after the handler because C++ does not allow co_await inside a catch block.
        co_await NextFrame{};
        trace.push_back("went on");
    };
    host->StartCoroutine(caller());
    harness.Step(2);
    EXPECT_EQ(trace, (std::vector<std::string>{"caught parse failed", "went on"}));
}

TEST_F(Routines, ThrowingStepIsLoggedAndEndsOnlyThatRoutine) {
    LogCapture log;
    Log::SetEcho(false);
    int survivorSteps = 0;
    auto failing = []() -> Routine {
        co_await NextFrame{};
        throw std::runtime_error("bad PDB line 12");
    };
    auto survivor = [](int& steps) -> Routine {
        // Has no end of its own, so its counter shows whether the scheduler carries on after the
        // other routine failed.
        while (true) {
            ++steps;
            co_await NextFrame{};
        }
    };
    Coroutine bad = host->StartCoroutine(failing(), "loadFile");
    host->StartCoroutine(survivor(survivorSteps));
    harness.Step(3);
    Log::SetEcho(true);
    EXPECT_TRUE(bad.finished());
    EXPECT_TRUE(bad.failed());
    // One step at the start and one in each of the three frames.
    EXPECT_EQ(survivorSteps, 4);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "bad PDB line 12"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "routine \"loadFile\""));
    EXPECT_EQ(log.Count("bad PDB line 12"), 1);
}

TEST_F(Routines, StopByNameByHandleAndAll) {
    int destroyed = 0;
    auto forever = [](int& count) -> Routine {
        // The loop below never ends, so this guard is destroyed only when the routine is stopped.
        Guard guard{&count};
        while (true) co_await NextFrame{};
    };
    host->StartCoroutine(forever(destroyed), "DoZoomIn");
    host->StartCoroutine(forever(destroyed), "DoZoomIn");
    Coroutine other = host->StartCoroutine(forever(destroyed), "DoZoomOut");
    Coroutine third = host->StartCoroutine(forever(destroyed));
    EXPECT_EQ(host->RunningCoroutineCount("DoZoomIn"), 2);
    // Names need not be unique: both routines called DoZoomIn are stopped.
    host->StopCoroutine("DoZoomIn");
    // Read without a Step in between, so the frames must be destroyed during the stop call itself.
    EXPECT_EQ(destroyed, 2);
    EXPECT_EQ(host->RunningCoroutineCount(), 2);
    host->StopCoroutine(other);
    EXPECT_TRUE(other.stopped());
    EXPECT_EQ(destroyed, 3);
    // An unknown name is ignored; the other routine must survive it, as the count of 4 after the
    // next call shows.
    host->StopCoroutine("not running");
    host->StopAllCoroutines();
    EXPECT_EQ(destroyed, 4);
    EXPECT_TRUE(third.stopped());
    harness.Step();
    EXPECT_EQ(harness.world().runningRoutineCount(), 0);
}

TEST_F(Routines, StoppingARoutineDestroysItsNestedFrames) {
    int destroyed = 0;
    auto inner = [](int& count) -> Task<int> {
        Guard guard{&count};
        co_await WaitForSeconds{100};
        co_return 1;
    };
    auto outer = [&](int& count) -> Routine {
        Guard guard{&count};
        co_await inner(count);
        trace.push_back("never");
    };
    Coroutine handle = host->StartCoroutine(outer(destroyed), "outer");
    harness.Step();
    host->StopCoroutine("outer");
    // One guard in the outer frame and one in the inner: stopping the outer routine must destroy
    // the frame it is waiting on as well.
    EXPECT_EQ(destroyed, 2);
    EXPECT_TRUE(handle.stopped());
    harness.Step(5);
    EXPECT_TRUE(trace.empty());
}

TEST_F(Routines, RoutinesStopWhenTheOwnerIsDestroyedOrDeactivatedButNotWhenDisabled) {
    int steps = 0, destroyed = 0;
    auto counting = [](int& s, int& d) -> Routine {
        Guard guard{&d};
        while (true) {
            ++s;
            co_await NextFrame{};
        }
    };
    host->StartCoroutine(counting(steps, destroyed));
    host->SetEnabled(false);
    harness.Step(2);
    // One step at the start plus two frames.
    EXPECT_EQ(steps, 3) << "a disabled component's routines go on";
    host->SetEnabled(true);

    host->gameObject()->SetActive(false);
    // Deactivation, unlike disabling, ends the routine at once and destroys its frame.
    EXPECT_EQ(destroyed, 1);
    harness.Step(2);
    EXPECT_EQ(steps, 3);
    host->gameObject()->SetActive(true);
    harness.Step();
    EXPECT_EQ(steps, 3) << "reactivating does not restart them";

    auto* child = GameObject::Create("child", host->gameObject())->AddComponent<Host>();
    child->StartCoroutine(counting(steps, destroyed));
    host->StartCoroutine(counting(steps, destroyed));
    // The destruction is checked only after the next Step. It adds the child's and the host's
    // routine to the one already counted, which gives 3.
    GameObject::Destroy(host->gameObject());
    harness.Step();
    EXPECT_EQ(destroyed, 3) << "destroying the parent stops the child's routines too";
    EXPECT_EQ(harness.world().runningRoutineCount(), 0);
}

TEST_F(Routines, StartingOnAnInactiveObjectIsRefused) {
    LogCapture log;
    Log::SetEcho(false);
    host->gameObject()->SetActive(false);
    bool ran = false;
    auto routine = [](bool& flag) -> Routine {
        flag = true;
        co_return;
    };
    // The routine object is created before the refusal, yet ran stays false, so merely creating a
    // routine must not run its body.
    Coroutine handle = host->StartCoroutine(routine(ran), "LoadDevice");
    Log::SetEcho(true);
    EXPECT_FALSE(ran);
    EXPECT_FALSE(handle.valid());
    EXPECT_TRUE(log.Contains(LogLevel::Error, "\"host\" is inactive"));
}

TEST_F(Routines, StartByRegisteredNameWithAnArgument) {
    LogCapture log;
    Log::SetEcho(false);
    std::vector<std::string>* out = &trace;
    // The captured pointer is read after a wait, so the host must keep the registered callable in
    // place while a routine made from it is running.
    host->RegisterRoutine("LoadVR", [out](const MessageArg& enabled) -> Routine {
        co_await NextFrame{};
        out->push_back(enabled.AsBool() ? "stereo on" : "stereo off");
    });
    host->RegisterRoutine("CheckServer", [out]() -> Routine {
        out->push_back("checking");
        co_return;
    });
    EXPECT_TRUE(host->HasRoutine("LoadVR"));
    host->StartCoroutine("LoadVR", true);
    host->StartCoroutine("CheckServer");
    Coroutine missing = host->StartCoroutine("Nope");
    harness.Step();
    // LoadVR has already ended by now, so stopping it must have no effect.
    host->StopCoroutine("LoadVR");
    Log::SetEcho(true);
    // CheckServer was started second but writes first, because LoadVR waits a frame before its
    // line.
    EXPECT_EQ(trace, (std::vector<std::string>{"checking", "stereo on"}));
    EXPECT_FALSE(missing.valid());
    EXPECT_TRUE(log.Contains(LogLevel::Error, "has no routine \"Nope\""));
}

TEST_F(Routines, AwaitingAStartedRoutineWaitsForItsEnd) {
    auto worker = [](std::vector<std::string>& t) -> Routine {
        co_await NextFrame{};
        co_await NextFrame{};
        t.push_back("worker done");
    };
    Coroutine job = host->StartCoroutine(worker(trace));
    // Takes the handle by value, so the routine's own frame holds a copy for the whole wait.
    auto waiter = [](Coroutine other, std::vector<std::string>& t) -> Routine {
        co_await other;
        t.push_back("waiter resumed");
    };
    host->StartCoroutine(waiter(job, trace));
    // The worker ends in frame 2. The extra steps leave open in which frame the waiter resumes.
    harness.Step(4);
    EXPECT_EQ(trace, (std::vector<std::string>{"worker done", "waiter resumed"}));
}

TEST_F(Routines, RoutineStartedInsideAnotherRunsItsFirstStepAtOnce) {
    auto child = [](std::vector<std::string>& t) -> Routine {
        t.push_back("child first");
        co_await NextFrame{};
        t.push_back("child second");
    };
    auto parent = [&](std::vector<std::string>& t) -> Routine {
        t.push_back("parent first");
        host->StartCoroutine(child(t));
        t.push_back("parent after start");
        co_await NextFrame{};
    };
    host->StartCoroutine(parent(trace));
    // The child runs up to its first wait inside the parent's call; only then does the parent go
    // on.
    EXPECT_EQ(trace, (std::vector<std::string>{"parent first", "child first", "parent after start"}));
    harness.Step();
    EXPECT_EQ(trace.back(), "child second");
}

TEST_F(Routines, ARoutineThatDestroysItsOwnObjectEndsSafely) {
    auto selfDestruct = [](Host* owner, std::vector<std::string>& t) -> Routine {
        co_await NextFrame{};
        // Destroys the owner of the routine that is executing. The frame cannot be freed while its
        // code runs, so it has to last until the next wait; the owner pointer must not be used
        // after this.
        GameObject::DestroyImmediate(owner->gameObject());
        t.push_back("after destroy");  // runs on until its next wait
        co_await NextFrame{};
        t.push_back("never");
    };
    host->StartCoroutine(selfDestruct(host, trace));
    harness.Step(3);
    EXPECT_EQ(trace, (std::vector<std::string>{"after destroy"}));
    EXPECT_EQ(harness.world().runningRoutineCount(), 0);
}

TEST_F(Routines, BackgroundTaskResultComesBackOnTheMainThread) {
    const auto mainThread = std::this_thread::get_id();
    // Written on the worker thread, hence atomic. The plain variables beside it are written only
    // by the routine itself, once it has resumed.
    std::atomic<bool> ranElsewhere{false};
    int result = 0;
    bool resumedOnMain = false;
    auto routine = [&]() -> Routine {
        result = co_await RunInBackground([&] {
            ranElsewhere = std::this_thread::get_id() != mainThread;
            return 6 * 7;
        });
        resumedOnMain = std::this_thread::get_id() == mainThread;
    };
    host->StartCoroutine(routine());
    // The worker finishes at no particular frame, so this steps until the result is no longer 0,
    // with a limit in case it never arrives.
    EXPECT_TRUE(harness.StepUntil([&] { return result != 0; }, 100));
    EXPECT_EQ(result, 42);
    EXPECT_TRUE(ranElsewhere);
    EXPECT_TRUE(resumedOnMain);
}

TEST_F(Routines, BackgroundExceptionIsRethrownInTheRoutine) {
    std::string caught;
    auto routine = [&]() -> Routine {
        try {
            // The return type is spelled out because a body that only throws would otherwise be
            // deduced as void. The exception crosses from the worker to the co_await, where the
            // routine can catch it.
            co_await RunInBackground([]() -> std::string { throw std::runtime_error("file vanished"); });
        } catch (const std::exception& e) {
            caught = e.what();
        }
    };
    host->StartCoroutine(routine());
    EXPECT_TRUE(harness.StepUntil([&] { return !caught.empty(); }, 100));
    EXPECT_EQ(caught, "file vanished");
}

TEST_F(Routines, StoppingWhileABackgroundTaskRunsDropsItsResult) {
    std::atomic<bool> release{false};
    bool resumed = false;
    auto routine = [&]() -> Routine {
        // Spins until released, which guarantees that the task is still running when the routine
        // is stopped.
        co_await RunInBackground([&] {
            while (!release) std::this_thread::yield();
        });
        resumed = true;
    };
    host->StartCoroutine(routine(), "read");
    harness.Step();
    host->StopCoroutine("read");
    // Must come before WaitIdle, which would otherwise wait for a task that cannot end.
    release = true;
    // Also ensures that the worker has finished with the local flag, which it uses by reference,
    // before the test returns.
    WorkerPool::WaitIdle();
    // Gives a late result the chance to be delivered, so an unwanted resume would show.
    harness.Step(2);
    EXPECT_FALSE(resumed);
}

TEST_F(Routines, AwaitingOutsideARoutineDoesNotSuspend) {
    LogCapture log;
    Log::SetEcho(false);
    // A task awaited by a plain coroutine-free caller: drive it by hand.
    auto task = []() -> Task<int> {
        co_await NextFrame{};
        co_return 5;
    };
    Task<int> t = task();
    // A task does not start by itself. With no scheduler behind it the wait reports an error and
    // lets execution continue, so this one resume reaches the end.
    t.handle().resume();
    Log::SetEcho(true);
    EXPECT_TRUE(t.done());
    EXPECT_TRUE(log.Contains(LogLevel::Error, "NextFrame awaited outside a routine"));
}

TEST_F(Routines, ATaskWithAResultCanBeStartedDirectly) {
    auto task = [](std::vector<std::string>& t) -> Task<int> {
        co_await NextFrame{};
        t.push_back("task ran");
        co_return 3;
    };
    // Nobody awaits the returned 3; it is dropped, and the handle reports only that the task has
    // finished.
    Coroutine handle = host->StartCoroutine(task(trace), "task");
    harness.Step();
    EXPECT_TRUE(handle.finished());
    EXPECT_EQ(trace, (std::vector<std::string>{"task ran"}));
}

TEST_F(Routines, ManyRoutinesStartingAndEndingEachFrame) {
    int finished = 0;
    auto shortLived = [](int& count, int frames) -> Routine {
        // Lengths run from 0 to 3 frames. With 0 the routine ends inside StartCoroutine without
        // ever waiting.
        for (int i = 0; i < frames; ++i) co_await NextFrame{};
        ++count;
    };
    for (int frame = 0; frame < 20; ++frame) {
        for (int i = 0; i < 50; ++i) host->StartCoroutine(shortLived(finished, i % 4));
        harness.Step();
    }
    // The last batch has had one step and needs at most two more, so four drain everything: 20
    // rounds of 50 make 1000.
    harness.Step(4);
    EXPECT_EQ(finished, 1000);
    EXPECT_EQ(harness.world().runningRoutineCount(), 0);
}
