// Octree that welds nearly equal vertices: a leaf holds at most MAX_VERTICES positions with their
// mesh indices and answers, from that one leaf, whether a position lies within THRESHOLD of a point.
#pragma once

#include <array>
#include <memory>
#include <vector>

#include "engine/core/Math.hpp"

class VertexTree {
public:
    static constexpr float THRESHOLD = 0.01f;
    static constexpr float SQ_THRESHOLD = THRESHOLD * THRESHOLD;
    static constexpr int MAX_VERTICES = 16;
    // Below this depth a full leaf is not split again: points outside the box all fall into the
    // same corner child, and splitting them further would never separate them.
    static constexpr int MAX_DEPTH = 24;

    VertexTree(const engine::Vector3& b0, const engine::Vector3& b1, int depth = 0);

    engine::Vector3 bound0;
    engine::Vector3 bound1;
    engine::Vector3 split;
    std::vector<engine::Vector3> vertices;
    std::vector<int> indices;
    std::array<std::unique_ptr<VertexTree>, 8> children;
    bool isLeaf = true;
    int depth = 0;

    // Positions with a non-finite coordinate are never stored and never match: AddVertex hands
    // back ind, FindOrAddVertex false, GetIndex -1.
    int AddVertex(const engine::Vector3& v, int ind);
    bool FindOrAddVertex(const engine::Vector3& v, int ind);
    int GetIndex(const engine::Vector3& v) const;
    int GetChildIndex(const engine::Vector3& v) const {
        return (v.x > split.x ? 1 : 0) + (v.y > split.y ? 2 : 0) + (v.z > split.z ? 4 : 0);
    }

    void AddVertexToLeaf(const engine::Vector3& v, int i);
    void Subdivide();

private:
    VertexTree* Leaf(const engine::Vector3& v);
    const VertexTree* Leaf(const engine::Vector3& v) const;
    // Position in the leaf's list of the first held vertex within the welding distance, or -1.
    int Match(const engine::Vector3& v) const;
};
