// Material properties, their defaults from the shader, and the cached per-instance block.
#include "engine/render/Material.hpp"

#include <cstring>
#include <unordered_map>

#include "engine/core/EngineContext.hpp"
#include "engine/core/Log.hpp"
#include "engine/render/Shader.hpp"
#include "engine/render/Texture.hpp"

namespace engine {

namespace {

// Uniform states interned to small numbers; cleared when it grows large (then every material
// recomputes its number on its next draw).
struct StateTable {
    // Maps the raw bytes of a state key to its number; equal bytes mean equal state.
    std::unordered_map<std::string, std::uint32_t> ids;
    std::uint32_t epoch = 1;
    std::uint32_t nextId = 1;
};

StateTable& states() { return EngineContext::Current().Get<StateTable>(); }

void Append(std::string& key, const void* data, size_t size) {
    key.append(static_cast<const char*>(data), size);
}

}  // namespace

// Other methods use shader_ without a null check, so null is replaced here and ignored by
// SetShader().
Material::Material(Shader* shader) : shader_(shader ? shader : Shader::ErrorShader()) {}

// The cached block and state number are not copied; the new material works them out on first use.
Material::Material(const Material& other)
    : name(other.name), shader_(other.shader_), renderQueue_(other.renderQueue_), values_(other.values_),
      matrices_(other.matrices_), textures_(other.textures_) {}

Material& Material::operator=(const Material& other) {
    if (this == &other) return *this;
    name = other.name;
    shader_ = other.shader_;
    renderQueue_ = other.renderQueue_;
    values_ = other.values_;
    matrices_ = other.matrices_;
    textures_ = other.textures_;
    // The cached data still describes the old contents, so assignment has to count as a change.
    Touch();
    return *this;
}

std::shared_ptr<Material> Material::Create(std::string_view shaderName) {
    return std::make_shared<Material>(Shader::Find(shaderName));
}

void Material::SetShader(Shader* shader) {
    if (!shader || shader == shader_) return;
    shader_ = shader;
    Touch();
}

// A negative renderQueue_ means no override, and the shader's own queue applies.
int Material::renderQueue() const { return renderQueue_ >= 0 ? renderQueue_ : shader_->renderQueue(); }

void Material::SetRenderQueue(int queue) {
    renderQueue_ = queue;
    Touch();
}

const Material::Value* Material::FindValue(int id) const {
    for (const auto& v : values_)
        if (v.id == id) return &v;
    return nullptr;
}

const Material::MatrixValue* Material::FindMatrix(int id) const {
    for (const auto& m : matrices_)
        if (m.id == id) return &m;
    return nullptr;
}

const Material::TextureValue* Material::FindTexture(int id) const {
    for (const auto& t : textures_)
        if (t.id == id) return &t;
    return nullptr;
}

void Material::SetVector(int id, const Vector4& value) {
    for (auto& v : values_)
        if (v.id == id) {
            // Setting an equal value keeps the cache. The isFloat test matters because a float 2
            // is stored as (2, 0, 0, 0), which would otherwise equal a vector of the same numbers.
            if (v.vector == value && !v.isFloat) return;
            v.vector = value;
            v.isFloat = false;
            Touch();
            return;
        }
    values_.push_back({id, value, false});
    Touch();
}

void Material::SetFloat(int id, float value) {
    for (auto& v : values_)
        if (v.id == id) {
            if (v.vector.x == value && v.isFloat) return;
            v.vector = Vector4(value, 0.0f, 0.0f, 0.0f);
            v.isFloat = true;
            Touch();
            return;
        }
    values_.push_back({id, Vector4(value, 0.0f, 0.0f, 0.0f), true});
    Touch();
}

void Material::SetColor(int id, const Color& value) { SetVector(id, value.ToVector4()); }

void Material::SetMatrix(int id, const Matrix4x4& value) {
    for (auto& m : matrices_)
        if (m.id == id) {
            // Unlike vectors and textures, a matrix is not compared first, so each call counts as
            // a change even with the same value.
            m.matrix = value;
            Touch();
            return;
        }
    matrices_.push_back({id, value});
    Touch();
}

void Material::SetTexture(int id, std::shared_ptr<Texture> texture) {
    for (auto& t : textures_)
        if (t.id == id) {
            if (t.texture == texture) return;
            t.texture = std::move(texture);
            Touch();
            return;
        }
    // A null texture is stored like any other: HasProperty() then reports true while GetTexture()
    // returns nullptr.
    textures_.push_back({id, std::move(texture)});
    Touch();
}

void Material::SetFloat(std::string_view name, float value) { SetFloat(Shader::PropertyToID(name), value); }
void Material::SetColor(std::string_view name, const Color& value) { SetColor(Shader::PropertyToID(name), value); }
void Material::SetVector(std::string_view name, const Vector4& value) {
    SetVector(Shader::PropertyToID(name), value);
}
void Material::SetMatrix(std::string_view name, const Matrix4x4& value) {
    SetMatrix(Shader::PropertyToID(name), value);
}
void Material::SetTexture(std::string_view name, std::shared_ptr<Texture> texture) {
    SetTexture(Shader::PropertyToID(name), std::move(texture));
}

// Looks in three places in order: the value set on this material, the default the shader declares,
// then zero. GetFloat() and GetColor() go through here and share this order.
Vector4 Material::GetVector(int id) const {
    if (const Value* v = FindValue(id)) return v->vector;
    if (ShaderProgram* program = shader_->program()) {
        int index = program->FindProperty(id);
        if (index >= 0) return program->properties()[static_cast<size_t>(index)].defaultValue;
    }
    return Vector4(0.0f);
}

float Material::GetFloat(int id) const { return GetVector(id).x; }

std::shared_ptr<Texture> Material::GetTexture(int id) const {
    // Only textures set on this material are found; the shader's declared properties are not
    // consulted.
    if (const TextureValue* t = FindTexture(id)) return t->texture;
    return nullptr;
}

float Material::GetFloat(std::string_view name) const { return GetFloat(Shader::PropertyToID(name)); }
Color Material::GetColor(std::string_view name) const {
    return Color::FromVector4(GetVector(Shader::PropertyToID(name)));
}
Vector4 Material::GetVector(std::string_view name) const { return GetVector(Shader::PropertyToID(name)); }
Matrix4x4 Material::GetMatrix(std::string_view name) const {
    if (const MatrixValue* m = FindMatrix(Shader::PropertyToID(name))) return m->matrix;
    return Matrix4x4(1.0f);
}
std::shared_ptr<Texture> Material::GetTexture(std::string_view name) const {
    return GetTexture(Shader::PropertyToID(name));
}

bool Material::HasProperty(int id) const {
    if (FindValue(id) || FindMatrix(id) || FindTexture(id)) return true;
    // A property counts as present if it was set here, even when the shader doesn't declare it, or
    // if the shader declares it and it was never set.
    ShaderProgram* program = shader_->program();
    return program && program->FindProperty(id) >= 0;
}

bool Material::HasProperty(std::string_view name) const { return HasProperty(Shader::PropertyToID(name)); }

void Material::CopyPropertiesFromMaterial(const Material& other) {
    // Takes only the values; the name, shader and render queue of this material stay.
    values_ = other.values_;
    matrices_ = other.matrices_;
    textures_ = other.textures_;
    Touch();
}

// Rebuilds the per-instance block and the state number if the material, its shader or the shared
// table changed since the last call. It is const because it only writes cache fields, and both
// InstanceData() and UniformStateId() call it before they read.
void Material::RefreshCache() const {
    StateTable& table = states();
    // One number covers both causes of staleness: version 3 in epoch 1 gives 3 * 4096 + 1 = 12289,
    // and a new version or a new epoch alters it.
    std::uint64_t stamp = version_ * 4096u + table.epoch;
    if (cacheVersion_ == stamp && cacheShader_ == shader_) return;
    cacheVersion_ = stamp;
    cacheShader_ = shader_;
    ShaderProgram* program = shader_->program();
    instanceData_.clear();
    std::string key;
    key.reserve(64);
    int shaderId = shader_->id();
    // The key starts with the shader, so equal values under different shaders don't share a
    // number.
    Append(key, &shaderId, sizeof shaderId);
    if (program) {
        // Sized and zeroed from the program's layout before the loop, because the instanced values
        // are copied in by offset.
        instanceData_.assign(static_cast<size_t>(program->instanceFloats()), 0.0f);
        for (const auto& decl : program->properties()) {
            switch (decl.type) {
                case ShaderPropertyType::Float:
                case ShaderPropertyType::Color:
                case ShaderPropertyType::Vector: {
                    const Value* v = FindValue(decl.id);
                    Vector4 value = v ? v->vector : decl.defaultValue;
                    // Instanced values go into the block and stay out of the key. Two materials
                    // that differ only in these therefore get the same state number, while a
                    // difference in any other declared property separates them.
                    if (decl.instanced) {
                        int count = decl.type == ShaderPropertyType::Float ? 1 : 4;
                        std::memcpy(instanceData_.data() + decl.instanceOffset, &value[0],
                                    sizeof(float) * static_cast<size_t>(count));
                    } else {
                        // A plain float also adds all four components, so each value takes 16
                        // bytes in the key.
                        Append(key, &value[0], sizeof(float) * 4);
                    }
                    break;
                }
                case ShaderPropertyType::Matrix: {
                    const MatrixValue* m = FindMatrix(decl.id);
                    // A matrix that was never set enters the key as identity, the same fallback
                    // GetMatrix() uses.
                    Matrix4x4 value = m ? m->matrix : Matrix4x4(1.0f);
                    Append(key, &value[0][0], sizeof(float) * 16);
                    break;
                }
                case ShaderPropertyType::Texture2D:
                case ShaderPropertyType::TextureCube: {
                    const TextureValue* t = FindTexture(decl.id);
                    // An unset property and one set to null both count as 0, so they lead to the
                    // same state.
                    std::uint64_t textureId = t && t->texture ? t->texture->id() : 0;
                    Append(key, &textureId, sizeof textureId);
                    break;
                }
            }
        }
    }
    // Limits the memory used by keys of states that may no longer exist. The check comes before
    // the insert, so this material's key goes into the fresh table.
    if (table.ids.size() > 200000) {
        table.ids.clear();
        ++table.epoch;
        // The stamp stored at the top holds the old epoch; without this update the next call would
        // rebuild for nothing.
        cacheVersion_ = version_ * 4096u + table.epoch;
    }
    // A known key returns its existing number. nextId rises only on a real insert and is not reset
    // when the table is cleared, so a number from before the clearing isn't handed to a different
    // state.
    auto [it, inserted] = table.ids.emplace(std::move(key), table.nextId);
    if (inserted) ++table.nextId;
    stateId_ = it->second;
}

const float* Material::InstanceData() const {
    RefreshCache();
    // The pointer refers to the cache and holds only until a later refresh rebuilds the block;
    // with no shader program the block is empty.
    return instanceData_.data();
}

std::uint32_t Material::UniformStateId() const {
    RefreshCache();
    return stateId_;
}

}  // namespace engine
