// Scene-wide lighting settings: ambient light and the default sky box.
#pragma once

#include <memory>

#include "engine/core/Math.hpp"

namespace engine {

class Material;

class RenderSettings {
public:
    static Color ambientLight;
    static std::shared_ptr<Material> skybox;
    // Ambient (0.25, 0.25, 0.25) and no sky box.
    static void Reset();
};

}  // namespace engine
