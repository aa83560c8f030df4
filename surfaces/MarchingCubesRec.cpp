/*
 * Turns a grid of valued points into triangle meshes, one or more parts per run. MCRecMain checks
 * the sizes, resets the members and sweeps the layers; for each it seeds a queue, and March works
 * that queue off while adding cubes to it or to the queue of the next layer down. Two LayerSets
 * swap roles after each layer, so the one just used supplies edge vertices to the layer below.
 * Triangles collect in the static vectors of MarchingModel, which HandOver copies and passes to
 * GenerateMesh. Those vectors are shared by the whole program, so two runs must not overlap.
 */
#include "surfaces/MarchingCubesRec.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.hpp"
#include "surfaces/MarchingCubesTables.hpp"
#include "surfaces/MarchingModel.hpp"

namespace {

// For each edge: the neighbours that may hold its vertex, in lookup order, and their edge on
// the same segment. A later find replaces an earlier one.
enum Neighbour { kMinusX, kPlusX, kMinusZ, kPlusZ, kAbove };
struct Lookup {
    Neighbour neighbour;
    int edge;
};
// Edge 0 joins corners 0 and 1 on the low x side of a cube; the cube at x - 1 has the same segment
// as its edge 2, hence {kMinusX, 2}. The layer below is absent from the lists because it is
// marched later and has no vertices yet.
const std::vector<Lookup> kShared[12] = {
    {{kMinusX, 2}, {kMinusZ, 4}}, {{kAbove, 3}, {kMinusZ, 5}}, {{kPlusX, 0}, {kMinusZ, 6}}, {{kMinusZ, 7}},
    {{kMinusX, 6}, {kPlusZ, 0}},  {{kAbove, 7}, {kPlusZ, 1}},  {{kPlusX, 4}, {kPlusZ, 2}},  {{kPlusZ, 3}},
    {{kMinusX, 11}},              {{kMinusX, 10}, {kAbove, 8}}, {{kPlusX, 9}, {kAbove, 11}}, {{kPlusX, 8}}};

}  // namespace

// clear leaves the storage in place, so from the second part on the reserve calls have nothing to
// do until Release gives the memory back.
void MarchingModel::Allocate() {
    TMPvertices.clear();
    TMPColors.clear();
    TMPtriangles.clear();
    TMPvertices.reserve(VERTEX_SLOTS);
    TMPColors.reserve(VERTEX_SLOTS);
    TMPtriangles.reserve(INDEX_SLOTS);
}

void MarchingModel::Release() {
    // Swapping with an empty temporary frees the storage, which clear alone would keep.
    for (auto* v : {&TMPvertices, &Mvertices}) std::vector<engine::Vector3>().swap(*v);
    for (auto* c : {&TMPColors, &MColors}) std::vector<engine::Color>().swap(*c);
    for (auto* t : {&TMPtriangles, &Mtriangles}) std::vector<int>().swap(*t);
}

