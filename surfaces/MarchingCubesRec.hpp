// Surface-following marching cubes: sweeps the grid one layer of cubes at a time from the top
// (largest y) down and marches only the cubes seeded by an inside corner or reached across a
// face from a marched neighbour. Two slices of points and two sets of per-cube bookkeeping are
// held at a time; vertices are shared across faces through per-cube edge tables; the output
// is cut into parts of a little over 64900 vertices, each made into an object by GenerateMesh::GM.
#pragma once

#include <array>
#include <deque>
#include <string>
#include <vector>

#include "engine/core/Math.hpp"
#include "surfaces/GenerateMesh.hpp"

class MarchingCubesRec {
public:
    // P: NX * NY * NZ points (x, y, z, value), point (x, y, z) at x + NX * (z + NZ * y).
    // Inside is value >= minV, or value <= minV when reversedThreshold. colors (one per point)
    // may be null. tolV has no effect. Returns false, having made nothing, when the sizes do not
    // fit (a grid under 2 points on an axis, P or colors of another length).
    bool MCRecMain(int NX, int NY, int NZ, float minV, const std::vector<engine::Vector4>& P, float tolV,
                   bool reversedThreshold, engine::Vector3 delta, engine::Vector3 origin,
                   const std::vector<engine::Color>* colors, const std::string& tag);

    // A part is handed over once it holds more than this many vertices at the start of a cube.
    static constexpr int PART_VERTICES = 64900;
    int surfaceNb = 0;

private:
    struct Queued {
        int ind, x, y, z;
    };
    // One set of per-cube bookkeeping; sets A and B serve alternate layers.
    struct LayerSet {
        std::vector<char> marchedCubes;
        std::vector<char> queuedCubes;
        std::vector<int> vertIndexGrid;  // 12 per cube: the vertex of each edge, or -1
        std::deque<Queued> queue;
    };

    bool Inside(float value) const { return reversed_ ? value <= minValue : value >= minValue; }
    void Enqueue(LayerSet& set, int ind, int x, int y, int z);
    // other: the set of the layer above, which also collects the queue of the layer below.
    void March(const Queued& cube, LayerSet& current, LayerSet& other);
    void HandOver();
    engine::Vector3 ToOutput(const engine::Vector4& p) const;

    int ncellsX = 0, ncellsY = 0, ncellsZ = 0;
    float minValue = 0.0f;
    bool reversed_ = false;
    std::vector<engine::Vector4> points;  // slices y and y + 1
    int depthSize = 0, sliceSize = 0;
    engine::Vector3 center{0.0f};
    int sliceNb = 0;
    engine::Vector3 Delta{1.0f}, Origin{0.0f};
    std::string tag;
    const std::vector<engine::Color>* colors = nullptr;
    const std::vector<engine::Vector4>* grid_ = nullptr;
    LayerSet setA_, setB_;
    GenerateMesh GMInstance;
};
