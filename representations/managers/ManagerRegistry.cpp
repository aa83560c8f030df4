/*
 * Keeps one ordered list of manager entries and answers from it which manager in the scene draws a
 * given atom or bond type. A query tests an entry's types first and searches the scene for its tag
 * only on a match, so no manager pointer is kept here between calls. When several entries claim a
 * type, the one registered earliest whose manager is present wins. RegisterRepresentationManagers
 * fills the list with this subsystem's entries and has to run before the queries can find them.
 */
#include "representations/managers/ManagerRegistry.hpp"

#include <algorithm>

#include "engine/core/GameObject.hpp"
#include "representations/managers/ShurikenParticleManager.hpp"
#include "representations/managers/TarnManager.hpp"
#include "representations/updaters/BallUpdate.hpp"

namespace Molecule::View {

using AtomType = UI::UIData::AtomType;
using BondType = UI::UIData::BondType;

namespace {

// Built on the first call, so an entry may be registered from another file's static initialiser
// without depending on the order of initialisation.
std::vector<ManagerEntry>& Table() {
    static std::vector<ManagerEntry> entries;
    return entries;
}

template <class T>
bool Contains(const std::vector<T>& list, T value) {
    return std::find(list.begin(), list.end(), value) != list.end();
}

// A matching entry whose manager is absent does not end the search, so a later entry for the same
// type can stand in for it.
template <class Matches>
GenericManager* FirstPresent(Matches matches) {
    for (const ManagerEntry& entry : Table())
        if (matches(entry))
            if (GenericManager* manager = ManagerRegistry::Find(entry.tag)) return manager;
    return nullptr;
}

}  // namespace

void ManagerRegistry::Register(ManagerEntry entry) {
    auto& entries = Table();
    // Keeps tags unique, so that a second call of RegisterRepresentationManagers rewrites its
    // entries instead of doubling them.
    auto same = std::find_if(entries.begin(), entries.end(), [&](const ManagerEntry& e) { return e.tag == entry.tag; });
    if (same != entries.end())
        *same = std::move(entry);
    else
        entries.push_back(std::move(entry));
}

void ManagerRegistry::Unregister(const std::string& tag) {
    auto& entries = Table();
    std::erase_if(entries, [&](const ManagerEntry& e) { return e.tag == tag; });
}

// This is the live table, not a copy: Register and Unregister can invalidate iterators and element
// references a caller still holds.
const std::vector<ManagerEntry>& ManagerRegistry::Entries() { return Table(); }

GenericManager* ManagerRegistry::Find(const std::string& tag) {
    engine::GameObject* object = engine::GameObject::FindWithTag(tag);
    return object ? object->GetComponent<GenericManager>() : nullptr;
}

GenericManager* ManagerRegistry::ForAtomType(AtomType type) {
    return FirstPresent([type](const ManagerEntry& e) { return Contains(e.atomTypes, type); });
}

GenericManager* ManagerRegistry::ForBondType(BondType type) {
    return FirstPresent([type](const ManagerEntry& e) { return Contains(e.bondTypes, type); });
}

// Duplicates are not removed: an entry that lists both current types puts its manager in the
// result twice.
std::vector<GenericManager*> ManagerRegistry::Current() {
    std::vector<GenericManager*> managers;
    if (GenericManager* atoms = ForAtomType(UI::UIData::atomtype)) managers.push_back(atoms);
    if (GenericManager* bonds = ForBondType(UI::UIData::bondtype)) managers.push_back(bonds);
    return managers;
}

std::vector<GenericManager*> ManagerRegistry::All() {
    std::vector<GenericManager*> managers;
    for (const ManagerEntry& entry : Table())
        if (entry.hiddenWithAtoms)
            if (GenericManager* manager = Find(entry.tag)) managers.push_back(manager);
    return managers;
}

void RegisterRepresentationManagers() {
    ManagerEntry tarns{.tag = "TarnManager", .atomTypes = {AtomType::tarnel}, .hiddenOnAtomSwitch = true};
    // The ball-shader manager gathers the sticks of the cube and stick bond types.
    tarns.bondsRebuilt = [](GenericManager& manager, BondType type) {
        if (type != BondType::cube && type != BondType::velloq && type != BondType::bbvelloq) return;
        if (auto* tarn = dynamic_cast<TarnManager*>(&manager)) tarn->findBonds();
    };
    ManagerRegistry::Register(std::move(tarns));

    ManagerRegistry::Register(
        {.tag = "SphereManager", .atomTypes = {AtomType::sphere}, .hiddenOnAtomSwitch = true});
    ManagerRegistry::Register({.tag = "CubeManager", .atomTypes = {AtomType::cube}, .hiddenOnAtomSwitch = true});

    ManagerEntry particles{.tag = "ShurikenParticleManager", .atomTypes = {AtomType::particleball}};
    // Copies the value at the moment of the switch only; Scaled reads BallUpdate::radiusFactor
    // itself.
    particles.switchedTo = [] { ShurikenParticleManager::radiusFactor = BallUpdate::radiusFactor; };
    ManagerRegistry::Register(std::move(particles));

    ManagerRegistry::Register({.tag = "LineManager", .bondTypes = {BondType::line}});
    ManagerRegistry::Register({.tag = "CubeBondManager", .bondTypes = {BondType::cube}});
    ManagerRegistry::Register({.tag = "VellqManager", .bondTypes = {BondType::velloq}});
}

}  // namespace Molecule::View
