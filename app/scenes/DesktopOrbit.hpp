// The desktop viewer's mouse on the camera, beside the orbit camera's left-drag turn: the wheel
// moves the camera toward or away from the molecule and the middle button drags it sideways.
// Nothing moves while the orbit camera is stopped (the GUI is using the pointer).
#pragma once

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"

class maxCamera;

class DesktopOrbit : public engine::Component {
public:
    engine::Ref<maxCamera> orbit;
    float zoomFraction = 0.1f;   // of the distance, per wheel step
    float panPerUnit = 0.02f;    // of the distance, per unit of "Mouse X" / "Mouse Y"
    float minDistance = 2.0f;

    void LateUpdate() override;
};
