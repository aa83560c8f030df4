// Default geometry of a graphic: one quad over its rectangle.
#include "engine/ui/Graphic.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/render/Texture2D.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/RectTransform.hpp"

namespace engine::ui {

// Supplies what a drawn element falls back on: a white texture, so the vertex colour shows
// unchanged, and a quad over the rectangle. Mesh and hit test read the same local rectangle, and
// without a RectTransform nothing is drawn or hit.
RectTransform* Graphic::rectTransform() const { return GetComponent<RectTransform>(); }

Canvas* Graphic::canvas() const { return canvas_.get(); }

std::shared_ptr<Texture> Graphic::mainTexture() const { return Texture2D::whiteTexture(); }

Color32 Graphic::finalColor32() const { return (color * tint).ToColor32(); }

void Graphic::PopulateMesh(VertexHelper& helper) {
    RectTransform* rt = rectTransform();
    if (!rt) return;
    Rect r = rt->rect();
    // Counter-clockwise is not the order here: corners run bottom left, top left, top right,
    // bottom right, and the UVs must follow the same order.
    const Vector2 corners[4] = {{r.x, r.y}, {r.x, r.yMax()}, {r.xMax(), r.yMax()}, {r.xMax(), r.y}};
    const Vector2 uvs[4] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
    helper.AddQuad(corners, uvs, finalColor32());
}

bool Graphic::IsRaycastLocationValid(const Vector2& localPoint) const {
    RectTransform* rt = rectTransform();
    if (!rt) return false;
    Rect r = rt->rect();
    return localPoint.x >= r.x && localPoint.x <= r.xMax() && localPoint.y >= r.y && localPoint.y <= r.yMax();
}

// Sums triangle areas from cross products, ignoring z and winding. Two triangles covering a 10 by
// 4 rectangle give 20 + 20 = 40; overlaps count twice.
float VertexHelper::Area() const {
    float area = 0;
    for (size_t i = 0; i + 2 < indices.size(); i += 3) {
        const Vector3& a = vertices[indices[i]].position;
        const Vector3& b = vertices[indices[i + 1]].position;
        const Vector3& c = vertices[indices[i + 2]].position;
        area += std::abs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) * 0.5f;
    }
    return area;
}

}  // namespace engine::ui
