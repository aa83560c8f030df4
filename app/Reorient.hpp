// Turns the whole molecule so that a symmetry axis points straight down, for the guided tour:
// the model's derived data is rebuilt, guided mode starts and the axis and its origin are shown.
#pragma once

#include <optional>
#include <string_view>

#include "engine/core/Math.hpp"

namespace Reorient {

// Three typed numbers, or nothing when one of them is not a number.
std::optional<engine::Vector3> ReadVector(std::string_view x, std::string_view y, std::string_view z);

// The rotation that carries the direction onto (0, -1, 0): none for (0, -1, 0) itself, 180
// degrees about the x axis for straight up (the cross product is zero there). Nothing for a
// zero or non-finite direction.
std::optional<engine::Quaternion> RotationToDown(const engine::Vector3& direction);

// Turns every atom by RotationToDown, centres and measures the model again, rebuilds the C-alpha
// list and the residue maps (x negated as the molecule builder stores them, so a cartoon built
// afterwards lies on the atoms), asks for the spheres, starts guided mode, rebuilds a cartoon
// on screen and shows the axis. The origin is not used. False, with a message and nothing
// changed, for a zero or non-finite direction or an empty molecule.
bool LoadSymmetry(float Xorigin, float Yorigin, float Zorigin, float Xdirection, float Ydirection, float Zdirection);

// A sphere at (0, 1, 0) and a red cylinder along the molecule's height, both tagged "Origin".
void CreateAxeAndOrigin();

}  // namespace Reorient