bool MarchingCubesRec::MCRecMain(int NX, int NY, int NZ, float minV, const std::vector<engine::Vector4>& P, float tolV,
                                 bool reversedThreshold, engine::Vector3 delta, engine::Vector3 origin,
                                 const std::vector<engine::Color>* colorList, const std::string& tagName) {
    (void)tolV;
    // Widened before multiplying: 1300 points on each axis make 2,197,000,000, more than a 32-bit
    // int holds.
    const long long count = static_cast<long long>(NX) * NY * NZ;
    if (NX < 2 || NY < 2 || NZ < 2 || static_cast<long long>(P.size()) != count ||
        (colorList && static_cast<long long>(colorList->size()) != count)) {
        engine::Log::Error("MarchingCubesRec::MCRecMain: a grid of " + std::to_string(NX) + " x " + std::to_string(NY) +
                           " x " + std::to_string(NZ) + " points needs at least 2 on each axis and as many points" +
                           (colorList ? " and colours" : "") + "; got " + std::to_string(P.size()));
        return false;
    }
    ncellsX = NX, ncellsY = NY, ncellsZ = NZ;
    minValue = minV;
    reversed_ = reversedThreshold;
    Delta = delta, Origin = origin;
    colors = colorList;
    tag = tagName;
    grid_ = &P;
    depthSize = NX;
    sliceSize = NX * NZ;
    center = engine::Vector3(0.0f);
    surfaceNb = 0;
    sliceNb = NY - 2;
    MarchingModel::Allocate();
    points.assign(static_cast<std::size_t>(2) * sliceSize, engine::Vector4(0.0f));
    for (LayerSet* set : {&setA_, &setB_}) {
        set->marchedCubes.assign(sliceSize, 0);
        set->queuedCubes.assign(sliceSize, 0);
        set->vertIndexGrid.assign(static_cast<std::size_t>(12) * sliceSize, -1);
        set->queue.clear();
    }

    LayerSet* current = &setA_;
    LayerSet* other = &setB_;
    for (int y = NY - 2; y >= 0; --y) {
        sliceNb = y;
        // Slice y lands first and slice y + 1 behind it, so adding sliceSize to a point's index
        // goes one step up in y. For the top layer, y = NY - 2, the copy stops exactly at the end
        // of P.
        std::copy_n(P.begin() + static_cast<std::ptrdiff_t>(y) * sliceSize, 2 * sliceSize, points.begin());
        for (int i = 0; i < sliceSize; ++i) {
            const int x = i % NX, z = i / NX;
            if (Inside(points[i].w) && !current->queuedCubes[i] && x != NX - 1 && y != NY - 1 && z != NZ - 1)
                Enqueue(*current, i, x, y, z);
        }
        // The two sets are cleared differently. other holds the layer above: its marks and
        // vertices are still needed for sharing, but its queue flags now have to serve the layer
        // below. current holds stale marks and vertices from two layers up, while its queue flags
        // belong to this layer and must stay, or March would queue the same cubes again.
        std::fill(other->queuedCubes.begin(), other->queuedCubes.end(), 0);
        std::fill(current->marchedCubes.begin(), current->marchedCubes.end(), 0);
        std::fill(current->vertIndexGrid.begin(), current->vertIndexGrid.end(), -1);
        while (!current->queue.empty()) {
            const Queued cube = current->queue.front();
            current->queue.pop_front();
            March(cube, *current, *other);
        }
        std::swap(current, other);
    }
    HandOver();
    MarchingModel::Release();
    for (LayerSet* set : {&setA_, &setB_}) *set = LayerSet();
    std::vector<engine::Vector4>().swap(points);
    grid_ = nullptr;
    return true;
}

void MarchingCubesRec::Enqueue(LayerSet& set, int ind, int x, int y, int z) {
    if (set.queuedCubes[ind]) return;
    // Marked when queued, not when marched, so several neighbours that reach a waiting cube add it
    // just once.
    set.queuedCubes[ind] = 1;
    set.queue.push_back({ind, x, y, z});
}

engine::Vector3 MarchingCubesRec::ToOutput(const engine::Vector4& p) const {
    const engine::Vector3 c(p.x, p.y, p.z);
    if (Delta.x == 2.0f) return (c - 18.0f) / Delta + Origin;
    return c * Delta + Origin;
}

void MarchingCubesRec::HandOver() {
    MarchingModel::Mtriangles = MarchingModel::TMPtriangles;
    MarchingModel::Mvertices = MarchingModel::TMPvertices;
    MarchingModel::MColors = MarchingModel::TMPColors;
    GMInstance.GM(MarchingModel::Mvertices, MarchingModel::Mtriangles, center, surfaceNb, MarchingModel::MColors, tag);
}

