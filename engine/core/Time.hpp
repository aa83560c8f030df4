// Game time of the current world, and the clocks that drive it (real or fixed-step for tests).
#pragma once

#include <chrono>
#include <cstdint>

namespace engine {

// Seconds on a monotonic clock. BeginFrame is called once at the start of every frame.
class Clock {
public:
    virtual ~Clock() = default;
    virtual double Seconds() = 0;
    virtual void BeginFrame() {}
};

class SystemClock final : public Clock {
public:
    SystemClock() : start_(std::chrono::steady_clock::now()) {}
    double Seconds() override {
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
    }

private:
    std::chrono::steady_clock::time_point start_;
};

// Every frame advances the clock by exactly one step: deterministic frame times for tests.
class FixedStepClock final : public Clock {
public:
    explicit FixedStepClock(double step = 1.0 / 60.0) : step_(step) {}
    double Seconds() override { return now_; }
    void BeginFrame() override { now_ += step_; }
    double step() const { return step_; }
    void SetStep(double step) { step_ = step; }
    // Extra real time, as if the machine stalled between frames.
    void Advance(double seconds) { now_ += seconds; }

private:
    double step_;
    double now_ = 0.0;
};

// Read-only view of the current world's time (World::Current()).
class Time {
public:
    // Game time of the current frame's start; scaled by timeScale.
    static float time();
    static double timeAsDouble();
    static float deltaTime();
    static float unscaledTime();
    static float unscaledDeltaTime();
    // Frames started so far: 1 during the first frame.
    static int frameCount();
    static float timeScale();
    static void SetTimeScale(float scale);  // negative values are taken as 0
    // Real seconds since the world was created, read now (not at the frame start).
    static float realtimeSinceStartup();
    // Game time since the active scene was loaded.
    static float timeSinceLevelLoad();
    // deltaTime never exceeds this (a stalled frame does not make objects jump).
    static float maximumDeltaTime();
    static void SetMaximumDeltaTime(float seconds);
};

}  // namespace engine
