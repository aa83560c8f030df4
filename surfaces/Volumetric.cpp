// Handing a cloud's particles to the particle system of the "Volumetric" object.
#include "surfaces/Volumetric.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.hpp"

std::string Volumetric::SetParticleSystem() {
    engine::GameObject* object = engine::GameObject::FindWithTag("Volumetric");
    engine::ParticleSystem* system = object ? object->GetComponent<engine::ParticleSystem>() : nullptr;
    // Nothing has been changed up to this point, so a failure leaves the component as it was and
    // only reports the reason.
    if (!system) {
        const std::string message = object ? "the \"Volumetric\" object has no particle system"
                                           : "no scene object tagged \"Volumetric\"";
        engine::Log::Error("Volumetric > " + message);
        return message;
    }
    parentObj = object->ref();
    pSystem = engine::Ref<engine::ParticleSystem>(system);
    // The order matters: the derived class fills dynPoints, BuildParticleArray copies them into
    // points and sets pNumber, and only then are they handed over. A cloud without particles still
    // counts as success and returns an empty string.
    CreatePoints();
    BuildParticleArray();
    system->SetParticles(points, pNumber);
    if (auto* renderer = gameObject()->GetComponent<engine::Renderer>()) renderer->SetEnabled(true);
    return {};
}

void Volumetric::BuildParticleArray() {
    pNumber = static_cast<int>(dynPoints.size());
    points.assign(dynPoints.begin(), dynPoints.end());
}

void Volumetric::Clear() {
    points = {};
    pNumber = 0;
    // The system is held by reference and may be gone by now, hence the test before clearing it.
    if (engine::ParticleSystem* system = pSystem.get()) system->Clear();
    if (auto* renderer = gameObject()->GetComponent<engine::Renderer>()) renderer->SetEnabled(false);
    dynPoints = {};
    engine::GameObject::Destroy(this);
}

void Volumetric::AlphaCulling() {
    const engine::Color32 blue{0, 0, 255, 255};
    // Only an exact match of all four bytes is removed: blue with alpha 1 becomes 255 and goes,
    // blue with alpha 0.8 becomes 204 and stays.
    std::erase_if(dynPoints, [&](const engine::Particle& p) {
        return p.startColor.r == blue.r && p.startColor.g == blue.g && p.startColor.b == blue.b && p.startColor.a == blue.a;
    });
}

engine::Color32 Volumetric::ToBytes(const engine::Color& color) {
    auto byte = [](float channel) {
        // The clamp is needed because opacities can exceed 1: the negative-potential cloud passes
        // up to 2.5, which would give 637.5 and not fit a byte.
        return static_cast<std::uint8_t>(std::lrint(std::clamp(channel, 0.0f, 1.0f) * 255.0f));
    };
    return {byte(color.r), byte(color.g), byte(color.b), byte(color.a)};
}

engine::Particle Volumetric::MakeParticle(const engine::Vector3& position, const engine::Color& color, float size) {
    engine::Particle p;
    p.position = position;
    p.velocity = engine::Vector3(0.0f);
    p.startSize = size;
    p.startColor = ToBytes(color);
    p.startLifetime = p.remainingLifetime = p.rotation = 0.0f;
    return p;
}

void Volumetric::Reset() {
    // These statics are shared by all kinds of cloud, so a reset affects each of them.
    particleScale = 2.5f;
    delta = origin = engine::Vector3(0.0f);
}
