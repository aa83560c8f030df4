// The shaders of the field lines and surfaces, added to the engine's table. Safe to call more
// than once.
#pragma once

namespace Molecule::View {

void RegisterSurfaceResources();

}  // namespace Molecule::View
