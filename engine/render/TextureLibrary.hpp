// Textures and materials the scene code loads by resource name. The lit-sphere (matcap)
// images, the colour chart, the small GUI images and the sky boxes are generated here, at
// first use; other names are looked up as PNG or JPG files under assets/. The subsystems
// register their named lit spheres and materials at start.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.hpp"
#include "engine/render/Cubemap.hpp"
#include "engine/render/Texture2D.hpp"

namespace engine {

class Material;

struct LitSphereStyle {
    Color base{0.85f, 0.85f, 0.85f, 1.0f};
    Color specular{1.0f, 1.0f, 1.0f, 1.0f};
    Color rim{0.25f, 0.25f, 0.3f, 1.0f};
    Vector3 lightDirection{-0.45f, 0.55f, 0.7f};  // towards the light, view space
    float ambient = 0.25f;
    float shininess = 30.0f;
    float specularStrength = 0.6f;
};

class TextureLibrary {
public:
    // The same texture object for the same name; nullptr (and a warning) for an unknown name.
    static std::shared_ptr<Texture2D> LoadTexture(std::string_view name);
    // "skybox/..." sky boxes and the named materials of the scenes; nullptr (and a warning) otherwise.
    static std::shared_ptr<Material> LoadMaterial(std::string_view name);

    // The registered lit-sphere names, in registration order ("lit_spheres/divers/kelvo05", ...).
    // Any other "lit_spheres/..." name gets a sphere styled from its name.
    static std::vector<std::string> LitSphereNames();
    // A name registered twice keeps its first style or material.
    static void RegisterLitSphere(std::string_view name, const LitSphereStyle& style);
    static void RegisterMaterial(std::string_view name, std::function<std::shared_ptr<Material>()> factory);
    // The thirteen sky box material names.
    static std::vector<std::string> SkyboxNames();

    static std::shared_ptr<Texture2D> GenerateLitSphere(const LitSphereStyle& style, int size = 128);
    // Vertical gradient from bottom through horizon to top; stars when starDensity > 0.
    static std::shared_ptr<Cubemap> GenerateSky(const Color& top, const Color& horizon, const Color& bottom,
                                                float starDensity = 0.0f, int size = 64);
    // Drops everything loaded, not what is registered (tests).
    static void Clear();
};

}  // namespace engine
