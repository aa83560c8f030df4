// Time: read-only view of the current world's frame times.
#include "engine/core/Time.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/World.hpp"

namespace engine {

float Time::time() { return static_cast<float>(World::Current().time().time); }
// Keeps the full precision that the float version loses as the game time grows.
double Time::timeAsDouble() { return World::Current().time().time; }
float Time::deltaTime() { return static_cast<float>(World::Current().time().deltaTime); }
float Time::unscaledTime() { return static_cast<float>(World::Current().time().unscaledTime); }
float Time::unscaledDeltaTime() { return static_cast<float>(World::Current().time().unscaledDeltaTime); }
int Time::frameCount() { return static_cast<int>(World::Current().time().frameCount); }
float Time::timeScale() { return World::Current().time().timeScale; }

void Time::SetTimeScale(float scale) {
    // NaN and infinity fall back to normal speed (1), so they cannot spread into the game time.
    // Negative values become 0, which holds it.
    World::Current().mutableTime().timeScale = std::isfinite(scale) ? std::max(0.0f, scale) : 1.0f;
}

float Time::realtimeSinceStartup() { return static_cast<float>(World::Current().realtimeSinceStartup()); }

float Time::timeSinceLevelLoad() {
    const TimeState& t = World::Current().time();
    // Subtracts in double and narrows afterwards, so a short time since the load stays exact even
    // when the total time is large.
    return static_cast<float>(t.time - t.levelLoadTime);
}

float Time::maximumDeltaTime() { return World::Current().time().maximumDeltaTime; }

void Time::SetMaximumDeltaTime(float seconds) {
    // Zero, negative and NaN limits are ignored and the old limit stays, so game time cannot be
    // frozen by this setting.
    if (seconds > 0.0f) World::Current().mutableTime().maximumDeltaTime = seconds;
}

}  // namespace engine
