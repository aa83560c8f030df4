// Ring blending discs and ring-oxygen spheres.
#include "cartoon/RingBlending.hpp"

#include "cartoon/SugarMesh.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Transform.hpp"
#include "engine/render/Material.hpp"
#include "engine/render/MeshRenderer.hpp"
#include "engine/render/Primitives.hpp"
#include "model/GUIDisplay.hpp"
#include "model/MoleculeModel.hpp"

using engine::Color;
using engine::GameObject;
using engine::Vector3;
using Molecule::Model::MoleculeModel;

// Turns the loaded molecule's rings into translucent discs and, on request, marks ring oxygens
// with spheres. The constructor copies the atom positions, builds the bond graph and finds the
// rings, so the later calls work from that snapshot. CreateRingBlending then sends each ring's
// points through createAMeshPC and gives both resulting faces to createPCObj. Entry r of cycles
// and entry r of residueslist describe the same ring, and the atom numbers in cycles index
// atomsLocationlist, so these lists must stay in step.
RingBlending::RingBlending() {
    using M = MoleculeModel;
    atomsLocationlist = M::atomsLocationlist;
    molAsGraph = AtomGraphs::Build(M::atomsLocationlist, M::atomsResnamelist, M::atomsNamelist, M::bondEPList,
                                   AtomGraphs::BondFilter::NoHydrogens);
    AtomGraphs::Rings rings = AtomGraphs::FindRings(molAsGraph);
    cycles = std::move(rings.cycles);
    residueslist = std::move(rings.residueslist);
}

std::string RingBlending::CreateRingBlending() {
    if (cycles.empty()) {
        const std::string message = "Ring blending: no ring of five to 21 atoms in the molecule; nothing built";
        engine::Log::Warning(message);
        return message;
    }
    for (std::size_t r = 0; r < cycles.size(); ++r) {
        // The points follow the order of the cycle, which becomes the rim order of the disc; the
        // list is cleared after each ring so that the next one starts empty.
        for (int atom : cycles[r]) coordinates.push_back(atomsLocationlist[static_cast<std::size_t>(atom)]);
        for (const MeshData& face : createAMeshPC(coordinates)) createPCObj(face, residueslist[r]);
        coordinates.clear();
    }
    return {};
}

// The centre is the mean of the ring points and is stored after them, as vertex n. With five
// points the front gets {0,1,5} to {3,4,5} and then {4,0,5} to close the rim.
std::array<MeshData, 2> RingBlending::createAMeshPC(const std::vector<Vector3>& cxLocation) {
    std::array<MeshData, 2> faces;
    const int n = static_cast<int>(cxLocation.size());
    if (n < 3) return faces;
    Vector3 centre(0.0f);
    for (const Vector3& p : cxLocation) centre = centre + p;
    centre = centre / static_cast<float>(n);
    for (MeshData& face : faces) {
        face.vertices = cxLocation;
        face.vertices.push_back(centre);
    }
    for (int j = 0; j + 1 < n; ++j) {
        faces[0].triangles.insert(faces[0].triangles.end(), {j, j + 1, n});
        // Same triangle with reversed winding. Each face has its own vertices because
        // RecalculateNormals sums per vertex, and opposite windings in one mesh would cancel out.
        faces[1].triangles.insert(faces[1].triangles.end(), {n, j + 1, j});
    }
    faces[0].triangles.insert(faces[0].triangles.end(), {n - 1, 0, n});
    faces[1].triangles.insert(faces[1].triangles.end(), {n, 0, n - 1});
    for (MeshData& face : faces) SugarMesh::RecalculateNormals(face);
    index += n;
    return faces;
}

GameObject* RingBlending::createPCObj(const MeshData& mesh, const std::string& res) {
    // createAMeshPC returns empty meshes for fewer than three points; no object is made for those.
    if (mesh.vertices.empty()) return nullptr;
    GameObject* object = SugarMesh::MakeObject(mesh, kTag, kTag, "Transparent/Diffuse");
    const auto& colours = UI::GUIDisplay::colorByResiduesDict;
    const auto it = colours.find(res);
    const Color colour = it == colours.end() ? Color{0.7f, 0.7f, 0.7f, 0.5f} : it->second;
    if (auto* renderer = object->GetComponent<engine::MeshRenderer>()) renderer->material()->SetColor(colour);
    return object;
}

void RingBlending::ShowOxySphere() {
    const auto& names = MoleculeModel::atomsNamelist;
    // Names are read from the store now but ring indices date from construction, so both must
    // belong to the same molecule.
    for (const auto& ring : cycles)
        for (int atom : ring)
            if (static_cast<std::size_t>(atom) < names.size() && !names[atom].empty() && names[atom][0] == 'O')
                CreateOxygenSphere(atom);
}

// pos must be a valid index into atomsLocationlist; it is not checked here.
GameObject* RingBlending::CreateOxygenSphere(int pos) {
    GameObject* sphere = engine::CreatePrimitive(engine::PrimitiveType::Sphere);
    sphere->SetTag(kTagOxySphere);
    sphere->transform()->SetPosition(atomsLocationlist[static_cast<std::size_t>(pos)]);
    sphere->transform()->SetLocalScale(Vector3(1.0f));
    if (auto* renderer = sphere->GetComponent<engine::MeshRenderer>()) renderer->material()->SetColor(Color::red());
    return sphere;
}
