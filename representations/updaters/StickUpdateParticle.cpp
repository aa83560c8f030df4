/*
 * Refreshes a stick's material on each frame. Shrink and scale are written first, then the ends,
 * colours and radii if updates are enabled and both atoms exist, and last the inverse matrix for
 * the main camera. The matrix does not depend on the atoms, so it is still written when their part
 * is skipped. Start decides beforehand whether the projection needs the Direct3D form.
 */
#include "representations/updaters/StickUpdateParticle.hpp"

#include <string_view>

#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Transform.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/Material.hpp"
#include "model/UIData.hpp"
#include "representations/RendererAccess.hpp"

namespace Molecule::View {

using UI::UIData;

namespace {

// The ball types whose radius is read from "_Rayon" on the material and not from the object's
// scale.
bool TakesBallRadius(UIData::AtomType type) {
    return type == UIData::AtomType::tarnel || type == UIData::AtomType::raycasting ||
           type == UIData::AtomType::rcbillboard || type == UIData::AtomType::tnbillboard;
}

}  // namespace

const char* StickUpdateParticle::DeviceVersion() { return "OpenGL 3.3 core"; }

// The choice is made once, from the device text: "OpenGL 3.3 core" does not contain "Direct3D", so
// d3d becomes false.
void StickUpdateParticle::Start() { d3d = std::string_view(DeviceVersion()).find("Direct3D") != std::string_view::npos; }

// The projection is taken by value, so the changes for Direct3D stay out of the caller's matrix.
engine::Matrix4x4 StickUpdateParticle::InverseMVP(engine::Matrix4x4 projection, const engine::Matrix4x4& view,
                                                  const engine::Matrix4x4& model, bool d3d) {
    if (d3d) {
        // Rows of a column-major matrix: element (row r, column c) is m[c][r].
        for (int c = 0; c < 4; ++c) {
            projection[c][1] = -projection[c][1];
            // Moves clip depth from the range -w to w into 0 to w. With w = 1, a depth of -1
            // becomes 0 and a depth of 1 stays 1. Row 1 is negated above to flip y.
            projection[c][2] = 0.5f * projection[c][2] + 0.5f * projection[c][3];
        }
    }
    // The product applies model, then view, then projection to a point, so its inverse leads from
    // clip space back to the stick's local space.
    return engine::InverseOrIdentity(projection * view * model);
}

void StickUpdateParticle::Update() {
    engine::Material* material = MaterialOf(gameObject());
    if (!material) return;
    material->SetFloat("_Shrink", shrink);
    material->SetFloat("_Scale", scale);

    engine::GameObject* atom1 = atompointer1.get();
    engine::GameObject* atom2 = atompointer2.get();
    // When this is skipped, the material keeps the ends, colours and radii it last received.
    if (UIData::EnableUpdate && atom1 && atom2) {
        material->SetVector("_TexPos1", engine::Vector4(atom1->transform()->position(), 0.0f));
        material->SetVector("_TexPos2", engine::Vector4(atom2->transform()->position(), 0.0f));
        material->SetColor("_Color", MaterialColor(atom1));
        material->SetColor("_Color2", MaterialColor(atom2));
        if (!UIData::isSphereToCube || UIData::atomtype == UIData::AtomType::cube) {
            // The world scale is a diameter, so half of it is the radius: a scale of 1.4 gives
            // 0.7. Only x is read, which assumes an evenly scaled atom.
            material->SetFloat("_Rayon1", atom1->transform()->lossyScale().x * 0.5f);
            material->SetFloat("_Rayon2", atom2->transform()->lossyScale().x * 0.5f);
        } else if (TakesBallRadius(UIData::atomtype)) {
            engine::Material* first = MaterialOf(atom1);
            engine::Material* second = MaterialOf(atom2);
            // An atom material without "_Rayon" leaves this end's previous radius in place. The
            // two ends are tested separately.
            if (first && first->HasProperty("_Rayon")) material->SetFloat("_Rayon1", first->GetFloat("_Rayon"));
            if (second && second->HasProperty("_Rayon")) material->SetFloat("_Rayon2", second->GetFloat("_Rayon"));
        }
    }

    engine::Camera* camera = engine::Camera::main();
    if (!camera) return;
    if (d3d) engine::Log::Info("d3d");
    // Recomputed each frame, because the camera or the stick may have moved since the last one.
    material->SetMatrix("_matMVPI", InverseMVP(camera->projectionMatrix(), camera->worldToCameraMatrix(),
                                               transform()->localToWorldMatrix(), d3d));
}

void StickUpdateParticle::ResetStatics() {
    shrink = 0.01f;
    scale = 1.0f;
    radiusFactor = 1.0f;
}

}  // namespace Molecule::View
