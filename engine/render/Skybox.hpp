// A sky box material for the camera on the same object; RenderSettings::skybox serves the others.
#pragma once

#include <memory>

#include "engine/core/Component.hpp"

namespace engine {

class Material;

class Skybox final : public Component {
public:
    std::shared_ptr<Material> material;
};

}  // namespace engine
