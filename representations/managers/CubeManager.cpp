/*
 * Runs the shared BallList operations on the plain cubes. Showing, hiding, Init and DestroyAll
 * first refresh the list from the scene; the other methods use it as it was last filled. Colour
 * and radius changes go into the store's per-atom lists and raise flags in BallUpdate, and
 * ResetColors and ResetRadii carry the stored values over to the cubes.
 */
#include "representations/managers/CubeManager.hpp"

#include "engine/core/Log.hpp"
#include "model/GUIMoleculeController.hpp"
#include "representations/managers/BallList.hpp"

namespace Molecule::View {

using UI::UIData;

void CubeManager::DisableRenderers() {
    BallList::Refresh(cubes);
    // Colliders stay on if the atom type is particleball at this moment, so the type matters at
    // the time of the call.
    BallList::Disable(cubes);
    SetEnabled(false);
}

void CubeManager::EnableRenderers() {
    BallList::Refresh(cubes);
    BallList::Enable(cubes);
    SetEnabled(true);
}

void CubeManager::Init(float) {
    BallList::Refresh(cubes);
    BallUpdate::resetColors = true;
    BallUpdate::resetRadii = true;
    SetEnabled(true);
}

void CubeManager::DestroyAll() {
    engine::Log::Info("Destroying Cubes");
    BallList::Refresh(cubes);
    BallList::DestroyUpdaters(cubes);
}

void CubeManager::SetColor(engine::Color col, const std::vector<std::string>& atoms, const std::string& residue,
                           const std::string& chain) {
    // Only atoms with a cube in the list are written; with an empty list just the flag is raised.
    BallList::SetColor(cubes, col, atoms, residue, chain);
}

void CubeManager::SetColor(engine::Color col, int atomNum) { BallList::SetColor(cubes, col, atomNum); }

void CubeManager::SetRadii(const std::vector<std::string>& atoms, const std::string& residue,
                           const std::string& chain) {
    BallList::SetRadii(cubes, atoms, residue, chain);
}

void CubeManager::SetRadii(int atomNum) { BallList::SetRadii(cubes, atomNum); }

engine::GameObject* CubeManager::GetBall(int id) {
    engine::Log::Info("-->>>");
    // The id is a list position, not an atom number: with 5 cubes, atom 0 is at id 4. An id out of
    // range gives null.
    return BallList::Get(cubes, id);
}

void CubeManager::ToggleDistanceCueing(bool) {}

void CubeManager::ResetPositions() { BallList::MoveTo(cubes, Model::MoleculeModel::atomsLocationlist); }

void CubeManager::ResetPelorinPositions() { BallList::MoveTo(cubes, Model::MoleculeModel::atomsPelorinLocationlist); }

void CubeManager::ResetColors() {
    if (UIData::atomtype != UIData::AtomType::cube) return;
    BallList::PushColors(cubes);
    BallUpdate::resetColors = false;
    // Bonds take their colours from the atoms, so they must be recoloured after them.
    BallUpdate::bondsReadyToBeReset = true;
}

void CubeManager::ResetRadii() {
    if (UIData::atomtype != UIData::AtomType::cube) return;
    // A type radius of 1.5, a global radius of 0.5 and a local scale of 100 give a cube scale of
    // 0.75.
    BallList::PushRadii(cubes, UI::GUIMoleculeController::globalRadius);
    BallUpdate::oldRadiusFactor = BallUpdate::radiusFactor;
    BallUpdate::resetRadii = false;
}

// Positions are compared for equality, with no search for the nearest cube; no match gives white.
engine::Color CubeManager::GetColor(const engine::Vector3& pos) { return BallList::ColorAt(cubes, pos); }

}  // namespace Molecule::View
