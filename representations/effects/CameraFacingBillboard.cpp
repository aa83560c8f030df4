/*
 * Looks up the main camera once in Start and turns the object toward its position on each Update,
 * or does nothing while the reference is empty.
 */
#include "representations/effects/CameraFacingBillboard.hpp"

#include "engine/core/Transform.hpp"
#include "engine/render/Camera.hpp"

namespace Molecule::View {

void CameraFacingBillboard::Start() {
    cameraToLookAt = engine::Ref<engine::Camera>(engine::Camera::main());
}

void CameraFacingBillboard::Update() {
    if (!cameraToLookAt) return;
    transform()->LookAt(cameraToLookAt->transform()->position());
}

}  // namespace Molecule::View
