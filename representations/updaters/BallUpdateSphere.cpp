/*
 * Gives a sphere atom its material's colour and rescales it when the radius message arrives.
 */
#include "representations/updaters/BallUpdateSphere.hpp"

#include "engine/core/Transform.hpp"
#include "representations/RendererAccess.hpp"

namespace Molecule::View {

void BallUpdateSphere::Awake() {
    RegisterMessage("UpdateRadius", [this](const engine::MessageArg& arg) { UpdateRadius(arg.AsFloat(radiusFactor)); });
}

void BallUpdateSphere::Start() { atomcolor = MaterialColor(gameObject()); }

void BallUpdateSphere::UpdateRadius(float newRadius) {
    radiusFactor = newRadius;
    transform()->SetLocalScale(engine::Vector3(rayon * radiusFactor * rayonFactor));
    // Both old values now equal the current ones, so comparing them shows no pending change.
    oldRadiusFactor = radiusFactor;
    oldrayonFactor = rayonFactor;
}

}  // namespace Molecule::View
