// Bond search on a grid of columns: atoms are bucketed by (y, z) into columns at least as wide as
// the largest cut-off that can occur in this molecule and sorted by x inside each column, so the
// partners of an atom lie in its own column and the eight around it, inside an x window that
// slides along as the column is walked. The pairs found are then put into the order of the
// plain all-pairs loop, which the hydrogen rule needs.
#include "model/DistanceBonds.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

namespace Molecule::Model {

using engine::Vector3;

namespace {

enum Code : std::uint8_t { kOther = 0, kO = 1, kH = 2, kS = 3, kP = 4 };
constexpr std::uint8_t kCal = 0x80;  // the atom is named "CAL"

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

// i is the lower index of the pair, j the higher.
float CutOff(std::uint8_t ci, std::uint8_t cj, bool jIsCal) {
    if (jIsCal && ci == kO) return 12.25f;
    if (ci == kS || cj == kS) return 3.6481f;
    if (ci == kP || cj == kP) return 2.89f;
    if ((ci == kO && cj == kH) || (ci == kH && cj == kO)) return 3.3856f;
    return 2.89f;
}

bool Finite(const Vector3& p) { return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z); }

// The atoms of all columns, column after column, each column ascending in x.
struct Columns {
    std::vector<float> x, y, z;
    std::vector<int> index;
    std::vector<std::uint8_t> code;
    std::vector<std::uint32_t> start;  // column c is [start[c], start[c + 1])
};

}  // namespace

