// One-shot timer observed from the main thread.
#include "engine/system/OneShotTimer.hpp"

namespace engine {

// A clock passed in is not owned and must outlive the timer; null makes the timer create its own.
OneShotTimer::OneShotTimer(std::chrono::milliseconds interval, Clock* clock) : interval_(interval), clock_(clock) {
    if (!clock_) {
        ownClock_ = std::make_unique<SystemClock>();
        clock_ = ownClock_.get();
    }
}

void OneShotTimer::Start() {
    startedAt_ = clock_->Seconds();
    running_ = true;
}

// Expiry is noticed only when this is polled, and the callback runs inside that call.
bool OneShotTimer::running() {
    if (!running_) return false;
    double elapsed = clock_->Seconds() - startedAt_;
    if (elapsed * 1000.0 < static_cast<double>(interval_.count())) return true;
    // Cleared before the callback, so that the callback can call Start again without being undone.
    running_ = false;
    if (onElapsed_) onElapsed_();
    return false;
}

}  // namespace engine
