// The atom density grid: every atom of the loaded molecule adds a Gaussian bump whose width (in
// cells) follows its element or, in the B-factor mode, its B-factor. One grid per process; each
// computation replaces it.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

#include "engine/core/Component.hpp"
#include "engine/core/Math.hpp"
#include "surfaces/ScalarGrid.hpp"

class PDBtoDEN : public engine::Component {
public:
    static constexpr float DEFAULT_RESOLUTION = 2.75f;
    // A grid of more bytes of cells is refused.
    static constexpr std::size_t MAX_GRID_BYTES = std::size_t{1} << 30;

    static inline ScalarGrid gridS;
    static inline int X = 0, Y = 0, Z = 0;
    static inline engine::Vector3 delta{0.0f};   // cells per unit length, equal on all axes
    static inline engine::Vector3 origin{0.0f};  // the molecule's lower corner at the computation
    static inline const engine::Vector3 fudgeFactor{18.0f, 18.0f, 18.0f};
    // Worker threads for the grid; 0 takes the machine's cores. Small grids use one.
    static inline int threads = 0;

    // Computes gridS from the molecule model (cap: CapResolution first). Returns "" or, when the
    // grid was refused (too large, bad geometry, per-atom lists that do not cover every atom), a
    // message saying why; the grid is then empty or all zero. alongside, when given, runs once on
    // the calling thread while the workers fill the grid (or before a grid of one thread), so
    // the caller's own work needs no grid; it must not read gridS.
    static std::string TranPDBtoDEN(float resolution, bool cap, std::function<void()> alongside = {});
    // The resolution for the model's atom count (table by count; up to 500 atoms unchanged).
    static float CapResolution(float resolution);
    static float CapResolution(float resolution, std::size_t atomCount);
    // Gaussian width in cells of an element letter.
    static float Width(std::string_view element);
    // The largest resolution whose grid for the extent stays within MAX_GRID_BYTES.
    static float LargestResolution(const engine::Vector3& extent);

    // Builds the surface of the current grid at the threshold under "SurfaceManager".
    static void ProSurface(float seuil);
    // Destroys every object tagged "SurfaceManager".
    static void DestroySurface();
    static const ScalarGrid& GridS() { return gridS; }
    static void Reset();

private:
    static std::string Fill(float resolution, bool cap, std::function<void()>& alongside);
};
