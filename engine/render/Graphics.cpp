// Frame hooks, statistics and overlay drawing.
#include "engine/render/Graphics.hpp"

#include <algorithm>
#include <cmath>
#include <memory>
#include <unordered_map>

#include "engine/core/EngineContext.hpp"
#include "engine/core/World.hpp"
#include "engine/platform/PlatformEvents.hpp"
#include "engine/platform/Window.hpp"

namespace engine {

namespace {

// A world's hooks hold the token; when the world goes, so does the token, and a later world
// at the same address is hooked anew.
struct InstalledWorlds {
    std::unordered_map<const World*, std::weak_ptr<int>> tokens;
};

std::unordered_map<const World*, std::weak_ptr<int>>& installed() {
    // The table belongs to the current EngineContext, so it is looked up on each call rather than
    // held in a static.
    return EngineContext::Current().Get<InstalledWorlds>().tokens;
}

std::uint8_t ToByte(float v) {
    // The finite test comes first because clamp passes NaN through and lround has no usable result
    // for it. Infinity also becomes 0, not 255; 0.5 becomes 128.
    return static_cast<std::uint8_t>(std::lround(std::clamp(std::isfinite(v) ? v : 0.0f, 0.0f, 1.0f) * 255.0f));
}

}  // namespace

void Graphics::EnsureInstalled(World& world) {
    auto& map = installed();
    auto it = map.find(&world);
    // An entry whose token has expired belongs to a world that has gone, so the hooks are added
    // again and the entry is overwritten below.
    if (it != map.end() && !it->second.expired()) return;
    auto token = std::make_shared<int>(0);
    world.AddFrameHook(FramePhase::PollEvents, [token] { PlatformEvents::Pump(); }, -100);
    world.AddFrameHook(FramePhase::Render, [token] { Graphics::RenderFrame(); });
    world.AddFrameHook(FramePhase::EndOfFrame, [token] { Graphics::Present(); }, 100);
    // The map keeps only a weak reference. Once this function returns, the copies captured by the
    // three hooks are the sole owners, so the token lives as long as they do.
    map[&world] = token;
}

const RenderStats& Graphics::stats() { return RenderPipeline::instance().stats(); }
const RenderStats& Graphics::lastFrameStats() { return RenderPipeline::instance().lastFrameStats(); }
void Graphics::ResetStats() { RenderPipeline::instance().ResetStats(); }

void Graphics::RenderFrame() { RenderPipeline::instance().RenderFrame(); }

void Graphics::Present() {
    // Without a current window there is nothing to swap, and the call does nothing.
    if (Window* window = Window::Current()) window->SwapBuffers();
}

void Graphics::DrawScreenGeometry(std::span<const Vertex> vertices, std::span<const std::uint32_t> indices,
                                  Texture* texture, const Rect* scissor) {
    RenderPipeline::instance().DrawOverlay(vertices.data(), static_cast<int>(vertices.size()), indices.data(),
                                           static_cast<int>(indices.size()), texture, scissor);
}

void Graphics::DrawScreenQuad(const Rect& rect, const Color& color, Texture* texture, const Rect& uv) {
    Color32 c(ToByte(color.r), ToByte(color.g), ToByte(color.b), ToByte(color.a));
    // Corners run from bottom left through bottom right and top right to top left. A rect at (10,
    // 20) sized 30 by 40 gives (10, 20), (40, 20), (40, 60) and (10, 60), each with the matching
    // corner of uv.
    const Vertex vertices[4] = {
        {{rect.x, rect.y, 0.0f}, {uv.x, uv.y}, c},
        {{rect.x + rect.width, rect.y, 0.0f}, {uv.x + uv.width, uv.y}, c},
        {{rect.x + rect.width, rect.y + rect.height, 0.0f}, {uv.x + uv.width, uv.y + uv.height}, c},
        {{rect.x, rect.y + rect.height, 0.0f}, {uv.x, uv.y + uv.height}, c},
    };
    // Two triangles share the diagonal from corner 0 to corner 2 and have the same winding.
    const std::uint32_t indices[6] = {0, 1, 2, 0, 2, 3};
    DrawScreenGeometry(vertices, indices, texture, nullptr);
}

}  // namespace engine
