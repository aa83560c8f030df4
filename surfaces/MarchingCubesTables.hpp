// The lookup tables of the cube marchers: the edge mask and the triangle rows of each of the 256
// corner configurations (bit n of a configuration = corner n is inside).
#pragma once

#include <array>

class MarchingCubesTables {
public:
    // Corners joined by each edge, in the edge numbering of the tables.
    static constexpr int edgeCorners[12][2] = {{0, 1}, {1, 2}, {2, 3}, {3, 0}, {4, 5}, {5, 6},
                                               {6, 7}, {7, 4}, {0, 4}, {1, 5}, {2, 6}, {3, 7}};

    // Bit e of entry c: edge e joins a corner of c and a corner outside it.
    static constexpr std::array<int, 256> edgeTable = [] {
        std::array<int, 256> table{};
        for (int c = 0; c < 256; ++c)
            for (int e = 0; e < 12; ++e)
                if (((c >> edgeCorners[e][0]) & 1) != ((c >> edgeCorners[e][1]) & 1)) table[c] |= 1 << e;
        return table;
    }();

    static const int triTable[256][16];
};
