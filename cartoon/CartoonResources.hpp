// The cartoon's shader, added to the engine's table, and its manager, added to the manager
// registry. Safe to call more than once.
#pragma once

namespace Molecule::View {

void RegisterCartoonResources();
void RegisterCartoonManagers();

}  // namespace Molecule::View
