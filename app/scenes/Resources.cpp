/*
 * Calls the subsystems' own registration functions in turn, resources first and the two sets of
 * managers after them, and keeps no state itself.
 */
#include "app/scenes/Resources.hpp"

#include "cartoon/CartoonResources.hpp"
#include "representations/RepresentationResources.hpp"
#include "representations/managers/ManagerRegistry.hpp"
#include "surfaces/SurfaceResources.hpp"

namespace app_scenes {

void RegisterResources() {
    Molecule::View::RegisterRepresentationResources();
    Molecule::View::RegisterCartoonResources();
    Molecule::View::RegisterSurfaceResources();
    Molecule::View::RegisterRepresentationManagers();
    Molecule::View::RegisterCartoonManagers();
}

}  // namespace app_scenes
