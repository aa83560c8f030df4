/*
 * Evens out a surface by moving vertices toward the mean of their neighbours. Each smoother has
 * BuildNeighborsLists collect what surrounds one vertex, may ask IsInsideVertex whether that
 * vertex is interior, and then applies an averaging helper. The two MeshData passes write into the
 * array they read from, while the engine::Mesh pass works from copies and hands the result over at
 * the end.
 */
#include "surfaces/SmoothFilter.hpp"

#include <algorithm>

#include "engine/render/Mesh.hpp"

void SmoothFilter::BuildNeighborsLists(const AdjacencySets& adjSets, std::vector<engine::Vector3>& neighbors,
                                       std::vector<int>& neighborIndices, int i,
                                       const std::vector<engine::Vector3>& vertices) {
    // Both lists are the caller's scratch space, emptied here so that one pair serves a whole
    // pass; entry k of one belongs to entry k of the other.
    neighbors.clear();
    neighborIndices.clear();
    for (int j : adjSets.GetAdjacencySet(i)) {
        if (j == i || j >= static_cast<int>(vertices.size())) continue;
        neighbors.push_back(vertices[j]);
        neighborIndices.push_back(j);
    }
}

engine::Vector3 SmoothFilter::TrueAverageVertex(const std::vector<engine::Vector3>& neighbors, const engine::Vector3& v) {
    engine::Vector3 sum = v;
    for (const auto& n : neighbors) sum += n;
    // The vertex itself is the extra one in the divisor, so an empty list returns v: 0 with
    // neighbours 3 and 6 gives 9 / 3 = 3.
    return sum / static_cast<float>(neighbors.size() + 1);
}

engine::Vector3 SmoothFilter::AverageOfNeighbors(const std::vector<engine::Vector3>& neighbors) {
    if (neighbors.empty()) return engine::Vector3(0.0f);
    engine::Vector3 sum(0.0f);
    for (const auto& n : neighbors) sum += n;
    return sum / static_cast<float>(neighbors.size());
}

engine::Vector3 SmoothFilter::NudgeVertex(const std::vector<engine::Vector3>& neighbors, const engine::Vector3& v) {
    engine::Vector3 result = v;
    // Each step starts from the running result, so list order matters: from 0, neighbours 10 then
    // 20 give 0.5 then 1.475, while 20 then 10 give 1.0 then 1.45.
    for (const auto& n : neighbors) result += NUDGE_COEF * (n - result);
    return result;
}

bool SmoothFilter::IsInsideVertex(const std::vector<engine::Vector3>& neighbors, const std::vector<int>& nIndices,
                                  const AdjacencySets& aSets) {
    (void)neighbors;
    for (int n : nIndices) {
        int shared = 0;
        for (int member : aSets.GetAdjacencySet(n))
            if (std::find(nIndices.begin(), nIndices.end(), member) != nIndices.end()) ++shared;
        // In a closed ring 1-2-3-4, neighbour 1 shares 2 and 4 and passes; in an open fan 1-2-3 it
        // shares only 2, which marks a border. An empty list passes, and averaging then leaves the
        // vertex in place.
        if (shared < 2) return false;
    }
    return true;
}

void SmoothFilter::AdjSetsSmoother(MeshData& mData, const AdjacencySets& adjacencySets) {
    std::vector<engine::Vector3> neighbors;
    std::vector<int> indices;
    for (int i = 0; i < static_cast<int>(mData.vertices.size()); ++i) {
        BuildNeighborsLists(adjacencySets, neighbors, indices, i, mData.vertices);
        mData.vertices[i] = TrueAverageVertex(neighbors, mData.vertices[i]);
    }
}

void SmoothFilter::ConditionalAdjSetsSmoother(MeshData& mData, const AdjacencySets& adjacencySets) {
    std::vector<engine::Vector3> neighbors;
    std::vector<int> indices;
    for (int i = 0; i < static_cast<int>(mData.vertices.size()); ++i) {
        BuildNeighborsLists(adjacencySets, neighbors, indices, i, mData.vertices);
        if (IsInsideVertex(neighbors, indices, adjacencySets))
            mData.vertices[i] = TrueAverageVertex(neighbors, mData.vertices[i]);
    }
}

void SmoothFilter::AdjSetsHCSmoother(engine::Mesh& mesh, const AdjacencySets& adjacencySets) {
    const std::vector<engine::Vector3> o = mesh.vertices();
    std::vector<engine::Vector3> p = o;
    std::vector<engine::Vector3> b(o.size(), engine::Vector3(0.0f));
    std::vector<bool> interior(o.size(), false);
    std::vector<engine::Vector3> neighbors;
    std::vector<int> indices;
    for (int i = 0; i < static_cast<int>(o.size()); ++i) {
        BuildNeighborsLists(adjacencySets, neighbors, indices, i, o);
        interior[i] = IsInsideVertex(neighbors, indices, adjacencySets);
        if (interior[i]) {
            p[i] = TrueAverageVertex(neighbors, o[i]);
            b[i] = p[i] - o[i];
        }
    }
    for (int i = 0; i < static_cast<int>(o.size()); ++i) {
        // Given b instead of positions, the list holds the neighbours' displacements. Those of
        // non-interior vertices stayed zero but still count in the average, and the first loop
        // must be complete before any are read.
        BuildNeighborsLists(adjacencySets, neighbors, indices, i, b);
        const engine::Vector3 average = AverageOfNeighbors(neighbors);
        if (interior[i]) p[i] += HC_CORRECT * (BETA * b[i] + ONE_MINUS_BETA * average);
    }
    mesh.SetVertices(std::move(p));
}
