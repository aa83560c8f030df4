// One cube bond: a cube stretched from its first atom to its second, its vertices coloured by
// the nearer atom, set up when it first runs; CubeBondManager drives it afterwards.
#pragma once

#include <cstdint>

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "model/GUIMoleculeController.hpp"

namespace engine {
class GameObject;
}

namespace Molecule::View {

class BondCubeUpdate : public engine::Component {
public:
    static inline float scale = 1.0f;
    static inline float radiusFactor = 1.0f;
    static inline float oldscale = 1.0f;
    // The cross-section of every cube bond; the width last applied to all of them.
    static inline float width = UI::GUIMoleculeController::bondWidth;
    static inline float oldWidth = UI::GUIMoleculeController::bondWidth;

    engine::Ref<engine::GameObject> atompointer1;
    engine::Ref<engine::GameObject> atompointer2;
    int atomnumber1 = 0;
    int atomnumber2 = 0;

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

    bool HasBothAtoms() const;
    // Every vertex of the bond's own mesh (in world space) takes the colour of the atom it is
    // strictly nearer, the second atom's when equally far.
    void ColorVertices();

    static std::uint64_t generation() { return generation_; }
    static void ResetStatics();

private:
    static inline std::uint64_t generation_ = 1;
};

}  // namespace Molecule::View
