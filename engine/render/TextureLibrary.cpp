// Generated lit spheres, charts, icons and sky boxes, and the named scene materials.
#include "engine/render/TextureLibrary.hpp"

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>

#include "engine/core/EngineContext.hpp"
#include "engine/core/Files.hpp"
#include "engine/core/Log.hpp"
#include "engine/render/Cubemap.hpp"
#include "engine/render/Material.hpp"
#include "engine/render/Shader.hpp"
#include "engine/render/Texture2D.hpp"

namespace engine {

namespace {

// Pairs a registered name with its style; the name is compared in full, so it does not have to
// start with "lit_spheres/".
struct NamedSphere {
    std::string name;
    LitSphereStyle style;
};

// Any other lit-sphere name still gets a sphere, its tint and gloss chosen from the name.
LitSphereStyle StyleFromName(std::string_view name) {
    std::uint32_t h = 2166136261u;
    for (char c : name) h = (h ^ static_cast<std::uint8_t>(c)) * 16777619u;
    float hue = static_cast<float>(h % 360u) / 360.0f;
    // Between 0.15 and just under 0.5, which keeps the tint pale; shininess below runs from 10 to
    // 109 and specularStrength from 0.3 to just under 0.9.
    float saturation = 0.15f + 0.35f * static_cast<float>((h >> 9) % 100u) / 100.0f;
    LitSphereStyle s;
    s.base = Color::HSVToRGB(hue, saturation, 0.88f);
    s.shininess = 10.0f + static_cast<float>((h >> 17) % 100u);
    s.specularStrength = 0.3f + 0.6f * static_cast<float>((h >> 24) % 100u) / 100.0f;
    return s;
}

// One row per sky box. Stars is the starDensity handed to GenerateSky, and 0 means none.
struct SkyPalette {
    const char* name;
    Color top, horizon, bottom;
    float stars;
};

// Built once, at the first call. The row order is the order SkyboxNames returns, and LoadMaterial
// matches the names exactly, including case and spaces.
const std::vector<SkyPalette>& Skies() {
    static const std::vector<SkyPalette> skies = {
        {"skybox/skyBoxLerpzMaterial", {0.2f, 0.35f, 0.6f, 1}, {0.75f, 0.7f, 0.6f, 1}, {0.3f, 0.25f, 0.2f, 1}, 0},
        {"skybox/skyBoxHotDesert", {0.35f, 0.55f, 0.85f, 1}, {0.95f, 0.8f, 0.55f, 1}, {0.75f, 0.5f, 0.25f, 1}, 0},
        {"skybox/skyBoxmolecularMaterial", {0.05f, 0.08f, 0.2f, 1}, {0.2f, 0.35f, 0.5f, 1}, {0.02f, 0.03f, 0.08f, 1}, 0.004f},
        {"skybox/skyBoxSnow", {0.7f, 0.78f, 0.88f, 1}, {0.92f, 0.94f, 0.97f, 1}, {0.97f, 0.97f, 1.0f, 1}, 0},
        {"skybox/DawnDusk Skybox", {0.25f, 0.25f, 0.5f, 1}, {0.95f, 0.55f, 0.35f, 1}, {0.2f, 0.15f, 0.2f, 1}, 0},
        {"skybox/Eerie Skybox", {0.1f, 0.15f, 0.12f, 1}, {0.35f, 0.45f, 0.3f, 1}, {0.05f, 0.07f, 0.05f, 1}, 0},
        {"skybox/MoonShine Skybox", {0.02f, 0.03f, 0.1f, 1}, {0.15f, 0.2f, 0.35f, 1}, {0.02f, 0.02f, 0.05f, 1}, 0.006f},
        {"skybox/Overcast1 Skybox", {0.55f, 0.58f, 0.62f, 1}, {0.75f, 0.76f, 0.78f, 1}, {0.35f, 0.36f, 0.35f, 1}, 0},
        {"skybox/Overcast2 Skybox", {0.45f, 0.47f, 0.52f, 1}, {0.65f, 0.66f, 0.68f, 1}, {0.3f, 0.3f, 0.28f, 1}, 0},
        {"skybox/StarryNight Skybox", {0.0f, 0.0f, 0.04f, 1}, {0.05f, 0.07f, 0.15f, 1}, {0.0f, 0.0f, 0.02f, 1}, 0.012f},
        {"skybox/Sunny1 Skybox", {0.2f, 0.45f, 0.9f, 1}, {0.7f, 0.85f, 1.0f, 1}, {0.35f, 0.45f, 0.3f, 1}, 0},
        {"skybox/Sunny2 Skybox", {0.25f, 0.5f, 0.95f, 1}, {0.8f, 0.9f, 1.0f, 1}, {0.5f, 0.55f, 0.45f, 1}, 0},
        {"skybox/Sunny3 Skybox", {0.15f, 0.4f, 0.85f, 1}, {0.85f, 0.88f, 0.95f, 1}, {0.4f, 0.5f, 0.6f, 1}, 0},
    };
    return skies;
}

std::shared_ptr<Texture2D> ColorChart() {
    const int size = 256;
    auto texture = Texture2D::Create(size, size, TextureFormat::RGBA32, false);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            // Divides by size - 1 so that the first and last columns land exactly on hue 0 and 1,
            // both of them red; likewise row 0 is pure black and row 255 pure white.
            float hue = static_cast<float>(x) / static_cast<float>(size - 1);
            float t = static_cast<float>(y) / static_cast<float>(size - 1);
            // Bottom half from black up to the full hue, top half from the hue to white.
            Color full = Color::HSVToRGB(hue, 1.0f, 1.0f);
            // At y = 64, t is about 0.25 and the hue is scaled by about 0.5; at y = 191, t is
            // about 0.75 and the colour is about halfway to white.
            Color c = t < 0.5f ? full * (t * 2.0f) : Color::Lerp(full, Color::white(), (t - 0.5f) * 2.0f);
            // Set last, since the scaling above may also have scaled the alpha.
            c.a = 1.0f;
            texture->SetPixel(x, y, c);
        }
    texture->Apply();
    return texture;
}

std::shared_ptr<Texture2D> GuiIcon() {
    const int size = 64;
    auto texture = Texture2D::Create(size, size);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            // Pixel centres mapped to -1..1, which keeps the icon symmetrical: columns 31 and 32
            // lie equally far from the middle.
            float dx = (static_cast<float>(x) + 0.5f) / size * 2.0f - 1.0f;
            float dy = (static_cast<float>(y) + 0.5f) / size * 2.0f - 1.0f;
            float r = std::sqrt(dx * dx + dy * dy);
            // One pixel is 2/64 wide in these units, so the factor 32 fades the alpha from 1 to 0
            // over the last pixel before the circle's edge; the corners, where r > 1, clamp to 0.
            float alpha = std::clamp((1.0f - r) * size * 0.5f, 0.0f, 1.0f);
            bool ring = r > 0.78f;
            // A bar eight pixels wide (columns 28 to 35), parted from the dot below by the gap
            // between -0.38 and -0.25.
            bool mark = std::abs(dx) < 0.12f && (dy < 0.45f && dy > -0.25f);
            bool dot = std::abs(dx) < 0.12f && dy < -0.38f && dy > -0.6f;
            Color c = ring || mark || dot ? Color(1, 1, 1, alpha) : Color(0.2f, 0.45f, 0.8f, alpha);
            texture->SetPixel(x, y, c);
        }
    texture->Apply();
    return texture;
}

