// Element colour look-up and the full reset of the molecule store.
#include "model/MoleculeModel.hpp"

namespace Molecule::Model {

using engine::Color;
using engine::Vector3;

// Looks up element colours and returns the static molecule store to its empty state. The two
// methods meet in the shared colour objects: the look-up reads the current colour from them, so a
// change made by another holder shows at once, and the reset writes the defaults into the same
// objects. A colour is returned by value, so a caller's copy does not follow later changes.
// Matching is case-sensitive, so "c" gives the unknown colour, as "Fe" does.
Color MoleculeModel::GetAtomColor(std::string_view atomType) {
    if (atomType == "O") return oxygenColor->color;
    if (atomType == "C") return carbonColor->color;
    if (atomType == "N") return nitrogenColor->color;
    if (atomType == "H") return hydrogenColor->color;
    if (atomType == "S") return sulphurColor->color;
    if (atomType == "P") return phosphorusColor->color;
    return unknownColor->color;
}

void MoleculeModel::Reset() {
    // These lists share one atom index, so they are emptied together; clearing only some would
    // leave index i without its counterpart in the others.
    atomsLocationlist.clear();
    atomsTypelist.clear();
    atomsNamelist.clear();
    atomsNumberList.clear();
    atomsResnamelist.clear();
    residueIds.clear();
    atomsColorList.clear();
    atomHetTypeList.clear();
    atomsLocalScaleList.clear();
    atomsChainList.clear();
    BFactorList.clear();
    atomsPelorinLocationlist.clear();

    CatomsLocationlist.clear();
    CaSplineChainList.clear();
    CaSplineList.clear();
    CaSplineTypeList.clear();
    backupCatomsLocationlist.clear();
    backupCaSplineChainList.clear();

    atomsSugarLocationlist.clear();
    atomsSugarTypelist.clear();
    atomsSugarNamelist.clear();
    atomsSugarResnamelist.clear();
    resSugarChainList.clear();
    sortedResIndexByListSugar.clear();
    bondEPSugarList.clear();
    residueDictionariesSugar.clear();

    residues.clear();
    resChainList.clear();
    resChainList2.clear();
    firstresnb = 0;
    splits.clear();
    residueDictionaries.clear();
    existingName.clear();
    existingChain.clear();
    existingRes.clear();
    sortedResIndexByList.clear();
    sequence.clear();

    ssHelixList.clear();
    helixChainList.clear();
    ssStrandList.clear();
    strandChainList.clear();

    bondEPList.clear();
    bondCAList.clear();
    BondListFromPDB.clear();
    // Entries are indexed by atom, so they mean nothing once the atom lists are empty.
    bondEPDict.clear();
    bondList.clear();

    Offset = Vector3(0.0f);
    Center = Vector3(0.0f);
    MinValue = Vector3(0.0f);
    MaxValue = Vector3(0.0f);
    target = Vector3(0.0f);
    // Unlike the vectors above, the camera's default is not the origin.
    cameraLocation = Vector3(10.0f, 10.0f, 10.0f);

    // Writes into the existing objects rather than making new ones, because other holders of these
    // pointers would otherwise keep the old colour.
    oxygenColor->color = {0.827f, 0.294f, 0.333f, 1.0f};
    carbonColor->color = {0.282f, 0.6f, 0.498f, 1.0f};
    nitrogenColor->color = {0.443f, 0.662f, 0.882f, 1.0f};
    hydrogenColor->color = Color::white();
    sulphurColor->color = {1.0f, 0.839f, 0.325f, 1.0f};
    phosphorusColor->color = {0.96f, 0.521f, 0.313f, 1.0f};
    unknownColor->color = Color::black();
    oxygenScale = carbonScale = nitrogenScale = hydrogenScale = sulphurScale = phosphorusScale = unknownScale = 100.0f;
    vo = Vector3(0.66f);
    vc = Vector3(0.86f);
    vn = Vector3(0.8f);
    vh = Vector3(0.78f);
    vs = Vector3(1.04f);
    vp = Vector3(1.3f);
    vno = Vector3(1.0f);
    // The counts are strings, so the default is the one-character text "0", not an empty string.
    for (std::string* count : {&oxygenNumber, &carbonNumber, &nitrogenNumber, &hydrogenNumber, &sulphurNumber,
                               &phosphorusNumber, &unknownNumber})
        count->assign(1, '0');

    // Only the references are dropped; this function makes no call to destroy the scene objects.
    atoms.clear();
    atomsByChar.clear();
    clubs.clear();
    p.clear();
    fieldlinep.clear();
    atomsnumber = 0;
    bondsnumber = 0;
    vertices.clear();
    newtooltip.clear();
    FPS.clear();

    FieldLineList.clear();
    CSidList.clear();
    CSSGDList.clear();
    CSRadiusList.clear();
    CSColorList.clear();
    CSLabelList.clear();
    baseIdx.clear();
    scale_RNA.clear();
    ellipsoids.clear();
    ellipsoidsPerResidue.clear();
    atomsForEllipsoidsPerResidue.clear();
    atomsForEllipsoidsOrientationPerResidue.clear();
    bondsForReplacedAtoms.clear();

    fieldLineFileExists = false;
    dxFileExists = false;
    surfaceFileExists = false;
    useHetatmForSurface = false;
    useSugarForSurface = false;
    networkLoaded = false;
}

}  // namespace Molecule::Model
