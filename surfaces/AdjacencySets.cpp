/*
 * Keeps each vertex's neighbours as a slice of one shared array. AddAllTriangles first lays out
 * new slices with enough room for the batch, carries the old sets over, then inserts through Add,
 * which relies on that room. A span from GetAdjacencySet points into the shared array, so the next
 * AddAllTriangles invalidates it.
 */
#include "surfaces/AdjacencySets.hpp"

#include <algorithm>

AdjacencySets::AdjacencySets(int nb) : count_(std::max(nb, 0)) { NBVERT = nb; }

void AdjacencySets::AddAllTriangles(const std::vector<int>& triangles) {
    // Room for two members per triangle corner; sets already filled keep theirs.
    int highest = static_cast<int>(start_.size()) - 1;
    for (int index : triangles) highest = std::max(highest, index);
    const std::size_t n = static_cast<std::size_t>(highest + 1);
    std::vector<int> extra(n, 0);
    for (int index : triangles)
        if (index >= 0) extra[index] += 2;
    std::vector<int> start(n), size(n, 0);
    std::vector<int> members;
    std::size_t total = 0;
    for (std::size_t i = 0; i < n; ++i) {
        // Triangles (0,1,2) and (0,2,3) on an empty object reserve 4, 2, 4 and 2 slots, so the
        // starts are 0, 4, 6 and 10.
        const int old = i < size_.size() ? size_[i] : 0;
        start[i] = static_cast<int>(total);
        total += static_cast<std::size_t>(old + extra[i]);
    }
    members.resize(total);
    for (std::size_t i = 0; i < size_.size(); ++i) {
        // Reads through the old offsets and writes through the new ones, so it must run before
        // start_ is replaced.
        std::copy_n(members_.begin() + start_[i], size_[i], members.begin() + start[i]);
        size[i] = size_[i];
    }
    start_ = std::move(start);
    size_ = std::move(size);
    members_ = std::move(members);
    count_ = std::max(count_, static_cast<int>(n));

    for (std::size_t t = 0; t + 2 < triangles.size(); t += 3) {
        const int a = triangles[t], b = triangles[t + 1], c = triangles[t + 2];
        if (a < 0 || b < 0 || c < 0) continue;
        Add(a, b), Add(a, c);
        Add(b, a), Add(b, c);
        Add(c, a), Add(c, b);
    }
}

void AdjacencySets::Add(int owner, int member) {
    int* first = members_.data() + start_[owner];
    int* last = first + size_[owner];
    if (std::find(first, last, member) != last) return;
    *last = member;
    ++size_[owner];
}

std::span<const int> AdjacencySets::GetAdjacencySet(int vIndex) const {
    if (vIndex < 0 || static_cast<std::size_t>(vIndex) >= size_.size()) return {};
    return {members_.data() + start_[vIndex], static_cast<std::size_t>(size_[vIndex])};
}
