/*
 * Chooses the light's shadow mode from the current atom and bond types and writes it on every
 * Update, so a change of representation needs no notification.
 */
#include "representations/managers/DirLightManager.hpp"

#include "engine/core/GameObject.hpp"

namespace Molecule::View {

using UI::UIData;

engine::LightShadows DirLightManager::ShadowMode(UIData::AtomType atomtype, UIData::BondType bondtype) {
    if (atomtype == UIData::AtomType::particleball || atomtype == UIData::AtomType::tarnel)
        return engine::LightShadows::None;
    // Hidden atoms alone do not stop shadows: noatom with cube bonds still gets Soft.
    if (atomtype == UIData::AtomType::noatom && bondtype == UIData::BondType::nobond)
        return engine::LightShadows::None;
    // These bond types rule out shadows whatever the atom type.
    if (bondtype == UIData::BondType::line || bondtype == UIData::BondType::velloq) return engine::LightShadows::None;
    return engine::LightShadows::Soft;
}

void DirLightManager::Start() { obj = gameObject(); }

void DirLightManager::Update() {
    engine::GameObject* object = obj.get();
    if (!object) return;
    if (auto* light = object->GetComponent<engine::Light>()) light->shadows = ShadowMode(UIData::atomtype, UIData::bondtype);
}

}  // namespace Molecule::View