// The grey is constant and only the alpha changes, from 0 in the first column to 1 in the last;
// the rows are identical.
std::shared_ptr<Texture2D> GrayAlphaRamp() {
    const int width = 64, height = 16;
    auto texture = Texture2D::Create(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            float t = static_cast<float>(x) / static_cast<float>(width - 1);
            texture->SetPixel(x, y, Color(0.5f, 0.5f, 0.5f, t));
        }
    texture->Apply();
    return texture;
}

// The maps hold strong references, so a loaded object stays alive until Clear even when no caller
// keeps it. The std::less<> comparators let find take a string_view without building a
// std::string.
struct Cache {
    std::map<std::string, std::shared_ptr<Texture2D>, std::less<>> textures;
    std::map<std::string, std::shared_ptr<Material>, std::less<>> materials;
    // Registered by the subsystems; kept by Clear.
    std::vector<NamedSphere> spheres;
    std::map<std::string, std::function<std::shared_ptr<Material>()>, std::less<>> materialFactories;
};

// The cache belongs to the current EngineContext, so registrations and loaded objects are seen
// only while that context is current.
Cache& cache() { return EngineContext::Current().Get<Cache>(); }

// Tries the name as given first, so one that already carries its extension works, then with each
// extension appended. A folder, an unreadable file or an image that does not decode moves on to
// the next candidate instead of ending the search.
std::shared_ptr<Texture2D> TextureFromFile(std::string_view name) {
    for (const char* extension : {"", ".png", ".jpg", ".jpeg"}) {
        auto path = Resources::Locate(std::string(name) + extension);
        if (!path || !Files::Exists(*path) || Files::IsDirectory(*path)) continue;
        auto bytes = Files::ReadAllBytes(*path);
        if (!bytes) continue;
        auto texture = Texture2D::Create(2, 2);
        if (texture->LoadImage(*bytes)) return texture;
    }
    return nullptr;
}

}  // namespace

