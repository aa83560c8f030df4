// Bond builder of the bond types cube, velloq and bbvelloq. It builds nothing itself: the stick
// objects of these types are collected by the ball-shader manager; its parent "BondCubeParent"
// is where cube-bond and stick objects are placed.
#pragma once

#include "engine/core/Ref.hpp"
#include "model/MoleculeModel.hpp"
#include "representations/IBondStyle.hpp"

namespace engine {
class GameObject;
}

namespace Molecule::View::DisplayBond {

class BondCubeStyle : public IBondStyle {
public:
    BondCubeStyle();

    int number = 1;
    Model::BondList bondList;
    Model::BondList bondEPList;
    static inline engine::Ref<engine::GameObject> BondCubeParent;

    void DisplayBonds() override;
};

}  // namespace Molecule::View::DisplayBond
