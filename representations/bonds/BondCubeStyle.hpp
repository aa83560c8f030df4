// Bond builder of the bond types cube, velloq and bbvelloq: one shader stick per bond for velloq
// and bbvelloq, one cube bond per bond for cube, under the parent "BondCubeParent".
#pragma once

#include <cstddef>

#include "engine/core/Ref.hpp"
#include "model/MoleculeModel.hpp"
#include "representations/bonds/IBondStyle.hpp"

namespace engine {
class GameObject;
}

namespace Molecule::View {
class GenericManager;
}

namespace Molecule::View::DisplayBond {

class BondCubeStyle : public IBondStyle {
public:
    BondCubeStyle();

    int number = 1;
    Model::BondList bondList;
    // The bond list of the build in use.
    Model::BondList bondEPList;
    static inline engine::Ref<engine::GameObject> BondCubeParent;

    void DisplayBonds() override;
    // Shader stick "Stick" + start between the atoms of bond `start`; null when an atom is missing.
    engine::GameObject* CreateCylinderByShader(std::size_t start);
    // Cube bond "Cylinder" + i; null when an atom is missing.
    engine::GameObject* CreateCylinder(std::size_t i);
    // A billboard stick between the atom objects of bond i (entries of MoleculeModel::atoms): a
    // two-bone clip (when UIData::toggleClip) or a plane, turned to the camera.
    engine::GameObject* CreateBBCylinderByShader(std::size_t i);

private:
    // The atom object of atom k for the bond builders (see GenericManager::GetBall).
    engine::GameObject* AtomObject(int k) const;

    GenericManager* atomManager_ = nullptr;
};

}  // namespace Molecule::View::DisplayBond
