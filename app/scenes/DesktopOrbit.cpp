// Wheel zoom and middle-button pan of the desktop camera.
#include "app/scenes/DesktopOrbit.hpp"

#include <algorithm>

#include "app/maxCamera.hpp"
#include "engine/core/Input.hpp"
#include "engine/core/Transform.hpp"
#include "model/MoleculeModel.hpp"

void DesktopOrbit::LateUpdate() {
    if (maxCamera::cameraStop) return;
    // An empty orbit reference does not block zoom and pan; only an orbit camera that exists and
    // is disabled does.
    if (maxCamera* camera = orbit.get(); camera && !camera->enabled()) return;
    using engine::Input;
    engine::Transform* t = transform();
    const engine::Vector3 target = Molecule::Model::MoleculeModel::Center;
    const float distance = std::max(engine::Distance(t->position(), target), minDistance);

    const float wheel = Input::GetAxis("Mouse ScrollWheel");
    if (wheel != 0.0f) {
        // The step shrinks with the distance: at 50 units one wheel step moves 5. At 2.1 units
        // three steps ask for 0.63, but the cap below allows 0.1. At the minimum, inward steps
        // become 0 and outward ones still work, because distance is never taken below minDistance.
        const float step = std::clamp(wheel, -3.0f, 3.0f) * zoomFraction * distance;
        // Never through the molecule's centre.
        const float moved = std::min(step, distance - minDistance);
        t->SetPosition(t->position() + t->forward() * moved);
    }
    if (Input::GetMouseButton(2)) {
        const float scale = panPerUnit * distance;
        const engine::Vector3 shift = t->right() * (-Input::GetAxis("Mouse X") * scale) +
                                      t->up() * (-Input::GetAxis("Mouse Y") * scale);
        t->SetPosition(t->position() + shift);
    }
}
