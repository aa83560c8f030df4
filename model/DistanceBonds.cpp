// Bond search on a hashed grid of cubes twice as wide as the largest cut-off of the molecule:
// the partners of an atom lie in eight of them. Atoms are visited in index order
// and each one's partners of higher index in ascending order, which is the order of the plain
// all-pairs loop that the hydrogen rule and the bond cap need. Every cube holds at most
// kMaxAtomsPerCell searched atoms, so each atom looks at a bounded number of others.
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

// Cube coordinates take 21 bits each; coordinates beyond that range share the edge cubes, which
// costs only search work, never a pair (the distance test is exact).
constexpr std::int64_t kAxisMax = (std::int64_t{1} << 21) - 1;

std::uint64_t Key(std::int64_t ix, std::int64_t iy, std::int64_t iz) {
    return (static_cast<std::uint64_t>(ix) << 42) | (static_cast<std::uint64_t>(iy) << 21) |
           static_cast<std::uint64_t>(iz);
}

// Cube key -> cube number, open addressing.
class CubeTable {
public:
    explicit CubeTable(std::size_t cubes) {
        std::size_t size = 16;
        shift_ = 60;
        while (size < 2 * cubes) {
            size *= 2;
            --shift_;
        }
        keys_.assign(size, 0);
        values_.assign(size, kEmpty);
        mask_ = size - 1;
    }
    void Insert(std::uint64_t key, std::uint32_t value) {
        std::size_t slot = Hash(key);
        while (values_[slot] != kEmpty) slot = (slot + 1) & mask_;
        keys_[slot] = key;
        values_[slot] = value;
    }
    std::uint32_t Find(std::uint64_t key) const {
        for (std::size_t slot = Hash(key);; slot = (slot + 1) & mask_) {
            if (values_[slot] == kEmpty) return kEmpty;
            if (keys_[slot] == key) return values_[slot];
        }
    }
    static constexpr std::uint32_t kEmpty = std::numeric_limits<std::uint32_t>::max();

private:
    // Fibonacci hashing: the top bits of the product.
    std::size_t Hash(std::uint64_t key) const { return static_cast<std::size_t>((key * 0x9E3779B97F4A7C15ull) >> shift_); }
    std::vector<std::uint64_t> keys_;
    std::vector<std::uint32_t> values_;
    std::size_t mask_ = 0;
    int shift_ = 60;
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

    Vector3 lo(std::numeric_limits<float>::max());
    std::size_t placed = 0;
    for (std::size_t i = 0; i < n; ++i) {
        if (!Finite(positions[i])) continue;  // a non-finite position fails every distance test
        lo.x = std::min(lo.x, positions[i].x);
        lo.y = std::min(lo.y, positions[i].y);
        lo.z = std::min(lo.z, positions[i].z);
        ++placed;
    }
    if (placed < 2) return bonds;

    // Cubes twice the reach wide: the partners of an atom lie in its own cube and, on each axis,
    // the neighbour on the side of the cube's half it lies in, so eight cubes in all. A margin
    // keeps rounding from losing a pair at a cube face.
    const double reach = maxCut * 1.001 + 1e-3;
    const double size = 2.0 * reach;
    const double inverse = 1.0 / size;
    auto axis = [&](float v, float origin) {
        const double c = std::floor((static_cast<double>(v) - origin) * inverse);
        return c >= static_cast<double>(kAxisMax) ? kAxisMax : static_cast<std::int64_t>(c);
    };
    // -1 when the atom lies in the lower half of its cube along this axis (or in a cube that
    // holds everything beyond the key range), +1 in the upper half.
    auto side = [&](float v, float origin, std::int64_t c) {
        if (c == kAxisMax) return std::int64_t{-1};
        const double offset = static_cast<double>(v) - origin - static_cast<double>(c) * size;
        return offset < reach ? std::int64_t{-1} : std::int64_t{1};
    };

    // Atoms by cube, each cube in index order; a cube keeps its first kMaxAtomsPerCell atoms.
    // Cubes are numbered in the order of their keys (x, then y, then z).
    constexpr std::uint32_t kNone = CubeTable::kEmpty;
    std::vector<std::uint32_t> cubeOf(n, kNone);
    std::vector<std::uint32_t> cubeStart;  // cube c is [cubeStart[c], cubeStart[c + 1]) of the arrays below
    std::vector<std::uint64_t> cubeKey;
    std::vector<float> x, y, z;
    std::vector<int> index;
    std::vector<std::uint8_t> cubeCode;
    x.reserve(placed);
    y.reserve(placed);
    z.reserve(placed);
    index.reserve(placed);
    cubeCode.reserve(placed);
    auto keep = [&](std::uint32_t i, std::uint32_t cube) {
        cubeOf[i] = cube;
        x.push_back(positions[i].x);
        y.push_back(positions[i].y);
        z.push_back(positions[i].z);
        index.push_back(static_cast<int>(i));
        cubeCode.push_back(code[i]);
    };

