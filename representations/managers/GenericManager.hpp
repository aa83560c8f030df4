// Base of the per-representation managers: the twelve operations through which the switchboard
// and the other subsystems reach a representation's objects.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Math.hpp"

namespace engine {
class GameObject;
}

namespace Molecule::View {

class GenericManager : public engine::Component {
public:
    // Hide every object of the representation and stop the per-frame work.
    virtual void DisableRenderers() = 0;
    // Show the objects again and resume the per-frame work.
    virtual void EnableRenderers() = 0;
    // Collect the objects, raise the dirty flags of the next push and switch the manager on.
    // Every caller passes 1; the value is not used.
    virtual void Init(float scale) = 0;
    virtual void DestroyAll() = 0;
    // Selection form: atom names (or tags under GUIDisplay::quickSelection), residue, chain;
    // "All" matches everything.
    virtual void SetColor(engine::Color col, const std::vector<std::string>& atoms, const std::string& residue,
                          const std::string& chain) = 0;
    virtual void SetColor(engine::Color col, int atomNum) = 0;
    virtual void SetRadii(const std::vector<std::string>& atoms, const std::string& residue,
                          const std::string& chain) = 0;
    virtual void SetRadii(int atomNum) = 0;
    // The ball list is newest first: the object of atom k is GetBall(count - 1 - k).
    virtual engine::GameObject* GetBall(int id) = 0;
    virtual void ToggleDistanceCueing(bool enabling) = 0;
    virtual void ResetPositions() = 0;
    virtual void ResetPelorinPositions() = 0;

protected:
    GenericManager() = default;
};

}  // namespace Molecule::View
