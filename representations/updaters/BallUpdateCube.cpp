/*
 * Starts a cube atom with the colour its material already has.
 */
#include "representations/updaters/BallUpdateCube.hpp"

#include "representations/RendererAccess.hpp"

namespace Molecule::View {

void BallUpdateCube::Start() { atomcolor = MaterialColor(gameObject()); }

}  // namespace Molecule::View
