/*
 * Finds the leaf responsible for a position and compares the position with the vertices held
 * there, so that near duplicates share one mesh index. Both adding methods descend with Leaf, try
 * Match and store only when nothing matched. A leaf that fills up becomes an inner node whose
 * eight children take over its contents.
 */
#include "surfaces/VertexTree.hpp"

#include <cmath>

#include "engine/core/Log.hpp"

namespace {

bool Finite(const engine::Vector3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

}  // namespace

VertexTree::VertexTree(const engine::Vector3& b0, const engine::Vector3& b1, int depth)
    : bound0(b0), bound1(b1), split((b0 + b1) / 2.0f), depth(depth) {}

VertexTree* VertexTree::Leaf(const engine::Vector3& v) {
    VertexTree* node = this;
    while (!node->isLeaf) node = node->children[node->GetChildIndex(v)].get();
    return node;
}

const VertexTree* VertexTree::Leaf(const engine::Vector3& v) const {
    const VertexTree* node = this;
    while (!node->isLeaf) node = node->children[node->GetChildIndex(v)].get();
    return node;
}

int VertexTree::Match(const engine::Vector3& v) const {
    for (std::size_t i = 0; i < vertices.size(); ++i) {
        const engine::Vector3 d = vertices[i] - v;
        if (d.x * d.x + d.y * d.y + d.z * d.z <= SQ_THRESHOLD) return static_cast<int>(i);
    }
    return -1;
}

int VertexTree::AddVertex(const engine::Vector3& v, int ind) {
    if (!Finite(v)) return ind;
    VertexTree* leaf = Leaf(v);
    const int found = leaf->Match(v);
    // A match returns the index stored earlier, otherwise the caller gets ind back; comparing the
    // result with ind thus tells whether the vertex was new.
    if (found >= 0) return leaf->indices[found];
    leaf->AddVertexToLeaf(v, ind);
    return ind;
}

bool VertexTree::FindOrAddVertex(const engine::Vector3& v, int ind) {
    if (!Finite(v)) return false;
    VertexTree* leaf = Leaf(v);
    if (leaf->Match(v) >= 0) return true;
    leaf->AddVertexToLeaf(v, ind);
    return false;
}

int VertexTree::GetIndex(const engine::Vector3& v) const {
    if (Finite(v)) {
        const VertexTree* leaf = Leaf(v);
        const int found = leaf->Match(v);
        if (found >= 0) return leaf->indices[found];
    }
    engine::Log::Info("VertexTree::GetIndex() > Error! No vertex found when rebuilding triangles.");
    return -1;
}

void VertexTree::AddVertexToLeaf(const engine::Vector3& v, int i) {
    vertices.push_back(v);
    indices.push_back(i);
    // The split happens on reaching 16, so a leaf above the depth limit is left with at most 15
    // entries. At MAX_DEPTH the list simply keeps growing.
    if (static_cast<int>(vertices.size()) == MAX_VERTICES && depth < MAX_DEPTH) Subdivide();
}

void VertexTree::Subdivide() {
    const engine::Vector3 half = (bound1 - bound0) / 2.0f;
    for (int i = 0; i < 8; ++i) {
        // The bits of i must agree with GetChildIndex: 1 for upper x, 2 for upper y, 4 for upper
        // z. In a box from 0 to 8 on each axis, child 5 spans (4, 0, 4) to (8, 4, 8).
        const engine::Vector3 offset((i & 1) ? half.x : 0.0f, (i & 2) ? half.y : 0.0f, (i & 4) ? half.z : 0.0f);
        children[i] = std::make_unique<VertexTree>(bound0 + offset, split + offset, depth + 1);
    }
    std::vector<engine::Vector3> held = std::move(vertices);
    std::vector<int> heldIndices = std::move(indices);
    vertices.clear();
    indices.clear();
    isLeaf = false;
    // If all 16 entries fall into one child, that child splits in turn, but only on the last
    // entry, so no entry is ever pushed into a child that has already split.
    for (std::size_t k = 0; k < held.size(); ++k)
        children[GetChildIndex(held[k])]->AddVertexToLeaf(held[k], heldIndices[k]);
}
