// The representation managers of the scene, by tag: each subsystem registers the managers it
// puts in the scene and the atom and bond types they draw, and the switchboard reaches them
// through this table without knowing their classes. A manager is looked up on its tagged scene
// object at each call, so a missing object (or one without a manager) is left out.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "model/UIData.hpp"
#include "representations/managers/GenericManager.hpp"

namespace Molecule::View {

struct ManagerEntry {
    // The tag of the scene object that carries the manager.
    std::string tag{};
    std::vector<UI::UIData::AtomType> atomTypes{};
    std::vector<UI::UIData::BondType> bondTypes{};
    // Hidden by the switchboard's "hide every representation".
    bool hiddenWithAtoms = true;
    // Hidden on a switch between atom types when the new type is not one of its own.
    bool hiddenOnAtomSwitch = false;
    // Run when the switchboard switches to one of the entry's atom types, manager or not.
    std::function<void()> switchedTo{};
    // Run on the present manager after the bond objects were rebuilt for a bond type.
    std::function<void(GenericManager&, UI::UIData::BondType)> bondsRebuilt{};
};

class ManagerRegistry {
public:
    // Adds the entry at the end, or replaces the entry of the same tag where it stands.
    static void Register(ManagerEntry entry);
    static void Unregister(const std::string& tag);
    static const std::vector<ManagerEntry>& Entries();

    // The manager on the object tagged `tag`, if any.
    static GenericManager* Find(const std::string& tag);
    // The first present manager that draws the type.
    static GenericManager* ForAtomType(UI::UIData::AtomType type);
    static GenericManager* ForBondType(UI::UIData::BondType type);
    // The manager of UIData::atomtype, then that of UIData::bondtype; absent ones are left out.
    static std::vector<GenericManager*> Current();
    // Every present manager hidden with the atoms, in the order of registration.
    static std::vector<GenericManager*> All();
};

// The atom and bond managers of this subsystem. Safe to call more than once.
void RegisterRepresentationManagers();

}  // namespace Molecule::View
