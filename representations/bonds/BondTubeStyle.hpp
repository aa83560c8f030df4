// Bond builder of the tubes (bond type tubestick): one capped two-colour tube per bond, under
// "BondTubeParent", tagged "Club".
#pragma once

#include "engine/core/Ref.hpp"
#include "model/MoleculeModel.hpp"
#include "representations/bonds/IBondStyle.hpp"

namespace engine {
class GameObject;
}

namespace Molecule::View::DisplayBond {

class BondTubeStyle : public IBondStyle {
public:
    BondTubeStyle();

    int number = 1;
    Model::BondList bondEPList;
    static inline engine::Ref<engine::GameObject> BondtubeParent;

    // Builds only into an empty "BondTubeParent".
    void DisplayBonds() override;
    void CreateTube(std::size_t i);
};

}  // namespace Molecule::View::DisplayBond
