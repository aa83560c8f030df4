// For every vertex of a triangle mesh, the vertices that share a triangle with it, in the order
// in which they were first met.
#pragma once

#include <span>
#include <vector>

class AdjacencySets {
public:
    // Sets in the last AdjacencySets built.
    static inline int NBVERT = 65000;

    explicit AdjacencySets(int nb);
    // For each triangle (a, b, c): b and c join set a, a and c set b, a and b set c; repeats are
    // absorbed. Negative indices are skipped.
    void AddAllTriangles(const std::vector<int>& triangles);
    // Empty for a vertex of no triangle (also beyond the sets made).
    std::span<const int> GetAdjacencySet(int vIndex) const;
    int Count() const { return count_; }

private:
    void Add(int owner, int member);
    // Sets packed one after another: set i holds members_[start_[i] .. start_[i] + size_[i]).
    int count_ = 0;
    std::vector<int> start_;
    std::vector<int> size_;
    std::vector<int> members_;
};
