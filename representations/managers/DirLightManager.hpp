// Sits on the scene's directional light and switches its shadows off for the representations
// drawn by special shaders or particles.
#pragma once

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "engine/render/Light.hpp"
#include "model/UIData.hpp"

namespace Molecule::View {

class DirLightManager : public engine::Component {
public:
    engine::Ref<engine::GameObject> obj;

    // The shadow mode the light gets for these representations.
    static engine::LightShadows ShadowMode(UI::UIData::AtomType atomtype, UI::UIData::BondType bondtype);

    void Start() override;
    void Update() override;
};

}  // namespace Molecule::View