    // A box of few cubes for its atoms is a dense grid, filled by counting; any other (far-apart
    // atoms) goes through a sort of the keys and a hash table.
    Vector3 hi(std::numeric_limits<float>::lowest());
    for (std::size_t i = 0; i < n; ++i) {
        if (!Finite(positions[i])) continue;
        hi.x = std::max(hi.x, positions[i].x);
        hi.y = std::max(hi.y, positions[i].y);
        hi.z = std::max(hi.z, positions[i].z);
    }
    const std::int64_t dimX = axis(hi.x, lo.x) + 1, dimY = axis(hi.y, lo.y) + 1, dimZ = axis(hi.z, lo.z) + 1;
    const double denseCells = static_cast<double>(dimX) * static_cast<double>(dimY) * static_cast<double>(dimZ);
    const bool dense = denseCells <= std::max(4.0 * static_cast<double>(placed), 65536.0);
    std::vector<std::uint32_t> cubeOfCell;  // dense: cell -> cube, kNone when empty
    auto cell = [&](std::int64_t ix, std::int64_t iy, std::int64_t iz) {
        return static_cast<std::size_t>((ix * dimY + iy) * dimZ + iz);
    };
    if (dense) {
        const auto cells = static_cast<std::size_t>(denseCells);
        std::vector<std::uint32_t> first(cells + 1, 0);
        std::vector<std::uint32_t> cellOf(n, kNone);
        for (std::size_t i = 0; i < n; ++i) {
            const Vector3& p = positions[i];
            if (!Finite(p)) continue;
            cellOf[i] = static_cast<std::uint32_t>(cell(axis(p.x, lo.x), axis(p.y, lo.y), axis(p.z, lo.z)));
            ++first[cellOf[i] + 1];
        }
        for (std::size_t c = 0; c < cells; ++c) first[c + 1] += first[c];
        std::vector<std::uint32_t> order(placed);
        std::vector<std::uint32_t> fill(first.begin(), first.end() - 1);
        for (std::size_t i = 0; i < n; ++i)
            if (cellOf[i] != kNone) order[fill[cellOf[i]]++] = static_cast<std::uint32_t>(i);
        cubeOfCell.assign(cells, kNone);
        for (std::size_t c = 0; c < cells; ++c) {
            if (first[c] == first[c + 1]) continue;
            const auto cube = static_cast<std::uint32_t>(cubeKey.size());
            cubeOfCell[c] = cube;
            const auto ix = static_cast<std::int64_t>(c) / (dimY * dimZ), iy = (static_cast<std::int64_t>(c) / dimZ) % dimY,
                       iz = static_cast<std::int64_t>(c) % dimZ;
            cubeKey.push_back(Key(ix, iy, iz));
            cubeStart.push_back(static_cast<std::uint32_t>(index.size()));
            const std::uint32_t end = std::min(first[c + 1], first[c] + static_cast<std::uint32_t>(kMaxAtomsPerCell));
            for (std::uint32_t m = first[c]; m < end; ++m) keep(order[m], cube);
        }
    } else {
        struct Item {
            std::uint64_t key;
            std::uint32_t atom;
        };
        std::vector<Item> items;
        items.reserve(placed);
        for (std::size_t i = 0; i < n; ++i) {
            const Vector3& p = positions[i];
            if (!Finite(p)) continue;
            items.push_back({Key(axis(p.x, lo.x), axis(p.y, lo.y), axis(p.z, lo.z)), static_cast<std::uint32_t>(i)});
        }
        std::sort(items.begin(), items.end(),
                  [](const Item& a, const Item& b) { return a.key < b.key || (a.key == b.key && a.atom < b.atom); });
        for (std::size_t k = 0; k < items.size();) {
            std::size_t end = k;
            while (end < items.size() && items[end].key == items[k].key) ++end;
            const auto cube = static_cast<std::uint32_t>(cubeKey.size());
            cubeKey.push_back(items[k].key);
            cubeStart.push_back(static_cast<std::uint32_t>(index.size()));
            const std::size_t kept = std::min(end, k + static_cast<std::size_t>(kMaxAtomsPerCell));
            for (std::size_t m = k; m < kept; ++m) keep(items[m].atom, cube);
            k = end;
        }
    }
    cubeStart.push_back(static_cast<std::uint32_t>(index.size()));
    CubeTable table(dense ? 0 : cubeKey.size());
    if (!dense)
        for (std::size_t c = 0; c < cubeKey.size(); ++c) table.Insert(cubeKey[c], static_cast<std::uint32_t>(c));
    auto findCube = [&](std::int64_t ax, std::int64_t ay, std::int64_t az) {
        if (!dense) return table.Find(Key(ax, ay, az));
        if (ax >= dimX || ay >= dimY || az >= dimZ) return kNone;
        return cubeOfCell[cell(ax, ay, az)];
    };

