// Small helpers for the renderer, material and collider of an atom or bond object.
#pragma once

#include <memory>
#include <string>

#include "engine/core/GameObject.hpp"
#include "engine/core/Math.hpp"

namespace engine {
class Material;
class Renderer;
class Collider;
class Shader;
}  // namespace engine

namespace Molecule::View {

// The object's renderer, or null.
engine::Renderer* RendererOf(const engine::GameObject* object);
// The object's own material (made from the shared one on first use), or null without a renderer.
engine::Material* MaterialOf(const engine::GameObject* object);
// "_Color" of the object's material (read from the shared one, which is not copied); white without one.
engine::Color MaterialColor(const engine::GameObject* object);
void SetRendererEnabled(const engine::GameObject* object, bool enabled);
void SetColliderEnabled(const engine::GameObject* object, bool enabled);
// A shader whose vertex stage builds a camera-facing quad from the object's pose: never merged into
// world space, drawn from both sides and casting no shadow (the plain caster would draw the bare
// quad). Null when the program is missing.
std::unique_ptr<engine::Shader> MakeQuadImpostorShader(const char* program, const char* name);

}  // namespace Molecule::View
