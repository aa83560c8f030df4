// Factories of a "clip": a quad skinned to two bones, its lower corners following the child
// bone "Lower" and its upper corners the child bone "Upper". The three differ only in size
// (the velloq quad is mirrored in x, so it faces the other way).
#pragma once

#include "engine/core/Component.hpp"

namespace engine {
class GameObject;
}

namespace Molecule::View {

class Clip4Billboard : public engine::Component {
public:
    static engine::GameObject* CreateClip();
};

class Clip4Velloq : public engine::Component {
public:
    static engine::GameObject* CreateClip();
    void Start() override {}
};

class Clip4RayCasting : public engine::Component {
public:
    static engine::GameObject* CreateClip();
};

}  // namespace Molecule::View
