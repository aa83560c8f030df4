// A world panel that follows the camera's position.
#include "app/scenes/PanelFollower.hpp"

#include "engine/core/Transform.hpp"
#include "model/UIData.hpp"

void PanelFollower::LateUpdate() {
    engine::GameObject* camera = eye.get();
    if (!camera) return;
    engine::Transform* view = camera->transform();
    const engine::Vector3 from = view->position();
    auto flat = [](engine::Vector3 v) { return engine::Normalize(engine::Vector3(v.x, 0.0f, v.z)); };
    engine::Vector3 direction{0.0f};
    if (engine::Transform* root = UI::UIData::RootPrinc.get()) direction = flat(root->position() - from);
    // At the molecule's centre (the menu) the camera's own heading counts.
    if (engine::Distance(from, UI::UIData::RootPrinc ? UI::UIData::RootPrinc->position() : from) < 0.5f)
        direction = flat(view->forward());
    // Without a root the distance above is 0, so the camera's heading is used. Looking straight up
    // or down leaves that no horizontal part, and LookRotation needs a direction.
    if (engine::SqrMagnitude(direction) < 0.5f) direction = engine::kForward;
    // With the camera at (0, 0, -60) and the root at the origin, the panel stands at (0, -1.35,
    // -56).
    transform()->SetPositionAndRotation(from + direction * distance + engine::Vector3(0.0f, -drop, 0.0f),
                                        engine::LookRotation(direction));
}
