/*
 * Copies the atom positions and types of the molecule store and draws the atoms as flat quads in
 * one mesh. Init fixes the quad axes and sizes the vertex arrays, WriteQuad fills four vertices
 * per atom, and Commit uploads the arrays. DrawPlane does nothing until Init has made the mesh,
 * while DrawSphere needs only the copied positions.
 */
#include "representations/effects/QuadAtoms.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Transform.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/Material.hpp"
#include "engine/render/Mesh.hpp"
#include "engine/render/MeshFilter.hpp"
#include "engine/render/MeshRenderer.hpp"
#include "engine/render/Primitives.hpp"
#include "model/AtomModel.hpp"
#include "representations/RendererAccess.hpp"

namespace Molecule::View {

using Model::MoleculeModel;

void QuadAtoms::Init() {
    engine::Log::Info("Hi! I'm a Quad Renderer!");
    atoms = MoleculeModel::atomsLocationlist;
    typeList = MoleculeModel::atomsTypelist;
    mat = engine::Material::Create("Transparent/Cutout/Diffuse");
    mat->SetColor(engine::Color::blue());
    mCamera = engine::Ref<engine::Camera>(engine::Camera::main());
    // Without a main camera the axes fall back to world x and y. The radius is read just below, so
    // a later change shows only after another Init.
    engine::Quaternion facing = mCamera ? mCamera->transform()->rotation() : engine::QuaternionIdentity();
    cX = radius * engine::Rotate(facing, {1.0f, 0.0f, 0.0f});
    cY = radius * engine::Rotate(facing, {0.0f, 1.0f, 0.0f});
    spheres.assign(atoms.size(), {});

    // Atom i owns entries i * 4 to i * 4 + 3 of every vertex array, so atom 2 has vertices 8 to
    // 11.
    vertices_.assign(atoms.size() * 4, engine::Vector3(0.0f));
    normals_.assign(atoms.size() * 4, -engine::Rotate(facing, {0.0f, 0.0f, 1.0f}));
    uv_.clear();
    for (std::size_t i = 0; i < atoms.size(); ++i) uv_.insert(uv_.end(), {{0, 0}, {1, 0}, {0, 1}, {1, 1}});
    colors_.assign(atoms.size() * 4, engine::Color::white());
    mesh_ = engine::Mesh::Create();
    for (std::size_t i = 0; i < atoms.size(); ++i) WriteQuad(i);
    Commit();

    // Existing components are reused, so a second Init swaps the mesh instead of adding another
    // filter.
    auto* filter = gameObject()->GetComponent<engine::MeshFilter>();
    if (!filter) filter = gameObject()->AddComponent<engine::MeshFilter>();
    filter->SetSharedMesh(mesh_);
    auto* renderer = gameObject()->GetComponent<engine::MeshRenderer>();
    if (!renderer) renderer = gameObject()->AddComponent<engine::MeshRenderer>();
    renderer->SetSharedMaterial(mat);
}

void QuadAtoms::DrawPlane(int i) {
    if (!mesh_ || i < 0 || static_cast<std::size_t>(i) >= atoms.size()) return;
    WriteQuad(static_cast<std::size_t>(i));
    // The whole mesh is uploaded again, even for one changed quad.
    Commit();
}

void QuadAtoms::DrawSphere(int i) {
    if (i < 0 || static_cast<std::size_t>(i) >= atoms.size()) return;
    std::size_t atom = static_cast<std::size_t>(i);
    engine::GameObject* sphere = engine::CreatePrimitive(engine::PrimitiveType::Sphere);
    sphere->transform()->SetPosition(atoms[atom]);
    sphere->transform()->SetParent(transform(), true);
    if (engine::Material* material = MaterialOf(sphere)) material->SetColor(ColorOf(atom));
    if (spheres.size() < atoms.size()) spheres.resize(atoms.size());
    spheres[atom] = sphere->ref();
}

void QuadAtoms::WriteQuad(std::size_t i) {
    const engine::Vector3& p = atoms[i];
    engine::Vector3* v = &vertices_[i * 4];
    // Top left, top right, bottom left, bottom right, in step with the texture corners set in
    // Init. With unrotated axes, radius 0.2 and an atom at the origin, v[0] is (-0.2, 0.2, 0) and
    // v[3] is (0.2, -0.2, 0).
    v[0] = p - cX + cY;
    v[1] = p + cX + cY;
    v[2] = p - cX - cY;
    v[3] = p + cX - cY;
    for (std::size_t k = 0; k < 4; ++k) colors_[i * 4 + k] = ColorOf(i);
}

engine::Color QuadAtoms::ColorOf(std::size_t i) const {
    // An atom past the end of the type list, or with a null type, is white.
    return i < typeList.size() && typeList[i] ? typeList[i]->baseColor : engine::Color::white();
}

void QuadAtoms::Commit() {
    // Both triangles clockwise seen from the camera, so neither is culled.
    std::vector<int> triangles;
    triangles.reserve(atoms.size() * 6);
    for (std::size_t i = 0; i < atoms.size(); ++i) {
        int first = static_cast<int>(i * 4);
        // Atom 1 has first = 4, which gives triangles 4, 5, 6 and 5, 7, 6 sharing the edge 5-6.
        triangles.insert(triangles.end(), {first, first + 1, first + 2, first + 1, first + 3, first + 2});
    }
    mesh_->Clear(false);
    mesh_->SetVertices(vertices_);
    mesh_->SetNormals(normals_);
    mesh_->SetUV(uv_);
    mesh_->SetColors(colors_);
    mesh_->SetTriangles(std::move(triangles));
}

}  // namespace Molecule::View
