/*
 * Recolours the atoms found in the scene from the model's table, looked up by tag, and restores
 * the request flags and radius factors that the atom updaters share.
 */
#include "representations/updaters/BallUpdate.hpp"

#include "engine/core/GameObject.hpp"
#include "model/AtomModel.hpp"

namespace Molecule::View {

void BallUpdate::UpdateColorsFromModel() {
    for (BallUpdate* ball : engine::GameObject::FindObjectsOfType<BallUpdate>())
        ball->atomcolor = Model::AtomModel::GetAtomColor(ball->tag());
    resetColors = true;
}

void BallUpdate::ResetStatics() {
    resetColors = true;
    resetBondColors = true;
    bondsReadyToBeReset = true;
    resetRadii = true;
    radiusFactor = 1.0f;
    oldRadiusFactor = 1.0f;
}

}  // namespace Molecule::View
