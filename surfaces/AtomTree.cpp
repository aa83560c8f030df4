/*
 * Sorts the molecule's labelled atoms into an octree and finds a near atom for a point. Build
 * picks one labelling mode, checks the lists it needs and feeds atoms to AddAtom, which walks to a
 * leaf; a full leaf subdivides and passes its atoms down. Queries follow the point's octant and
 * turn to a sibling when that yields nothing. They do not compare across octant borders, so a
 * closer atom just over a border can be missed. Colour queries keep their best candidate in static
 * members shared by all trees.
 */
#include "surfaces/AtomTree.hpp"

#include "engine/core/Log.hpp"
#include "engine/core/Numbers.hpp"
#include "model/MoleculeModel.hpp"
#include "model/UIData.hpp"

namespace {

using engine::Vector3;

// Squared distances order the same way as real ones, so the square root is spared.
float SquaredDistance(Vector3 a, Vector3 b) {
    const Vector3 d = a - b;
    return engine::Dot(d, d);
}

// GetClosestAtomType returns a reference, so its "nothing found" value has to outlive the call.
const std::string kNone;

}  // namespace

AtomTree::AtomTree(Vector3 b0, Vector3 b1, int depth)
    : bound0(b0), bound1(b1), split((b0 + b1) * 0.5f), depth(depth) {}

// Here b1 is the size of the box, not its upper corner. Each set bit of i moves the child by half
// the size on its axis: size (8, 4, 2) with i = 5 gives (4, 0, 1).
Vector3 AtomTree::GetOffset(Vector3 b0, Vector3 b1, int i) {
    (void)b0;
    if (i < 0 || i > 7) {
        engine::Log::Info("VertexTree::Offset() > Something is very, very wrong here.");
        return Vector3(0.0f);
    }
    return 0.5f * Vector3((i & 1) ? b1.x : 0.0f, (i & 2) ? b1.y : 0.0f, (i & 4) ? b1.z : 0.0f);
}

// Compares with the split planes alone, so an atom outside the root's bounds still lands in an
// outer leaf.
void AtomTree::AddAtom(Vector3 pos, const std::string& type, engine::Color col) {
    AtomTree* node = this;
    while (!node->isLeaf) node = node->children[node->GetChildIndex(pos)].get();
    node->AddAtomToLeaf(pos, type, col);
}

void AtomTree::AddAtomToLeaf(Vector3 pos, const std::string& type, engine::Color col) {
    types.push_back(type);
    positions.push_back(pos);
    colors.push_back(col);
    // The eighth atom triggers the split, so a leaf above the depth cap holds seven at most. At
    // the cap a leaf grows without limit.
    if (static_cast<int>(types.size()) >= MAX_ATOMS && depth < MAX_DEPTH) Subdivide();
}

// Atoms go down through AddAtomToLeaf, so a child that receives all eight splits again at once,
// down to the depth cap if need be.
void AtomTree::Subdivide() {
    const Vector3 size = bound1 - bound0;
    for (int i = 0; i < 8; ++i) {
        const Vector3 offset = GetOffset(bound0, size, i);
        // Both corners shift by the same offset. On an axis from 0 to 8 with split 4, the lower
        // child spans 0 to 4 and the upper one 4 to 8.
        children[i] = std::make_unique<AtomTree>(bound0 + offset, split + offset, depth + 1);
    }
    isLeaf = false;
    // A leaf at the depth cap may hold more than MAX_ATOMS; every stored atom moves down.
    for (std::size_t i = 0; i < types.size(); ++i)
        children[GetChildIndex(positions[i])]->AddAtomToLeaf(positions[i], types[i], colors[i]);
    // Inner nodes keep no atoms of their own. Having split, they always have some below them,
    // which is why IsEmpty can call every inner node non-empty.
    types.clear();
    positions.clear();
    colors.clear();
}

// Measures to the centre of each child's box, not to its atoms, so the choice is an estimate.
AtomTree* AtomTree::GetOptimalChild(Vector3 pos) const {
    AtomTree* best = nullptr;
    float bestDistance = std::numeric_limits<float>::max();
    for (const auto& child : children) {
        if (!child || child->IsEmpty()) continue;
        const float d = SquaredDistance(child->split, pos);
        if (!best || d < bestDistance) {
            best = child.get();
            bestDistance = d;
        }
    }
    return best;
}

const std::string& AtomTree::GetClosestAtomType(Vector3 pos) const {
    const AtomTree* node = this;
    while (!node->isLeaf) {
        // Searches the point's own octant to the bottom first. Only an empty answer moves the loop
        // to the sibling with the nearest centre.
        const std::string& found = node->children[node->GetChildIndex(pos)]->GetClosestAtomType(pos);
        if (!found.empty()) return found;
        node = node->GetOptimalChild(pos);
        if (!node) return kNone;
    }
    const std::string* best = &kNone;
    float bestDistance = std::numeric_limits<float>::max();
    for (std::size_t i = 0; i < node->positions.size(); ++i) {
        const float d = SquaredDistance(node->positions[i], pos);
        // The strict comparison lets the atom stored first win a tie.
        if (d < bestDistance) {
            bestDistance = d;
            best = &node->types[i];
        }
    }
    return *best;
}

