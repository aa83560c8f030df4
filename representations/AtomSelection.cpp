/*
 * Tests one atom against up to three filters, which must all pass. The constructor works out once
 * which filters are "All", and Selects skips those, so a per-atom list is read only when its
 * filter is active.
 */
#include "representations/AtomSelection.hpp"

#include <algorithm>

#include "model/GUIDisplay.hpp"
#include "model/MoleculeModel.hpp"

namespace Molecule::View {

using Model::MoleculeModel;

namespace {

bool Contains(const std::vector<std::string>& list, std::string_view text) {
    return std::find(list.begin(), list.end(), text) != list.end();
}

// Entry n of a per-atom list, or null past its end.
const std::string* Entry(const std::vector<std::string>& list, std::int64_t n) {
    if (n < 0 || n >= static_cast<std::int64_t>(list.size())) return nullptr;
    return &list[static_cast<std::size_t>(n)];
}

}  // namespace

// The atom list and both strings are kept by reference, so they must outlive the selection;
// passing a string literal would leave a reference to a destroyed temporary.
AtomSelection::AtomSelection(const std::vector<std::string>& atoms, const std::string& residue,
                             const std::string& chain)
    : atoms_(atoms),
      residue_(residue),
      chain_(chain),
      anyAtom_(Contains(atoms, "All")),
      anyResidue_(residue == "All"),
      anyChain_(chain == "All") {}

bool AtomSelection::Selects(std::int64_t n, std::string_view tag) const {
    if (!anyAtom_) {
        // In quick mode the name list is not read, so an atom without a name entry can still be
        // selected by its tag.
        if (UI::GUIDisplay::quickSelection) {
            if (!Contains(atoms_, tag)) return false;
        } else {
            const std::string* name = Entry(MoleculeModel::atomsNamelist, n);
            if (!name || !Contains(atoms_, *name)) return false;
        }
    }
    if (!anyResidue_) {
        const std::string* residue = Entry(MoleculeModel::atomsResnamelist, n);
        if (!residue || *residue != residue_) return false;
    }
    if (!anyChain_) {
        const std::string* chain = Entry(MoleculeModel::atomsChainList, n);
        if (!chain || *chain != chain_) return false;
    }
    return true;
}

}  // namespace Molecule::View
