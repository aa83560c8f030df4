// One vertex index per cube edge of a grid of cubes: the first index offered for an edge stays.
#pragma once

#include <array>
#include <vector>

class EdgeArray {
public:
    std::array<int, 12> edgeOccupationArray;
    EdgeArray() { edgeOccupationArray.fill(-1); }
    int GetEdge(int index) const { return edgeOccupationArray[index]; }
    void SetEdge(int index, int vertexIndex) { edgeOccupationArray[index] = vertexIndex; }
};

class EdgeGrid {
public:
    EdgeGrid(int x, int y, int z);
    // The index held for edge t of cell (x, y, z); takes index when the edge has none yet.
    int AddVertex(int x, int y, int z, int t, int index);

private:
    int X_, Y_, Z_;
    std::vector<EdgeArray> _grid;
};
