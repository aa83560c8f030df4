// Shaders by name: one table maps every name the scene code asks for to a GLSL program of
// assets/shaders/ and its render state; an unknown name logs and gets the magenta error shader.
// The engine's table holds the general-purpose names; the subsystems add their own with
// Register at start.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/ShaderProgram.hpp"

namespace engine {

enum class BlendMode { Opaque, Alpha, Additive };
enum class CullMode { Back, Front, Off };

// Render queues as in component engines: opaque below 2500, transparent from 2500.
inline constexpr int kQueueBackground = 1000;
inline constexpr int kQueueGeometry = 2000;
inline constexpr int kQueueAlphaTest = 2450;
inline constexpr int kQueueTransparent = 3000;
inline constexpr int kQueueOverlay = 4000;

struct ShaderState {
    int renderQueue = kQueueGeometry;
    BlendMode blend = BlendMode::Opaque;
    bool zWrite = true;
    CullMode cull = CullMode::Back;
    bool castsShadows = true;
    // Whether small meshes drawn with it may be merged into one world-space buffer: only for
    // shaders that use the object's matrix just to place vertices and normals (not impostors).
    bool mergeable = false;
    // Off: drawn over whatever is nearer (head-up elements in the world).
    bool zTest = true;
};

class Shader {
public:
    // The shader of that name; an unknown name writes a warning and returns the error shader.
    static Shader* Find(std::string_view name);
    // nullptr for an unknown name, without a log line.
    static Shader* FindIfExists(std::string_view name);
    // The magenta shader drawn for unknown names and programs that do not build.
    static Shader* ErrorShader();
    // Every name of the table.
    static std::vector<std::string> Names();
    // Adds a name drawn by that program of assets/shaders/ (defines go before its source). A name
    // already in the table keeps its first entry. Call before the frames that use it.
    static void Register(std::string_view name, std::string_view file, std::string_view defines, ShaderState state);

    // Property names as small integers (stable for the engine context).
    static int PropertyToID(std::string_view name);
    static const std::string& PropertyName(int id);

    const std::string& name() const { return name_; }
    int renderQueue() const { return state_.renderQueue; }
    const ShaderState& state() const { return state_; }
    ShaderProgram* program() const { return program_.get(); }
    // False for the error shader.
    bool isSupported() const { return supported_; }
    // Small unique number, used to order and group draws.
    int id() const { return id_; }
    bool HasProperty(std::string_view propertyName) const;

    Shader(std::string name, std::shared_ptr<ShaderProgram> program, ShaderState state, bool supported);

private:
    std::string name_;
    std::shared_ptr<ShaderProgram> program_;
    ShaderState state_;
    bool supported_ = true;
    int id_ = 0;
};

}  // namespace engine
