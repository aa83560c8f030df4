// Ribbon geometry of line renderers.
#include "engine/render/LineRenderer.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/Transform.hpp"
#include "engine/render/Material.hpp"
#include "engine/render/Mesh.hpp"
#include "engine/render/RenderPipeline.hpp"
#include "engine/render/Shader.hpp"

namespace engine {

namespace {

// Turns a list of points into a ribbon mesh and submits it to the render pipeline. Setters that
// change the geometry only set dirty_, and Submit() calls Rebuild() once before drawing, however
// many changes came before. Lines start out with the one material made here, so editing it in
// place affects each line that still uses it.
std::shared_ptr<Material> DefaultLineMaterial() {
    static auto material = std::make_shared<Material>(Shader::Find("Particles/Alpha Blended"));
    return material;
}

float Finite(float v, float fallback = 0.0f) { return std::isfinite(v) ? v : fallback; }

}  // namespace

LineRenderer::LineRenderer() : mesh_(Mesh::Create()) {
    SetSharedMaterial(DefaultLineMaterial());
    receiveShadows = false;
    shadowCastingMode = ShadowCastingMode::Off;
}

void LineRenderer::SetPositionCount(int count) {
    // Existing points are kept when the list grows, and new ones start at the origin; a negative
    // count empties the list.
    positions_.resize(static_cast<size_t>(std::max(count, 0)), Vector3(0.0f));
    dirty_ = true;
}

void LineRenderer::SetPosition(int index, const Vector3& position) {
    if (index < 0 || index >= positionCount()) return;
    positions_[static_cast<size_t>(index)] = position;
    dirty_ = true;
}

Vector3 LineRenderer::GetPosition(int index) const {
    if (index < 0 || index >= positionCount()) return Vector3(0.0f);
    return positions_[static_cast<size_t>(index)];
}

void LineRenderer::SetPositions(std::vector<Vector3> positions) {
    positions_ = std::move(positions);
    dirty_ = true;
}

void LineRenderer::SetStartColor(const Color& color) {
    startColor_ = color;
    dirty_ = true;
}
void LineRenderer::SetEndColor(const Color& color) {
    endColor_ = color;
    dirty_ = true;
}
void LineRenderer::SetColors(const Color& start, const Color& end) {
    startColor_ = start;
    endColor_ = end;
    dirty_ = true;
}
void LineRenderer::SetStartWidth(float width) {
    startWidth_ = width;
    dirty_ = true;
}
void LineRenderer::SetEndWidth(float width) {
    endWidth_ = width;
    dirty_ = true;
}
void LineRenderer::SetWidth(float start, float end) {
    startWidth_ = start;
    endWidth_ = end;
    dirty_ = true;
}
// No rebuild is needed: the mesh holds the points as given, and Submit() picks the matrix that
// places them.
void LineRenderer::SetUseWorldSpace(bool world) { useWorldSpace_ = world; }

void LineRenderer::Rebuild() {
    dirty_ = false;
    size_t n = positions_.size();
    std::vector<Vector3> vertices, normals;
    std::vector<Vector2> uv;
    std::vector<Color> colors;
    std::vector<int> triangles;
    // Fewer than two points leave the arrays empty, which clears the mesh and makes Submit()
    // return early.
    if (n >= 2) {
        std::vector<float> along(n, 0.0f);
        // Running length up to each point: for x = 0, 1, 4 this gives 0, 1, 4, so t below becomes
        // 0, 0.25 and 1.
        for (size_t i = 1; i < n; ++i) along[i] = along[i - 1] + glm::length(positions_[i] - positions_[i - 1]);
        float total = along.back();
        vertices.reserve(n * 2);
        for (size_t i = 0; i < n; ++i) {
            // When all points coincide the length is 0, and t is spread evenly by index to avoid
            // dividing by zero.
            float t = total > 0.0f ? along[i] / total : static_cast<float>(i) / static_cast<float>(n - 1);
            // Inner points take their direction from both neighbours; the two ends use themselves
            // in place of the missing one.
            Vector3 before = positions_[i > 0 ? i - 1 : i];
            Vector3 after = positions_[i + 1 < n ? i + 1 : i];
            Vector3 tangent = Normalize(after - before);
            // Widths 1 to 3 at t = 0.25 give 1.5. Negative or non-finite results become 0.
            float width = std::max(0.0f, Finite(startWidth_ + (endWidth_ - startWidth_) * t));
            Color color = Color::Lerp(startColor_, endColor_, t);
            // Both vertices of a pair sit on the point itself. The normal slot carries direction
            // times width and uv.x the side, -1 or 1, so the ribbon gets its breadth only when
            // drawn and can face each camera without a rebuild.
            for (float side : {-1.0f, 1.0f}) {
                vertices.push_back(positions_[i]);
                normals.push_back(tangent * width);
                uv.emplace_back(side, t);
                colors.push_back(color);
            }
        }
        for (size_t i = 0; i + 1 < n; ++i) {
            int a = static_cast<int>(2 * i);
            // Point i owns vertices 2i and 2i + 1, so the first segment gives triangles 0, 2, 1
            // and 1, 2, 3.
            triangles.insert(triangles.end(), {a, a + 2, a + 1, a + 1, a + 2, a + 3});
        }
    }
    mesh_->Clear();
    mesh_->SetVertices(std::move(vertices));
    mesh_->SetNormals(std::move(normals));
    mesh_->SetUV(std::move(uv));
    mesh_->SetColors(std::move(colors));
    mesh_->SetTriangles(std::move(triangles), 0);
}

Bounds LineRenderer::bounds() const {
    if (positions_.empty()) return Renderer::bounds();
    Vector3 low(INFINITY), high(-INFINITY);
    const Matrix4x4& m = transform()->localToWorldMatrix();
    for (const auto& p : positions_) {
        Vector3 w = useWorldSpace_ ? p : Vector3(m * Vector4(p, 1.0f));
        low = glm::min(low, w);
        high = glm::max(high, w);
    }
    // The points lie on the centre line, so the box grows by half the larger width: widths 1 and 3
    // add 1.5 on each side.
    float pad = 0.5f * std::max(startWidth_, endWidth_);
    return Bounds{low - Vector3(pad), high + Vector3(pad)};
}

void LineRenderer::Submit(RenderPipeline& pipeline, const CameraView& view) {
    (void)view;
    if (dirty_) Rebuild();
    if (mesh_->vertexCount() == 0) return;
    const auto& materials = sharedMaterials();
    const Material* material = materials.empty() ? nullptr : materials[0].get();
    if (!material) return;
    // World-space points are already placed and take the identity matrix; the object's transform
    // must not move them again.
    Matrix4x4 matrix = useWorldSpace_ ? Matrix4x4(1.0f) : transform()->localToWorldMatrix();
    Bounds b = bounds();
    pipeline.SubmitGeometry(*mesh_, *material, matrix, ShaderVariant::Line, receiveShadows, (b.min + b.max) * 0.5f);
}

}  // namespace engine
