// The renderer as the rest of the engine sees it: hooking into the frame, per-frame statistics
// and immediate drawing of screen overlays (UI quads and text) in pixel coordinates.
#pragma once

#include <cstdint>
#include <span>

#include "engine/core/Math.hpp"
#include "engine/render/RenderPipeline.hpp"

namespace engine {

class Texture;
class World;

class Graphics {
public:
    // Hooks the renderer into the world's frame once: the platform event pump (PollEvents),
    // every enabled camera (Render) and the buffer swap (EndOfFrame, after the GUI pass and
    // after routines waiting for the end of the frame, so captures see the finished frame).
    // Cameras and renderers call this when they are enabled.
    static void EnsureInstalled(World& world);

    // Counters of the frame being rendered (reset when a frame's rendering starts; manual
    // Camera::Render calls add to them) and of the frame before.
    static const RenderStats& stats();
    static const RenderStats& lastFrameStats();
    static void ResetStats();

    // What the hooks run; callable directly by programs that drive their own loop.
    static void RenderFrame();
    static void Present();

    // ---- Overlays: drawn at once into the screen (or the active render texture), over
    // everything, alpha blended, without depth. Positions are pixels from the bottom left.
    using Vertex = RenderPipeline::OverlayVertex;
    // Triangles (three indices each); texture nullptr draws the vertex colours alone.
    static void DrawScreenGeometry(std::span<const Vertex> vertices, std::span<const std::uint32_t> indices,
                                   Texture* texture = nullptr, const Rect* scissor = nullptr);
    // uv is the texture rectangle in 0..1 (bottom left origin).
    static void DrawScreenQuad(const Rect& rect, const Color& color, Texture* texture = nullptr,
                               const Rect& uv = Rect{0.0f, 0.0f, 1.0f, 1.0f});
};

}  // namespace engine
