// The fixed en-US-like collation.
#include "model/Collation.hpp"

#include <algorithm>

namespace Molecule::Model {

namespace {

// Primary weight of one byte: punctuation and blanks, then digits, then letters (case folded),
// then everything else.
int PrimaryWeight(unsigned char c) {
    if (c >= '0' && c <= '9') return 0x100 + c;
    if (c >= 'a' && c <= 'z') return 0x200 + c;
    if (c >= 'A' && c <= 'Z') return 0x200 + (c - 'A' + 'a');
    if (c < 0x80) return c;
    return 0x300 + c;
}

}  // namespace

int CultureCompare(std::string_view a, std::string_view b) {
    const std::size_t n = std::min(a.size(), b.size());
    for (std::size_t i = 0; i < n; ++i) {
        const int wa = PrimaryWeight(static_cast<unsigned char>(a[i]));
        const int wb = PrimaryWeight(static_cast<unsigned char>(b[i]));
        if (wa != wb) return wa < wb ? -1 : 1;
    }
    if (a.size() != b.size()) return a.size() < b.size() ? -1 : 1;
    // Equal but for case: lower case first at the first difference.
    for (std::size_t i = 0; i < n; ++i) {
        if (a[i] != b[i]) return (a[i] >= 'a' && a[i] <= 'z') ? -1 : 1;
    }
    return 0;
}

void CultureSort(std::vector<std::string>& names) {
    std::stable_sort(names.begin(), names.end(),
                     [](const std::string& x, const std::string& y) { return CultureLess(x, y); });
}

}  // namespace Molecule::Model
