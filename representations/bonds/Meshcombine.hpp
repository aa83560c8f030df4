// Merges the meshes of the objects below it (its own included) into its own mesh, in world
// coordinates, and deactivates the sources.
#pragma once

#include "engine/core/Component.hpp"

namespace Molecule::View {

class Meshcombine : public engine::Component {
public:
    void GoOn();
};

}  // namespace Molecule::View
