/*
 * Applies colours, radii, positions and visibility to the sphere objects by running the BallList
 * helpers over its own list of them. Init pushes nothing itself but raises the dirty flags, and
 * the next Update with spheres as the current atom type answers them through ResetColors and
 * ResetRadii. Those flags belong to BallUpdate and are shared with the other ball managers, so
 * both resets return early for any other atom type and leave the request standing. Under another
 * type, Update hides the spheres as soon as it finds one still active.
 */
#include "representations/managers/SphereManager.hpp"

#include "engine/core/Log.hpp"
#include "model/GUIMoleculeController.hpp"
#include "representations/managers/BallList.hpp"

namespace Molecule::View {

using UI::UIData;

// The list is refreshed first so that spheres made since the last refresh are hidden too.
void SphereManager::DisableRenderers() {
    BallList::Refresh(balls);
    BallList::Disable(balls);
    SetEnabled(false);
}

void SphereManager::EnableRenderers() {
    BallList::Refresh(balls);
    BallList::Enable(balls);
    SetEnabled(true);
}

void SphereManager::Init(float) {
    BallList::Refresh(balls);
    BallUpdate::resetColors = true;
    BallUpdate::resetRadii = true;
    SetEnabled(true);
}

void SphereManager::DestroyAll() {
    engine::Log::Info("Destroying Spheres");
    BallList::Refresh(balls);
    BallList::DestroyUpdaters(balls);
}

void SphereManager::SetColor(engine::Color col, const std::vector<std::string>& atoms, const std::string& residue,
                             const std::string& chain) {
    BallList::SetColor(balls, col, atoms, residue, chain);
}

void SphereManager::SetColor(engine::Color col, int atomNum) { BallList::SetColor(balls, col, atomNum); }

void SphereManager::SetRadii(const std::vector<std::string>& atoms, const std::string& residue,
                             const std::string& chain) {
    BallList::SetRadii(balls, atoms, residue, chain);
}

void SphereManager::SetRadii(int atomNum) { BallList::SetRadii(balls, atomNum); }

engine::GameObject* SphereManager::GetBall(int id) { return BallList::Get(balls, id); }

void SphereManager::ToggleDistanceCueing(bool) {}

void SphereManager::ResetPositions() { BallList::MoveTo(balls, Model::MoleculeModel::atomsLocationlist); }

void SphereManager::ResetPelorinPositions() {
    BallList::MoveTo(balls, Model::MoleculeModel::atomsPelorinLocationlist);
}

void SphereManager::ResetColors() {
    if (UIData::atomtype != UIData::AtomType::sphere) return;
    BallList::PushColors(balls);
    BallUpdate::resetColors = false;
    // Raised after the push, so that whoever answers it finds the new colours already on the
    // spheres.
    BallUpdate::bondsReadyToBeReset = true;
}

void SphereManager::ResetRadii() {
    if (UIData::atomtype != UIData::AtomType::sphere) return;
    BallList::PushRadii(balls, UI::GUIMoleculeController::globalRadius);
    for (auto& ref : balls)
        if (BallUpdateSphere* ball = ref.get()) ball->oldrayonFactor = ball->rayonFactor;
    // Without this copy, Update would see the factors differ and push the radii every frame.
    BallUpdate::oldRadiusFactor = BallUpdate::radiusFactor;
    BallUpdate::resetRadii = false;
}

engine::Color SphereManager::GetColor(const engine::Vector3& pos) { return BallList::ColorAt(balls, pos); }

void SphereManager::Update() {
    if (UIData::atomtype == UIData::AtomType::sphere) {
        if (BallUpdate::resetColors) ResetColors();
        if (BallUpdate::resetRadii || BallUpdate::radiusFactor != BallUpdate::oldRadiusFactor) ResetRadii();
        return;
    }
    // The list is current since the last Init or show/hide: the builder calls Init after it has
    // made the spheres, so there is no need to look through the scene every frame.
    bool anyAlive = false;
    for (auto& ref : balls) {
        BallUpdateSphere* ball = ref.get();
        // A reference to a destroyed sphere yields null and does not count as alive.
        if (!ball) continue;
        if (ball->gameObject()->activeInHierarchy()) {
            // One active sphere is enough, since DisableRenderers handles the whole list. The
            // return must follow at once: that call also refreshes `balls`, the vector this loop
            // is walking.
            DisableRenderers();
            return;
        }
        anyAlive = true;
    }
    // Only destroyed spheres left: an empty list answers every call the same, and costs nothing
    // in the next frames.
    if (!anyAlive) balls.clear();
}

}  // namespace Molecule::View
