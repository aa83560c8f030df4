// A three-dimensional grid of floats indexed [x, y, z], z varying fastest in memory (the inner
// loop of the marching cubes and of the density build walks z).
#pragma once

#include <cstddef>
#include <vector>

struct ScalarGrid {
    int X = 0, Y = 0, Z = 0;
    std::vector<float> values;

    ScalarGrid() = default;
    ScalarGrid(int x, int y, int z, float fill = 0.0f)
        : X(x), Y(y), Z(z), values(static_cast<std::size_t>(x) * y * z, fill) {}

    std::size_t Index(int x, int y, int z) const {
        return (static_cast<std::size_t>(x) * Y + y) * Z + z;
    }
    float& operator()(int x, int y, int z) { return values[Index(x, y, z)]; }
    float operator()(int x, int y, int z) const { return values[Index(x, y, z)]; }
    bool Empty() const { return values.empty(); }
    std::size_t Size() const { return values.size(); }
};
