// A light: the first enabled directional light lights the lit shaders and, with shadows on,
// casts them through a shadow map.
#pragma once

#include "engine/core/Component.hpp"
#include "engine/core/Math.hpp"

namespace engine {

enum class LightType { Directional, Point, Spot };
enum class LightShadows { None, Hard, Soft };

class Light final : public Component {
public:
    LightType type = LightType::Directional;
    Color color = Color::white();
    float intensity = 1.0f;
    LightShadows shadows = LightShadows::None;
    float shadowStrength = 1.0f;

    // The light the lit shaders use: the first enabled directional one.
    static Light* mainLight();

protected:
    void OnEnable() override;
    void OnDisable() override;

public:
    ~Light() override;

private:
    friend class RenderPipeline;
    friend struct PipelineAccess;
    int registrySlot_ = -1;
};

}  // namespace engine
