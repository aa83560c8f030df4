// The cartoon's shader, added to the engine's table. Safe to call more than once.
#pragma once

namespace Molecule::View {

void RegisterCartoonResources();

}  // namespace Molecule::View
