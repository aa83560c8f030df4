// Overlay and world canvas drawing.
#include "engine/ui/UIRenderer.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Time.hpp"
#include "engine/core/Transform.hpp"
#include "engine/render/Graphics.hpp"
#include "engine/render/Material.hpp"
#include "engine/render/Mesh.hpp"
#include "engine/render/Shader.hpp"
#include "engine/system/WorldHook.hpp"
#include "engine/ui/Canvas.hpp"

namespace engine::ui {

// Canvases reach the screen by two paths. A render-phase hook updates the canvases and draws the
// batches of screen overlays directly, in world space. The others go through WorldCanvasRenderer,
// which turns canvas-space batches into meshes once per frame and submits them for each view.
// EnsureInstalled can be called repeatedly, since the static hook is constructed only once.
void UIRenderer::EnsureInstalled() {
    // After the cameras (order 0) and before the GUI pass.
    static WorldHook overlays(FramePhase::Render, [] { DrawOverlays(); }, 100);
    overlays.Ensure();
    Graphics::EnsureInstalled(World::Current());
}

void UIRenderer::DrawOverlays() {
    std::vector<Graphics::Vertex> vertices;
    for (Canvas* canvas : Canvas::UpdateAll()) {
        // Prepare makes the opposite choice and leaves overlays out, so a canvas is not drawn by
        // both paths.
        if (canvas->effectiveRenderMode() != RenderMode::ScreenSpaceOverlay) continue;
        for (const UIDrawBatch& batch : canvas->BuildBatches(BatchSpace::World)) {
            vertices.clear();
            vertices.reserve(batch.vertices.size());
            for (const UIVertex& v : batch.vertices) vertices.push_back({v.position, v.uv, v.color});
            Graphics::DrawScreenGeometry(vertices, batch.indices, batch.texture.get());
        }
    }
}

WorldCanvasRenderer::WorldCanvasRenderer() {
    shadowCastingMode = ShadowCastingMode::Off;
    receiveShadows = false;
}

void WorldCanvasRenderer::Prepare() {
    // Submit runs for every camera and eye; the geometry is built once per frame.
    if (preparedFrame_ == Time::frameCount()) return;
    // Recorded before the early return, so a canvas found inactive is not looked at again until
    // the next frame.
    preparedFrame_ = Time::frameCount();
    // Reset before the early return too: pieces_ still holds older meshes, and a count of 0 keeps
    // Submit from drawing them.
    preparedCount_ = 0;
    Canvas* canvas = GetComponent<Canvas>();
    if (!canvas || !canvas->isActiveAndEnabled() || canvas->effectiveRenderMode() == RenderMode::ScreenSpaceOverlay)
        return;
    const std::vector<UIDrawBatch>& batches = canvas->BuildBatches(BatchSpace::Canvas);
    const char* shader = canvas->rootCanvas()->depthTest ? "UI/Default" : "UI/Overlay";
    // The pool only grows. After a frame with 5 batches, one with 3 fills the first 3 pieces and
    // leaves 2 idle for reuse.
    while (pieces_.size() < batches.size()) {
        Piece piece;
        piece.mesh = Mesh::Create();
        piece.mesh->name = "UI canvas batch";
        pieces_.push_back(std::move(piece));
    }
    // Materials are replaced only when the shader changes, as when depthTest is switched; idle
    // pieces are updated as well.
    for (Piece& piece : pieces_)
        if (!piece.material || piece.material->shader()->name() != shader) piece.material = Material::Create(shader);
    for (const UIDrawBatch& batch : batches) {
        Piece& piece = pieces_[static_cast<size_t>(preparedCount_++)];
        std::vector<Vector3> positions;
        std::vector<Vector2> uvs;
        std::vector<Color32> colors;
        positions.reserve(batch.vertices.size());
        uvs.reserve(batch.vertices.size());
        colors.reserve(batch.vertices.size());
        for (const UIVertex& v : batch.vertices) {
            positions.push_back(v.position);
            uvs.push_back(v.uv);
            colors.push_back(v.color);
        }
        std::vector<int> triangles(batch.indices.begin(), batch.indices.end());
        // Clearing first keeps old triangles from indexing past a shorter vertex list; the new
        // triangles are set once their vertices are in place.
        piece.mesh->Clear();
        piece.mesh->SetVertices(std::move(positions));
        piece.mesh->SetUV(std::move(uvs));
        piece.mesh->SetColors32(colors);
        piece.mesh->SetTriangles(std::move(triangles), 0);
        if (piece.material->mainTexture() != batch.texture) piece.material->SetMainTexture(batch.texture);
    }
}

void WorldCanvasRenderer::Submit(RenderPipeline& pipeline, const CameraView& view) {
    (void)view;
    // Has to come before the loop, as it sets preparedCount_ and fills the pieces; later views in
    // the same frame reuse them.
    Prepare();
    // One matrix for the whole canvas: its pieces sort as one and keep their drawing order.
    const Matrix4x4& toWorld = transform()->localToWorldMatrix();
    for (int i = 0; i < preparedCount_; ++i) {
        const Piece& piece = pieces_[static_cast<size_t>(i)];
        pipeline.SubmitMesh(*piece.mesh, 0, *piece.material, toWorld, false, this);
    }
}

}  // namespace engine::ui
