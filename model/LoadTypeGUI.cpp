// Reset of the desktop loading window's shared statics.
#include "model/LoadTypeGUI.hpp"

namespace UI {

// Restores the shared window settings by assigning each default again. The same values stand in
// the class's initializers, so a changed default has to be changed in both places, or the first
// start and a reset differ.
void LoadTypeGUI::Reset() {
    minOrthoSize = 1.0f;
    maxOrthoSize = 60.0f;
    orthoSize = 10.0f;
    RibbonsThickness = 0.15f;
    // Value and check copy are set together, so comparing them after a reset finds no change.
    OxySphereSize = OxySphereSizeCheck = 1.0f;
    thickness_Little = 1.8f;
    thickness_BIG = 1.0f;
    thickness_bond_6_C1_C4 = 0.2f;
    thickness_6_other = 0.16f;
    thickness_bond_5 = 0.2f;
    lighter_color_factor_bond = lighter_color_factor_bond_check = lighter_color_factor_ring =
        lighter_color_factor_ring_check = 0.35f;
    ColorationModeRing = ColorationModeBond = 0;
    // Gives up this class's share only; the objects live on while another shared_ptr holds them.
    SR.reset();
    ringblending.reset();
    for (Swatch* swatch : {&helixButtonNew, &sheetButtonNew, &coilButtonNew, &chainbuttonAnew, &chainbuttonBnew,
                           &chainbuttonCnew, &chainbuttonDnew, &chainbuttonEnew})
        swatch->fill(engine::Color::clear());
    for (auto* texture : {&helixButton, &sheetButton, &coilButton, &chainbuttonA, &chainbuttonB, &chainbuttonC,
                          &chainbuttonD, &chainbuttonE})
        texture->reset();
    SymmetryOriginX = "34.3444";
    SymmetryOriginY = "4.29016";
    SymmetryOriginZ = "69.0832";
    SymmetryDirectionX = "0.446105";
    SymmetryDirectionY = "0.00135695";
    SymmetryDirectionZ = "-0.894949";
    TargetX = "16.32";
    TargetY = "-1.42";
    TargetZ = "-18.17";
    CameraDistance = "20.0";
    showOriginAxe = originThere = true;
}

}  // namespace UI
