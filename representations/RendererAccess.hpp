// Small helpers for the renderer, material and collider of an atom or bond object.
#pragma once

#include <string>

#include "engine/core/GameObject.hpp"
#include "engine/core/Math.hpp"

namespace engine {
class Material;
class Renderer;
class Collider;
}  // namespace engine

namespace Molecule::View {

// The object's renderer, or null.
engine::Renderer* RendererOf(const engine::GameObject* object);
// The object's own material (made from the shared one on first use), or null without a renderer.
engine::Material* MaterialOf(const engine::GameObject* object);
// "_Color" of the object's material; white without one.
engine::Color MaterialColor(const engine::GameObject* object);
void SetRendererEnabled(const engine::GameObject* object, bool enabled);
void SetColliderEnabled(const engine::GameObject* object, bool enabled);

}  // namespace Molecule::View
