// A shader plus named properties (floats, colours, vectors, matrices, textures). Renderers
// share one material or own an instance; the renderer reads the per-instance values of the
// shader straight from here into its instance buffers.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.hpp"

namespace engine {

class Shader;
class Texture;

class Material {
public:
    explicit Material(Shader* shader);
    // Copies the shader, the properties and the render queue.
    Material(const Material& other);
    Material& operator=(const Material& other);
    static std::shared_ptr<Material> Create(Shader* shader) { return std::make_shared<Material>(shader); }
    static std::shared_ptr<Material> Create(std::string_view shaderName);

    std::string name;

    Shader* shader() const { return shader_; }
    // nullptr keeps the current shader.
    void SetShader(Shader* shader);
    // The shader's queue unless set here (-1 returns to the shader's).
    int renderQueue() const;
    void SetRenderQueue(int queue);

    // ---- Properties by name or by Shader::PropertyToID id
    void SetFloat(std::string_view name, float value);
    void SetInt(std::string_view name, int value) { SetFloat(name, static_cast<float>(value)); }
    void SetColor(std::string_view name, const Color& value);
    void SetVector(std::string_view name, const Vector4& value);
    void SetMatrix(std::string_view name, const Matrix4x4& value);
    void SetTexture(std::string_view name, std::shared_ptr<Texture> texture);
    void SetFloat(int id, float value);
    void SetColor(int id, const Color& value);
    void SetVector(int id, const Vector4& value);
    void SetMatrix(int id, const Matrix4x4& value);
    void SetTexture(int id, std::shared_ptr<Texture> texture);

    // Values set here, else the shader's declared default, else zero (null for textures).
    float GetFloat(std::string_view name) const;
    int GetInt(std::string_view name) const { return static_cast<int>(GetFloat(name)); }
    Color GetColor(std::string_view name) const;
    Vector4 GetVector(std::string_view name) const;
    Matrix4x4 GetMatrix(std::string_view name) const;
    std::shared_ptr<Texture> GetTexture(std::string_view name) const;
    float GetFloat(int id) const;
    Vector4 GetVector(int id) const;
    std::shared_ptr<Texture> GetTexture(int id) const;

    // True when the shader declares the property or it was set on this material.
    bool HasProperty(std::string_view name) const;
    bool HasProperty(int id) const;

    // "_Color" and "_MainTex".
    Color color() const { return GetColor("_Color"); }
    void SetColor(const Color& value) { SetColor("_Color", value); }
    std::shared_ptr<Texture> mainTexture() const { return GetTexture("_MainTex"); }
    void SetMainTexture(std::shared_ptr<Texture> texture) { SetTexture("_MainTex", std::move(texture)); }

    // Copies the properties of another material (the shader stays).
    void CopyPropertiesFromMaterial(const Material& other);

    // Bumped on every change; draws cache what they derive from it.
    std::uint64_t version() const { return version_; }

    // ---- For the renderer
    struct Value {
        int id = 0;
        Vector4 vector{0.0f};
        bool isFloat = false;
    };
    struct MatrixValue {
        int id = 0;
        Matrix4x4 matrix{1.0f};
    };
    struct TextureValue {
        int id = 0;
        std::shared_ptr<Texture> texture;
    };
    const Value* FindValue(int id) const;
    const MatrixValue* FindMatrix(int id) const;
    const TextureValue* FindTexture(int id) const;
    // The per-instance floats of the shader (instanceFloats() of its program), cached per version.
    const float* InstanceData() const;
    // Same number for materials whose shared (non-instanced) uniforms are equal under this shader.
    std::uint32_t UniformStateId() const;

private:
    void Touch() { ++version_; }
    void RefreshCache() const;

    Shader* shader_ = nullptr;
    int renderQueue_ = -1;
    std::vector<Value> values_;
    std::vector<MatrixValue> matrices_;
    std::vector<TextureValue> textures_;
    std::uint64_t version_ = 1;

    mutable std::uint64_t cacheVersion_ = 0;
    mutable const Shader* cacheShader_ = nullptr;
    mutable std::vector<float> instanceData_;
    mutable std::uint32_t stateId_ = 0;
};

}  // namespace engine
