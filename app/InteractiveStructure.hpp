// Draws a chain of new atoms: on a camera object, while the right mouse button is held over empty
// space, it adds a ball under the pointer every frame, joined to the one before by a stick and by
// a spring, so the drawn chain can be dragged like the molecule's own atoms. The new atoms join
// the molecule model (every per-atom list grows by one, every bond list by one bond), so the
// representations and tools that read it afterwards find them, and a scene clear removes them.
#pragma once

#include <cstddef>

#include "engine/core/Component.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Ref.hpp"

class InteractiveStructure : public engine::Component {
public:
    // The atom made most recently (the chain's end); absent at first and after a scene clear.
    engine::Ref<engine::GameObject> last;
    // Distance before the camera of a chain's first atom; the chain then keeps the depth of its end.
    float firstDepth = 8.0f;
    // No atom is added past this many atoms in the model.
    std::size_t maxAtoms = 100000;

    // Atoms and sticks added so far.
    std::size_t atomsAdded() const { return atomsAdded_; }

    void Start() override;
    void LateUpdate() override;

    // Adds one atom at the world point (and its stick to the chain's end); the new atom.
    engine::GameObject* AddAtom(const engine::Vector3& world);

private:
    std::size_t atomsAdded_ = 0;
};
