// Ambient occlusion of atoms: each atom's colour scaled down by how much density surrounds its
// cell in a coarse atom-density grid, so buried atoms look darker. One effect at a time: its
// state is class-level; an object only marks that a grid was built.
#pragma once

#include <vector>

#include "engine/core/GameObject.hpp"
#include "engine/core/Math.hpp"
#include "engine/core/Ref.hpp"
#include "surfaces/ScalarGrid.hpp"

class PDBtoDEN;
namespace Molecule::View {
class BallUpdate;
}

class AmbientOcclusion {
public:
    static constexpr float faceCoef = 1.0f;
    static constexpr float diagCoef = 0.70710677f;
    static constexpr float cornerCoef = 0.25f;
    static constexpr float totalWeightFactor = 0.060660172f;  // 1 / (6 + 12 / sqrt 2 + 8 / 4)

    static inline engine::Ref<engine::GameObject> pdb2den;
    static inline engine::Ref<PDBtoDEN> genDensity;
    static inline ScalarGrid density;
    static inline ScalarGrid occlusion;
    static inline std::vector<engine::Ref<Molecule::View::BallUpdate>> balls;
    static inline engine::Vector3 delta{0.0f};   // cells per unit length
    static inline engine::Vector3 origin{0.0f};  // the molecule's lower corner
    static inline engine::Vector3 fudgeFactor{0.0f};
    static inline int xDim = 0, yDim = 0, zDim = 0;
    static inline std::vector<engine::Color> originalColors;
    static inline float minDensity = 0.0f, maxDensity = 0.0f;
    static inline bool isEnabled = false;
    static inline bool reset = false;
    static inline bool weighted = true;
    static inline float compensationFactor = 1.3f;
    // Atoms of the last Occlude whose cell lay outside the grid (left as they were).
    static inline int skippedAtoms = 0;

    // Builds the density and occlusion grids of the loaded molecule and saves the colour list.
    // Throws std::runtime_error when the molecule has no atoms or its grid is refused.
    AmbientOcclusion();

    // Grid resolution, in cells per unit length, for an atom count.
    static float Resolution(std::size_t atomCount);

    void Occlude();
    void Revert();
    static float AverageOfSurroundingCubes(int i, int j, int k);
    static float WeightedAverageOfSurroundingCubes(int i, int j, int k);
    // The weighted average into every inner cell of occlusion.
    static void WeightedAverages();
    static void FillFacesWithZeros();
    static void SetOcclusionGridBounds();
    static void BuildColorList();
    static void Reset();
};
