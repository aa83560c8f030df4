// Axis-aligned boxes, as renderers, meshes and colliders report them.
#pragma once

#include "engine/core/Math.hpp"

namespace engine {

// Axis-aligned box in world space.
struct Bounds {
    Vector3 min{0.0f};
    Vector3 max{0.0f};

    Vector3 center() const { return (min + max) * 0.5f; }
    Vector3 size() const { return max - min; }
    Vector3 extents() const { return (max - min) * 0.5f; }
    void SetMinMax(const Vector3& low, const Vector3& high) {
        min = low;
        max = high;
    }
    void Encapsulate(const Vector3& point) {
        min = glm::min(min, point);
        max = glm::max(max, point);
    }
    bool Contains(const Vector3& point) const {
        return glm::all(glm::greaterThanEqual(point, min)) && glm::all(glm::lessThanEqual(point, max));
    }
    bool operator==(const Bounds&) const = default;
};

}  // namespace engine
