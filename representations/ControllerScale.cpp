#include "representations/ControllerScale.hpp"

#include "engine/core/GameObject.hpp"

// The controller belongs to the app; until it is part of the build there is no scale to read.
#if __has_include("app/Molecule3D.hpp")
#include "app/Molecule3D.hpp"
#define BRIMVALE_HAS_CONTROLLER 1
#endif

namespace Molecule::View {

std::optional<float> ControllerMoleculeScale() {
    engine::GameObject* box = engine::GameObject::FindWithTag("LoadBox");
    if (!box) return std::nullopt;
#ifdef BRIMVALE_HAS_CONTROLLER
    if (auto* controller = box->GetComponent<Molecule3D>()) return controller->ScaleMolecule;
#endif
    return std::nullopt;
}

}  // namespace Molecule::View
