// Drawing of canvases: screen-space overlays after the cameras (in screen pixels, over
// everything), world-space and camera canvases through the renderer as transparent meshes, so
// they are drawn per camera and per eye in stereo, behind nearer geometry.
#pragma once

#include <memory>
#include <vector>

#include "engine/render/Renderer.hpp"

namespace engine {
class Material;
class Mesh;
}

namespace engine::ui {

class Canvas;

class UIRenderer {
public:
    // Hooks the overlay drawing (and the renderer's own hooks) into the current world once.
    static void EnsureInstalled();
    // Draws every active overlay canvas into the current target (what the hook does after the cameras).
    static void DrawOverlays();
};

// Added to every canvas: submits the canvas's batches when it is not an overlay.
class WorldCanvasRenderer final : public Renderer {
public:
    WorldCanvasRenderer();
    void Submit(RenderPipeline& pipeline, const CameraView& view) override;

private:
    void Prepare();
    struct Piece {
        std::shared_ptr<Mesh> mesh;
        std::shared_ptr<Material> material;
    };
    std::vector<Piece> pieces_;
    int preparedCount_ = 0;
    int preparedFrame_ = -1;
};

}  // namespace engine::ui
