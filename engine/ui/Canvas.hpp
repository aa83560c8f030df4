// The root of a UI: where its elements are drawn (over the screen, in front of a camera, or in the
// 3D world) and the per-frame update that lays out its rectangles, orders its graphics and builds
// the draw batches.
#pragma once

#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Math.hpp"
#include "engine/core/Ref.hpp"
#include "engine/ui/UIVertex.hpp"

namespace engine {
class Camera;
}

namespace engine::ui {

class Graphic;

// Where batch vertices are given: world space, or the canvas object's own frame.
enum class BatchSpace { World, Canvas };

enum class RenderMode {
    ScreenSpaceOverlay,  // pixels of the screen, over everything
    ScreenSpaceCamera,   // a plane filling the camera's view at planeDistance
    WorldSpace,          // a rectangle in the world, sized by its RectTransform
};

class Canvas final : public Component {
public:
    RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
    // Higher draws later (on top) and is hit first.
    int sortingOrder = 0;
    // The camera of a ScreenSpaceCamera canvas, and the event camera of a world canvas;
    // the main camera when unset.
    Ref<Camera> worldCamera;
    float planeDistance = 100.0f;
    // Screen pixels per canvas unit for screen-space canvases.
    float scaleFactor = 1.0f;
    // World and camera canvases: false draws the canvas over nearer geometry, after everything
    // else (a head-up display hanging in front of the camera).
    bool depthTest = true;

    void Awake() override;
    void OnEnable() override;

    bool isRootCanvas() const;
    Canvas* rootCanvas() const;
    // Nested canvases take their root's mode.
    RenderMode effectiveRenderMode() const;
    Camera* eventCamera() const;

    // Lays the canvas out and collects its graphics (skipping nested canvases).
    void Rebuild();
    // Graphics in drawing order; valid until the objects change.
    const std::vector<Graphic*>& graphics() const { return graphics_; }
    // Rebuild, then the geometry grouped by texture, in drawing order.
    const std::vector<UIDrawBatch>& BuildBatches(BatchSpace space = BatchSpace::World);

    // Every active canvas, rebuilt, in drawing order (overlays by sorting order last).
    static std::vector<Canvas*> UpdateAll();

private:
    void PlaceRoot();
    std::vector<Graphic*> graphics_;
    std::vector<UIDrawBatch> batches_;
};

}  // namespace engine::ui
