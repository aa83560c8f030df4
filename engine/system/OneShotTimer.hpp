// A one-shot timer on a monotonic clock, observed from the main thread (the double-tap window).
#pragma once

#include <chrono>
#include <functional>
#include <memory>

#include "engine/core/Time.hpp"

namespace engine {

// Runs for `interval` after each Start, then stops by itself. Nothing runs in the background:
// the expiry is noticed when the timer is looked at (running(), Poll), on the caller's thread,
// and then the expiry handler is called once. Tests pass their own clock.
class OneShotTimer {
public:
    explicit OneShotTimer(std::chrono::milliseconds interval = std::chrono::milliseconds(100),
                          Clock* clock = nullptr);

    void SetInterval(std::chrono::milliseconds interval) { interval_ = interval; }
    std::chrono::milliseconds interval() const { return interval_; }
    void SetElapsedHandler(std::function<void()> handler) { onElapsed_ = std::move(handler); }

    // (Re)starts the window from now.
    void Start();
    void Stop() { running_ = false; }
    // True from Start until the interval has passed or Stop was called.
    bool running();
    void Poll() { running(); }

private:
    std::chrono::milliseconds interval_;
    Clock* clock_;
    std::unique_ptr<Clock> ownClock_;
    std::function<void()> onElapsed_;
    bool running_ = false;
    double startedAt_ = 0.0;
};

}  // namespace engine