BondList FindDistanceBonds(const std::vector<Vector3>& positions, const std::vector<AtomTypeRef>& types,
                           const std::vector<std::string>& names) {
    const std::size_t n = std::min(positions.size(), types.size());
    BondList bonds;
    if (n < 2) return bonds;

    std::vector<std::uint8_t> code(n);
    bool anyCal = false, anyO = false, anyH = false, anyS = false;
    for (std::size_t i = 0; i < n; ++i) {
        code[i] = CodeOf(types[i]);
        anyO |= code[i] == kO;
        anyH |= code[i] == kH;
        anyS |= code[i] == kS;
        if (i < names.size() && names[i] == "CAL") {
            code[i] |= kCal;
            anyCal = true;
        }
    }
    // The widest cut-off any pair of this molecule can get.
    const float maxCut = (anyCal && anyO) ? 3.5f : anyS ? 1.91f : (anyO && anyH) ? 1.84f : 1.7f;

    float yLo = std::numeric_limits<float>::max(), yHi = std::numeric_limits<float>::lowest();
    float zLo = yLo, zHi = yHi;
    std::size_t placed = 0;
    for (std::size_t i = 0; i < n; ++i) {
        if (!Finite(positions[i])) continue;  // a non-finite position fails every distance test
        yLo = std::min(yLo, positions[i].y);
        yHi = std::max(yHi, positions[i].y);
        zLo = std::min(zLo, positions[i].z);
        zHi = std::max(zHi, positions[i].z);
        ++placed;
    }
    if (placed < 2) return bonds;

    // A margin keeps rounding from losing a pair at a column edge or a window end; the column
    // count is capped so that far-flung coordinates cannot make the grid huge.
    const float reach = maxCut * 1.001f + 1e-3f;
    double size = reach;
    const double ey = static_cast<double>(yHi) - yLo, ez = static_cast<double>(zHi) - zLo;
    const double cap = std::max(65536.0, 4.0 * static_cast<double>(placed));
    auto columnsFor = [&](double s) { return (std::floor(ey / s) + 1) * (std::floor(ez / s) + 1); };
    while (columnsFor(size) > cap) size *= std::max(1.01, std::sqrt(columnsFor(size) / cap));
    const int ny = static_cast<int>(std::floor(ey / size)) + 1;
    const int nz = static_cast<int>(std::floor(ez / size)) + 1;
    const double inverse = 1.0 / size;
    auto slot = [&](float v, float origin, int count) {
        return std::clamp(static_cast<int>((static_cast<double>(v) - origin) * inverse), 0, count - 1);
    };

    // Bucket by column (a counting sort), then sort each column by x.
    constexpr std::uint32_t kNone = std::numeric_limits<std::uint32_t>::max();
    const std::size_t columnCount = static_cast<std::size_t>(ny) * nz;
    std::vector<std::uint32_t> columnOf(n, kNone);
    Columns cols;
    cols.start.assign(columnCount + 1, 0);
    for (std::size_t i = 0; i < n; ++i) {
        if (!Finite(positions[i])) continue;
        const std::size_t c =
            static_cast<std::size_t>(slot(positions[i].z, zLo, nz)) * ny + slot(positions[i].y, yLo, ny);
        columnOf[i] = static_cast<std::uint32_t>(c);
        ++cols.start[c + 1];
    }
    for (std::size_t c = 0; c < columnCount; ++c) cols.start[c + 1] += cols.start[c];
    struct Entry {
        float x;
        std::uint32_t atom;
    };
    std::vector<Entry> entries(placed);
    {
        std::vector<std::uint32_t> fill(cols.start.begin(), cols.start.end() - 1);
        for (std::size_t i = 0; i < n; ++i)
            if (columnOf[i] != kNone) entries[fill[columnOf[i]]++] = Entry{positions[i].x, static_cast<std::uint32_t>(i)};
    }
    for (std::size_t c = 0; c < columnCount; ++c)
        if (cols.start[c + 1] - cols.start[c] > 1)
            std::sort(entries.begin() + cols.start[c], entries.begin() + cols.start[c + 1],
                      [](const Entry& a, const Entry& b) { return a.x < b.x || (a.x == b.x && a.atom < b.atom); });
    cols.x.resize(placed);
    cols.y.resize(placed);
    cols.z.resize(placed);
    cols.index.resize(placed);
    cols.code.resize(placed);
    for (std::size_t k = 0; k < placed; ++k) {
        const std::uint32_t i = entries[k].atom;
        cols.x[k] = positions[i].x;
        cols.y[k] = positions[i].y;
        cols.z[k] = positions[i].z;
        cols.index[k] = static_cast<int>(i);
        cols.code[k] = code[i];
    }

    // Squared cut-off by (type of the lower index, type of the higher index, higher is "CAL"), as a
    // table so that the pair loop does not branch on types; two hydrogens get -1 (never within).
    float cutTable[128];
    for (int k = 0; k < 128; ++k) {
        const auto low = static_cast<std::uint8_t>(k & 7), high = static_cast<std::uint8_t>((k >> 3) & 7);
        cutTable[k] = (low == kH && high == kH) ? -1.0f : CutOff(low, high, (k & 64) != 0);
    }

    // Each unordered pair is looked at once: forward in the atom's own column, and in the four
    // columns of the forward half of its neighbourhood. Pairs within their cut-off are kept as
    // (lower index, higher index); the squared distance does not depend on which comes first.
    std::vector<Bond> near;
    near.reserve(n + n / 2);
    auto test = [&](std::uint32_t a, std::uint32_t b) {
        const int ia = cols.index[a], ib = cols.index[b];
        const std::uint8_t ca = cols.code[a], cb = cols.code[b];
        const bool aLow = ia < ib;
        const std::uint8_t low = aLow ? ca : cb, high = aLow ? cb : ca;
        const float cut = cutTable[(low & 7) | ((high & 7) << 3) | ((high & kCal) ? 64 : 0)];
        const float dx = cols.x[a] - cols.x[b], dy = cols.y[a] - cols.y[b], dz = cols.z[a] - cols.z[b];
        if (dx * dx + dy * dy + dz * dz <= cut) near.push_back(aLow ? Bond{ia, ib} : Bond{ib, ia});
    };
    for (int cz = 0; cz < nz; ++cz) {
        for (int cy = 0; cy < ny; ++cy) {
            const std::size_t c = static_cast<std::size_t>(cz) * ny + cy;
            const std::uint32_t begin = cols.start[c], end = cols.start[c + 1];
            if (begin == end) continue;
            for (std::uint32_t a = begin; a < end; ++a)
                for (std::uint32_t b = a + 1; b < end && cols.x[b] - cols.x[a] <= reach; ++b) test(a, b);
            const int neighbours[4][2] = {{cy + 1, cz}, {cy - 1, cz + 1}, {cy, cz + 1}, {cy + 1, cz + 1}};
            for (const auto& [ny2, nz2] : neighbours) {
                if (ny2 < 0 || ny2 >= ny || nz2 >= nz) continue;
                const std::size_t d = static_cast<std::size_t>(nz2) * ny + ny2;
                std::uint32_t from = cols.start[d];
                const std::uint32_t to = cols.start[d + 1];
                for (std::uint32_t a = begin; a < end && from < to; ++a) {
                    const float xa = cols.x[a];
                    while (from < to && cols.x[from] < xa - reach) ++from;
                    for (std::uint32_t b = from; b < to && cols.x[b] <= xa + reach; ++b) test(a, b);
                }
            }
        }
    }

    // Into the order of the plain loop: by lower index (a counting sort), then by higher index.
    std::vector<std::uint32_t> first(n + 1, 0);
    for (const Bond& pair : near) ++first[static_cast<std::size_t>(pair[0]) + 1];
    for (std::size_t i = 0; i < n; ++i) first[i + 1] += first[i];
    std::vector<int> partner(near.size());
    {
        std::vector<std::uint32_t> fill(first.begin(), first.end() - 1);
        for (const Bond& pair : near) partner[fill[static_cast<std::size_t>(pair[0])]++] = pair[1];
    }

    // Hydrogens keep their first bond in that order.
    std::vector<char> bonded(n, 0);
    bonds.reserve(near.size());
    for (std::size_t i = 0; i < n; ++i) {
        const auto from = partner.begin() + first[i], to = partner.begin() + first[i + 1];
        if (from == to) continue;
        std::sort(from, to);
        const std::uint8_t ci = code[i] & ~kCal;
        for (auto it = from; it != to; ++it) {
            const int j = *it;
            if (ci == kH) {
                if (bonded[i]) continue;
                bonded[i] = 1;
            } else if ((code[j] & ~kCal) == kH) {
                if (bonded[j]) continue;
                bonded[j] = 1;
            }
            bonds.push_back({static_cast<int>(i), j});
        }
    }
    return bonds;
}

}  // namespace Molecule::Model
