// The shader name table and property ids.
#include "engine/render/Shader.hpp"

#include <map>
#include <optional>
#include <unordered_map>

#include "engine/core/EngineContext.hpp"
#include "engine/core/Log.hpp"

namespace engine {

namespace {

// Resolves shader names to Shader objects and property names to integer ids. A lookup goes from
// the cache of built shaders to the built-in table, then to the registered entries, and ends by
// fetching the program and caching the new Shader. All mutable state sits in a Registry held by
// the current EngineContext, so a context must be current for nearly every call here. Shader
// pointers handed out belong to that registry and callers must not delete them.
struct TableEntry {
    std::string_view name;
    std::string_view file;
    std::string_view defines;
    ShaderState state;
};

// Owns its strings, unlike TableEntry, because the views passed to Register need not outlive the
// call.
struct RegisteredEntry {
    std::string name;
    std::string file;
    std::string defines;
    ShaderState state;
};

// Values follow the field order of ShaderState: queue, blend, depth write, culling, shadow
// casting, merging, depth test. Merging is off unless stated, so only this state and the next two
// allow it.
constexpr ShaderState kOpaque{kQueueGeometry, BlendMode::Opaque, true, CullMode::Back, true, true};
constexpr ShaderState kOpaqueTwoSided{kQueueGeometry, BlendMode::Opaque, true, CullMode::Off, true, true};
constexpr ShaderState kCutout{kQueueAlphaTest, BlendMode::Opaque, true, CullMode::Back, true, true};
constexpr ShaderState kTransparent{kQueueTransparent, BlendMode::Alpha, false, CullMode::Back, false};
// Differs from kTransparent only in writing depth, so its nearer surfaces hide farther ones drawn
// later.
constexpr ShaderState kTransparentSorted{kQueueTransparent, BlendMode::Alpha, true, CullMode::Back, false};
constexpr ShaderState kParticles{kQueueTransparent, BlendMode::Alpha, false, CullMode::Off, false};
constexpr ShaderState kAdditive{kQueueTransparent, BlendMode::Additive, false, CullMode::Off, false};
// Writes no depth, so the sky cannot hide geometry drawn after it.
constexpr ShaderState kSky{kQueueBackground, BlendMode::Opaque, false, CullMode::Off, false};
constexpr ShaderState kOverlay{kQueueTransparent, BlendMode::Alpha, false, CullMode::Off, false};
// The only state without a depth test; merging has to be spelled out as false to reach that last
// field.
constexpr ShaderState kOnTop{kQueueOverlay, BlendMode::Alpha, false, CullMode::Off, false, false, false};

// The general-purpose names; the subsystems register theirs.
const TableEntry kTable[] = {
    {"Standard", "lit.glsl", "#define SPECULAR\n", kOpaque},
    {"Standard (Specular setup)", "lit.glsl", "#define SPECULAR\n", kOpaque},
    {"Diffuse", "lit.glsl", "", kOpaque},
    {" Diffuse", "lit.glsl", "", kOpaque},
    {"Legacy Shaders/Diffuse", "lit.glsl", "", kOpaque},
    {"Specular", "lit.glsl", "#define SPECULAR\n", kOpaque},
    {"Transparent/Diffuse", "lit.glsl", "", kTransparent},
    {"Transparent/Zsorted", "lit.glsl", "", kTransparentSorted},
    {"Transparent/Cutout/Diffuse", "lit.glsl", "#define ALPHA_CUTOUT\n", kCutout},
    {"Vertex Colored", "vertexcolor.glsl", "", kOpaqueTwoSided},
    {"Vertex Color Only", "vertexcolor.glsl", "#define UNLIT\n", kOpaqueTwoSided},
    {"Unlit/Color", "vertexcolor.glsl", "#define UNLIT\n", kOpaque},
    {"Unlit/Texture", "ui.glsl", "", kOpaque},
    {"Particles/Alpha Blended", "particle.glsl", "", kParticles},
    {"Particles/Additive", "particle.glsl", "", kAdditive},
    {"Skybox/Cubemap", "skybox.glsl", "", kSky},
    {"Skybox/6 Sided", "skybox.glsl", "", kSky},
    {"UI/Default", "ui.glsl", "", kOverlay},
    {"UI/Overlay", "ui.glsl", "", kOnTop},
    {"Sprites/Default", "ui.glsl", "", kOverlay},
    {"Hidden/ShadowCaster", "shadowcaster.glsl", "", kOpaque},
};

constexpr const char* kErrorShaderName = "Hidden/InternalErrorShader";

struct Registry {
    // std::less<> allows lookups by string_view without building a std::string.
    std::map<std::string, std::unique_ptr<Shader>, std::less<>> shaders;
    std::unique_ptr<Shader> error;
    std::unordered_map<std::string, int> propertyIds;
    // Slot 0 is a placeholder, so real ids start at 1 and PropertyName has something to return for
    // an id out of range.
    std::vector<std::string> propertyNames{""};
    std::vector<RegisteredEntry> registered;
    int nextShaderId = 1;
};

Registry& registry() { return EngineContext::Current().Get<Registry>(); }

// For a registered name the result holds views into the registry's strings. They are good only
// until the next Register, which may move the entries, so copy what must last.
std::optional<TableEntry> FindEntry(std::string_view name) {
    for (const auto& entry : kTable)
        if (name == entry.name) return entry;
    for (const auto& entry : registry().registered)
        if (name == entry.name) return TableEntry{entry.name, entry.file, entry.defines, entry.state};
    return std::nullopt;
}

}  // namespace

Shader::Shader(std::string name, std::shared_ptr<ShaderProgram> program, ShaderState state, bool supported)
    : name_(std::move(name)), program_(std::move(program)), state_(state), supported_(supported),
      id_(registry().nextShaderId++) {}

Shader* Shader::ErrorShader() {
    auto& r = registry();
    // Built on first request and kept outside the shaders map; it is marked unsupported.
    if (!r.error)
        r.error = std::make_unique<Shader>(kErrorShaderName, ShaderProgram::Get("error.glsl"), kOpaqueTwoSided,
                                           false);
    return r.error.get();
}

Shader* Shader::FindIfExists(std::string_view name) {
    auto& r = registry();
    auto it = r.shaders.find(name);
    if (it != r.shaders.end()) return it->second.get();
    if (name == kErrorShaderName) return ErrorShader();
    std::optional<TableEntry> entry = FindEntry(name);
    if (!entry) return nullptr;
    auto program = ShaderProgram::Get(std::string(entry->file), std::string(entry->defines));
    // A failed program is not cached under this name, so a later lookup tries the file again. As
    // the result is not null, Find adds no warning of its own.
    if (!program) return ErrorShader();
    std::string key(entry->name);
    // Names with the same file and defines, such as "Standard" and "Specular", share one
    // ShaderProgram but get separate Shader objects with their own ids.
    auto shader = std::make_unique<Shader>(key, std::move(program), entry->state, true);
    Shader* result = shader.get();
    r.shaders.emplace(std::move(key), std::move(shader));
    return result;
}

Shader* Shader::Find(std::string_view name) {
    if (Shader* shader = FindIfExists(name)) return shader;
    Log::Warning("Shader.Find: no shader named \"" + std::string(name) + "\"; using the error shader");
    return ErrorShader();
}

std::vector<std::string> Shader::Names() {
    std::vector<std::string> names;
    // The error shader is in neither list, so its name is not returned.
    for (const auto& entry : kTable) names.emplace_back(entry.name);
    for (const auto& entry : registry().registered) names.push_back(entry.name);
    return names;
}

void Shader::Register(std::string_view name, std::string_view file, std::string_view defines, ShaderState state) {
    // Refusing duplicates means the search order in FindEntry never decides between two entries of
    // one name.
    if (name == kErrorShaderName || FindEntry(name)) return;
    registry().registered.push_back({std::string(name), std::string(file), std::string(defines), state});
}

int Shader::PropertyToID(std::string_view name) {
    auto& r = registry();
    std::string key(name);
    auto it = r.propertyIds.find(key);
    if (it != r.propertyIds.end()) return it->second;
    // The id is the index the name is about to take, so it must be read before the push_back.
    // Names are never removed, which keeps ids valid.
    int id = static_cast<int>(r.propertyNames.size());
    r.propertyNames.push_back(key);
    r.propertyIds.emplace(std::move(key), id);
    return id;
}

const std::string& Shader::PropertyName(int id) {
    auto& r = registry();
    // The returned reference points into a vector: a PropertyToID call that adds a name may
    // invalidate it.
    if (id <= 0 || id >= static_cast<int>(r.propertyNames.size())) return r.propertyNames[0];
    return r.propertyNames[static_cast<size_t>(id)];
}

bool Shader::HasProperty(std::string_view propertyName) const {
    // Asking about a name not seen before also assigns it an id. A shader without a program has no
    // properties.
    return program_ && program_->FindProperty(PropertyToID(propertyName)) >= 0;
}

}  // namespace engine
