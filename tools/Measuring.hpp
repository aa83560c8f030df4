// What the measuring tools share: the atom under the pointer, the halos that mark picked atoms,
// and the number format of their results.
#pragma once

#include <string>
#include <string_view>

#include "engine/core/Math.hpp"

namespace engine {
class Camera;
class Component;
class GameObject;
}  // namespace engine

namespace Measuring {

inline constexpr std::string_view kHalo = "transparentsphere";
inline constexpr std::string_view kVertexHalo = "transparentsphereNum1";

// The camera the tool looks through: the one on its own object, else the main camera.
engine::Camera* ToolCamera(const engine::Component& tool);

// The atom (an object carrying a BallUpdate) hit by the ray from the camera through the screen
// point, or nullptr. Halos are looked through, so an atom that is already marked can be picked
// again; any other object in front of the atoms stops the pick.
engine::GameObject* PickAtom(const engine::Camera& camera, const engine::Vector3& screenPoint);

// The nearest object hit by the ray from the camera through the screen point, or nullptr.
engine::GameObject* FirstHit(const engine::Camera& camera, const engine::Vector3& screenPoint);

// True for an instance of one of the halo templates.
bool IsHalo(const engine::GameObject& object);

// Where a halo is kept: under the molecule's root, or under its atom so that it follows it.
enum class HaloParent { Root, Atom };

// Marks the atom: a new instance of the template (or `existing`, moved, when it is alive) at the
// atom's world position, unrotated, sized to the atom's radius + 1 and placed under `parent`
// keeping its world placement. Returns the halo.
engine::GameObject* PlaceHalo(engine::GameObject* existing, std::string_view templateName, engine::GameObject& atom,
                              HaloParent parent = HaloParent::Root);

// Registers the two halo templates (transparent unit spheres with a collider) unless the app's
// resources registered their own.
void EnsureHaloTemplates();

// The screen control of a tool: a click on the toggle object (through its Button, added when it
// has none) switches the tool on when it is off and off when it is on.
void BindToggle(engine::GameObject& toggle, engine::Component& tool);

// At most seven significant digits, '.' as the decimal point, no trailing zeros ("1.5", "90"),
// exponents below 1E-04 and from 1E+07 on ("1E-05", "1.234568E+07").
std::string FormatGeneral(float value);

}  // namespace Measuring
