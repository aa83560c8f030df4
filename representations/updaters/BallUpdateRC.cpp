#include "representations/updaters/BallUpdateRC.hpp"

#include "engine/physics/Collider.hpp"
#include "engine/render/Material.hpp"
#include "model/UIData.hpp"
#include "representations/RendererAccess.hpp"

namespace Molecule::View {

void BallUpdateRC::Start() { atomcolor = MaterialColor(gameObject()); }

void BallUpdateRC::Update() {
    if (UI::UIData::atomtype != UI::UIData::AtomType::raycasting) {
        SetRendererEnabled(gameObject(), false);
        return;
    }
    // A ball moved by the physics keeps what it has; the drag component of the interactive
    // mode belongs to the interaction tools and is not handled here.
    auto* collider = GetComponent<engine::Collider>();
    if (collider && collider->attachedRigidbody()) return;
    engine::Material* material = MaterialOf(gameObject());
    if (!material) return;
    if (radiusFactor != oldRadiusFactor) material->SetFloat("_Rayon", rayon * radiusFactor);
    if (!(atomcolor == oldatomcolor)) {
        material->SetColor("_Color", atomcolor);
        oldatomcolor = atomcolor;
    }
}

}  // namespace Molecule::View
