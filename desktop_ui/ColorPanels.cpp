// Applying the colour panels and texture panels of "ColorPanel" to the current atoms.
#include "model/GUIDisplay.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "model/UIData.hpp"
#include "representations/DisplayMolecule.hpp"
#include "representations/managers/TarnManager.hpp"

namespace UI {

// An unknown name is logged and changes nothing. The rows are applied in their stored order, and
// only through the first manager in the list.
void GUIDisplay::SetColorPanel(const std::string& panelName) {
    const auto panel = panelDict.find(panelName);
    if (panel == panelDict.end()) {
        engine::Log::Info("!!! Invalid Panel Key : " + panelName);
        return;
    }
    engine::Log::Info("Setting color panel : " + panelName);
    const auto managers = Molecule::View::DisplayMolecule::GetManagers();
    if (managers.empty()) return;
    // Each row carries its own atom, residue and chain filter, with the single atom entry turned
    // into the list that SetColor takes.
    for (const RendererInfos& row : panel->second)
        managers.front()->SetColor(row.color, ToList(row.atom), row.residue, row.chain);
}

void GUIDisplay::SetTexturePanel(const std::string& panelName) {
    const auto panel = panelDict.find(panelName);
    // Textures apply to the tarnel style only, so a valid name is also refused under another
    // style. Both cases share one log line.
    if (panel == panelDict.end() || UIData::atomtype != UIData::AtomType::tarnel) {
        engine::Log::Info("!!! Invalid Panel Key (or not tarnel) : " + panelName);
        return;
    }
    engine::Log::Info("Setting texture panel : " + panelName);
    // The manager is looked up by tag as a TarnManager, since SetTexture is called on that type.
    // If the object or component is missing, the method ends quietly.
    engine::GameObject* holder = engine::GameObject::FindWithTag("TarnManager");
    auto* manager = holder ? holder->GetComponent<Molecule::View::TarnManager>() : nullptr;
    if (!manager) return;
    for (const RendererInfos& row : panel->second)
        manager->SetTexture(row.texture, ToList(row.atom), row.residue, row.chain);
}

}  // namespace UI
