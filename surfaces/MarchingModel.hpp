// Scratch of the surface-following mesher: the vertices, colours and triangle indices of the
// mesh part being built, and their exact-size copies when a part is handed over.
#pragma once

#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Math.hpp"

class MarchingModel : public engine::Component {
public:
    static constexpr int VERTEX_SLOTS = 64950;
    static constexpr int INDEX_SLOTS = 390000;

    static inline std::vector<engine::Vector3> TMPvertices;
    static inline std::vector<engine::Color> TMPColors;
    static inline std::vector<int> TMPtriangles;
    static inline std::vector<engine::Vector3> Mvertices;
    static inline std::vector<int> Mtriangles;
    static inline std::vector<engine::Color> MColors;

    static void Allocate();
    static void Release();
};
