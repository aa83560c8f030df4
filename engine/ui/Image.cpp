// Image geometry: the plain quad, the linear fills and the radial fills (a fan from the fill's
// centre over the swept part of the rectangle).
#include "engine/ui/Image.hpp"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/render/Texture2D.hpp"
#include "engine/ui/RectTransform.hpp"

namespace engine::ui {

namespace {

// Builds the mesh of an image from its rectangle, fill settings and sprite. The rectangle is first
// shrunk to the sprite's aspect if asked; simple, linear and completely filled images then end as
// one quad, while a partial radial fill becomes a triangle fan. For the fan, Setup picks the
// centre and angular range, and BoundaryPoint finds where the sweep's two ends meet the
// rectangle's edge. Angles are in degrees, counter-clockwise from the positive x axis.
struct RadialSetup {
    Vector2 center;
    float low;    // degrees; the sweep lies in [low, low + range]
    float range;
};

// Masking the origin with 3 keeps it within the four choices. A corner or side centre sees the
// rectangle through only 90 or 180 degrees, and that is the range returned.
RadialSetup Setup(Image::FillMethod method, int origin, const Rect& r) {
    const Vector2 mid = r.center();
    switch (method) {
        case Image::FillMethod::Radial90:
            switch (origin & 3) {
                case Image::BottomLeft: return {{r.x, r.y}, 0.0f, 90.0f};
                case Image::TopLeft: return {{r.x, r.yMax()}, -90.0f, 90.0f};
                case Image::TopRight: return {{r.xMax(), r.yMax()}, 180.0f, 90.0f};
                default: return {{r.xMax(), r.y}, 90.0f, 90.0f};
            }
        case Image::FillMethod::Radial180:
            switch (origin & 3) {
                case Image::Bottom180: return {{mid.x, r.y}, 0.0f, 180.0f};
                case Image::Left180: return {{r.x, mid.y}, -90.0f, 180.0f};
                case Image::Top180: return {{mid.x, r.yMax()}, 180.0f, 180.0f};
                default: return {{r.xMax(), mid.y}, 90.0f, 180.0f};
            }
        default: {
            // Clockwise fills start at the origin's side: bottom, right, top, left.
            static constexpr float kStart[4] = {-90.0f, 0.0f, 90.0f, 180.0f};
            // The range ends at the origin's angle and begins a full turn earlier, so both
            // directions start on the same side. For the bottom it is -450 to -90, which are the
            // same ray.
            return {mid, kStart[origin & 3] - 360.0f, 360.0f};
        }
    }
}

// Where the ray from `center` at `degrees` leaves the rectangle.
Vector2 BoundaryPoint(const Vector2& center, float degrees, const Rect& r) {
    const float radians = degrees * kDeg2Rad;
    const Vector2 direction{std::cos(radians), std::sin(radians)};
    // Takes the nearest side the ray is heading for. Components near zero are skipped: at 90
    // degrees from the bottom left corner the cosine is a tiny negative number, and testing the
    // left side would give t = 0 and pull the point back onto the centre.
    float t = 1e30f;
    if (direction.x > 1e-6f) t = std::min(t, (r.xMax() - center.x) / direction.x);
    if (direction.x < -1e-6f) t = std::min(t, (r.x - center.x) / direction.x);
    if (direction.y > 1e-6f) t = std::min(t, (r.yMax() - center.y) / direction.y);
    if (direction.y < -1e-6f) t = std::min(t, (r.y - center.y) / direction.y);
    if (t > 1e29f) t = 0;
    Vector2 p = center + direction * t;
    return {std::clamp(p.x, r.x, r.xMax()), std::clamp(p.y, r.y, r.yMax())};
}

}  // namespace

// NaN is turned into 0 first, because clamp would let it through.
void Image::SetFillAmount(float amount) { fillAmount_ = std::clamp(std::isnan(amount) ? 0.0f : amount, 0.0f, 1.0f); }

std::shared_ptr<Texture> Image::mainTexture() const {
    if (sprite && sprite->texture) return sprite->texture;
    return Texture2D::whiteTexture();
}

void Image::PopulateMesh(VertexHelper& helper) {
    RectTransform* rt = rectTransform();
    if (!rt) return;
    Rect r = rt->rect();
    if (preserveAspect && sprite && sprite->rect.width > 0 && sprite->rect.height > 0 && r.width > 0 && r.height > 0) {
        const float spriteAspect = sprite->rect.width / sprite->rect.height;
        // Shrinks the longer side and shares the spare room by pivot. A square sprite in a 200 by
        // 100 rectangle with pivot x 0.5 becomes 100 wide and moves right by 50.
        if (r.width / r.height > spriteAspect) {
            float w = r.height * spriteAspect;
            r.x += (r.width - w) * rt->pivot.x;
            r.width = w;
        } else {
            float h = r.width / spriteAspect;
            r.y += (r.height - h) * rt->pivot.y;
            r.height = h;
        }
    }
    if (r.width <= 0 || r.height <= 0) return;
    const Vector4 uvRect = sprite ? sprite->uv() : Vector4(0.0f, 0.0f, 1.0f, 1.0f);
    const Color32 color = finalColor32();
    // UVs come from the position within the whole rectangle, so a partial fill crops the sprite
    // instead of squeezing it. The divisions rely on the empty-rectangle check above.
    auto uvAt = [&](const Vector2& p) {
        float u = (p.x - r.x) / r.width, v = (p.y - r.y) / r.height;
        return Vector2{uvRect.x + (uvRect.z - uvRect.x) * u, uvRect.y + (uvRect.w - uvRect.y) * v};
    };
    auto addRect = [&](const Rect& part) {
        if (part.width <= 0 || part.height <= 0) return;
        const Vector2 corners[4] = {{part.x, part.y}, {part.x, part.yMax()}, {part.xMax(), part.yMax()}, {part.xMax(), part.y}};
        const Vector2 uvs[4] = {uvAt(corners[0]), uvAt(corners[1]), uvAt(corners[2]), uvAt(corners[3])};
        helper.AddQuad(corners, uvs, color);
    };

    if (type == Type::Simple) {
        addRect(r);
        return;
    }
    const float fill = fillAmount_;
    if (fill <= 0.0f) return;
    switch (fillMethod) {
        case FillMethod::Horizontal: {
            float w = r.width * fill;
            addRect({fillOrigin == Right ? r.xMax() - w : r.x, r.y, w, r.height});
            return;
        }
        case FillMethod::Vertical: {
            float h = r.height * fill;
            addRect({r.x, fillOrigin == Top ? r.yMax() - h : r.y, r.width, h});
            return;
        }
        default: break;
    }
    // Only radial methods get this far. A full one needs no fan, as the quad covers the same area.
    if (fill >= 1.0f) {
        addRect(r);
        return;
    }
    const RadialSetup setup = Setup(fillMethod, fillOrigin, r);
    const float sweep = setup.range * fill;
    // Clockwise means decreasing angles, so it starts from the top of the range. A quarter of
    // Radial360 from the bottom runs from -90 to -180.
    const float start = fillClockwise ? setup.low + setup.range : setup.low;
    const float end = fillClockwise ? start - sweep : start + sweep;
    const float direction = fillClockwise ? -1.0f : 1.0f;

    // The fan: start point, every corner strictly inside the sweep in sweep order, end point.
    std::vector<Vector2> boundary;
    boundary.push_back(BoundaryPoint(setup.center, start, r));
    struct CornerAt {
        float offset;
        Vector2 point;
    };
    std::vector<CornerAt> corners;
    for (const Vector2& corner : {Vector2{r.x, r.y}, Vector2{r.x, r.yMax()}, Vector2{r.xMax(), r.yMax()}, Vector2{r.xMax(), r.y}}) {
        Vector2 d = corner - setup.center;
        // A corner that is itself the fan's centre has no angle.
        if (std::abs(d.x) < 1e-6f && std::abs(d.y) < 1e-6f) continue;
        float angle = std::atan2(d.y, d.x) * kRad2Deg;
        // Measures how far along the sweep the corner lies, brought into 0 to 360. In a square
        // with that quarter fill, the bottom left corner at -135 gets 45 and is kept, while the
        // top left at 135 gets -225, then 135, and is dropped.
        float offset = std::fmod((angle - start) * direction, 360.0f);
        if (offset < 0) offset += 360.0f;
        // The margin leaves out corners that coincide with the start or end point, which would add
        // empty triangles.
        if (offset > 1e-4f && offset < sweep - 1e-4f) corners.push_back({offset, corner});
    }
    std::sort(corners.begin(), corners.end(), [](const CornerAt& a, const CornerAt& b) { return a.offset < b.offset; });
    for (const CornerAt& corner : corners) boundary.push_back(corner.point);
    boundary.push_back(BoundaryPoint(setup.center, end, r));

    // The helper may already hold vertices, so indices count from its current size. Boundary
    // points follow the centre directly, and each neighbouring pair forms a triangle with it.
    const int centerIndex = helper.currentVertCount();
    helper.AddVert({setup.center.x, setup.center.y, 0.0f}, color, uvAt(setup.center));
    for (const Vector2& p : boundary) helper.AddVert({p.x, p.y, 0.0f}, color, uvAt(p));
    for (size_t i = 0; i + 1 < boundary.size(); ++i) {
        int a = centerIndex + 1 + static_cast<int>(i);
        helper.AddTriangle(centerIndex, a, a + 1);
    }
}

}  // namespace engine::ui
