// Vertices and triangles a UI element draws, and the draw batches a canvas hands to the renderer.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Math.hpp"

namespace engine {
class Texture;
}

namespace engine::ui {

struct UIVertex {
    Vector3 position{0.0f};
    Color32 color{255, 255, 255, 255};
    Vector2 uv{0.0f};
};

// Collects one element's geometry in its local frame.
class VertexHelper {
public:
    void Clear() {
        vertices.clear();
        indices.clear();
    }
    int currentVertCount() const { return static_cast<int>(vertices.size()); }
    void AddVert(const Vector3& position, Color32 color, const Vector2& uv) { vertices.push_back({position, color, uv}); }
    void AddTriangle(int a, int b, int c) {
        indices.push_back(static_cast<std::uint32_t>(a));
        indices.push_back(static_cast<std::uint32_t>(b));
        indices.push_back(static_cast<std::uint32_t>(c));
    }
    // Corners in order lower left, upper left, upper right, lower right.
    void AddQuad(const Vector2 corners[4], const Vector2 uvs[4], Color32 color) {
        int start = currentVertCount();
        for (int i = 0; i < 4; ++i) AddVert({corners[i].x, corners[i].y, 0.0f}, color, uvs[i]);
        AddTriangle(start, start + 1, start + 2);
        AddTriangle(start + 2, start + 3, start);
    }
    // Sum of the triangles' areas (x and y only); used to check fills.
    float Area() const;

    std::vector<UIVertex> vertices;
    std::vector<std::uint32_t> indices;
};

// Consecutive elements of one canvas that share a texture, in world space (pixels for overlays).
struct UIDrawBatch {
    std::shared_ptr<Texture> texture;
    std::vector<UIVertex> vertices;
    std::vector<std::uint32_t> indices;
};

}  // namespace engine::ui
