// The shaders, lit spheres and named materials of the atom and bond representations, added to
// the engine's tables. Safe to call more than once.
#pragma once

namespace Molecule::View {

void RegisterRepresentationResources();

}  // namespace Molecule::View
