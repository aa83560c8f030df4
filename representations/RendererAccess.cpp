/*
 * Reaches an object's renderer, material and collider while tolerating their absence: a null
 * object or missing component ends in null, white or no action. RendererOf is the base of the
 * other renderer and material helpers. Colour reads try the shared material first, while
 * MaterialOf goes for the object's own.
 */
#include "representations/RendererAccess.hpp"

#include "engine/physics/Collider.hpp"
#include "engine/render/Material.hpp"
#include "engine/render/Renderer.hpp"
#include "engine/render/Shader.hpp"
#include "engine/render/ShaderProgram.hpp"

namespace Molecule::View {

engine::Renderer* RendererOf(const engine::GameObject* object) {
    return object ? object->GetComponent<engine::Renderer>() : nullptr;
}

engine::Material* MaterialOf(const engine::GameObject* object) {
    engine::Renderer* renderer = RendererOf(object);
    return renderer ? renderer->material() : nullptr;
}

engine::Color MaterialColor(const engine::GameObject* object) {
    // A read needs no material of the object's own: the shared one holds the same colour.
    engine::Renderer* renderer = RendererOf(object);
    if (renderer)
        if (const std::shared_ptr<engine::Material> shared = renderer->sharedMaterial()) return shared->GetColor("_Color");
    // Reached with a renderer only when it has no shared material; without a renderer the result
    // is white.
    engine::Material* material = renderer ? renderer->material() : nullptr;
    return material ? material->GetColor("_Color") : engine::Color::white();
}

void SetRendererEnabled(const engine::GameObject* object, bool enabled) {
    if (engine::Renderer* renderer = RendererOf(object)) renderer->SetEnabled(enabled);
}

void SetColliderEnabled(const engine::GameObject* object, bool enabled) {
    // RendererOf makes this test for the renderer helpers; the collider is fetched directly, so it
    // is needed here.
    if (!object) return;
    if (auto* collider = object->GetComponent<engine::Collider>()) collider->SetEnabled(enabled);
}

std::unique_ptr<engine::Shader> MakeQuadImpostorShader(const char* program, const char* name) {
    auto compiled = engine::ShaderProgram::Get(program);
    // Tested before the move below hands the program to the shader. Callers have to expect null.
    if (!compiled) return nullptr;
    // The vertex stage needs the object's own pose to place the quad, and merging would lose it,
    // so mergeable is off.
    engine::ShaderState state{.renderQueue = engine::kQueueGeometry,
                              .blend = engine::BlendMode::Opaque,
                              .zWrite = true,
                              .cull = engine::CullMode::Off,
                              .castsShadows = false,
                              .mergeable = false};
    return std::make_unique<engine::Shader>(name, std::move(compiled), state, true);
}

}  // namespace Molecule::View
