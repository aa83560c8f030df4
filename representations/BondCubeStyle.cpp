/*
 * Takes over the configured number and makes sure the shared parent object exists; the constructor
 * does the work, since DisplayBonds is empty.
 */
#include "representations/BondCubeStyle.hpp"

#include "engine/core/GameObject.hpp"
#include "model/FunctionConfig.hpp"

namespace Molecule::View::DisplayBond {

BondCubeStyle::BondCubeStyle() {
    number = UI::FunctionConfig::number;
    if (!BondCubeParent) BondCubeParent = engine::GameObject::Create("BondCubeParent");
}

void BondCubeStyle::DisplayBonds() {}

}  // namespace Molecule::View::DisplayBond
