// Marks a base ellipsoid of a coarse-grained RNA model: a cube drawn by the ball shader in its
// ellipsoid mode ("_Equation"), placed and turned by TarnManager.
#pragma once

#include "representations/updaters/BallUpdate.hpp"

namespace Molecule::View {

class EllipsoidUpdateTN : public BallUpdate {};

}  // namespace Molecule::View
