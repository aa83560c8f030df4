// On a camera: lets pointer events reach objects with colliders (hits sorted with the UI's by
// distance; screen overlays stay on top).
#pragma once

#include "engine/core/Component.hpp"

namespace engine::ui {

class PhysicsRaycaster final : public Component {
public:
    float maxDistance = 1000.0f;

    void OnEnable() override;
    void OnDisable() override;

private:
    int raycasterId_ = 0;
};

}  // namespace engine::ui
