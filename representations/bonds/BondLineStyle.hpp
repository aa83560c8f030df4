// Bond builder of the line bonds (bond type line): one two-point line per bond, shaded from the
// first atom's colour to the second's, under "BondLineParent", tagged "Club".
#pragma once

#include <string>

#include "engine/core/Ref.hpp"
#include "model/MoleculeModel.hpp"
#include "representations/bonds/IBondStyle.hpp"

namespace engine {
class GameObject;
}

namespace Molecule::View::DisplayBond {

class BondLineStyle : public IBondStyle {
public:
    BondLineStyle();

    int number = 1;
    Model::BondList bondEPList;
    std::string test;
    static inline engine::Ref<engine::GameObject> BondLineParent;

    void DisplayBonds() override;
    void CreateLine(std::size_t i);
};

}  // namespace Molecule::View::DisplayBond
