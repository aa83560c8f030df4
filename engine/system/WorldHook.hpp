// Installs a service's per-frame function into the current world once, and again in any later
// world (a world's hooks die with it).
#pragma once

#include <functional>
#include <memory>

#include "engine/core/World.hpp"

namespace engine {

class WorldHook {
public:
    WorldHook(FramePhase phase, std::function<void()> step, int order = 0)
        : phase_(phase), step_(std::move(step)), order_(order) {}

    // Call before relying on the hook: adds it to World::Current() unless it is already there.
    void Ensure();

private:
    FramePhase phase_;
    std::function<void()> step_;
    int order_;
    World* world_ = nullptr;
    // Held by the hook itself, so it expires when that world drops its hooks (a new world at
    // the same address is not mistaken for the old one).
    std::weak_ptr<char> alive_;
};

}  // namespace engine
