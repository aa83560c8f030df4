/*
 * Allocates one EdgeArray per cell up front; AddVertex then returns the index already held for an
 * edge or stores the one offered.
 */
#include "surfaces/EdgeGrid.hpp"

#include <algorithm>
#include <string>

#include "engine/core/Log.hpp"
#include "engine/core/Numbers.hpp"
#include "engine/core/Time.hpp"

EdgeGrid::EdgeGrid(int x, int y, int z) : X_(std::max(x, 0)), Y_(std::max(y, 0)), Z_(std::max(z, 0)) {
    engine::Log::Info("Creating the EdgeGrid: " + engine::FormatFloat(engine::Time::realtimeSinceStartup()));
    _grid.resize(static_cast<std::size_t>(X_) * Y_ * Z_);
    engine::Log::Info("EdgeGrid created: " + engine::FormatFloat(engine::Time::realtimeSinceStartup()));
}

int EdgeGrid::AddVertex(int x, int y, int z, int t, int index) {
    // z varies fastest: with Y_ 4 and Z_ 5, cell (1, 2, 3) is (1 * 4 + 2) * 5 + 3 = 33.
    EdgeArray& cell = _grid[(static_cast<std::size_t>(x) * Y_ + y) * Z_ + z];
    if (cell.GetEdge(t) == -1) cell.SetEdge(t, index);
    return cell.GetEdge(t);
}
