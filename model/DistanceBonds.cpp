// Cell-list bond search. Atoms are counting-sorted into cells at least as wide as the largest
// cut-off that can occur in this molecule, so every bonded pair lies in neighbouring cells.
#include "model/DistanceBonds.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

namespace Molecule::Model {

using engine::Vector3;

namespace {

enum Code : std::uint8_t { kOther = 0, kO = 1, kH = 2, kS = 3, kP = 4 };

std::uint8_t CodeOf(const AtomTypeRef& type) {
    if (!type || type->type.size() != 1) return kOther;
    switch (type->type[0]) {
        case 'O': return kO;
        case 'H': return kH;
        case 'S': return kS;
        case 'P': return kP;
        default: return kOther;
    }
}

inline float CutOff(std::uint8_t ci, std::uint8_t cj, bool jIsCal) {
    if (jIsCal && ci == kO) return 12.25f;
    if (ci == kS || cj == kS) return 3.6481f;
    if (ci == kP || cj == kP) return 2.89f;
    if ((ci == kO && cj == kH) || (ci == kH && cj == kO)) return 3.3856f;
    return 2.89f;
}

bool Finite(const Vector3& p) { return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z); }

}  // namespace

BondList FindDistanceBonds(const std::vector<Vector3>& positions, const std::vector<AtomTypeRef>& types,
                           const std::vector<std::string>& names) {
    const std::size_t n = std::min(positions.size(), types.size());
    BondList bonds;
    if (n < 2) return bonds;

    std::vector<std::uint8_t> code(n);
    std::vector<char> cal(n, 0);
    bool anyCal = false, anyO = false, anyH = false, anyS = false;
    for (std::size_t i = 0; i < n; ++i) {
        code[i] = CodeOf(types[i]);
        if (i < names.size() && names[i] == "CAL") cal[i] = anyCal = true;
        anyO |= code[i] == kO;
        anyH |= code[i] == kH;
        anyS |= code[i] == kS;
    }
    // The widest cut-off any pair of this molecule can get.
    const float maxCut = (anyCal && anyO) ? 3.5f : anyS ? 1.91f : (anyO && anyH) ? 1.84f : 1.7f;

    Vector3 lo(std::numeric_limits<float>::max()), hi(std::numeric_limits<float>::lowest());
    std::size_t placed = 0;
    for (std::size_t i = 0; i < n; ++i) {
        if (!Finite(positions[i])) continue;  // a non-finite position fails every distance test
        lo = engine::Min(lo, positions[i]);
        hi = engine::Max(hi, positions[i]);
        ++placed;
    }
    if (placed < 2) return bonds;

    // A margin keeps rounding from splitting a bonded pair across non-neighbouring cells; the cell
    // count is capped so that sparse, far-flung coordinates cannot make the grid huge.
    double cell = static_cast<double>(maxCut) * 1.001 + 1e-3;
    const double ex = static_cast<double>(hi.x) - lo.x, ey = static_cast<double>(hi.y) - lo.y,
                 ez = static_cast<double>(hi.z) - lo.z;
    const double cap = std::max<double>(4096.0, 4.0 * static_cast<double>(placed));
    auto cellsFor = [&](double size) {
        return (std::floor(ex / size) + 1) * (std::floor(ey / size) + 1) * (std::floor(ez / size) + 1);
    };
    while (cellsFor(cell) > cap) cell *= std::max(1.01, std::cbrt(cellsFor(cell) / cap));
    const int nx = static_cast<int>(std::floor(ex / cell)) + 1;
    const int ny = static_cast<int>(std::floor(ey / cell)) + 1;
    const int nz = static_cast<int>(std::floor(ez / cell)) + 1;
    const double inv = 1.0 / cell;
    auto coord = [&](float v, float origin, int count) {
        const int c = static_cast<int>((static_cast<double>(v) - origin) * inv);
        return std::clamp(c, 0, count - 1);
    };

    const std::size_t cellCount = static_cast<std::size_t>(nx) * ny * nz;
    constexpr std::uint32_t kNoCell = std::numeric_limits<std::uint32_t>::max();
    std::vector<std::uint32_t> cellOf(n, kNoCell);
    std::vector<std::uint32_t> start(cellCount + 1, 0);
    for (std::size_t i = 0; i < n; ++i) {
        if (!Finite(positions[i])) continue;
        const auto& p = positions[i];
        const std::size_t c = (static_cast<std::size_t>(coord(p.z, lo.z, nz)) * ny + coord(p.y, lo.y, ny)) * nx +
                              coord(p.x, lo.x, nx);
        cellOf[i] = static_cast<std::uint32_t>(c);
        ++start[c + 1];
    }
    for (std::size_t c = 0; c < cellCount; ++c) start[c + 1] += start[c];

    // Counting sort in index order: inside a cell the atoms stay ascending.
    struct Slot {
        Vector3 position;
        int index;
    };
    std::vector<Slot> sorted(placed);
    {
        std::vector<std::uint32_t> fill(start.begin(), start.end() - 1);
        for (std::size_t i = 0; i < n; ++i)
            if (cellOf[i] != kNoCell) sorted[fill[cellOf[i]]++] = Slot{positions[i], static_cast<int>(i)};
    }

    std::vector<char> bonded(n, 0);
    std::vector<int> found;
    bonds.reserve(n + n / 4);
    for (std::size_t i = 0; i < n; ++i) {
        if (cellOf[i] == kNoCell) continue;
        const Vector3 pi = positions[i];
        const std::uint8_t ci = code[i];
        const int cx = static_cast<int>(cellOf[i] % static_cast<std::uint32_t>(nx));
        const int cy = static_cast<int>((cellOf[i] / static_cast<std::uint32_t>(nx)) % static_cast<std::uint32_t>(ny));
        const int cz = static_cast<int>(cellOf[i] / (static_cast<std::uint32_t>(nx) * static_cast<std::uint32_t>(ny)));
        const int x0 = std::max(cx - 1, 0), x1 = std::min(cx + 1, nx - 1);
        found.clear();
        for (int z = std::max(cz - 1, 0); z <= std::min(cz + 1, nz - 1); ++z) {
            for (int y = std::max(cy - 1, 0); y <= std::min(cy + 1, ny - 1); ++y) {
                // Cells adjacent in x are adjacent in the sorted list: one run per row.
                const std::size_t row = (static_cast<std::size_t>(z) * ny + y) * nx;
                const std::uint32_t begin = start[row + x0], end = start[row + x1 + 1];
                for (std::uint32_t k = begin; k < end; ++k) {
                    const int j = sorted[k].index;
                    if (j <= static_cast<int>(i)) continue;
                    const std::uint8_t cj = code[j];
                    if (ci == kH && cj == kH) continue;
                    const float c = CutOff(ci, cj, cal[j] != 0);
                    const float dx = pi.x - sorted[k].position.x;
                    const float dy = pi.y - sorted[k].position.y;
                    const float dz = pi.z - sorted[k].position.z;
                    if (dx * dx + dy * dy + dz * dz <= c) found.push_back(j);
                }
            }
        }
        if (found.empty()) continue;
        std::sort(found.begin(), found.end());
        for (const int j : found) {
            if (ci == kH) {
                if (bonded[i]) continue;
                bonded[i] = 1;
            } else if (code[j] == kH) {
                if (bonded[j]) continue;
                bonded[j] = 1;
            }
            bonds.push_back({static_cast<int>(i), j});
        }
    }
    return bonds;
}

}  // namespace Molecule::Model
