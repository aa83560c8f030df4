/*
 * Scores every ordered pair of usable residues for hydrogen bonding and lists the pairs with a low
 * enough energy. The search works on a Model, either passed in or copied from the store, and first
 * drops residues whose base beads cannot be evaluated. For each remaining pair,
 * computeEnergyForBasePair multiplies a coplanarity factor from ENewPlane by the sum of Ehbond
 * over the parameter records of the two base types. Those records sit in one shared table, built
 * on first use and not changed afterwards. The weights and widths of the terms come from the
 * model's scale table.
 */
#include "tools/RNAView.hpp"

#include <cmath>

#include "engine/core/Log.hpp"
#include "model/MoleculeModel.hpp"

using Molecule::Model::MoleculeModel;

namespace {

using Table = std::array<std::array<std::vector<RNAView::Hbparam>, 4>, 4>;

// The pairs are listed once; [j][i] gets the same records as [i][j], alpa still applying to the
// first residue of the call.
void FillParams(Table& table) {
    // The order must match the indices in bases(), since both index the same table.
    enum { G, A, C, U };
    auto set = [&](int i, int j, std::vector<RNAView::Hbparam> records) {
        // The copy has to come before the move; the other way round would store an empty list. For
        // equal bases both lines write the same cell.
        table[i][j] = records;
        table[j][i] = std::move(records);
    };
    set(G, G, {{6.24f, 2.77f, 1.2f, 2}, {7.33f, 2.93f, 1.27f, 1}});
    set(G, A, {{5.07f, 2.67f, 2.95f, 2}, {6.26f, 1.48f, 1.2f, 2}, {7.02f, 1.93f, 2.06f, 1}, {7.54f, 2.14f, 0.8f, 1}});
    set(G, C, {{4.8f, 2.76f, 2.17f, 3}, {7.4f, 1.28f, 2.89f, 1}});
    set(G, U, {{5.67f, 2.15f, 1.72f, 2}, {7.05f, 2.85f, 1.43f, 1}});
    set(A, A, {{5.43f, 2.55f, 2.55f, 2}, {7.33f, 1.01f, 1.73f, 1}, {6.86f, 0.98f, 0.98f, 2}, {7.33f, 1.73f, 1.01f, 1}});
    set(A, C, {{5.6f, 2.4f, 1.82f, 1}, {6.94f, 2.07f, 1.48f, 1}});
    set(A, U, {{4.96f, 2.92f, 2.23f, 2}, {6.43f, 0.84f, 1.95f, 2}});
    set(C, C, {{4.91f, 2.22f, 2.24f, 2}});
    set(C, U, {{5.62f, 1.75f, 2.64f, 1}, {7.48f, 2.88f, 2.71f, 1}});
    set(U, U, {{5.39f, 1.71f, 2.61f, 1}, {7.33f, 2.61f, 2.39f, 1}});
}

// Filled once, on first use from any thread.
const Table& Params() {
    static const Table table = [] {
        Table filled;
        FillParams(filled);
        return filled;
    }();
    return table;
}

// The energy terms read entries up to scale[14], so 15 is the smallest size that can be indexed.
constexpr std::size_t kScaleEntries = 15;

// A base bead whose plane and angle arms exist: two beads before it, all with positions.
bool UsableBaseBead(const RNAView::Model& model, int bead) {
    // The energy code reads bead - 1 and bead - 2, hence the lower limit of 2, which also rejects
    // negative indices before the casts to unsigned.
    return bead >= 2 && static_cast<std::size_t>(bead) < model.positions.size() &&
           static_cast<std::size_t>(bead) < model.names.size();
}

int BaseBead(const RNAView::Model& model, int residue) {
    if (residue < 1 || static_cast<std::size_t>(residue) > model.baseIdx.size()) return -1;
    const int bead = model.baseIdx[residue - 1];
    return UsableBaseBead(model, bead) ? bead : -1;
}

}  // namespace

const std::unordered_map<std::string, int>& RNAView::bases() {
    static const std::unordered_map<std::string, int> table = {{"G2", 0}, {"A2", 1}, {"C1", 2}, {"U1", 3}};
    return table;
}

const Table& RNAView::hb_params() { return Params(); }

void RNAView::RNAView_init() { Params(); }

float RNAView::angle(engine::Vector3 a, engine::Vector3 b, engine::Vector3 c) {
    const engine::Vector3 u = a - b, v = c - b;
    return std::acos(glm::dot(u, v) / (glm::length(u) * glm::length(v)));
}

// The distance is signed by the winding of p1, p2, p3; NewPlane squares it, so the side does not
// matter there.
float RNAView::PointToPlaneDistance(engine::Vector3 p1, engine::Vector3 p2, engine::Vector3 p3, engine::Vector3 x) {
    const engine::Vector3 n = glm::normalize(glm::cross(p2 - p1, p3 - p1));
    return glm::dot(n, x - p2);
}

RNAView::Model RNAView::Model::FromStore() {
    Model model;
    model.positions = MoleculeModel::atomsPelorinLocationlist;
    model.names = MoleculeModel::atomsNamelist;
    model.residues.reserve(MoleculeModel::residues.size());
    for (const auto& entry : MoleculeModel::residues) model.residues.emplace_back(entry.number, entry.atoms);
    model.baseIdx = MoleculeModel::baseIdx;
    model.scale = MoleculeModel::scale_RNA;
    return model;
}

