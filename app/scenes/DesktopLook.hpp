// The look-around of a desktop without a gyroscope: while the menu is shown (and in stereo mode
// also with a molecule, when only the gaze reaches the buttons), the middle mouse button dragged,
// or the keys A, D, W and S, turn the camera so every card and button can be reached; in mono
// mode the gaze reticle follows the mouse pointer, which is the gaze there.
#pragma once

#include "engine/core/Component.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Ref.hpp"

class Molecule3D;

class DesktopLook : public engine::Component {
public:
    engine::Ref<Molecule3D> controller;          // no turning during a flight
    engine::Ref<engine::GameObject> reticle;     // under this camera
    float reticleDistance = 2.0f;
    float keyDegreesPerSecond = 90.0f;
    float dragDegreesPerUnit = 3.0f;  // per unit of "Mouse X" / "Mouse Y"
    float maxPitch = 80.0f;

    void LateUpdate() override;

    // Turns the camera by yaw (right positive) and pitch (up positive), in degrees.
    void Turn(float yaw, float pitch);

private:
    bool MayTurn() const;
    void PlaceReticle();
};
