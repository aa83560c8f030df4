// Atom graph, ring search and link search.
#include "cartoon/GraphVertex.hpp"

#include <algorithm>
#include <set>

#include "engine/core/Log.hpp"

namespace {

// The marks a search set, so that only those are cleared after it (clearing the whole graph
// after every start would cost the atom count squared), and the neighbour visits it may still make.
struct Search {
    // The marks live in the graph's own flag fields, so two searches on one graph would see each
    // other's marks.
    AtomGraph& graph;
    // The neighbour lists the ring search walks (the graph's own when null).
    const std::vector<std::vector<int>>* ringNeighbors = nullptr;
    // The vertices this search flagged itself; a flag that was already set is not recorded and so
    // survives ClearMarks.
    std::vector<int> touched;
    int stepsLeft = AtomGraphs::kMaxStepsPerStart;
    bool exhausted = false;

    void Mark(int v) {
        if (!graph[v].flag) {
            graph[v].flag = true;
            touched.push_back(v);
        }
    }
    // Counts one neighbour visit. Once the budget is spent it sets exhausted, which lets the
    // callers tell an abandoned search from one that found nothing.
    bool Step() {
        if (--stepsLeft >= 0) return true;
        exhausted = true;
        return false;
    }
    // Also refills the step budget for the next start, but leaves exhausted alone; the loops in
    // FindRings and FindLinks reset that themselves.
    void ClearMarks() {
        for (int v : touched) graph[v].flag = false;
        touched.clear();
        stepsLeft = AtomGraphs::kMaxStepsPerStart;
    }
};

// Depth-first walk in which size is the number of bonds between first and self. The atoms are
// added while the recursion unwinds, so the ring 0-1-2-3-4 walked from 0 comes out as 4, 3, 2, 1,
// 0. On failure vertex is left unchanged.
bool SearchCycleIn(Search& s, int self, std::vector<int>& vertex, int first, int size) {
    if (size > 20) return false;
    const std::vector<int>& neighbors = s.ringNeighbors ? (*s.ringNeighbors)[self] : s.graph[self].neighbor;
    for (std::size_t k = 0; k < neighbors.size(); ++k) {
        if (!s.Step()) return false;
        const int n = neighbors[k];
        // Closing at size 4 or more means at least five atoms, so three- and four-membered rings
        // are not reported; the limit of 20 allows at most 21 atoms. This test comes before the
        // flag test because first is itself marked by now.
        if (size > 3 && s.graph[n].id == first) {
            vertex.push_back(s.graph[self].id);
            return true;
        }
        if (s.graph[n].flag) continue;
        // The mark stays when the walk backs out, so a vertex already walked through is not
        // entered again by another path until the marks are cleared.
        s.Mark(self);
        if (SearchCycleIn(s, n, vertex, first, size + 1)) {
            vertex.push_back(s.graph[self].id);
            return true;
        }
        if (s.exhausted) return false;
    }
    return false;
}

// Looks for a path from a ring atom, through one or two atoms in between, to an atom of another
// ring. On success trash receives that ring's index and the atom's id, in this order.
bool SearchConnectionIn(Search& s, int self, LinkTable& table, std::vector<int>& trash, int r1, int size) {
    GraphVertex& v = s.graph[self];
    if (size > 3) return false;
    // The start fixes r1 from its own ring, whatever was passed in; an atom on no ring starts no
    // search.
    if (size == 0) {
        r1 = v.idRing;
        if (r1 == -1) return false;
    }
    // The first atom after the start must lie on no ring, so a bond within the ring, or straight
    // to another ring, is not followed.
    if (size == 1 && v.idRing != -1) return false;
    const std::size_t count = v.neighbor.size();
    for (std::size_t k = 0; k < count; ++k) {
        if (!s.Step()) return false;
        const GraphVertex& here = s.graph[self];
        // A ring atom two bonds away is joined through one atom, one at three bonds through two.
        // An atom of the starting ring does not count.
        if ((size == 2 || size == 3) && here.idRing != -1 && here.idRing != r1) {
            trash.push_back(here.idRing);
            trash.push_back(here.id);
            return true;
        }
        const int n = here.neighbor[k];
        if (s.graph[n].flag) continue;
        s.Mark(self);
        if (SearchConnectionIn(s, n, table, trash, r1, size + 1)) return true;
        if (s.exhausted) return false;
    }
    return false;
}

// Each vertex's neighbours without the bridges of the graph (bonds on no cycle), in order. A
// search that crosses a bridge can never come back to its start (the bridge's near end is
// marked), and what it marks beyond lies on no ring through that start; so the ring search finds
// the same rings without them, while a start on a protein's tree-like backbone ends at once.
std::vector<std::vector<int>> WithoutBridges(const AtomGraph& graph) {
    const int n = static_cast<int>(graph.size());
    // tin is the order of first visit; low is the earliest tin that a vertex or its subtree
    // reaches by a bond outside the tree.
    std::vector<int> tin(n, -1), low(n, 0), parent(n, -1);
    std::vector<char> parentEdgeSkipped(n, 0);
    // An explicit stack of vertex and next neighbour index replaces recursion, whose depth could
    // grow with the length of the chain.
    std::vector<std::pair<int, std::size_t>> stack;
    std::vector<char> bridgeBelow(n, 0);  // the bond to the parent is a bridge
    int timer = 0;
    for (int root = 0; root < n; ++root) {
        if (tin[root] != -1) continue;
        tin[root] = low[root] = timer++;
        stack.emplace_back(root, 0);
        while (!stack.empty()) {
            // These are references into the stack: the emplace_back below may invalidate them, so
            // k is advanced before it and neither is used after it.
            auto& [v, k] = stack.back();
            if (k < graph[v].neighbor.size()) {
                const int w = graph[v].neighbor[k++];
                // One copy of the bond to the parent is the tree bond; a second copy is a cycle.
                if (w == parent[v] && !parentEdgeSkipped[v]) {
                    parentEdgeSkipped[v] = 1;
                    continue;
                }
                if (tin[w] == -1) {
                    parent[w] = v;
                    tin[w] = low[w] = timer++;
                    stack.emplace_back(w, 0);
                } else {
                    low[v] = std::min(low[v], tin[w]);
                }
                continue;
            }
            const int done = v;
            stack.pop_back();
            const int p = parent[done];
            if (p == -1) continue;
            low[p] = std::min(low[p], low[done]);
            // Nothing below done reaches p or above except through this bond. With a triangle
            // 1-2-3 and a tail atom 0 on 1, low[1] = 1 is above tin[0] = 0, so 0-1 is a bridge,
            // while low[2] = 1 is not above tin[1] = 1, so 1-2 stays.
            if (low[done] > tin[p]) bridgeBelow[done] = 1;
        }
    }
    std::vector<std::vector<int>> kept(graph.size());
    for (int v = 0; v < n; ++v)
        for (int w : graph[v].neighbor) {
            // Either end may be the parent, so both directions are tested and the bond disappears
            // from both lists.
            const bool bridge = (parent[w] == v && bridgeBelow[w]) || (parent[v] == w && bridgeBelow[v]);
            if (!bridge) kept[v].push_back(w);
        }
    return kept;
}

void WarnExhausted(int starts, const char* what) {
    if (starts > 0)
        engine::Log::Warning("Atom graph: the " + std::string(what) + " search gave up at " + std::to_string(starts) +
                             " start atoms after " + std::to_string(AtomGraphs::kMaxStepsPerStart) + " steps each");
}

}  // namespace

