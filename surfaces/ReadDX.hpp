// The OpenDX grid reader that lives on "LoadBox": the one scalar grid of the system (an
// electrostatic potential or a depth map), placed on the displayed molecule, its field vectors
// and its iso-surfaces. The model keeps a reference to it, found by its type name.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Math.hpp"
#include "surfaces/ScalarGrid.hpp"

namespace engine {
class Mesh;
}

class ReadDX : public engine::Component {
public:
    // Files declaring more values than this are refused before anything is allocated.
    static constexpr std::size_t MAX_VALUES = std::size_t{1} << 28;

    ScalarGrid _grid;                     // empty until a file has been read
    std::vector<engine::Vector3> gradient;  // per point; empty until calGradient
    int _dim[3] = {0, 0, 0};
    engine::Vector3 _delta{1.0f};         // spacing along x, y, z
    engine::Vector3 _origin{0.0f};        // point (0, 0, 0) in the grid frame: the scene mirrored in x
    int X = 0, Y = 0, Z = 0;
    bool loaded = false;

    bool Loaded() const { return loaded; }

    // Each returns "" or why the file was refused; a refused file leaves the earlier grid, counts,
    // spacing, origin and field vectors as they were. The message is also logged as an error.
    std::string ReadFile(const std::string& file_name);
    std::string ReadFile(const std::string& file_name, engine::Vector3 offset);
    // The parser over the whole text of a file; source names it in the messages.
    std::string ReadText(std::string_view text, engine::Vector3 offset, const std::string& source = "OpenDX text");

    engine::Vector3 GetDelta() const;
    engine::Vector3 GetOrigin() const;
    float getVal(int x, int y, int z) const { return _grid(x, y, z); }
    // Zero outside the grid or before calGradient.
    engine::Vector3 getGradient(int x, int y, int z) const;
    // The field vector of every inner point: the negated central difference over the spacing
    // (without halving); the points of the six faces get zero.
    void calGradient();

    // Mirrors a mesh built in the grid frame into the scene frame: x negated, triangles rewound.
    static void RightHandedToLeftHanded(engine::Mesh& m);
    // Builds the iso-surface objects of the grid at threshold, tagged tag, under "ElectIsoManager",
    // tinted with color (alpha 0.5 and the sorted transparent shader when transparency is asked).
    // Returns "" or why nothing was built.
    std::string isoSurface(float threshold, engine::Color color, const std::string& tag, bool transparency);

    // Forgets the grid (tests and the scene reset).
    void Clear();
};
