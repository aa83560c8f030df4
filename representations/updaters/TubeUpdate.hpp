// Knows the two atom objects of a bond tube and gives its Tuberenderer2 the capped profile
// between them, in their colours, once.
#pragma once

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"

namespace engine {
class GameObject;
}

namespace Molecule::View {

class TubeUpdate : public engine::Component {
public:
    engine::Ref<engine::GameObject> atompointer1;
    engine::Ref<engine::GameObject> atompointer2;

    // The profile from the first atom's current world position to the second's, radius
    // UIData::ScaleParticle x 0.1, coloured by the atoms' BallUpdate colours.
    void SetAtoms(engine::GameObject* atom1, engine::GameObject* atom2);
    // Makes the tube's material ("Vertex Colored").
    void Start() override;
};

}  // namespace Molecule::View
