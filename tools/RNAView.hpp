// Base pairs of a coarse-grained RNA model: a hydrogen-bond energy per pair of residues from the
// distance between their base beads, two angles and the coplanarity of the two bases, with a
// parameter table per pair of base types. Reads the bead positions the simulation client
// receives (MoleculeModel::atomsPelorinLocationlist).
#pragma once

#include <array>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/Math.hpp"

class RNAView {
public:
    // What the search reads of a coarse-grained model: bead positions and names, residue
    // number to its beads (in read order), each residue's base bead (entry r - 1 for residue
    // r) and the model's scale table. A copy, so a worker thread can search while the main
    // thread moves the beads.
    struct Model {
        std::vector<engine::Vector3> positions;
        std::vector<std::string> names;
        std::vector<std::pair<int, std::vector<int>>> residues;
        std::vector<int> baseIdx;
        std::vector<float> scale;
        // The store's current model (MoleculeModel's lists).
        static Model FromStore();
    };

    struct Hbparam {
        float dref;  // reference distance between the two base beads
        float alpa;  // reference angle at the first base, radians
        float alpb;  // reference angle at the second base, radians
        int s;       // weight of the term
    };
    static_assert(sizeof(Hbparam) == 16);

    // Bead name of a residue's base bead to its base index: G, A, C, U.
    static const std::unordered_map<std::string, int>& bases();
    // [first base][second base]; [j][i] is the same list as [i][j].
    static const std::array<std::array<std::vector<Hbparam>, 4>, 4>& hb_params();
    static void RNAView_init();

    // Residue number pairs whose energy is below -0.1; a pair of different bases is found in
    // both orders. Residues the model does not describe (no base bead, no two beads before it,
    // a number outside baseIdx, no position) take no part; an empty list when the model's
    // scale table has fewer than 15 entries.
    static std::vector<std::array<int, 2>> findHbonds();
    static std::vector<std::array<int, 2>> findHbonds(const Model& model);
    // Residue numbers count from 1; 0 when the base beads are more than 15 apart.
    static float computeEnergyForBasePair(int residueId1, int residueId2);
    static float computeEnergyForBasePair(const Model& model, int residueId1, int residueId2);

    static float Ehbond(const Model& model, float dij, float alpa, float alpb, const Hbparam& hbp);
    static float angle(engine::Vector3 a, engine::Vector3 b, engine::Vector3 c);
    static float PointToPlaneDistance(engine::Vector3 p1, engine::Vector3 p2, engine::Vector3 p3, engine::Vector3 x);
    static float NewPlane(const Model& model, engine::Vector3 a, engine::Vector3 b, engine::Vector3 c, engine::Vector3 d);
    static float ENewPlane(const Model& model, int atomId1, int atomId2);

    // The base index of a residue from the name of its last bead; -1 when it has none.
    static int BaseOfResidue(const Model& model, const std::vector<int>& beads);
};