// Largest when d lies in the plane of a, b and c, where it is scale[14] / 6; at a distance of
// scale[13] it has dropped to about 37 percent of that.
float RNAView::NewPlane(const Model& model, engine::Vector3 a, engine::Vector3 b, engine::Vector3 c, engine::Vector3 d) {
    const auto& scale = model.scale;
    const float t = PointToPlaneDistance(a, b, c, d) / scale[13];
    return scale[14] * std::exp(-(t * t)) / 6.0f;
}

// Each sum tests the three beads of one base against the plane of the other, so it reaches at most
// half of a positive scale[14]. Multiplying the sums means both bases must fit: one near zero
// cancels the pair.
float RNAView::ENewPlane(const Model& model, int b1, int b2) {
    const auto& p = model.positions;
    float s1 = 0.0f, s2 = 0.0f;
    for (int i = 0; i < 3; ++i) {
        s1 += NewPlane(model, p[b1 - 2], p[b1 - 1], p[b1], p[b2 - i]);
        s2 += NewPlane(model, p[b2 - 2], p[b2 - 1], p[b2], p[b1 - i]);
    }
    return s1 * s2;
}

// At the reference distance and angles the result is -s * scale[9]; the first G-C record, with s =
// 3, gives -3 * scale[9]. It fades as the distance departs from dref, over a width of scale[12].
float RNAView::Ehbond(const Model& model, float dij, float alpa, float alpb, const Hbparam& hbp) {
    const auto& scale = model.scale;
    const float d = (dij - hbp.dref) / scale[12];
    return -static_cast<float>(hbp.s) * scale[9] * std::exp(-(d * d)) *
           std::pow(std::cos(alpa - hbp.alpa) * std::cos(alpb - hbp.alpb), scale[11]);
}

float RNAView::computeEnergyForBasePair(int residueId1, int residueId2) {
    return computeEnergyForBasePair(Model::FromStore(), residueId1, residueId2);
}

float RNAView::computeEnergyForBasePair(const Model& model, int residueId1, int residueId2) {
    const int b1 = BaseBead(model, residueId1), b2 = BaseBead(model, residueId2);
    if (b1 < 0 || b2 < 0 || model.scale.size() < kScaleEntries) return 0.0f;
    const auto& p = model.positions;
    const float dij = glm::length(p[b1] - p[b2]);
    if (dij > 15.0f) return 0.0f;
    const auto u = bases().find(model.names[b1]);
    const auto v = bases().find(model.names[b2]);
    if (u == bases().end() || v == bases().end()) return 0.0f;
    const float plane = ENewPlane(model, b1, b2);
    // Each angle has its corner at a base bead, between the bead before it and the other base, so
    // swapping the residues swaps alpa and alpb.
    const float alpa = angle(p[b1 - 1], p[b1], p[b2]);
    const float alpb = angle(p[b1], p[b2], p[b2 - 1]);
    float sum = 0.0f;
    for (const auto& record : hb_params()[u->second][v->second]) sum += Ehbond(model, dij, alpa, alpb, record);
    return plane * sum;
}

int RNAView::BaseOfResidue(const Model& model, const std::vector<int>& beads) {
    if (beads.empty()) return -1;
    const int last = beads.back();
    if (last < 0 || static_cast<std::size_t>(last) >= model.names.size()) return -1;
    const auto found = bases().find(model.names[last]);
    return found == bases().end() ? -1 : found->second;
}

std::vector<std::array<int, 2>> RNAView::findHbonds() { return findHbonds(Model::FromStore()); }

std::vector<std::array<int, 2>> RNAView::findHbonds(const Model& model) {
    std::vector<std::array<int, 2>> pairs;
    if (model.scale.size() < kScaleEntries) {
        engine::Log::Error("RNAView::findHbonds > the RNA scale table has " + std::to_string(model.scale.size()) +
                           " entries, 15 are needed");
        return pairs;
    }
    struct Residue {
        int number;
        int base;
    };
    std::vector<Residue> usable;
    usable.reserve(model.residues.size());
    for (const auto& [number, beads] : model.residues) {
        const int base = BaseOfResidue(model, beads);
        if (base >= 0 && BaseBead(model, number) >= 0) usable.push_back({number, base});
    }
    for (const auto& r : usable) {
        for (const auto& q : usable) {
            // The records are written with the lower base index first, and the mirrored cells do
            // not swap their angles, so the arguments are ordered here. For r a C (2) and q a G
            // (0), the call passes q first. Equal bases keep the order r, q, so the two orders can
            // score differently.
            const float e = r.base <= q.base ? computeEnergyForBasePair(model, r.number, q.number)
                                             : computeEnergyForBasePair(model, q.number, r.number);
            // r and q may be the same residue. Its base beads coincide, angle then divides zero by
            // zero, and a NaN energy fails this comparison.
            if (e < -0.1f) pairs.push_back({r.number, q.number});
        }
    }
    return pairs;
}
