// A coarse-grained RNA for the base-pair search from the beads of an all-atom entry: residues
// numbered 1..N in file order, each with its base bead, and a scale table.
#pragma once

#include <string>
#include <vector>

#include "model/RnaBeads.hpp"
#include "tools/RNAView.hpp"

namespace rnatest {

// Entries 9 (energy), 11 (angular exponent), 12 (distance width), 13 (plane width) and
// 14 (plane scale) are the ones the search reads. These values make the stems of 1Y26 stand
// out on beads mapped by MapAtomsToRnaBeads, whose base beads lie 4.3 to 4.9 apart in a
// Watson-Crick pair and whose "planes" hold two sugar beads, 2 to 3 off the partner.
inline std::vector<float> Scale() {
    std::vector<float> scale(15, 1.0f);
    scale[9] = 0.2f;
    scale[11] = 2.0f;
    scale[12] = 1.0f;
    scale[13] = 3.0f;
    scale[14] = 2.0f;
    return scale;
}

inline RNAView::Model ModelOf(const Molecule::Model::RnaBeadModel& beads, std::vector<float> scale) {
    RNAView::Model model;
    model.scale = std::move(scale);
    std::string lastKey;
    for (std::size_t i = 0; i < beads.beads.size(); ++i) {
        const auto& bead = beads.beads[i];
        const std::string key = bead.chain + ":" + std::to_string(bead.resSeq);
        if (key != lastKey) {
            model.residues.push_back({static_cast<int>(model.residues.size()) + 1, {}});
            model.baseIdx.push_back(-1);
            lastKey = key;
        }
        const int index = static_cast<int>(i);
        model.residues.back().second.push_back(index);
        if (model.baseIdx.back() < 0 && (bead.name == "C1" || bead.name == "G2" || bead.name == "U1" || bead.name == "A2"))
            model.baseIdx.back() = index;
        model.positions.push_back(bead.position);
        model.names.push_back(bead.name);
    }
    return model;
}

// The sequence, one letter per residue.
inline std::string SequenceOf(const Molecule::Model::RnaBeadModel& beads) {
    std::string sequence, lastKey;
    for (const auto& bead : beads.beads) {
        const std::string key = bead.chain + ":" + std::to_string(bead.resSeq);
        if (key == lastKey) continue;
        lastKey = key;
        sequence += bead.resName.empty() ? 'N' : bead.resName[0];
    }
    return sequence;
}

}  // namespace rnatest
