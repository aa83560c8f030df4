// The cartoon build the load sequence waits for (cartoon meshes and the flight-path nodes);
// connected where the cartoon component is part of the build. Unset: a load shows no cartoon.
#pragma once

#include <functional>

#include "engine/core/Routine.hpp"

class Molecule3D;

inline std::function<engine::Routine(Molecule3D&)> CartoonBuild;
