// Keeps a world panel in front of the camera, below its line of sight towards the molecule, and
// turned to face it; it follows the camera's position (zoom, placement after a load), not the
// turn of the head, so the gaze can reach its buttons by looking down.
#pragma once

#include "engine/core/Component.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Ref.hpp"

class PanelFollower : public engine::Component {
public:
    engine::Ref<engine::GameObject> eye;  // the main camera's object
    float distance = 4.0f;
    float drop = 1.35f;  // below the eye

    void LateUpdate() override;
};
