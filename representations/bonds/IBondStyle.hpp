// Contract of the bond builders: one bond object per entry of the bond list, tagged "Club".
#pragma once

namespace Molecule::View::DisplayBond {

class IBondStyle {
public:
    virtual ~IBondStyle() = default;
    virtual void DisplayBonds() = 0;
};

}  // namespace Molecule::View::DisplayBond
