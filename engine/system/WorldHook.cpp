// Per-world installation of a service's frame hook.
#include "engine/system/WorldHook.hpp"

namespace engine {

void WorldHook::Ensure() {
    World& world = World::Current();
    if (world_ == &world && !alive_.expired()) return;
    auto token = std::make_shared<char>(0);
    world.AddFrameHook(phase_, [token, step = step_] { step(); }, order_);
    world_ = &world;
    alive_ = token;
}

}  // namespace engine
