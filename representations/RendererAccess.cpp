#include "representations/RendererAccess.hpp"

#include "engine/physics/Collider.hpp"
#include "engine/render/Material.hpp"
#include "engine/render/Renderer.hpp"

namespace Molecule::View {

engine::Renderer* RendererOf(const engine::GameObject* object) {
    return object ? object->GetComponent<engine::Renderer>() : nullptr;
}

engine::Material* MaterialOf(const engine::GameObject* object) {
    engine::Renderer* renderer = RendererOf(object);
    return renderer ? renderer->material() : nullptr;
}

engine::Color MaterialColor(const engine::GameObject* object) {
    engine::Material* material = MaterialOf(object);
    return material ? material->GetColor("_Color") : engine::Color::white();
}

void SetRendererEnabled(const engine::GameObject* object, bool enabled) {
    if (engine::Renderer* renderer = RendererOf(object)) renderer->SetEnabled(enabled);
}

void SetColliderEnabled(const engine::GameObject* object, bool enabled) {
    if (!object) return;
    if (auto* collider = object->GetComponent<engine::Collider>()) collider->SetEnabled(enabled);
}

}  // namespace Molecule::View
