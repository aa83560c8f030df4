// Picking through the pointer, halos and the result format of the measuring tools.
#include "tools/Measuring.hpp"

#include <charconv>
#include <cmath>

#include "engine/core/GameObject.hpp"
#include "engine/core/ObjectTemplate.hpp"
#include "engine/core/Transform.hpp"
#include "engine/physics/Physics.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/Material.hpp"
#include "engine/render/Primitives.hpp"
#include "engine/render/Renderer.hpp"
#include "engine/ui/Button.hpp"
#include "model/UIData.hpp"
#include "representations/updaters/BallUpdate.hpp"

namespace Measuring {

using engine::GameObject;

namespace {

// An alpha below 1 in the tint lets the marked atom show through; shadows are off so that the
// marker does not darken the scene.
GameObject* BuildHalo(const engine::Color& tint) {
    GameObject* halo = engine::CreatePrimitive(engine::PrimitiveType::Sphere);
    auto* renderer = halo->GetComponent<engine::Renderer>();
    auto material = engine::Material::Create("Transparent/Diffuse");
    material->SetColor("_Color", tint);
    renderer->SetMaterial(material);
    renderer->shadowCastingMode = engine::ShadowCastingMode::Off;
    renderer->receiveShadows = false;
    return halo;
}

// Instantiated copies carry this suffix, and halos are recognised by the full name, so the two
// must agree.
std::string CloneName(std::string_view templateName) { return std::string(templateName) + "(Clone)"; }

}  // namespace

// A camera on the tool's own object wins over the main one. The result can be null, which the
// tools check before picking.
engine::Camera* ToolCamera(const engine::Component& tool) {
    if (auto* own = tool.GetComponent<engine::Camera>()) return own;
    return engine::Camera::main();
}

bool IsHalo(const GameObject& object) {
    const std::string& name = object.name();
    return name == CloneName(kHalo) || name == CloneName(kVertexHalo);
}

// The first hit that is not a halo decides. If it has no BallUpdate the result is null, so an atom
// behind another object is not picked through it.
GameObject* PickAtom(const engine::Camera& camera, const engine::Vector3& screenPoint) {
    engine::Ray ray = camera.ScreenPointToRay(screenPoint);
    for (const engine::RaycastHit& hit : engine::Physics::RaycastAll(ray)) {
        GameObject* object = hit.gameObject();
        // Passing over halos keeps an atom that is already marked within reach of the next click.
        if (!object || IsHalo(*object)) continue;
        return object->GetComponent<Molecule::View::BallUpdate>() ? object : nullptr;
    }
    return nullptr;
}

GameObject* FirstHit(const engine::Camera& camera, const engine::Vector3& screenPoint) {
    engine::RaycastHit hit;
    if (!engine::Physics::Raycast(camera.ScreenPointToRay(screenPoint), hit)) return nullptr;
    return hit.gameObject();
}

GameObject* PlaceHalo(GameObject* existing, std::string_view templateName, GameObject& atom, HaloParent parent) {
    const engine::Vector3 position = atom.transform()->position();
    GameObject* halo = existing;
    // A halo destroyed with a delay, as the angle tool does, can still be reachable through its
    // reference; it is about to vanish, so a new one is made instead.
    if (halo && !halo->pendingDestroy()) {
        // Sized and placed in the world as a new one would be, whatever its parent's scale.
        halo->transform()->SetParent(static_cast<engine::Transform*>(nullptr), true);
        halo->transform()->SetPositionAndRotation(position, engine::QuaternionIdentity());
    } else {
        EnsureHaloTemplates();
        halo = engine::Instantiate(templateName, position, engine::QuaternionIdentity());
        if (!halo) return nullptr;
    }
    // Stays 0 for an object without a BallUpdate, which gives a halo of scale 1.
    float radius = 0.0f;
    if (auto* ball = atom.GetComponent<Molecule::View::BallUpdate>()) radius = ball->GetRealRadius();
    // Set while the halo has no parent, so the scale is a world size: a radius of 1.5 gives 2.5.
    // Parenting afterwards keeps that size and place.
    halo->transform()->SetLocalScale(engine::Vector3(radius + 1.0f));
    engine::Transform* holder = parent == HaloParent::Atom ? atom.transform() : UI::UIData::RootPrinc.get();
    // Without a holder the halo simply stays at the top level.
    if (holder) halo->transform()->SetParent(holder, true);
    return halo;
}

// PlaceHalo calls this before each new halo, so a template is registered only when it is not found
// yet.
void EnsureHaloTemplates() {
    if (!engine::Templates::Find(kHalo))
        engine::Templates::Register(std::string(kHalo), [] { return BuildHalo({1.0f, 1.0f, 1.0f, 0.3f}); });
    if (!engine::Templates::Find(kVertexHalo))
        engine::Templates::Register(std::string(kVertexHalo), [] { return BuildHalo({1.0f, 0.85f, 0.2f, 0.35f}); });
}

void BindToggle(GameObject& toggle, engine::Component& tool) {
    auto* button = toggle.GetComponent<engine::ui::Button>();
    if (!button) button = toggle.AddComponent<engine::ui::Button>();
    // The listener holds a reference and not a bare pointer, so a click after the tool is
    // destroyed does nothing.
    engine::Ref<engine::Component> target = engine::MakeRef(&tool);
    button->onClick.AddListener([target] {
        if (engine::Component* component = target.get()) component->SetEnabled(!component->enabled());
    });
}

// Rounds to seven significant digits and drops trailing zeros: 12.345678 becomes "12.34568" and
// 1.5 stays "1.5".
std::string FormatGeneral(float value) {
    // NaN and the infinities are handled first because to_chars would spell them "nan" and "inf".
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0.0f ? "Infinity" : "-Infinity";
    char buffer[32];
    auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 7);
    if (error != std::errc()) return "0";
    // to_chars writes no terminating null, so the text is built from the range it filled.
    std::string text(buffer, end);
    // Negating a zero coordinate, as the atom label does with X, gives -0, which is shown as a
    // plain "0".
    if (text == "-0") return "0";
    // Exponents as the general format writes them: "1E-05", "1.234568E+07".
    for (char& c : text)
        if (c == 'e') c = 'E';
    return text;
}

}  // namespace Measuring
