// Keeps its object turned toward the main camera every frame (billboard atoms and sticks).
#pragma once

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"

namespace engine {
class Camera;
}

namespace Molecule::View {

class CameraFacingBillboard : public engine::Component {
public:
    // Replaced by the main camera when the component first runs, whatever a builder set.
    engine::Ref<engine::Camera> cameraToLookAt;

    void Start() override;
    void Update() override;
};

}  // namespace Molecule::View
