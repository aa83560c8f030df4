// The one fixed, locale-independent text order used wherever names are sorted for display
// (atom names, residue names, chain ids): an en-US-like collation.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace Molecule::Model {

// Negative, zero or positive. Compares first ignoring case, with blanks and punctuation before
// digits and digits before letters (bytes beyond ASCII last, by value); on a tie the first
// position that differs only in case puts the lower-case letter first; then by byte value.
int CultureCompare(std::string_view a, std::string_view b);

inline bool CultureLess(std::string_view a, std::string_view b) { return CultureCompare(a, b) < 0; }

// Sorts in place with CultureLess (stable).
void CultureSort(std::vector<std::string>& names);

}  // namespace Molecule::Model