engine::Color AtomTree::GetClosestAtomColor(Vector3 pos) {
    // The candidates are static and still hold the last query's result, so they are reset before
    // each search. Magenta remains if no atom is found.
    candidateCol = engine::Color(1.0f, 0.0f, 1.0f, 1.0f);
    candidateDist = std::numeric_limits<float>::max();
    // The leaf the label query would answer from: the point's octant, else the nearest non-empty one.
    AtomTree* node = this;
    while (!node->isLeaf) {
        AtomTree* child = node->children[node->GetChildIndex(pos)].get();
        node = child->IsEmpty() ? node->GetOptimalChild(pos) : child;
        if (!node) return candidateCol;
    }
    node->SubGetClosestAtomColor(pos);
    return candidateCol;
}

// Improves on the current candidate instead of starting afresh, so the caller must have reset
// candidateDist.
void AtomTree::SubGetClosestAtomColor(Vector3 pos) {
    engine::Log::Debug(std::string("isLeaf ") + (isLeaf ? "True" : "False"));
    engine::Log::Debug("Taille colors " + std::to_string(colors.size()));
    engine::Log::Debug("Positions " + std::to_string(positions.size()));
    if (!isLeaf) return;
    for (std::size_t i = 0; i < positions.size(); ++i) {
        const float d = SquaredDistance(positions[i], pos);
        if (d < candidateDist) {
            candidateDist = d;
            candidateCol = colors[i];
        }
    }
}

// Walks depth first; atoms are printed at the leaves, since inner nodes hold none.
void AtomTree::Print() const {
    for (std::size_t i = 0; i < types.size(); ++i)
        engine::Log::Info("Type: " + types[i] + " and position: (" + engine::FormatFloat(positions[i].x) + ", " +
                          engine::FormatFloat(positions[i].y) + ", " + engine::FormatFloat(positions[i].z) + ")");
    for (const auto& child : children)
        if (child) child->Print();
}

std::unique_ptr<AtomTree> AtomTree::Build() {
    using Molecule::Model::MoleculeModel;
    using UI::UIData;
    auto root = std::make_unique<AtomTree>(MoleculeModel::MinValue, MoleculeModel::MaxValue);
    const std::size_t n = MoleculeModel::atomsTypelist.size();
    // A molecule without atoms gives an empty leaf, not null; null is kept for lists that are too
    // short.
    if (n == 0) return root;

    // At most one of the four modes holds, in the order chain, residue, B-factor, serial number;
    // with none, the atom type is the label. When surfColChain and surfColHydroKD are both set,
    // neither chain nor residue mode applies and the later ones decide.
    const bool byChain = UIData::surfColChain && !UIData::surfColHydroKD;
    const bool byResidue = !UIData::surfColChain && (UIData::surfColHydroKD || UIData::surfColPChim ||
                                                     UIData::surfColHydroEng || UIData::surfColHydroEis ||
                                                     UIData::surfColHydroWO);
    const bool byBFactor = !byChain && !byResidue && UIData::surfColBF;
    const bool bySerial = !byChain && !byResidue && !byBFactor && UIData::spread_tree;
    struct Needed {
        bool wanted;
        std::size_t size;
        const char* name;
    };
    // The loop below indexes these lists up to n without checks, so each list the mode needs must
    // be that long. Chain mode needs residue names as well, for its residue count.
    const Needed needed[] = {
        {true, MoleculeModel::atomsLocationlist.size(), "positions"},
        {byChain, MoleculeModel::atomsChainList.size(), "chain ids"},
        {byChain || byResidue, MoleculeModel::atomsResnamelist.size(), "residue names"},
        {byBFactor, MoleculeModel::BFactorList.size(), "B-factors"},
        {bySerial, MoleculeModel::atomsNumberList.size(), "serial numbers"},
    };
    for (const auto& list : needed)
        if (list.wanted && list.size < n) {
            engine::Log::Error("AtomTree::Build: the molecule has " + std::to_string(n) + " atoms but only " +
                               std::to_string(list.size) + " " + list.name);
            return nullptr;
        }

    const auto& residues = MoleculeModel::atomsResnamelist;
    const auto& chains = MoleculeModel::atomsChainList;
    int residueCount = 0;
    std::string label;
    for (std::size_t i = 0; i < n; ++i) {
        if (byChain) {
            // A new residue is recognised by a change of name from the atom before.
            if (i > 0 && residues[i] != residues[i - 1]) ++residueCount;
            if (i > 0 && chains[i] != chains[i - 1]) {
                residueCount = 1;
                label = chains[i];
            } else {
                // With isGLIC set, chain "A" is labelled "A" at a count of 182 and "AL" from 183
                // on, which lets the two parts of a chain be told apart.
                label = chains[i] + (residueCount >= 183 && UIData::isGLIC ? "L" : "");
            }
        } else if (byResidue) {
            label = residues[i];
        } else if (byBFactor) {
            label = engine::FormatFloat(MoleculeModel::BFactorList[i]);
        } else if (bySerial) {
            label = std::to_string(MoleculeModel::atomsNumberList[i]);
        } else {
            label = MoleculeModel::atomsTypelist[i] ? MoleculeModel::atomsTypelist[i]->type : std::string();
        }
        // The colour list is not among the required ones; atoms beyond its end become white.
        const engine::Color colour = i < MoleculeModel::atomsColorList.size() ? MoleculeModel::atomsColorList[i]
                                                                              : engine::Color(1.0f, 1.0f, 1.0f, 1.0f);
        root->AddAtom(MoleculeModel::atomsLocationlist[i], label, colour);
    }
    return root;
}
