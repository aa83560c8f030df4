// Depth cueing of atoms from a depth map held by the OpenDX reader: atoms just below the surface
// (values a little under 0) are brightened, deeper ones darkened along a squared falloff, and
// atoms at or beyond the depth limit turn black.
#pragma once

#include <vector>

#include "engine/core/Math.hpp"
#include "engine/core/Ref.hpp"
#include "surfaces/ScalarGrid.hpp"

class ReadDX;
namespace Molecule::View {
class BallUpdate;
}

class DepthCueing {
public:
    ReadDX* readDx = nullptr;
    const ScalarGrid* depth = nullptr;  // the reader's grid, used in place
    std::vector<engine::Ref<Molecule::View::BallUpdate>> balls;
    int xDim = 0, yDim = 0, zDim = 0;

    static inline engine::Vector3 invDelta{1.0f};
    static inline engine::Vector3 origin{0.0f};  // the reader's origin in the scene frame
    static inline float OFFSET = 1.0f;
    static inline float MAX_DEPTH = -10.0f;
    static inline float POWER = 2.0f;
    static inline std::vector<engine::Color> originalColors;
    static inline bool isEnabled = false;
    static inline bool reset = false;
    // Atoms of the last Darken whose cell lay outside the grid (left as they were).
    static inline int skippedAtoms = 0;

    // Takes the grid of GUIMoleculeController::readdx and saves the colour list. Throws
    // std::runtime_error when there is no reader or it holds no grid.
    DepthCueing();

    // The colour factor of a depth value (1 for values of 0 and more, 0 at or beyond the limit).
    static float Factor(float depthValue);
    void Darken();
    void Revert();
    static void BuildColorList();
    static bool InBounds(int x, int y, int z) { return x >= 0 && y >= 0 && z >= 0; }
    static void Reset();
};
