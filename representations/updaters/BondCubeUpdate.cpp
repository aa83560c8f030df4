/*
 * Stretches a cube between two atoms and colours its two halves after them. Start places the cube
 * first and colours its vertices afterwards, because the colouring compares world positions. The
 * width is shared by the class, while a counter of enable and disable events lets holders of bond
 * lists notice changes.
 */
#include "representations/updaters/BondCubeUpdate.hpp"

#include <vector>

#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Transform.hpp"
#include "engine/render/Material.hpp"
#include "engine/render/Mesh.hpp"
#include "engine/render/MeshFilter.hpp"
#include "engine/render/Shader.hpp"
#include "representations/RendererAccess.hpp"

namespace Molecule::View {

void BondCubeUpdate::OnEnable() { ++generation_; }
void BondCubeUpdate::OnDisable() { ++generation_; }

bool BondCubeUpdate::HasBothAtoms() const { return atompointer1.get() && atompointer2.get(); }

void BondCubeUpdate::Start() {
    // Sets the class-wide width, even when an atom is missing; this cube's own x and y scale are
    // not touched here.
    width = UI::GUIMoleculeController::bondWidth;
    if (!HasBothAtoms()) {
        engine::Log::Error("No tiene los datos apra usar este script");
        return;
    }
    engine::Transform* self = transform();
    engine::Vector3 p1 = atompointer1->transform()->position();
    engine::Vector3 p2 = atompointer2->transform()->position();
    engine::Vector3 local = self->localScale();
    // Only z follows the distance, since z is the axis LookAt turns towards the second atom. Atoms
    // at (0, 0, 0) and (0, 0, 3) give a z scale of 3 and a centre at z = 1.5.
    self->SetLocalScale({local.x, local.y, engine::Distance(p1, p2)});
    self->SetPosition((p1 + p2) * 0.5f);
    // Must follow SetPosition, because the direction is taken from the cube's current place.
    self->LookAt(p2);

    if (engine::Material* material = MaterialOf(gameObject())) {
        material->SetVector("_Pos1", engine::Vector4(p1, 0.0f));
        material->SetVector("_Pos2", engine::Vector4(p2, 0.0f));
        // The colours are read from the atoms' materials as they are now; a later recolouring of
        // an atom does not reach this bond by itself.
        material->SetColor("_Color1", MaterialColor(atompointer1.get()));
        material->SetColor("_Color2", MaterialColor(atompointer2.get()));
    }
    ColorVertices();
    if (engine::Material* material = MaterialOf(gameObject())) material->SetShader(engine::Shader::Find("Custom/Ribbons"));
}

void BondCubeUpdate::ColorVertices() {
    auto* filter = GetComponent<engine::MeshFilter>();
    if (!filter || !HasBothAtoms()) return;
    engine::Mesh* mesh = filter->mesh();
    if (!mesh) return;
    engine::Color32 c1 = MaterialColor(atompointer1.get()).ToColor32();
    engine::Color32 c2 = MaterialColor(atompointer2.get()).ToColor32();
    engine::Vector3 p1 = atompointer1->transform()->position();
    engine::Vector3 p2 = atompointer2->transform()->position();
    // The vertices are stored in local space, so the transform must already have its final scale,
    // position and rotation.
    const engine::Matrix4x4& toWorld = transform()->localToWorldMatrix();
    const auto& vertices = mesh->vertices();
    std::vector<engine::Color32> colors(vertices.size());
    for (std::size_t i = 0; i < vertices.size(); ++i) {
        engine::Vector3 world = engine::MultiplyPoint3x4(toWorld, vertices[i]);
        // Squared distances order the same way as distances and need no square root.
        colors[i] = engine::SqrMagnitude(world - p1) < engine::SqrMagnitude(world - p2) ? c1 : c2;
    }
    mesh->SetColors32(colors);
    mesh->Optimize();
}

void BondCubeUpdate::ResetStatics() {
    scale = 1.0f;
    radiusFactor = 1.0f;
    oldscale = 1.0f;
    // Both widths get the same value, so no width change appears pending.
    width = UI::GUIMoleculeController::bondWidth;
    oldWidth = UI::GUIMoleculeController::bondWidth;
}

}  // namespace Molecule::View
