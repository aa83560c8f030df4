// The switchboard of the atom and bond representations: builds, switches, hides and clears them
// for the current UIData::atomtype and bondtype, reaches the managers through ManagerRegistry,
// keeps the look-up caches of the molecule store, and destroys the per-molecule objects of a
// scene clear.
#pragma once

#include <string>
#include <vector>

#include "model/UIData.hpp"
#include "representations/managers/GenericManager.hpp"

namespace Molecule::View {

class DisplayMolecule {
public:
    // ---- Building and switching
    static void Display();
    static void CubeToSphere();
    static void SphereToCube();
    static void ResetBondDisplay();
    static void ResetDisplay();
    static void ToParticle();
    static void ToNotParticle(UI::UIData::AtomType previousType, UI::UIData::BondType previousBondType);
    // Histidines of 18 atoms become "HIP"; the residue names go into MoleculeModel::existingRes.
    static void CheckResidues();
    static void DisplayFieldLine();

    // ---- Managers
    // The atom type's manager, then the bond type's; absent ones are left out.
    static std::vector<GenericManager*> GetManagers();
    // Every representation manager of the scene but the cartoon's.
    static std::vector<GenericManager*> GetAllManagers();
    static void HideAtoms();
    static void ShowAtoms();
    static void InitManagers();
    static void DestroyAtomsAndBonds();
    static void ToggleDistanceCueing(bool enabling);
    static void HideObject();

    // ---- Scene objects and memory
    static void CreatObjectArray();
    static void CreatBondObjectArray();
    static void DestroyObject();
    static void DestroyBondObject();
    static void DestroyFieldLine();
    static void DestroySurfaces();
    static void DestroyRingBlending();
    static void DestroySugarRibbons();
    static void DestroyOxySpheres();
    static void DestroyElectIso();
    static void DestroyRibbons();
    static void ClearMemory();
    static void AddAllPhysics();
    static void DeleteAllPhysics();
    static void AddCombineMesh();
    static void DeleteCombineMesh();

    static std::string AtomTypeName(UI::UIData::AtomType type);
    static std::string BondTypeName(UI::UIData::BondType type);

private:
    // Creates the bond builder of UIData::bondtype and runs it.
    static void DisplayBondsOfType();
};

}  // namespace Molecule::View
