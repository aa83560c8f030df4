// The engine's state lives in the current context: a fresh context starts every subsystem at its
// defaults, and switching back finds the first context's state as it was left.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Application.hpp"
#include "engine/core/EngineContext.hpp"
#include "engine/core/Files.hpp"
#include "engine/core/Input.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/ObjectTemplate.hpp"
#include "engine/core/SceneManager.hpp"
#include "engine/core/Screen.hpp"
#include "engine/imgui/GUI.hpp"
#include "engine/physics/Physics.hpp"
#include "engine/render/Shader.hpp"

namespace {

using engine::EngineContext;

// Each test makes or borrows an engine context and watches which state the static subsystem calls
// or Get reach through it. A Subsystem pairs a change with a probe for that change, so one loop
// can cover them all. SetCurrent returns the context that was current before, with null standing
// for the process's own. The tests that install a context pass null at the end, because later
// tests rely on the process's own being current.
struct Subsystem {
    const char* name;
    std::function<void()> change;
    std::function<bool()> changed;
};

bool HasShader(const std::string& name) {
    const std::vector<std::string> names = engine::Shader::Names();
    return std::find(names.begin(), names.end(), name) != names.end();
}

// Every value set here must differ from the subsystem's default, since the test expects each probe
// to be false before its change runs.
std::vector<Subsystem> Subsystems() {
    return {
        {"application", [] { engine::Application::SetPlatform(engine::RuntimePlatform::Android); },
         [] { return engine::Application::platform() == engine::RuntimePlatform::Android; }},
        {"screen", [] { engine::Screen::SetDpi(211.0f); }, [] { return engine::Screen::dpi() == 211.0f; }},
        {"physics", [] { engine::Physics::SetGravity({0.0f, -1.5f, 0.0f}); },
         [] { return engine::Physics::gravity() == engine::Vector3(0.0f, -1.5f, 0.0f); }},
        {"input", [] { engine::Input::SetMousePresent(false); }, [] { return !engine::Input::mousePresent(); }},
        {"files", [] { engine::Files::SetPersistentDataPathOverride("/tmp/brimvale-context-test"); },
         [] { return engine::Files::persistentDataPath() == "/tmp/brimvale-context-test"; }},
        {"shaders", [] { engine::Shader::Register("Test/Context", "vertexcolor.glsl", "", {}); },
         [] { return HasShader("Test/Context"); }},
        {"scenes", [] { engine::SceneManager::Register("ContextScene", [] {}); },
         [] { return engine::SceneManager::IsRegistered("ContextScene"); }},
        {"gui skin outside a pass", [] { engine::gui::GUI::skin().fontSize = 31; },
         [] { return engine::gui::GUI::skin().fontSize == 31; }},
        {"templates", [] { engine::Templates::Register("ContextTemplate", [] { return nullptr; }); },
         [] { return engine::Templates::Find("ContextTemplate") != nullptr; }},
    };
}

TEST(EngineContextTest, AFreshContextStartsEachSubsystemAtItsDefaultsAndSwitchingBackFindsTheFirstAsLeft) {
    const std::vector<Subsystem> subsystems = Subsystems();
    EngineContext first;
    EngineContext* process = EngineContext::SetCurrent(&first);
    ASSERT_EQ(process, nullptr);
    ASSERT_EQ(&EngineContext::Current(), &first);
    for (const Subsystem& s : subsystems) {
        EXPECT_FALSE(s.changed()) << s.name;
        s.change();
        ASSERT_TRUE(s.changed()) << s.name;
    }
    {
        EngineContext second;
        EXPECT_EQ(EngineContext::SetCurrent(&second), &first);
        for (const Subsystem& s : subsystems) EXPECT_FALSE(s.changed()) << s.name;
        // The first context is made current again before the second goes out of scope, so that the
        // destructor runs on a context no longer in use.
        EngineContext::SetCurrent(&first);
    }
    for (const Subsystem& s : subsystems) EXPECT_TRUE(s.changed()) << s.name;

    // The process's own context never saw any of it.
    EXPECT_EQ(EngineContext::SetCurrent(nullptr), &first);
    // The changes were made through static calls, so this shows that those calls wrote to the
    // first context and not to state shared by the process.
    for (const Subsystem& s : subsystems) EXPECT_FALSE(s.changed()) << s.name;
}

TEST(EngineContextTest, TheLogOfOneContextDoesNotReachTheSubscribersOfAnother) {
    std::vector<std::string> heard;
    // The subscription belongs to the context current at this point, the process's own. The
    // callback refers to the local vector, so it must be unsubscribed before the test returns.
    const int id = engine::Log::Subscribe([&](const engine::LogEntry& entry) { heard.push_back(entry.message); });
    {
        EngineContext other;
        EngineContext::SetCurrent(&other);
        engine::Log::SetEcho(false);
        engine::Log::Info("in the other context");
        EngineContext::SetCurrent(nullptr);
    }
    engine::Log::SetEcho(false);
    engine::Log::Info("in the process context");
    engine::Log::Unsubscribe(id);
    EXPECT_EQ(heard, std::vector<std::string>{"in the process context"});
}

// A state that records its making and its end.
struct Recorded {
    // Points to a vector owned by the test. It must be set before the first state is made and stay
    // valid until the context has ended, because the destructors write to it as well.
    static inline std::vector<std::string>* events = nullptr;
    static inline std::atomic<int> made{0};
    std::string name;
    explicit Recorded(std::string n) : name(std::move(n)) {
        ++made;
        events->push_back("make " + name);
    }
    ~Recorded() { events->push_back("end " + name); }
};
struct First : Recorded {
    First() : Recorded("first") {}
};
// Reads the first state while it is made and while it ends.
struct Second : Recorded {
    // The base logs "make second" before this body asks for the first state, so the events list
    // second ahead of first although the first is completed earlier.
    Second() : Recorded("second") { EngineContext::Current().Get<First>(); }
    // A derived destructor's body runs before the base's, which puts this event ahead of "end
    // second". The context must still be current, and still hold the first state, while it is
    // being destroyed.
    ~Second() { events->push_back("second sees " + EngineContext::Current().Get<First>().name); }
};
struct Third : Recorded {
    Third() : Recorded("third") {}
};

TEST(EngineContextTest, StatesAreMadeOnceOnFirstUseAndEndInTheReverseOrder) {
    std::vector<std::string> events;
    Recorded::events = &events;
    {
        EngineContext context;
        EngineContext::SetCurrent(&context);
        Second& second = context.Get<Second>();
        EXPECT_EQ(&context.Get<Second>(), &second);
        context.Get<Third>();
        // The test asked for two states; the third one counted is the first state, made by the
        // second's constructor.
        EXPECT_EQ(context.size(), 3u);
        EXPECT_EQ(events, (std::vector<std::string>{"make second", "make first", "make third"}));
        events.clear();
    }
    // Destroying the current context makes the process's own current again.
    EXPECT_EQ(EngineContext::SetCurrent(nullptr), nullptr);
    // The second is complete after the first it made; the first is still there when it ends.
    EXPECT_EQ(events, (std::vector<std::string>{"end third", "second sees first", "end second", "end first"}));
    Recorded::events = nullptr;
}

struct Contended {
    static inline std::atomic<int> made{0};
    int value = 0;
    Contended() {
        ++made;
        // Set last, so a thread that was handed the state before its constructor had finished
        // could read 0 in place of 42.
        value = 42;
    }
};

TEST(EngineContextTest, ThreadsAskingForAStateAtOnceShareOne) {
    EngineContext context;
    constexpr int kThreads = 8;
    // The vector has its full size from the start and each thread writes its own slot, so the
    // writes need no lock.
    std::vector<Contended*> seen(kThreads, nullptr);
    std::atomic<bool> go{false};
    std::vector<std::thread> threads;
    for (int i = 0; i < kThreads; ++i)
        threads.emplace_back([&, i] {
            while (!go.load()) std::this_thread::yield();
            seen[i] = &context.Get<Contended>();
        });
    // Releases the waiting threads together, which makes their first calls to Get likely to
    // overlap.
    go = true;
    // Joining comes before any read of the slots, because it makes the threads' writes visible
    // here.
    for (std::thread& thread : threads) thread.join();
    EXPECT_EQ(Contended::made.load(), 1);
    for (Contended* state : seen) {
        ASSERT_EQ(state, seen[0]);
        EXPECT_EQ(state->value, 42);
    }
}

}  // namespace
