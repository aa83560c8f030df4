// Smoothing rules over the adjacency sets of a mesh. The surface pipeline uses the single
// in-place averaging pass, AdjSetsSmoother.
#pragma once

#include <vector>

#include "meshing/MeshData.hpp"
#include "engine/core/Math.hpp"
#include "surfaces/AdjacencySets.hpp"

namespace engine {
class Mesh;
}

class SmoothFilter {
public:
    static constexpr float NUDGE_COEF = 0.05f;
    static constexpr float BETA = 0.85f;
    static constexpr float ONE_MINUS_BETA = 1.0f - BETA;
    static constexpr float HC_CORRECT = 0.2f;

    // Each vertex in index order becomes the mean of itself and its neighbours as they are at
    // that moment: vertices averaged earlier in the pass enter with their new positions.
    static void AdjSetsSmoother(MeshData& mData, const AdjacencySets& adjacencySets);
    // The same pass, for the vertices that IsInsideVertex finds interior only.
    static void ConditionalAdjSetsSmoother(MeshData& mData, const AdjacencySets& adjacencySets);
    // Laplacian step on the interior vertices followed by a correction toward the old positions.
    static void AdjSetsHCSmoother(engine::Mesh& mesh, const AdjacencySets& adjacencySets);

    static engine::Vector3 TrueAverageVertex(const std::vector<engine::Vector3>& neighbors, const engine::Vector3& v);
    // Zero for no neighbours.
    static engine::Vector3 AverageOfNeighbors(const std::vector<engine::Vector3>& neighbors);
    static engine::Vector3 NudgeVertex(const std::vector<engine::Vector3>& neighbors, const engine::Vector3& v);
    static void BuildNeighborsLists(const AdjacencySets& adjSets, std::vector<engine::Vector3>& neighbors,
                                    std::vector<int>& neighborIndices, int i,
                                    const std::vector<engine::Vector3>& vertices);
    // Interior: every neighbour shares at least two neighbours with the vertex.
    static bool IsInsideVertex(const std::vector<engine::Vector3>& neighbors, const std::vector<int>& nIndices,
                               const AdjacencySets& aSets);
};
