// Light registration and the main light.
#include "engine/render/Light.hpp"

#include "engine/render/RenderPipeline.hpp"

namespace engine {

// Lights add themselves to the render pipeline when enabled and leave it when disabled; the
// destructor removes one whose slot is still set.
Light::~Light() {
    if (registrySlot_ >= 0) RenderPipeline::instance().Remove(this);
}

void Light::OnEnable() { RenderPipeline::instance().Add(this); }

void Light::OnDisable() { RenderPipeline::instance().Remove(this); }

// Picks the directional light of highest intensity; on a tie the earlier one stays, and with none
// the result is nullptr.
Light* Light::mainLight() {
    Light* best = nullptr;
    for (Light* light : RenderPipeline::instance().lights())
        if (light->type == LightType::Directional && (!best || light->intensity > best->intensity)) best = light;
    return best;
}

}  // namespace engine
