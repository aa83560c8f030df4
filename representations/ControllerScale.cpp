/*
 * Looks the scale up afresh on each call, from the tagged object to its scale component, so no
 * controller pointer is kept here.
 */
#include "representations/ControllerScale.hpp"

#include "engine/core/GameObject.hpp"

namespace Molecule::View {

std::optional<float> ControllerMoleculeScale() {
    engine::GameObject* box = engine::GameObject::FindWithTag("LoadBox");
    if (!box) return std::nullopt;
    if (auto* controller = box->GetComponent<MoleculeScaleSource>()) return controller->MoleculeScale();
    return std::nullopt;
}

}  // namespace Molecule::View