// An unknown ring yields a shared empty list, so the lookup adds no entry and the returned
// reference stays valid.
const std::vector<int>& LinkTable::Of(int ring) const {
    static const std::vector<int> none;
    const auto it = links.find(ring);
    return it == links.end() ? none : it->second;
}

// A single search with a fresh budget over the graph's full neighbour lists. The flags it sets
// remain in the graph afterwards, and running out of steps also reads as false.
bool GraphVertex::SearchCycle(AtomGraph& graph, int self, std::vector<int>& vertex, int first, int size) {
    Search s{graph, nullptr, {}};
    return SearchCycleIn(s, self, vertex, first, size);
}

bool GraphVertex::SearchConnection(AtomGraph& graph, int self, LinkTable& connectivityList,
                                   std::vector<int>& trashlist, int r1, int size) {
    Search s{graph, nullptr, {}};
    return SearchConnectionIn(s, self, connectivityList, trashlist, r1, size);
}

// Links are stored flat under ring1 as triples of atom1, ring2, atom2. Only the first link of an
// atom1 is kept; order remembers the rings as they first appear.
void GraphVertex::addInDict(LinkTable& connectivityList, int ring1, int atom1, int ring2, int atom2) {
    if (AlreadyAdded(connectivityList, ring1, atom1)) return;
    auto [it, added] = connectivityList.links.try_emplace(ring1);
    if (added) connectivityList.order.push_back(ring1);
    it->second.insert(it->second.end(), {atom1, ring2, atom2});
}

bool GraphVertex::AlreadyAdded(const LinkTable& connectivityList, int key, int atom) {
    const auto it = connectivityList.links.find(key);
    if (it == connectivityList.links.end()) return false;
    // Steps over whole triples, comparing only their first entry; writing k + 2 < size avoids the
    // unsigned wrap that size - 2 would have on a short list.
    for (std::size_t k = 0; k + 2 < it->second.size(); k += 3)
        if (it->second[k] == atom) return true;
    return false;
}

