// Octree over the loaded molecule's atoms: each atom with its position, colour and a label chosen
// at build time from the surface-colouring flags, so that one approximate nearest-atom query per
// surface vertex serves every colouring mode.
#pragma once

#include <array>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.hpp"

class AtomTree {
public:
    static constexpr int MAX_ATOMS = 8;
    // Leaves this deep no longer split: eight atoms at one point would otherwise split for ever.
    static constexpr int MAX_DEPTH = 20;

    std::vector<std::string> types;
    std::vector<engine::Vector3> positions;
    std::vector<engine::Color> colors;
    engine::Vector3 bound0, bound1, split;
    std::array<std::unique_ptr<AtomTree>, 8> children;
    bool isLeaf = true;
    int depth = 0;

    static inline engine::Color candidateCol{1.0f, 0.0f, 1.0f, 1.0f};
    static inline float candidateDist = std::numeric_limits<float>::max();

    AtomTree(engine::Vector3 b0, engine::Vector3 b1, int depth = 0);

    // Upper side in x sets bit 0, in y bit 1, in z bit 2; a point on a plane goes low.
    int GetChildIndex(engine::Vector3 p) const {
        return (p.x > split.x ? 1 : 0) + (p.y > split.y ? 2 : 0) + (p.z > split.z ? 4 : 0);
    }
    static engine::Vector3 GetOffset(engine::Vector3 b0, engine::Vector3 b1, int i);
    void AddAtom(engine::Vector3 pos, const std::string& type, engine::Color col);
    void AddAtomToLeaf(engine::Vector3 pos, const std::string& type, engine::Color col);
    void Subdivide();
    bool IsEmpty() const { return isLeaf && types.empty(); }
    // The non-empty child whose centre is nearest; the lowest index wins a tie; null when none.
    AtomTree* GetOptimalChild(engine::Vector3 pos) const;
    // The label of the atom found nearest: the point's own octant first, else the nearest
    // non-empty sibling; "" when there is none.
    const std::string& GetClosestAtomType(engine::Vector3 pos) const;
    // The colour of the atom found the same way; magenta without atoms.
    engine::Color GetClosestAtomColor(engine::Vector3 pos);
    void SubGetClosestAtomColor(engine::Vector3 pos);
    void Print() const;

    // The tree of the molecule in the model, labelled by the UIData flags as they are now; null
    // (logged) when a list the labels need does not cover every atom.
    static std::unique_ptr<AtomTree> Build();
};
