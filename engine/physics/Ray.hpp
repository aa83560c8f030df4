// A half-line in world space: what cameras shoot through the pointer and ray casts test.
#pragma once

#include <glm/geometric.hpp>
#include <glm/vec3.hpp>

namespace engine {

struct Ray {
    glm::vec3 origin{0.0f};
    glm::vec3 direction{0.0f, 0.0f, 1.0f};  // unit length (normalised by the constructor)

    Ray() = default;
    Ray(const glm::vec3& from, const glm::vec3& towards) : origin(from) {
        float length = glm::length(towards);
        direction = length > 1e-12f ? towards / length : glm::vec3(0.0f);
    }

    glm::vec3 GetPoint(float distance) const { return origin + direction * distance; }
};

}  // namespace engine