namespace AtomGraphs {

AtomGraph Build(const std::vector<engine::Vector3>& positions, const std::vector<std::string>& resnames,
                const std::vector<std::string>& names, const Molecule::Model::BondList& bonds, BondFilter filter) {
    // The three lists are parallel; entries past the shortest are left out, and so are bonds to
    // them.
    const std::size_t n = std::min({positions.size(), resnames.size(), names.size()});
    AtomGraph graph(n);
    for (std::size_t i = 0; i < n; ++i) {
        GraphVertex& v = graph[i];
        v.coordinate = positions[i];
        v.resname = resnames[i];
        v.type = names[i].empty() ? u'\0' : static_cast<char16_t>(static_cast<unsigned char>(names[i][0]));
        v.id = static_cast<int>(i);
    }
    const long long count = static_cast<long long>(n);
    for (std::size_t j = 0; j < bonds.size(); ++j) {
        const int a = bonds[j][0];
        const int c = bonds[j][1];
        if (a < 0 || c < 0 || a >= count || c >= count || a == c) continue;
        // Only the second atom of the bond is tested for hydrogen.
        if (filter == BondFilter::NoHydrogens && graph[c].type == u'H') continue;
        // Drops a bond whose second atom index is 30 or more above the bond's own position in the
        // list: bond 100 may reach atom 129 at most. This holds for both hydrogen settings; only
        // BondFilter::None skips it.
        if (filter != BondFilter::None && !(static_cast<long long>(c) < static_cast<long long>(j) + 30)) continue;
        graph[a].neighbor.push_back(c);
        graph[c].neighbor.push_back(a);
    }
    return graph;
}

Rings FindRings(AtomGraph& graph) {
    Rings rings;
    std::set<std::vector<int>> seen;
    const std::vector<std::vector<int>> ringNeighbors = WithoutBridges(graph);
    Search s{graph, &ringNeighbors, {}};
    int gaveUp = 0;
    for (int i = 0; i < static_cast<int>(graph.size()); ++i) {
        // An atom whose bonds are all bridges lies on no ring.
        if (ringNeighbors[i].empty()) continue;
        std::vector<int> ring;
        SearchCycleIn(s, i, ring, i, 0);
        if (s.exhausted) {
            ++gaveUp;
            s.exhausted = false;
            ring.clear();
        }
        s.ClearMarks();
        if (ring.empty()) continue;
        // The same ring can be found from several of its atoms, each time in another order. The
        // sorted copy serves as its identity, while the stored ring keeps the walk order, in which
        // neighbours are bonded.
        std::vector<int> sorted = ring;
        std::sort(sorted.begin(), sorted.end());
        if (!seen.insert(std::move(sorted)).second) continue;
        // Parallel to cycles: the residue name of the atom from which the ring was first found.
        rings.residueslist.push_back(graph[i].resname);
        rings.cycles.push_back(std::move(ring));
    }
    WarnExhausted(gaveUp, "ring");
    return rings;
}

LinkTable FindLinks(AtomGraph& graph, const std::vector<std::vector<int>>& cycles) {
    // The rings must be numbered before the search, which reads idRing. An atom shared by two
    // rings keeps the index of the later one.
    for (std::size_t r = 0; r < cycles.size(); ++r)
        for (int atom : cycles[r])
            if (atom >= 0 && atom < static_cast<int>(graph.size())) graph[atom].idRing = static_cast<int>(r);
    LinkTable table;
    Search s{graph, nullptr, {}};
    int gaveUp = 0;
    for (int i = 0; i < static_cast<int>(graph.size()); ++i) {
        std::vector<int> trash;
        const bool found = SearchConnectionIn(s, i, table, trash, -1, 0);
        if (s.exhausted) {
            ++gaveUp;
            s.exhausted = false;
        } else if (found && trash.size() >= 2) {
            const int r1 = graph[i].idRing;
            const int t0 = trash[0];
            const int t1 = trash[1];
            // The lower ring index becomes the key, so a link found from both ends is stored once.
            // Atom 12 of ring 3 finding atom 40 of ring 1 is stored under 1 as 40, 3, 12; the
            // search from atom 40 gives the same triple and is dropped.
            if (r1 < t0)
                GraphVertex::addInDict(table, r1, graph[i].id, t0, t1);
            else
                GraphVertex::addInDict(table, t0, t1, r1, graph[i].id);
        }
        // Needed after every start, found or not: leftover marks would block the paths of the next
        // one.
        s.ClearMarks();
    }
    WarnExhausted(gaveUp, "link");
    return table;
}

}  // namespace AtomGraphs

// Takes a snapshot of the loaded molecule's static lists; the graph does not follow later changes
// to them.
AtomGraph GraphGenerator::GenerateGraph(bool keepHydrogens) {
    using M = Molecule::Model::MoleculeModel;
    return AtomGraphs::Build(M::atomsLocationlist, M::atomsResnamelist, M::atomsNamelist, M::bondEPList,
                             keepHydrogens ? AtomGraphs::BondFilter::KeepHydrogens : AtomGraphs::BondFilter::NoHydrogens);
}