void MarchingCubesRec::March(const Queued& cube, LayerSet& current, LayerSet& other) {
    // A cube adds at most 12 vertices and 15 indices, so a part closed here stays in its slots.
    if (static_cast<int>(MarchingModel::TMPvertices.size()) > PART_VERTICES ||
        static_cast<int>(MarchingModel::TMPtriangles.size()) > MarchingModel::INDEX_SLOTS - 15) {
        HandOver();
        MarchingModel::Allocate();
        ++surfaceNb;
        // Stored indices point into the part just closed. Without this reset the new part's
        // triangles would refer to vertices it does not hold; with it, vertices along the seam are
        // made a second time.
        std::fill(current.vertIndexGrid.begin(), current.vertIndexGrid.end(), -1);
        std::fill(other.vertIndexGrid.begin(), other.vertIndexGrid.end(), -1);
    }
    const int i = cube.ind, S = sliceSize, D = depthSize;
    current.marchedCubes[i] = 1;
    // With NX = 10 and NZ = 5, S is 50 and D is 10, so corner 6, one step along all three axes, is
    // at i + 61. Queued cubes have x < NX - 1 and z < NZ - 1, which keeps all eight corners inside
    // the two slices.
    const int offsets[8] = {0, S, S + 1, 1, D, D + S, D + S + 1, D + 1};
    engine::Vector4 verts[8];
    bool inside[8];
    int cubeIndex = 0;
    for (int j = 0; j < 8; ++j) {
        verts[j] = points[i + offsets[j]];
        inside[j] = Inside(verts[j].w);
        if (inside[j]) cubeIndex |= 1 << j;
    }

    if (cubeIndex != 0 && cubeIndex != 255) {
        int* entries = &current.vertIndexGrid[static_cast<std::size_t>(12) * i];
        const int edgeIndex = MarchingCubesTables::edgeTable[cubeIndex];
        const bool hasAbove = cube.y < ncellsY - 2;
        engine::Vector3 intVerts[12];
        for (int e = 0; e < 12; ++e) {
            if (!(edgeIndex & (1 << e))) continue;
            bool foundVert = false;
            for (const Lookup& look : kShared[e]) {
                const LayerSet* set = &current;
                int n = -1;
                // At the end of a row i - 1 or i + 1 runs into the next row, but the cube it meets
                // there has x = NX - 1. Such cubes are never queued, so their mark is 0 and the
                // lookup skips them.
                switch (look.neighbour) {
                    case kMinusX: n = i - 1; break;
                    case kPlusX: n = i + 1 < S ? i + 1 : -1; break;
                    case kMinusZ: n = i - D; break;
                    case kPlusZ: n = i + D < S ? i + D : -1; break;
                    case kAbove:
                        n = hasAbove ? i : -1;
                        set = &other;
                        break;
                }
                if (n < 0 || !set->marchedCubes[n]) continue;
                const int found = set->vertIndexGrid[static_cast<std::size_t>(12) * n + look.edge];
                if (found == -1) continue;
                entries[e] = found;
                foundVert = true;
            }
            if (foundVert) continue;
            const engine::Vector4& p1 = verts[MarchingCubesTables::edgeCorners[e][0]];
            const engine::Vector4& p2 = verts[MarchingCubesTables::edgeCorners[e][1]];
            engine::Vector4 p = p1;
            // Linear interpolation to the threshold: values 0.2 and 0.8 with minValue 0.5 give a
            // factor of 0.5, the middle of the edge. Nearly equal values would make the divisor
            // almost zero, so then the first corner is taken as it is.
            if (std::abs(static_cast<double>(p1.w) - static_cast<double>(p2.w)) > 0.00001)
                p = p1 + (p2 - p1) * ((minValue - p1.w) / (p2.w - p1.w));
            intVerts[e] = ToOutput(p);
        }
        const int* row = MarchingCubesTables::triTable[cubeIndex];
        for (int k = 0; k < 15 && row[k] != -1; ++k) {
            const int e = row[k];
            // A vertex is stored when a triangle first uses it, so its index is its position in
            // the part; later uses in this cube and its neighbours find that index.
            if (entries[e] == -1) {
                entries[e] = static_cast<int>(MarchingModel::TMPvertices.size());
                MarchingModel::TMPvertices.push_back(intVerts[e]);
                // The colour is that of the cube's lowest corner in the full grid, not a blend
                // along the edge.
                const std::size_t base = static_cast<std::size_t>(cube.x) +
                                         static_cast<std::size_t>(ncellsX) * (cube.z + static_cast<std::size_t>(ncellsZ) * cube.y);
                MarchingModel::TMPColors.push_back(colors ? (*colors)[base] : engine::Color::white());
            }
            MarchingModel::TMPtriangles.push_back(entries[e]);
        }
    }

    const int x = cube.x, y = cube.y, z = cube.z;
    // Neighbours are reached only across a face with an inside corner. Cubes wholly inside pass
    // through here too, although they add no triangles. The cube below goes to other, whose queue
    // is worked off after the swap.
    if (x > 0 && (inside[0] || inside[1] || inside[4] || inside[5])) Enqueue(current, i - 1, x - 1, y, z);
    if (x < ncellsX - 2 && (inside[2] || inside[3] || inside[6] || inside[7])) Enqueue(current, i + 1, x + 1, y, z);
    if (y > 0 && (inside[0] || inside[3] || inside[4] || inside[7])) Enqueue(other, i, x, y - 1, z);
    if (z < ncellsZ - 2 && (inside[4] || inside[5] || inside[6] || inside[7])) Enqueue(current, i + D, x, y, z + 1);
    if (z > 0 && (inside[0] || inside[1] || inside[2] || inside[3])) Enqueue(current, i - D, x, y, z - 1);
}
