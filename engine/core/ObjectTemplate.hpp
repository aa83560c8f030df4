// Object templates: named builders of an object (with its children and components) that can
// be instantiated many times at a position and rotation.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "engine/core/Math.hpp"

namespace engine {

class GameObject;
class Transform;

struct ObjectTemplate {
    std::string name;
    // Builds one instance as a root object; its name is then set to name + "(Clone)".
    std::function<GameObject*()> build;

    bool valid() const { return static_cast<bool>(build); }
};

class Templates {
public:
    // Registers (or replaces) a named template; the registry outlives worlds.
    static void Register(std::string name, std::function<GameObject*()> build);
    // nullptr when there is no template of that name.
    static const ObjectTemplate* Find(std::string_view name);
    static void Unregister(std::string_view name);
};

// Builds an instance at the world position and rotation, under parent when given. Returns
// nullptr (and logs an error) for an empty template or a builder that fails.
GameObject* Instantiate(const ObjectTemplate& source, const Vector3& position = kZero,
                        const Quaternion& rotation = QuaternionIdentity(), Transform* parent = nullptr);
GameObject* Instantiate(std::string_view templateName, const Vector3& position = kZero,
                        const Quaternion& rotation = QuaternionIdentity(), Transform* parent = nullptr);

}  // namespace engine
