// Routes the primary mouse button to the collider under the pointer, as messages to its object:
// "OnMouseDown" on the press, "OnMouseDrag" in every later frame while held, then "OnMouseUp"
// (and "OnMouseUpAsButton" when released over the same collider). The object that took the
// press keeps the pointer: drags and the release go to it wherever the pointer is.
#pragma once

#include <functional>
#include <optional>

#include "engine/core/Math.hpp"
#include "engine/physics/Ray.hpp"

namespace engine {

class GameObject;

class MouseEvents {
public:
    // Turns a screen point (pixels from the bottom left) into a world ray; by default the main
    // camera's. nullopt: no ray (no camera).
    using RaySource = std::function<std::optional<Ray>(const Vector3& screenPoint)>;
    static void SetRaySource(RaySource source);

    // The current world runs this early in every frame once a collider exists.
    static void Process();
    // The object holding the pointer, or nullptr.
    static GameObject* captured();
    // Drops the capture and the ray source.
    static void Reset();
};

}  // namespace engine