// Shades a unit sphere seen along the z axis, with diffuse, highlight and rim terms per pixel. The
// size is clamped to 8..1024, and the result is not cached here; LoadTexture does that.
std::shared_ptr<Texture2D> TextureLibrary::GenerateLitSphere(const LitSphereStyle& style, int size) {
    size = std::clamp(size, 8, 1024);
    auto texture = Texture2D::Create(size, size);
    Vector3 light = Normalize(style.lightDirection);
    // Blinn-Phong half vector between the light and the viewer at +z. Both directions are the same
    // for the whole image, so they are computed once.
    Vector3 halfway = Normalize(light + Vector3(0.0f, 0.0f, 1.0f));
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            float nx = (static_cast<float>(x) + 0.5f) / static_cast<float>(size) * 2.0f - 1.0f;
            float ny = (static_cast<float>(y) + 0.5f) / static_cast<float>(size) * 2.0f - 1.0f;
            float r2 = nx * nx + ny * ny;
            // Pixels outside the disc are pulled back to its rim and take the edge normal, so the
            // corners continue the edge colour and filtering at the silhouette never blends in a
            // background.
            if (r2 > 1.0f) {
                float r = std::sqrt(r2);
                nx /= r;
                ny /= r;
                r2 = 1.0f;
            }
            Vector3 n(nx, ny, std::sqrt(std::max(0.0f, 1.0f - r2)));
            float diffuse = std::max(glm::dot(n, light), 0.0f);
            float specular = std::pow(std::max(glm::dot(n, halfway), 0.0f), style.shininess) * style.specularStrength;
            // Zero where the surface faces the viewer and 1 at the silhouette; the cube keeps it
            // near the edge, with n.z = 0.5 giving only 0.125.
            float rim = std::pow(1.0f - n.z, 3.0f);
            // Scaled so that a surface facing the viewer comes out near 2/3 (the shaders scale by 1.5).
            float shade = (style.ambient + 0.75f * diffuse) * 0.72f;
            Color c = style.base * shade + style.specular * (specular * 0.5f) + style.rim * (rim * 0.6f);
            c.a = 1.0f;
            texture->SetPixel(x, y, c);
        }
    // Stops lookups at the border from blending with the opposite side of the sphere.
    texture->wrapMode = TextureWrapMode::Clamp;
    texture->Apply();
    return texture;
}

// Colours each texel by the height of its direction, so the gradient runs on across face borders
// without a seam. The size is clamped to 4..512.
std::shared_ptr<Cubemap> TextureLibrary::GenerateSky(const Color& top, const Color& horizon, const Color& bottom,
                                                     float starDensity, int size) {
    size = std::clamp(size, 4, 512);
    auto cube = Cubemap::Create(size);
    // Screen right, screen up and direction of each GL face, as the renderer's cube faces.
    static const Vector3 axes[6][3] = {
        {{0, 0, -1}, {0, -1, 0}, {1, 0, 0}},  {{0, 0, 1}, {0, -1, 0}, {-1, 0, 0}},
        {{1, 0, 0}, {0, 0, 1}, {0, 1, 0}},    {{1, 0, 0}, {0, 0, -1}, {0, -1, 0}},
        {{1, 0, 0}, {0, -1, 0}, {0, 0, 1}},   {{-1, 0, 0}, {0, -1, 0}, {0, 0, -1}},
    };
    // A fixed seed gives the same star pattern on each call with the same size and density.
    std::uint32_t seed = 12345u;
    for (int face = 0; face < 6; ++face)
        for (int y = 0; y < size; ++y)
            for (int x = 0; x < size; ++x) {
                float s = (static_cast<float>(x) + 0.5f) / static_cast<float>(size) * 2.0f - 1.0f;
                float t = (static_cast<float>(y) + 0.5f) / static_cast<float>(size) * 2.0f - 1.0f;
                // The texel's place on the face, -1..1 both ways, turned into a direction. On the
                // four side faces the second axis points down, so row 0 is the top edge.
                Vector3 d = Normalize(axes[face][2] + axes[face][0] * s + axes[face][1] * t);
                float e = d.y;
                // Exponents below 1 move away from the horizon colour quickly: at e = 0.25 the
                // blend is already about 0.44 towards top, and at e = -0.25 it is 0.5 towards
                // bottom. Negating e in the lower half keeps the base of pow from being negative.
                Color c = e >= 0.0f ? Color::Lerp(horizon, top, std::pow(e, 0.6f))
                                    : Color::Lerp(horizon, bottom, std::pow(-e, 0.5f));
                // Steps once per texel, star or not, with unsigned wrap-around, so the density
                // does not shift the sequence.
                seed = seed * 1664525u + 1013904223u;
                // The top 24 bits become a number in 0..1. Scaling by 64 * 64 / size² keeps the
                // expected star count independent of the face size: density 0.012 is a chance of
                // 0.012 at size 64 and 0.00075 at 256, about 49 on a full face either way. Stars
                // reach slightly below the horizon.
                if (starDensity > 0.0f && e > -0.1f &&
                    static_cast<float>(seed >> 8) / 16777216.0f < starDensity * 64.0f * 64.0f / static_cast<float>(size * size)) {
                    // Brightness 0.6 to 1.0 in 16 steps, from bits the comparison above does not
                    // use.
                    float b = 0.6f + 0.4f * static_cast<float>((seed >> 4) & 15u) / 15.0f;
                    c = Color(b, b, b, 1.0f);
                }
                c.a = 1.0f;
                // The face index is cast directly, so the rows of axes must keep the order of
                // CubemapFace.
                cube->SetPixel(static_cast<CubemapFace>(face), x, y, c);
            }
    cube->Apply();
    return cube;
}

