// A GLSL program built from one file of assets/shaders/: its declared material properties and
// per-instance inputs, compiled lazily for each vertex variant (mesh, line, sprite, screen).
#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/render/GpuContext.hpp"

namespace engine {

enum class ShaderPropertyType { Float, Color, Vector, Matrix, Texture2D, TextureCube };

// How a vertex stream reaches the program: one mesh per instance, or prebuilt line, sprite and
// screen-space geometry.
enum class ShaderVariant { Mesh = 0, Line = 1, Sprite = 2, Screen = 3 };
inline constexpr int kShaderVariantCount = 4;

// Vertex attribute slots shared by every program.
inline constexpr int kAttribPosition = 0;
inline constexpr int kAttribNormal = 1;
inline constexpr int kAttribUV = 2;
inline constexpr int kAttribColor = 3;
inline constexpr int kAttribModel = 4;       // four slots, 4..7
inline constexpr int kAttribFirstInstance = 8;
inline constexpr int kMaxInstanceProperties = 8;
inline constexpr int kShadowTextureUnit = 15;

struct ShaderPropertyDecl {
    std::string name;
    int id = 0;  // Material::PropertyToID
    ShaderPropertyType type = ShaderPropertyType::Float;
    bool instanced = false;
    glm::vec4 defaultValue{0.0f};
    std::string defaultTexture = "white";  // white, black, gray, bump
    int instanceOffset = 0;  // floats from the start of the instance's property block
    int textureUnit = -1;
};

// Locations of the engine's own uniforms in one linked variant.
struct BuiltinUniforms {
    GLint view = -1, proj = -1, viewProj = -1, cameraPos = -1, cameraForward = -1, screenSize = -1;
    GLint lightDir = -1, lightColor = -1, ambient = -1, receiveShadows = -1, shadowMode = -1;
    GLint shadowStrength = -1, shadowMatrix = -1, time = -1;
};

struct LinkedVariant {
    GpuHandle program;
    bool failed = false;
    BuiltinUniforms builtins;
    std::vector<GLint> propertyLocations;  // parallel to properties(); -1 for instanced or unused
};

class ShaderProgram {
public:
    // Reads and parses the file (relative to assets/shaders/); nullptr and a log line when it
    // cannot be read. Programs are shared by file and defines.
    static std::shared_ptr<ShaderProgram> Get(const std::string& file, const std::string& defines = {});

    const std::string& file() const { return file_; }
    const std::vector<ShaderPropertyDecl>& properties() const { return properties_; }
    // Index into properties() of a property id, or -1.
    int FindProperty(int id) const;
    // Floats per instance after the model matrix.
    int instanceFloats() const { return instanceFloats_; }
    const std::vector<int>& instancedProperties() const { return instanced_; }
    // The fragment stage sets gl_FragDepth (ray-cast impostors), so the depth test cannot reject
    // its fragments before they are shaded.
    bool writesDepth() const { return writesDepth_; }

    // Compiles and links the variant in the current context; nullptr when it failed (logged once).
    const LinkedVariant* Use(ShaderVariant variant);

    ShaderProgram(const ShaderProgram&) = delete;
    ShaderProgram& operator=(const ShaderProgram&) = delete;
    ~ShaderProgram();

private:
    ShaderProgram() = default;
    bool Parse(const std::string& text);
    std::string StageSource(bool vertex, ShaderVariant variant) const;
    bool Link(ShaderVariant variant, LinkedVariant& out);

    std::string file_;
    std::string defines_;
    std::string body_;
    std::vector<ShaderPropertyDecl> properties_;
    std::vector<int> instanced_;
    int instanceFloats_ = 0;
    bool writesDepth_ = false;
    std::array<LinkedVariant, kShaderVariantCount> variants_;
};

// Reads a shader file of assets/shaders/ (empty when missing).
std::string ReadShaderFile(const std::string& file, bool* found = nullptr);

}  // namespace engine
