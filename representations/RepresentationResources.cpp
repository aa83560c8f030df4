/*
 * Registers under fixed names the shaders, lit-sphere textures and materials that representations
 * ask for. Shaders pair a name with a program and a render state, spheres come from a table of
 * shading values, and materials are given as functions that build them. The parts are tied
 * together by strings alone: a material names its shader and texture, so renaming one means
 * changing each place that uses it.
 */
#include "representations/RepresentationResources.hpp"

#include "engine/render/Material.hpp"
#include "engine/render/Shader.hpp"
#include "engine/render/TextureLibrary.hpp"

namespace Molecule::View {

namespace {

using engine::Color;
using engine::LitSphereStyle;

// Sets the four values that the table varies; other fields of LitSphereStyle keep their defaults.
// A row without a rim colour gets the dim bluish grey: the red sphere uses it, while gold passes
// its own (0.5, 0.35, 0.1).
LitSphereStyle Style(Color base, float shininess, float specular, Color rim = {0.25f, 0.25f, 0.3f, 1.0f}) {
    LitSphereStyle s;
    s.base = base;
    s.shininess = shininess;
    s.specularStrength = specular;
    s.rim = rim;
    return s;
}

struct NamedSphere {
    // A bare pointer that owns nothing, so the text must outlive the entry, as the string literals
    // in the table do.
    const char* name;
    LitSphereStyle style;
};

}  // namespace

void RegisterRepresentationResources() {
    using engine::Shader;
    using engine::ShaderState;
    // Ray-cast impostors draw the far faces of their box so they still show with the camera inside.
    constexpr ShaderState kImpostor{engine::kQueueGeometry, engine::BlendMode::Opaque, true,
                                    engine::CullMode::Front, false};
    // For real surfaces instead of ray-cast boxes: neither face is culled, so the inside of an
    // open or cut mesh is drawn too.
    constexpr ShaderState kOpaqueTwoSided{engine::kQueueGeometry, engine::BlendMode::Opaque, true,
                                          engine::CullMode::Off, true, true};
    Shader::Register("Mat Cap Cut", "matcap.glsl", "", kOpaqueTwoSided);
    // This name and the next share one program and one state, so they differ in name only and a
    // change to ball.glsl affects both. The two stick names below are paired in the same way
    // through stick.glsl.
    Shader::Register("Zorvex/Ball Tarnels OpenGL", "ball.glsl", "", kImpostor);
    Shader::Register("Zorvex/Single Cube Sphere Raycasting new", "ball.glsl", "", kImpostor);
    Shader::Register("Zorvex/Stick Tarnels 2 OpenGL", "stick.glsl", "", kImpostor);
    Shader::Register("Zorvex/Hyperbole Stick new", "stick.glsl", "", kImpostor);

    // Neutral spheres keep the atom colours; the tinted ones colour them, as texture sets expect.
    static const NamedSphere spheres[] = {
        {"lit_spheres/divers/kelvo05", Style({0.82f, 0.82f, 0.82f, 1}, 24.0f, 0.45f)},
        {"lit_spheres/divers/kelvo1", Style({0.88f, 0.88f, 0.9f, 1}, 40.0f, 0.7f)},
        {"lit_spheres/divers/kelvo2", Style({0.8f, 0.8f, 0.8f, 1}, 80.0f, 0.9f)},
        {"lit_spheres/divers/matte", Style({0.8f, 0.8f, 0.8f, 1}, 8.0f, 0.08f)},
        {"lit_spheres/divers/glossy", Style({0.8f, 0.8f, 0.82f, 1}, 120.0f, 1.0f)},
        {"lit_spheres/divers/chrome", Style({0.6f, 0.62f, 0.66f, 1}, 200.0f, 1.0f, {0.6f, 0.6f, 0.7f, 1})},
        {"lit_spheres/divers/pearl", Style({0.9f, 0.86f, 0.84f, 1}, 30.0f, 0.5f, {0.5f, 0.4f, 0.55f, 1})},
        {"lit_spheres/divers/toon", Style({0.85f, 0.85f, 0.85f, 1}, 16.0f, 0.3f, {0.05f, 0.05f, 0.05f, 1})},
        {"lit_spheres/colors/red", Style({0.9f, 0.3f, 0.28f, 1}, 30.0f, 0.5f)},
        {"lit_spheres/colors/orange", Style({0.95f, 0.6f, 0.25f, 1}, 30.0f, 0.5f)},
        {"lit_spheres/colors/yellow", Style({0.95f, 0.9f, 0.35f, 1}, 30.0f, 0.5f)},
        {"lit_spheres/colors/green", Style({0.35f, 0.85f, 0.4f, 1}, 30.0f, 0.5f)},
        {"lit_spheres/colors/cyan", Style({0.35f, 0.85f, 0.9f, 1}, 30.0f, 0.5f)},
        {"lit_spheres/colors/blue", Style({0.35f, 0.45f, 0.95f, 1}, 30.0f, 0.5f)},
        {"lit_spheres/colors/purple", Style({0.7f, 0.4f, 0.9f, 1}, 30.0f, 0.5f)},
        {"lit_spheres/colors/grey", Style({0.55f, 0.55f, 0.55f, 1}, 30.0f, 0.4f)},
        {"lit_spheres/metals/gold", Style({0.9f, 0.7f, 0.3f, 1}, 90.0f, 0.95f, {0.5f, 0.35f, 0.1f, 1})},
        {"lit_spheres/metals/copper", Style({0.85f, 0.5f, 0.35f, 1}, 70.0f, 0.85f, {0.45f, 0.2f, 0.1f, 1})},
        {"lit_spheres/metals/silver", Style({0.75f, 0.76f, 0.78f, 1}, 110.0f, 0.95f, {0.4f, 0.4f, 0.45f, 1})},
        {"lit_spheres/metals/bronze", Style({0.7f, 0.5f, 0.3f, 1}, 50.0f, 0.7f, {0.3f, 0.2f, 0.1f, 1})},
        {"lit_spheres/colors/pink", Style({0.95f, 0.65f, 0.75f, 1}, 30.0f, 0.45f)},
        {"lit_spheres/colors/mint", Style({0.65f, 0.95f, 0.8f, 1}, 30.0f, 0.45f)},
        {"lit_spheres/colors/sky", Style({0.6f, 0.8f, 0.98f, 1}, 30.0f, 0.45f)},
        {"lit_spheres/colors/sand", Style({0.93f, 0.85f, 0.65f, 1}, 20.0f, 0.3f)},
        {"lit_spheres/colors/lavender", Style({0.8f, 0.72f, 0.95f, 1}, 30.0f, 0.45f)},
        {"lit_spheres/minerals/jade", Style({0.3f, 0.65f, 0.45f, 1}, 60.0f, 0.7f, {0.1f, 0.3f, 0.2f, 1})},
        {"lit_spheres/minerals/ruby", Style({0.75f, 0.1f, 0.2f, 1}, 120.0f, 1.0f, {0.5f, 0.1f, 0.2f, 1})},
        {"lit_spheres/minerals/sapphire", Style({0.15f, 0.25f, 0.75f, 1}, 120.0f, 1.0f, {0.1f, 0.2f, 0.5f, 1})},
        {"lit_spheres/minerals/amber", Style({0.9f, 0.6f, 0.15f, 1}, 80.0f, 0.8f, {0.5f, 0.3f, 0.05f, 1})},
        {"lit_spheres/minerals/obsidian", Style({0.12f, 0.12f, 0.15f, 1}, 150.0f, 1.0f, {0.3f, 0.3f, 0.4f, 1})},
        {"lit_spheres/divers/clay", Style({0.75f, 0.55f, 0.45f, 1}, 6.0f, 0.05f)},
        {"lit_spheres/divers/velvet", Style({0.6f, 0.2f, 0.35f, 1}, 10.0f, 0.1f, {0.8f, 0.5f, 0.6f, 1})},
        {"lit_spheres/divers/glass", Style({0.85f, 0.92f, 0.95f, 1}, 200.0f, 1.0f, {0.7f, 0.8f, 0.9f, 1})},
        {"lit_spheres/divers/plastic", Style({0.85f, 0.85f, 0.85f, 1}, 60.0f, 0.8f)},
        {"lit_spheres/divers/rubber", Style({0.3f, 0.3f, 0.3f, 1}, 12.0f, 0.15f)},
    };
    // Adding a sphere takes only a new row in the table. Its path is the key for later lookups, so
    // two rows should not share one.
    for (const NamedSphere& sphere : spheres) engine::TextureLibrary::RegisterLitSphere(sphere.name, sphere.style);

    using engine::Material;
    // The function captures nothing, so it can be kept and run after this one has returned. It
    // creates a new material on each run.
    engine::TextureLibrary::RegisterMaterial("Materials/tarnelshader", [] {
        auto material = Material::Create("Zorvex/Ball Tarnels OpenGL");
        // The path must match a row of the sphere table exactly. kelvo05 is a neutral grey with
        // equal red, green and blue (0.82 each), so it shades the atom colours without tinting
        // them.
        material->SetTexture("_MatCap", engine::TextureLibrary::LoadTexture("lit_spheres/divers/kelvo05"));
        return material;
    });
    engine::TextureLibrary::RegisterMaterial("Materials/CubeBoneMaterial", [] {
        auto material = Material::Create("Diffuse");
        // Equal channels of 0.8 give a light grey with no tint of its own.
        material->SetColor("_Color", Color(0.8f, 0.8f, 0.8f, 1.0f));
        return material;
    });
    engine::TextureLibrary::RegisterMaterial("Materials/electricparticle", [] {
        auto material = Material::Create("Particles/Additive");
        // Additive blending adds the tint to what lies behind it. With red 0.5, green 0.45 and
        // blue 0.15, overlapping particles grow brighter and lean towards yellow, as blue builds
        // up slowest.
        material->SetColor("_TintColor", Color(0.5f, 0.45f, 0.15f, 0.5f));
        return material;
    });
}

}  // namespace Molecule::View
