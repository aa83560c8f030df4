/*
 * Keeps a shader-drawn ball's material in step with its atom data: texture at the start, "_Rayon"
 * when the factor changes, "_Color" when colours are pushed. The lit-sphere texture is held by the
 * class, so balls starting later reuse it while its name stays the same. A counter tells holders
 * of ball lists when to search again, and one proxy cube is shared with the sticks.
 */
#include "representations/updaters/BallUpdateTN.hpp"

#include <vector>

#include "engine/core/GameObject.hpp"
#include "engine/physics/Collider.hpp"
#include "engine/render/Material.hpp"
#include "engine/render/Mesh.hpp"
#include "engine/render/Texture2D.hpp"
#include "engine/render/TextureLibrary.hpp"
#include "representations/atoms/AtomCubeStyle.hpp"
#include "representations/RendererAccess.hpp"

namespace Molecule::View {

namespace {

// The texture last loaded for `texture`, so that a build of many balls loads it once.
std::string& loadedName() {
    static std::string name;
    return name;
}

}  // namespace

void BallUpdateTN::Start() {
    // A load that gave null is tried again by the next ball that starts, because the pointer is
    // tested as well as the name.
    if (!text2D || loadedName() != texture) {
        text2D = engine::TextureLibrary::LoadTexture(texture);
        loadedName() = texture;
    }
    engine::Material* material = MaterialOf(gameObject());
    atomcolor = MaterialColor(gameObject());
    if (!material) return;
    material->SetFloat("_Cut", 0.0f);
    material->SetTexture("_MatCap", text2D);
}

// Both events count upwards, so a ball switched off and on again still leaves a new value.
void BallUpdateTN::OnEnable() { ++generation_; }
void BallUpdateTN::OnDisable() { ++generation_; }

void BallUpdateTN::SetRayonFactor(float rf) {
    // rayon already contains the old factor, so applying the same one twice must not scale it
    // again. With rayon 1.7 and oldrayonFactor at its start value 2, a factor of 1 leaves 1.7 / 2
    // * 1 = 0.85.
    if (rf == oldrayonFactor) return;
    // A factor of zero leaves nothing to scale back from; the radius stays.
    if (oldrayonFactor != 0.0f) rayon = rayon / oldrayonFactor * rf;
    if (engine::Material* material = MaterialOf(gameObject())) material->SetFloat("_Rayon", rayon * radiusFactor);
    oldrayonFactor = rf;
}

// The doubling matches the start value 2 of oldrayonFactor: a rayon of 1.7 cut to 0.85 by factor 1
// reads 1.7 again at radiusFactor 1.
float BallUpdateTN::GetRealRadius() const { return rayon * radiusFactor * 2.0f; }

void BallUpdateTN::SetTexture(std::shared_ptr<engine::Texture2D> text) {
    text2D = std::move(text);
    // Records the current name for the given texture, so Start keeps it until `texture` changes.
    loadedName() = texture;
}

void BallUpdateTN::ResetColors() {
    for (BallUpdateTN* ball : engine::GameObject::FindObjectsOfType<BallUpdateTN>())
        if (engine::Material* material = MaterialOf(ball->gameObject())) material->SetColor("_Color", ball->atomcolor);
    // This flag belongs to BallUpdate and is shared by its subclasses; StickUpdate has a separate
    // one.
    resetColors = false;
}

engine::Color BallUpdateTN::HexToColor(std::string_view hexColor) {
    return DisplayAtom::AtomCubeStyle::HexToColor(hexColor);
}

std::shared_ptr<engine::Mesh> BallUpdateTN::ProxyMesh() {
    // A weak pointer lets the mesh go with its last user; the next call then builds a new one.
    static std::weak_ptr<engine::Mesh> shared;
    if (auto mesh = shared.lock()) return mesh;
    // Eight corners of the unit cube; the shaders stretch them around the ball or the stick.
    std::vector<engine::Vector3> corners;
    // Bits 0, 1 and 2 of i choose the side on x, y and z: corner 5 is (0.5, -0.5, 0.5). The
    // triangle indices below rely on this numbering.
    for (int i = 0; i < 8; ++i)
        corners.emplace_back((i & 1) ? 0.5f : -0.5f, (i & 2) ? 0.5f : -0.5f, (i & 4) ? 0.5f : -0.5f);
    // Clockwise seen from outside, as the engine's meshes.
    std::vector<int> triangles = {0, 2, 3, 0, 3, 1,   // -z
                                  4, 5, 7, 4, 7, 6,   // +z
                                  0, 4, 6, 0, 6, 2,   // -x
                                  1, 3, 7, 1, 7, 5,   // +x
                                  0, 1, 5, 0, 5, 4,   // -y
                                  2, 6, 7, 2, 7, 3};  // +y
    auto mesh = engine::Mesh::Create();
    mesh->name = "Impostor proxy";
    mesh->SetVertices(std::move(corners));
    mesh->SetTriangles(std::move(triangles));
    engine::Bounds bounds;
    bounds.SetMinMax(engine::Vector3(-8.0f), engine::Vector3(8.0f));
    mesh->SetBounds(bounds);
    shared = mesh;
    return mesh;
}

void BallUpdateTN::ResetStatics() {
    hide = false;
    maxV = 0.0f;
    drag = 0.6f;
    spring = 5.0f;
    EnergyGrayColor = engine::Color::black();
    texture = "lit_spheres/divers/kelvo05";
    text2D.reset();
    loadedName().clear();
    cutplane = engine::Vector4(0.0f);
    cut = 0.0f;
}

}  // namespace Molecule::View
