// The cartoon manager: renderer switches and clearing of the cartoon root.
#include "cartoon/RibbonManager.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Transform.hpp"
#include "engine/render/Renderer.hpp"

namespace Molecule::View {

// Renderers of inactive children are not reached and keep their state.
void RibbonManager::SwitchRenderers(bool on) {
    for (engine::Renderer* renderer : GetComponentsInChildren<engine::Renderer>()) renderer->SetEnabled(on);
    SetEnabled(on);
}

// Logged at error level so that every hide and show of the cartoon stands out in the log.
void RibbonManager::DisableRenderers() {
    engine::Log::Debug("DisableRenderers");
    SwitchRenderers(false);
}

void RibbonManager::EnableRenderers() {
    engine::Log::Debug("EnableRenderers");
    SwitchRenderers(true);
}

void RibbonManager::Init(float scale) { (void)scale; }

void RibbonManager::DestroyAll() {
    for (engine::Transform* child : transform()->children()) engine::GameObject::Destroy(child->gameObject());
}

void RibbonManager::SetColor(engine::Color col, const std::vector<std::string>& atoms, const std::string& residue,
                             const std::string& chain) {
    (void)col, (void)atoms, (void)residue, (void)chain;
}

void RibbonManager::SetColor(engine::Color col, int atomNum) { (void)col, (void)atomNum; }

void RibbonManager::SetRadii(const std::vector<std::string>& atoms, const std::string& residue,
                             const std::string& chain) {
    (void)atoms, (void)residue, (void)chain;
}

void RibbonManager::SetRadii(int atomNum) { (void)atomNum; }

engine::GameObject* RibbonManager::GetBall(int id) {
    (void)id;
    return nullptr;
}

void RibbonManager::ToggleDistanceCueing(bool enabling) { (void)enabling; }
void RibbonManager::ResetPositions() {}
void RibbonManager::ResetPelorinPositions() {}

}  // namespace Molecule::View
