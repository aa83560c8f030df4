// A headless world for tests: fixed frame steps, scripted input, its own persistent folder.
//
//   engine::TestHarness harness;            // current world until it goes out of scope
//   auto* box = engine::GameObject::Create("LoadBox");
//   box->AddComponent<Molecule3D>();
//   harness.Step(10);                        // ten frames of 1/60 s
#pragma once

#include <filesystem>
#include <functional>
#include <string_view>

#include "engine/core/InputDriver.hpp"
#include "engine/core/World.hpp"

namespace engine {

class TestHarness {
public:
    // Resets the engine's statics (input, screen, application, preferences, time scale),
    // makes a fresh world on a FixedStepClock current, and points the persistent folder at a
    // new temporary folder below $BRIMVALE_DATA_DIR (or the system temp folder).
    explicit TestHarness(double deltaTime = 1.0 / 60.0);
    ~TestHarness();
    TestHarness(const TestHarness&) = delete;
    TestHarness& operator=(const TestHarness&) = delete;

    World& world() { return world_; }
    InputDriver& input() { return input_; }
    FixedStepClock& clock() { return *clock_; }
    const std::filesystem::path& dataDir() const { return dataDir_; }

    void Step(int frames = 1);
    // Steps whole frames until at least the seconds of unscaled time have passed (so it also
    // ends while the time scale is 0).
    void StepSeconds(double seconds);
    // Steps until the condition holds (checked before each frame); false when it still does
    // not after maxFrames. Background tasks get real time to finish between frames.
    bool StepUntil(const std::function<bool()>& condition, int maxFrames = 1000);
    // Steps frames until the condition holds, sleeping a millisecond between frames so real
    // transfers (HTTP on loopback, server threads) get real time; false after the seconds.
    bool StepUntilReal(const std::function<bool()>& condition, double seconds);
    void SetDeltaTime(double deltaTime);
    // Loads a registered scene and runs one frame so its objects start.
    bool LoadScene(std::string_view name);

private:
    World* previous_ = nullptr;
    FixedStepClock* clock_ = nullptr;
    World world_;
    InputDriver input_;
    std::filesystem::path dataDir_;
    int inputHook_ = 0;
};

}  // namespace engine
