// Time with an injected clock, time scale, delta clamping and the frame hooks around the step.
#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/TestHarness.hpp"
#include "engine/core/Time.hpp"

using namespace engine;

// A step of 0.25 is exact in binary, so sums such as 4 x 0.25 = 1.0 carry no rounding and the
// expected times can be plain literals.
TEST(Time, FixedStepClockGivesExactFrameTimes) {
    TestHarness harness(0.25);
    EXPECT_EQ(Time::frameCount(), 0);
    EXPECT_EQ(Time::time(), 0.0f);
    harness.Step();
    EXPECT_EQ(Time::frameCount(), 1);
    EXPECT_FLOAT_EQ(Time::deltaTime(), 0.25f);
    harness.Step(3);
    EXPECT_FLOAT_EQ(Time::time(), 1.0f);
    EXPECT_FLOAT_EQ(Time::realtimeSinceStartup(), 1.0f);
    // The new scale applies from the next frame on: that frame adds 0.25 x 0.5 = 0.125 to time()
    // but the full 0.25 to unscaledTime().
    Time::SetTimeScale(0.5f);
    harness.Step();
    EXPECT_FLOAT_EQ(Time::deltaTime(), 0.125f);
    EXPECT_FLOAT_EQ(Time::unscaledDeltaTime(), 0.25f);
    EXPECT_FLOAT_EQ(Time::time(), 1.125f);
    EXPECT_FLOAT_EQ(Time::unscaledTime(), 1.25f);
    // A negative scale is stored as 0, so time can pause but not run backwards.
    Time::SetTimeScale(-3.0f);
    EXPECT_EQ(Time::timeScale(), 0.0f);
    // One unscaled second is four frames of 0.25, taking the count from 5 to 9 while time() stays
    // at 1.125.
    harness.StepSeconds(1.0);
    EXPECT_EQ(Time::frameCount(), 9) << "seconds of unscaled time, so a paused game still steps";
    EXPECT_FLOAT_EQ(Time::time(), 1.125f);
}

TEST(Time, StepSecondsStepsWholeFrames) {
    TestHarness harness(0.1);
    // Ten additions of 0.1 in double arithmetic end just below 1.0, so a loop that simply ran
    // until the sum reached 1.0 would take an eleventh frame.
    harness.StepSeconds(1.0);
    EXPECT_EQ(Time::frameCount(), 10);
}

TEST(Time, AStalledFrameIsClampedToTheMaximumDelta) {
    auto clock = std::make_unique<FixedStepClock>(1.0 / 60.0);
    // The pointer is taken before the move empties `clock`; it stays usable for as long as `world`
    // keeps the clock.
    FixedStepClock* raw = clock.get();
    World world(std::move(clock));
    // MakeCurrent hands back the world it displaced, which is put back at the end, before the
    // local `world` is destroyed.
    World* previous = world.MakeCurrent();
    world.Step();
    // The next frame spans 5 s plus its own 1/60 s. The scaled delta is cut to 1/3 s, while the
    // unscaled one reports the whole gap.
    raw->Advance(5.0);
    world.Step();
    EXPECT_NEAR(world.time().deltaTime, 1.0 / 3.0, 1e-6);
    EXPECT_NEAR(world.time().unscaledDeltaTime, 5.0 + 1.0 / 60.0, 1e-6);
    World::SetCurrent(previous);
}

TEST(Time, SystemClockMovesForward) {
    SystemClock clock;
    double a = clock.Seconds();
    double b = clock.Seconds();
    // Two readings may fall on the same clock tick, so equality has to pass.
    EXPECT_GE(b, a);
    EXPECT_GE(a, 0.0);
}

TEST(FrameHooks, RunInTheirPhasesAndOrder) {
    TestHarness harness;
    std::vector<std::string> trace;
    struct Probe : Component {
        std::vector<std::string>* trace = nullptr;
        void Update() override { trace->push_back("Update"); }
        void LateUpdate() override { trace->push_back("LateUpdate"); }
        void OnGUI() override { trace->push_back("OnGUI"); }
    };
    // The callbacks use `trace` without a null check, so it must be set before the first Step.
    GameObject::Create("p")->AddComponent<Probe>()->trace = &trace;
    auto& world = harness.world();
    // The list is not in running order, so the expected trace can come from the phases alone and
    // not from the order of registration.
    const std::pair<FramePhase, const char*> phases[] = {
        {FramePhase::AfterFrame, "AfterFrame"},   {FramePhase::Render, "Render"},
        {FramePhase::GuiEnd, "GuiEnd"},           {FramePhase::PollEvents, "PollEvents"},
        {FramePhase::EarlyUpdate, "EarlyUpdate"}, {FramePhase::AfterUpdate, "AfterUpdate"},
        {FramePhase::GuiBegin, "GuiBegin"},       {FramePhase::AfterLateUpdate, "AfterLateUpdate"},
        {FramePhase::EndOfFrame, "EndOfFrame"},
    };
    for (auto& [phase, name] : phases) world.AddFrameHook(phase, [&trace, name = name] { trace.push_back(name); });
    // Added after the other Render hook but with order -1, so it has to run before it.
    world.AddFrameHook(FramePhase::Render, [&] { trace.push_back("Render first"); }, -1);
    harness.Step();
    EXPECT_EQ(trace, (std::vector<std::string>{"PollEvents", "EarlyUpdate", "Update", "AfterUpdate", "LateUpdate",
                                               "AfterLateUpdate", "Render first", "Render", "GuiBegin", "OnGUI",
                                               "GuiEnd", "EndOfFrame", "AfterFrame"}));
}

TEST(FrameHooks, ThrowingHookIsLoggedAndRemovedHooksStop) {
    TestHarness harness;
    LogCapture log;
    Log::SetEcho(false);
    int calls = 0;
    auto& world = harness.world();
    // This hook throws in three frames and stays registered, which gives three log entries; it
    // must not keep the next Render hook from running.
    int bad = world.AddFrameHook(FramePhase::Render, [] { throw std::runtime_error("no context"); });
    int id = 0;
    // The lambda holds `id` by reference because the value exists only once AddFrameHook has
    // returned. It then removes itself while it is being called.
    id = world.AddFrameHook(FramePhase::Render, [&] {
        ++calls;
        world.RemoveFrameHook(id);
    });
    harness.Step(3);
    world.RemoveFrameHook(bad);
    harness.Step();
    Log::SetEcho(true);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(log.Count("no context"), 3);
}

TEST(World, StepInsideAStepIsRefused) {
    TestHarness harness;
    LogCapture log;
    Log::SetEcho(false);
    // The inner Step must return without running a frame: a count of 2 would mean that frames had
    // nested.
    harness.world().AddFrameHook(FramePhase::AfterUpdate, [&] { harness.world().Step(); });
    harness.Step();
    Log::SetEcho(true);
    EXPECT_EQ(Time::frameCount(), 1);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "World::Step called during a frame"));
}

TEST(World, HarnessRestoresThePreviousWorldAndCleansUp) {
    World* before = World::CurrentOrNull();
    // Declared outside the block so that the path can still be checked after the harness is gone.
    std::filesystem::path dir;
    {
        TestHarness harness;
        EXPECT_EQ(&World::Current(), &harness.world());
        dir = harness.dataDir();
        EXPECT_TRUE(std::filesystem::is_directory(dir));
        GameObject::Create("left over");
    }
    EXPECT_EQ(World::CurrentOrNull(), before);
    EXPECT_FALSE(std::filesystem::exists(dir));
}
