// The atom-selection rule of colour, radius and texture changes: atom names (or element tags under
// GUIDisplay::quickSelection), residue name and chain id, "All" matching everything.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace Molecule::View {

class AtomSelection {
public:
    AtomSelection(const std::vector<std::string>& atoms, const std::string& residue, const std::string& chain);

    // Atom n, whose object carries tag. Exact, case-sensitive comparisons; an atom missing from
    // a list that a filter reads is not selected.
    bool Selects(std::int64_t n, std::string_view tag) const;

private:
    const std::vector<std::string>& atoms_;
    const std::string& residue_;
    const std::string& chain_;
    bool anyAtom_;
    bool anyResidue_;
    bool anyChain_;
};

}  // namespace Molecule::View
