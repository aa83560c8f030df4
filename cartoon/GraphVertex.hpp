// The atom graph of the carbohydrate representations: one vertex per atom, edges from a bond
// list, and two depth-first searches on it: rings of 5 to 21 atoms, and links between rings (a
// path that leaves one ring through an atom outside every ring and reaches another ring within
// two or three bonds, such as the glycosidic oxygen).
#pragma once

#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Math.hpp"
#include "model/MoleculeModel.hpp"

struct GraphVertex;
using AtomGraph = std::vector<GraphVertex>;

// Links by ring number: per ring a flat list of triples (atom of this ring, other ring, atom of
// the other ring). Rings are kept in the order they entered the table.
struct LinkTable {
    std::vector<int> order;
    std::unordered_map<int, std::vector<int>> links;

    bool Has(int ring) const { return links.count(ring) != 0; }
    const std::vector<int>& Of(int ring) const;
    std::size_t size() const { return order.size(); }
    bool empty() const { return order.empty(); }
    void clear() {
        order.clear();
        links.clear();
    }
};

struct GraphVertex {
    // Adjacent vertices (indices into the graph), in the order their bonds were added.
    std::vector<int> neighbor;
    int idRing = -1;
    char16_t type = u'\0';  // first character of the atom name
    int id = 0;             // atom index in the lists the graph was built from
    std::string resname;
    engine::Vector3 coordinate{0.0f};
    bool flag = false;

    // Ring search step on graph[self]; appends the ring to vertex when it closes one.
    static bool SearchCycle(AtomGraph& graph, int self, std::vector<int>& vertex, int first, int size);
    // Link search step on graph[self]; on success trashlist holds (other ring, its atom).
    static bool SearchConnection(AtomGraph& graph, int self, LinkTable& connectivityList, std::vector<int>& trashlist,
                                 int r1, int size);
    static void addInDict(LinkTable& connectivityList, int ring1, int atom1, int ring2, int atom2);
    static bool AlreadyAdded(const LinkTable& connectivityList, int key, int atom);
};

namespace AtomGraphs {

enum class BondFilter {
    None,           // every bond
    NoHydrogens,    // skip a bond whose second atom is a hydrogen, then keep it only when c < j + 30
    KeepHydrogens,  // keep a bond only when its second atom c < j + 30 (j its position in the list)
};

// One vertex per atom of the parallel lists (their common length); a bond whose atoms fall
// outside the lists, or a bond of an atom to itself, is left out.
AtomGraph Build(const std::vector<engine::Vector3>& positions, const std::vector<std::string>& resnames,
                const std::vector<std::string>& names, const Molecule::Model::BondList& bonds, BondFilter filter);

// A start atom may spend this many neighbour visits; one that needs more yields nothing (only
// graphs far denser than any molecule get there).
constexpr int kMaxStepsPerStart = 1 << 16;

struct Rings {
    std::vector<std::vector<int>> cycles;   // atom indices in ring order
    std::vector<std::string> residueslist;  // residue name of each ring's start atom
};

// Runs the ring search from every vertex; the graph's marks are cleared afterwards.
Rings FindRings(AtomGraph& graph);

// Sets idRing of the ring atoms (a later ring wins) and runs the link search from every vertex.
LinkTable FindLinks(AtomGraph& graph, const std::vector<std::vector<int>>& cycles);

}  // namespace AtomGraphs

// The graph of the whole loaded molecule (atom lists and bondEPList of the store).
class GraphGenerator {
public:
    static AtomGraph GenerateGraph(bool keepHydrogens);
};
