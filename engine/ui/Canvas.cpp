// Canvas placement, layout pass, graphic ordering and batching.
#include "engine/ui/Canvas.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.hpp"
#include "engine/core/Screen.hpp"
#include "engine/core/Transform.hpp"
#include "engine/render/Camera.hpp"
#include "engine/ui/Graphic.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/UIRenderer.hpp"

namespace engine::ui {

// Places a root canvas for its render mode, lays out the elements below it, numbers the active
// graphics in drawing order and merges their meshes into batches by texture. UpdateAll does the
// placing and ordering for the enabled canvases and returns them sorted for drawing; BuildBatches
// then makes the geometry of one canvas, after a Rebuild of its own. A nested canvas collects its
// own graphics but takes render mode, camera and sorting order from its root.
void Canvas::Awake() {
    if (!GetComponent<RectTransform>()) gameObject()->AddComponent<RectTransform>();
    if (!GetComponent<WorldCanvasRenderer>()) gameObject()->AddComponent<WorldCanvasRenderer>();
}

void Canvas::OnEnable() { UIRenderer::EnsureInstalled(); }

// Goes up to the top and keeps the last canvas found, so canvases in between are passed over.
// Without a canvas above, the result is this one.
Canvas* Canvas::rootCanvas() const {
    Canvas* root = const_cast<Canvas*>(this);
    for (Transform* t = transform()->parent(); t; t = t->parent()) {
        if (Canvas* canvas = t->gameObject()->GetComponent<Canvas>()) root = canvas;
    }
    return root;
}

bool Canvas::isRootCanvas() const { return rootCanvas() == this; }

RenderMode Canvas::effectiveRenderMode() const {
    RenderMode mode = rootCanvas()->renderMode;
    // Camera mode without a camera acts as overlay. PlaceRoot relies on this when it uses
    // eventCamera() without a null check.
    if (mode == RenderMode::ScreenSpaceCamera && !rootCanvas()->eventCamera()) return RenderMode::ScreenSpaceOverlay;
    return mode;
}

Camera* Canvas::eventCamera() const {
    const Canvas* root = rootCanvas();
    // A camera that was set wins in each mode, overlay included.
    if (Camera* camera = root->worldCamera.get()) return camera;
    if (root->renderMode == RenderMode::ScreenSpaceOverlay) return nullptr;
    return Camera::main();
}

// A nested canvas is left alone, and so is a root in any mode other than the two screen modes,
// apart from getting a RectTransform if it has none.
void Canvas::PlaceRoot() {
    if (!isRootCanvas()) return;
    RectTransform* rt = GetComponent<RectTransform>();
    if (!rt) rt = gameObject()->AddComponent<RectTransform>();
    Transform* t = transform();
    // A factor of 2 on a 1920 x 1080 screen gives a 960 x 540 rectangle, which the scale of 2 then
    // stretches back over the screen.
    const float scale = scaleFactor > 0 ? scaleFactor : 1.0f;
    const Vector2 screen{static_cast<float>(Screen::width()), static_cast<float>(Screen::height())};
    RenderMode mode = effectiveRenderMode();
    if (mode == RenderMode::ScreenSpaceOverlay) {
        // World units of an overlay canvas are screen pixels from the bottom left.
        rt->SetRootRect(screen / scale);
        rt->pivot = {0.5f, 0.5f};
        // The pivot is the middle of the rectangle, so the canvas sits at the middle of the
        // screen.
        Vector3 position{screen.x * 0.5f, screen.y * 0.5f, 0.0f};
        if (t->position() != position) t->SetPosition(position);
        if (t->rotation() != QuaternionIdentity()) t->SetRotation(QuaternionIdentity());
        if (t->lossyScale() != Vector3(scale)) t->SetLocalScale(Vector3(scale));
    } else if (mode == RenderMode::ScreenSpaceCamera) {
        Camera* camera = eventCamera();
        Transform* ct = camera->transform();
        rt->SetRootRect(screen / scale);
        rt->pivot = {0.5f, 0.5f};
        const float distance = planeDistance;
        // The height the camera sees at the plane: twice the orthographic size, or from the
        // opening angle and the distance, so 60 degrees at distance 10 give about 11.55.
        const float worldHeight = camera->orthographic
                                      ? 2.0f * camera->orthographicSize
                                      : 2.0f * distance * std::tan(camera->fieldOfView * 0.5f * kDeg2Rad);
        // World units per canvas unit. Orthographic size 5 with a 1080 pixel high screen and
        // factor 2 gives 10 / 540, about 0.0185.
        const float unit = screen.y > 0 ? worldHeight / (screen.y / scale) : 1.0f;
        t->SetPositionAndRotation(ct->position() + ct->forward() * distance, ct->rotation());
        t->SetLocalScale(Vector3(unit));
    }
}

void Canvas::Rebuild() {
    PlaceRoot();
    graphics_.clear();
    int depth = 0;
    // Visits a parent before its children and siblings in order, so children and later siblings
    // get higher depths. The lambda receives itself as `self` in order to recurse.
    auto visit = [&](auto&& self, Transform* node, bool isRoot) -> void {
        GameObject* object = node->gameObject();
        if (!object->activeInHierarchy() || object->pendingDestroy()) return;
        // Comes before the nested canvas check, so that canvas's own rectangle is laid out by its
        // parent, and before the children, which are laid out inside this one.
        if (RectTransform* rt = object->GetComponent<RectTransform>()) rt->UpdateLayout();
        if (!isRoot && object->GetComponent<Canvas>()) return;  // a nested canvas draws itself
        for (Graphic* graphic : object->GetComponents<Graphic>()) {
            // Skips just this graphic; the children of the object are still visited.
            if (!graphic->isActiveAndEnabled()) continue;
            graphic->canvas_ = Ref<Canvas>(this);
            graphic->depth_ = depth++;
            graphics_.push_back(graphic);
        }
        for (Transform* child : node->children()) {
            if (child) self(self, child, false);
        }
    };
    visit(visit, transform(), true);
}

const std::vector<UIDrawBatch>& Canvas::BuildBatches(BatchSpace space) {
    // graphics_ holds plain pointers, so the list is collected afresh before they are used.
    Rebuild();
    batches_.clear();
    VertexHelper helper;
    for (Graphic* graphic : graphics_) {
        helper.Clear();
        graphic->PopulateMesh(helper);
        if (helper.indices.empty()) continue;
        std::shared_ptr<Texture> texture = graphic->mainTexture();
        // Joins neighbours only, to keep the drawing order: textures A, A, B, A make three
        // batches, since moving the last A into the first batch would draw it before B.
        if (batches_.empty() || batches_.back().texture != texture) {
            batches_.emplace_back();
            batches_.back().texture = texture;
        }
        UIDrawBatch& batch = batches_.back();
        Matrix4x4 toWorld = graphic->transform()->localToWorldMatrix();
        // Through world space into the canvas's local space; otherwise the vertices stay in world
        // space.
        if (space == BatchSpace::Canvas) toWorld = transform()->worldToLocalMatrix() * toWorld;
        // Shifts the graphic's indexes past the vertices already in the batch: after 4 vertices,
        // 0, 1, 2 become 4, 5, 6.
        const auto base = static_cast<std::uint32_t>(batch.vertices.size());
        for (const UIVertex& vertex : helper.vertices) {
            UIVertex world = vertex;
            world.position = MultiplyPoint3x4(toWorld, vertex.position);
            batch.vertices.push_back(world);
        }
        for (std::uint32_t index : helper.indices) batch.indices.push_back(base + index);
    }
    return batches_;
}

std::vector<Canvas*> Canvas::UpdateAll() {
    std::vector<Canvas*> canvases = GameObject::FindObjectsOfType<Canvas>();
    std::reverse(canvases.begin(), canvases.end());  // oldest first
    canvases.erase(std::remove_if(canvases.begin(), canvases.end(),
                                  [](Canvas* c) { return !c->isActiveAndEnabled(); }),
                   canvases.end());
    // Roots first so that nested canvases lay out inside an up-to-date parent.
    std::stable_sort(canvases.begin(), canvases.end(), [](Canvas* a, Canvas* b) {
        return a->isRootCanvas() && !b->isRootCanvas();
    });
    for (Canvas* canvas : canvases) canvas->Rebuild();
    // Overlays come last whatever their sorting order: an overlay with 0 follows a camera canvas
    // with 5. The sort is stable, so among equals roots stay before nested canvases and older ones
    // before newer.
    std::stable_sort(canvases.begin(), canvases.end(), [](Canvas* a, Canvas* b) {
        bool overlayA = a->effectiveRenderMode() == RenderMode::ScreenSpaceOverlay;
        bool overlayB = b->effectiveRenderMode() == RenderMode::ScreenSpaceOverlay;
        if (overlayA != overlayB) return !overlayA;
        return a->rootCanvas()->sortingOrder < b->rootCanvas()->sortingOrder;
    });
    return canvases;
}

}  // namespace engine::ui
