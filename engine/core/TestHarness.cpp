// TestHarness: a fresh, deterministic world per test.
#include "engine/core/TestHarness.hpp"

#include <stdlib.h>

#include <chrono>
#include <cstdlib>
#include <thread>
#include <system_error>

#include "engine/core/Application.hpp"
#include "engine/core/Files.hpp"
#include "engine/core/Input.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Preferences.hpp"
#include "engine/core/SceneManager.hpp"
#include "engine/core/Screen.hpp"
#include "engine/core/WorkerPool.hpp"

namespace fs = std::filesystem;

namespace engine {

namespace {

// Hands ownership to the caller and keeps a typed raw pointer in out, which is valid only as long
// as the returned clock lives.
std::unique_ptr<Clock> MakeClock(double deltaTime, FixedStepClock*& out) {
    auto clock = std::make_unique<FixedStepClock>(deltaTime);
    out = clock.get();
    return clock;
}

fs::path MakeDataDir() {
    const char* base = std::getenv("BRIMVALE_DATA_DIR");
    // An unset variable and an empty one both fall back to the system temp folder.
    fs::path root = base && *base ? fs::path(base) : fs::temp_directory_path();
    std::error_code error;
    fs::create_directories(root, error);
    std::string pattern = (root / "harness-XXXXXX").string();
    // mkdtemp replaces the X's in place, so pattern holds the real folder name afterwards.
    if (!::mkdtemp(pattern.data())) {
        Log::Error("TestHarness: could not make a data folder below \"" + root.string() + "\"");
        return root;
    }
    return pattern;
}

}  // namespace

// clock_ is declared before world_, so its nullptr initialiser has already run when MakeClock
// fills it in. With the members swapped, it would be overwritten with null.
TestHarness::TestHarness(double deltaTime) : world_(MakeClock(deltaTime, clock_)) {
    Input::Reset();
    Screen::Reset();
    Application::Reset();
    dataDir_ = MakeDataDir();
    Files::SetPersistentDataPathOverride(dataDir_);
    Preferences::Reset();
    previous_ = world_.MakeCurrent();
    // Tests choose their own frame length; do not clamp it.
    world_.mutableTime().maximumDeltaTime = 1e9f;
    inputHook_ = world_.AddFrameHook(FramePhase::PollEvents, [this] { input_.BeginFrame(); }, -1000000);
}

TestHarness::~TestHarness() {
    // The hook captures this, so it must be gone before the harness is.
    world_.RemoveFrameHook(inputHook_);
    // Cleared while this world is still current, so objects being destroyed can still reach it
    // through World::Current().
    world_.Clear();
    World::SetCurrent(previous_);
    Preferences::Reset();
    Files::SetPersistentDataPathOverride({});
    Input::Reset();
    std::error_code error;
    // When MakeDataDir fails it returns the shared root folder. The prefix test keeps that root
    // from being deleted with everything in it.
    if (dataDir_.filename().string().starts_with("harness-")) fs::remove_all(dataDir_, error);
}

void TestHarness::Step(int frames) { world_.Step(frames); }

void TestHarness::StepSeconds(double seconds) {
    // The small tolerance absorbs rounding: sixty steps of 1/60 s may add up to slightly less than
    // 1.0, which would otherwise cost a 61st frame.
    double target = world_.time().unscaledTime + seconds - 1e-9;
    while (world_.time().unscaledTime < target) {
        double before = world_.time().unscaledTime;
        world_.Step();
        if (world_.time().unscaledTime <= before) break;  // a clock that does not move
    }
}

bool TestHarness::StepUntil(const std::function<bool()>& condition, int maxFrames) {
    for (int i = 0; i < maxFrames; ++i) {
        if (condition()) return true;
        // Waits for the workers first, so a result they finish is seen by the very next frame and
        // the frame count does not depend on thread speed.
        WorkerPool::WaitIdle();
        world_.Step();
    }
    // One last check, for a condition that the final frame made true.
    return condition();
}

bool TestHarness::StepUntilReal(const std::function<bool()>& condition, double seconds) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    // The condition is tested before the deadline, so it is checked at least once even with 0
    // seconds.
    while (!condition()) {
        if (std::chrono::steady_clock::now() > end) return false;
        Step();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

void TestHarness::SetDeltaTime(double deltaTime) { clock_->SetStep(deltaTime); }

bool TestHarness::LoadScene(std::string_view name) {
    bool ok = SceneManager::LoadScene(name);
    // Steps even when the name is unknown, so a failed load also uses up one frame.
    world_.Step();
    return ok;
}

}  // namespace engine
