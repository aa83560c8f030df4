// Ring blending: every ring of 5 to 21 atoms of the molecule filled with a translucent disc (a
// fan of triangles about the ring's centre, one mesh per face) in its residue's colour; red
// spheres can mark the ring oxygens. Always works on all atoms.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "cartoon/GraphVertex.hpp"
#include "meshing/MeshData.hpp"
#include "engine/core/Math.hpp"

namespace engine {
class GameObject;
}

class RingBlending {
public:
    static inline const std::string kTag = "RingBlending";
    static inline const std::string kTagOxySphere = "OxySphere";
    // Running total of the ring points of all discs made.
    static inline int index = 0;

    std::vector<engine::Vector3> coordinates;  // the ring being built
    AtomGraph molAsGraph;
    std::vector<std::vector<int>> cycles;
    std::vector<std::string> residueslist;
    std::vector<engine::Vector3> atomsLocationlist;

    // Builds the graph (bonds to hydrogens and bonds failing c < j + 30 left out) and the rings.
    RingBlending();

    // Two disc objects per ring; returns "" or the message for the user (no ring: nothing built).
    std::string CreateRingBlending();
    // The front and back faces of the disc through the points (empty meshes for fewer than three).
    static std::array<MeshData, 2> createAMeshPC(const std::vector<engine::Vector3>& cxLocation);
    engine::GameObject* createPCObj(const MeshData& mesh, const std::string& res);

    void ShowOxySphere();
    engine::GameObject* CreateOxygenSphere(int pos);
};