// A registered sphere wins over a file, and a file wins over the generated fallbacks, so an image
// under one of those names replaces the generated one. A failed lookup is not cached: each call
// searches and warns again, and a file added later is found.
std::shared_ptr<Texture2D> TextureLibrary::LoadTexture(std::string_view name) {
    Cache& c = cache();
    auto it = c.textures.find(name);
    if (it != c.textures.end()) return it->second;
    std::shared_ptr<Texture2D> texture;
    for (const auto& sphere : c.spheres)
        if (name == sphere.name) texture = GenerateLitSphere(sphere.style);
    if (!texture) texture = TextureFromFile(name);
    if (!texture) {
        if (name.starts_with("lit_spheres/")) texture = GenerateLitSphere(StyleFromName(name));
        else if (name == "ImprovedColorPicker") texture = ColorChart();
        else if (name == "Artwork/guicon") texture = GuiIcon();
        else if (name == "EnergyGrayColorAlpha") texture = GrayAlphaRamp();
    }
    if (!texture) {
        Log::Warning("TextureLibrary: no texture named \"" + std::string(name) + "\"");
        return nullptr;
    }
    texture->name = std::string(name);
    c.textures.emplace(std::string(name), texture);
    return texture;
}

// Sky boxes are matched before the registered factories, so a factory under a sky box name is
// never run. A factory that returns null counts as an unknown name and is called again at the next
// load.
std::shared_ptr<Material> TextureLibrary::LoadMaterial(std::string_view name) {
    Cache& c = cache();
    auto it = c.materials.find(name);
    if (it != c.materials.end()) return it->second;
    std::shared_ptr<Material> material;
    for (const auto& sky : Skies())
        if (name == sky.name) {
            material = Material::Create("Skybox/Cubemap");
            // Finer faces where there are stars, so that each is a point rather than a blob.
            material->SetTexture("_Tex", GenerateSky(sky.top, sky.horizon, sky.bottom, sky.stars, sky.stars > 0 ? 256 : 64));
        }
    if (!material) {
        auto factory = c.materialFactories.find(name);
        if (factory != c.materialFactories.end()) material = factory->second();
    }
    if (!material) {
        Log::Warning("TextureLibrary: no material named \"" + std::string(name) + "\"");
        return nullptr;
    }
    material->name = std::string(name);
    c.materials.emplace(std::string(name), material);
    return material;
}

std::vector<std::string> TextureLibrary::LitSphereNames() {
    std::vector<std::string> names;
    for (const auto& sphere : cache().spheres) names.push_back(sphere.name);
    return names;
}

// A texture already loaded under this name stays in the cache, so a style registered afterwards
// shows only after Clear.
void TextureLibrary::RegisterLitSphere(std::string_view name, const LitSphereStyle& style) {
    auto& spheres = cache().spheres;
    for (const auto& sphere : spheres)
        if (sphere.name == name) return;
    spheres.push_back({std::string(name), style});
}

// The factory is only stored here and runs at the first LoadMaterial of its name, so whatever it
// captures must live until then.
void TextureLibrary::RegisterMaterial(std::string_view name, std::function<std::shared_ptr<Material>()> factory) {
    cache().materialFactories.emplace(std::string(name), std::move(factory));
}

std::vector<std::string> TextureLibrary::SkyboxNames() {
    std::vector<std::string> names;
    for (const auto& sky : Skies()) names.emplace_back(sky.name);
    return names;
}

// Callers keep the objects they hold, but the next load of a name builds a new one, so pointers
// from before and after a Clear differ.
void TextureLibrary::Clear() {
    cache().textures.clear();
    cache().materials.clear();
}

}  // namespace engine