    // Squared cut-off by (type of the lower index, type of the higher index, higher is "CAL"), as a
    // table so that the pair loop does not branch on types; two hydrogens get -1 (never within).
    float cutTable[128];
    for (int k = 0; k < 128; ++k) {
        const auto low = static_cast<std::uint8_t>(k & 7), high = static_cast<std::uint8_t>((k >> 3) & 7);
        cutTable[k] = (low == kH && high == kH) ? -1.0f : CutOff(low, high, (k & 64) != 0);
    }

    std::vector<std::uint8_t> bondCount(n, 0);
    auto limit = [&](std::size_t a) { return (code[a] & ~kCal) == kH ? 1 : kMaxBondsPerAtom; };
    std::uint32_t neighbours[8];
    int neighbourCount = 0;
    std::uint32_t lastCube = kNone;
    int lastSides = -1;
    std::vector<int> partners;
    bonds.reserve(n + n / 2);
    for (std::size_t i = 0; i < n; ++i) {
        const std::uint32_t cube = cubeOf[i];
        if (cube == kNone || bondCount[i] >= limit(i)) continue;
        const std::uint64_t key = cubeKey[cube];
        const auto cx = static_cast<std::int64_t>(key >> 42), cy = static_cast<std::int64_t>((key >> 21) & kAxisMax),
                   cz = static_cast<std::int64_t>(key & kAxisMax);
        const std::int64_t sx = side(positions[i].x, lo.x, cx), sy = side(positions[i].y, lo.y, cy),
                           sz = side(positions[i].z, lo.z, cz);
        const int sides = static_cast<int>((sx + 1) | ((sy + 1) << 2) | ((sz + 1) << 4));
        if (cube != lastCube || sides != lastSides) {
            // Consecutive atoms often share them: the cubes are looked up once for those.
            lastCube = cube;
            lastSides = sides;
            neighbourCount = 0;
            for (const std::int64_t ax : {cx, cx + sx})
                for (const std::int64_t ay : {cy, cy + sy})
                    for (const std::int64_t az : {cz, cz + sz}) {
                        if (ax < 0 || ay < 0 || az < 0 || ax > kAxisMax || ay > kAxisMax || az > kAxisMax) continue;
                        const std::uint32_t found = findCube(ax, ay, az);
                        if (found != kNone) neighbours[neighbourCount++] = found;
                    }
        }
        const float px = positions[i].x, py = positions[i].y, pz = positions[i].z;
        const std::uint8_t ci = code[i] & 7;
        partners.clear();
        for (int m = 0; m < neighbourCount; ++m) {
            const std::uint32_t c = neighbours[m];
            for (std::uint32_t k = cubeStart[c]; k < cubeStart[c + 1]; ++k) {
                const int j = index[k];
                if (j <= static_cast<int>(i)) continue;
                const std::uint8_t cj = cubeCode[k];
                const float cut = cutTable[ci | ((cj & 7) << 3) | ((cj & kCal) ? 64 : 0)];
                const float dx = px - x[k], dy = py - y[k], dz = pz - z[k];
                if (dx * dx + dy * dy + dz * dz <= cut) partners.push_back(j);
            }
        }
        if (partners.empty()) continue;
        std::sort(partners.begin(), partners.end());
        for (const int j : partners) {
            if (bondCount[i] >= limit(i)) break;
            const auto uj = static_cast<std::size_t>(j);
            if (bondCount[uj] >= limit(uj)) continue;
            ++bondCount[i];
            ++bondCount[uj];
            bonds.push_back({static_cast<int>(i), j});
        }
    }
    return bonds;
}

}  // namespace Molecule::Model
