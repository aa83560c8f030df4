// Sugar ribbons: ring slabs, link slabs, recolouring and ring-oxygen spheres.
#include "cartoon/SugarRibbons.hpp"

#include <algorithm>
#include <cmath>

#include "cartoon/SugarMesh.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Transform.hpp"
#include "engine/render/Material.hpp"
#include "engine/render/Mesh.hpp"
#include "engine/render/MeshFilter.hpp"
#include "engine/render/MeshRenderer.hpp"
#include "engine/render/Primitives.hpp"
#include "model/GUIDisplay.hpp"

using engine::Color;
using engine::GameObject;
using engine::Vector3;
using Molecule::Model::MoleculeModel;

namespace {

Vector3 Dir(const Vector3& v) { return engine::Normalize(v); }
Vector3 Mid(const Vector3& a, const Vector3& b) { return (a + b) * 0.5f; }
// Walks the fraction x of the way from a to b: x = 0 gives a, x = 1 gives b, and x = 0.2 stops a
// fifth of the way along. The corner cuts in makeFlatVertex are all expressed this way.
Vector3 Cut(const Vector3& a, const Vector3& b, float x) { return a - (a - b) * x; }

// A key without an entry yields the half-transparent grey kMissingColor. find is used instead of
// operator[] because the dictionaries are shared and a lookup must not add entries to them.
Color Lookup(const std::unordered_map<std::string, Color>& colours, const std::string& key) {
    const auto it = colours.find(key);
    return it == colours.end() ? SugarRibbons::kMissingColor : it->second;
}
Color ResidueColor(const std::string& res) { return Lookup(UI::GUIDisplay::colorByResiduesDict, res); }
Color ChainColor(const std::string& chain) { return Lookup(UI::GUIDisplay::ChainColorDict, chain); }

// Guards against lists that are shorter than the ring or link count: an index past the end gives
// an empty string instead of an out-of-range read.
std::string EntryOr(const std::vector<std::string>& list, std::size_t i) { return i < list.size() ? list[i] : ""; }

// Empty fields are kept, so positions stay meaningful: "a__b" gives "a", "", "b". Even an empty
// text yields one field, so the result has at least one entry.
std::vector<std::string> SplitAt(const std::string& text, char sep) {
    std::vector<std::string> fields;
    std::size_t start = 0;
    for (;;) {
        const std::size_t end = text.find(sep, start);
        fields.push_back(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
        if (end == std::string::npos) return fields;
        start = end + 1;
    }
}
// Without a blank, find returns npos and substr then returns the whole text.
std::string UpToBlank(const std::string& text) { return text.substr(0, text.find(' ')); }

// Vertex v takes pattern[v], and vertices past the end repeat the last colour, so a one-entry
// pattern paints the whole mesh. The pattern must not be empty, because pattern.size() - 1 would
// wrap round. Objects without a mesh filter are left alone.
void Recolor(GameObject* object, const std::vector<Color>& pattern) {
    auto* filter = object->GetComponent<engine::MeshFilter>();
    if (!filter) return;
    engine::Mesh* mesh = filter->mesh();
    std::vector<Color> colours(static_cast<std::size_t>(mesh->vertexCount()));
    for (std::size_t v = 0; v < colours.size(); ++v) colours[v] = pattern[std::min(v, pattern.size() - 1)];
    mesh->SetColors(std::move(colours));
}

std::vector<engine::Color32> Repeat(const Color& c, std::size_t n) {
    return std::vector<engine::Color32>(n, c.ToColor32());
}

}  // namespace

SugarRibbons::SugarRibbons(bool SugarOnly) : SUGAR_ONLY(SugarOnly) {
    using M = MoleculeModel;
    // The lists are copied, so later changes to the store do not reach this object. Atom numbers
    // in cycles and in the links are indices into these copies, which is why all five must come
    // from the same mode.
    if (SugarOnly) {
        atomsLocationlist = M::atomsSugarLocationlist;
        atomsResnamelist = M::atomsSugarResnamelist;
        atomsNamelist = M::atomsSugarNamelist;
        bondEPList = M::bondEPSugarList;
        resChainList = M::resSugarChainList;
    } else {
        atomsLocationlist = M::atomsLocationlist;
        atomsResnamelist = M::atomsResnamelist;
        atomsNamelist = M::atomsNamelist;
        bondEPList = M::bondEPList;
        resChainList = M::resChainList;
    }
    // These pairs mirror the vertex order that makeFlatVertex emits, and create_Bond relies on the
    // match. In a six-ring, atom 2 maps to vertices 5 and 6, the two cuts beside corner e[2], and
    // atom 5 wraps round to 11 and 0. Change both places together.
    MeshIndexForAtom[6] = {{0, {1, 2}}, {1, {3, 4}}, {2, {5, 6}}, {3, {7, 8}}, {4, {9, 10}}, {5, {11, 0}}};
    MeshIndexForAtom[5] = {{0, {0, 1}}, {1, {2, 3}}, {2, {4, 5}}, {3, {6, 7}}, {4, {8, 9}}};

    molAsGraph = AtomGraphs::Build(atomsLocationlist, atomsResnamelist, atomsNamelist, bondEPList,
                                   AtomGraphs::BondFilter::None);
    // Rings must be found before links, since FindLinks takes the finished cycles. A ring's number
    // is its position in cycles and is used in the same way for residueslist and barylist, so none
    // of these may be reordered alone.
    AtomGraphs::Rings rings = AtomGraphs::FindRings(molAsGraph);
    cycles = std::move(rings.cycles);
    residueslist = std::move(rings.residueslist);
    connectivityList = AtomGraphs::FindLinks(molAsGraph, cycles);

    engine::Log::Info("Calculation of cycles barycenters");
    barylist.reserve(cycles.size());
    // The plain mean of the atom positions is kept per ring; enlargeMesh pushes the corners of
    // five-rings away from it.
    for (const auto& ring : cycles) {
        Vector3 sum(0.0f);
        for (int atom : ring) sum = sum + atomsLocationlist[static_cast<std::size_t>(atom)];
        barylist.push_back(sum / static_cast<float>(ring.size()));
    }
}

// All values are stored before the build starts, because the generating methods read them from the
// fields rather than from parameters. They also stay in force for later calls: updateColor uses
// the two lightening factors and CreateOxygenSphere uses the sphere size.
std::string SugarRibbons::createSugarRibs(float RibbonsThickness, bool sugarOnly, float thickness_Little,
                                          float thickness_BIG, float thickness_bond_6_C1_C4, float thickness_6_other,
                                          float thickness_bond_5, float lighter_color_factor_ring,
                                          float lighter_color_factor_bond, int color_mode_ring, int color_mode_bond,
                                          UI::ColorObject bondcolor, UI::ColorObject ringcolor, float OxySphereSize,
                                          UI::ColorObject OxySphereColor) {
    THICKNESS = RibbonsThickness;
    SUGAR_ONLY = sugarOnly;
    THICKNESS_LITTLE_MESH = thickness_Little;
    THICKNESS_BIG_MESH = thickness_BIG;
    THICKNESS_BOND_6_C1_C4 = thickness_bond_6_C1_C4;
    THICKNESS_BOND_6_OTHER = thickness_6_other;
    THICKNESS_BOND_5 = thickness_bond_5;
    LIGHTER_COLOR_FACTOR_RING = lighter_color_factor_ring;
    LIGHTER_COLOR_FACTOR_BOND = lighter_color_factor_bond;
    COLOR_MODE_RING = color_mode_ring;
    COLOR_MODE_BOND = color_mode_bond;
    BONDCOLOR = bondcolor;
    RINGCOLOR = ringcolor;
    OXYSPHERESIZE = OxySphereSize;
    OXYSPHERECOLOR = OxySphereColor;
    return createSugarRibbons();
}

std::string SugarRibbons::createSugarRibbons() {
    // Objects may already have been removed elsewhere, so each reference is checked before its
    // object is destroyed.
    for (auto& object : built_)
        if (GameObject* alive = object.get()) GameObject::DestroyImmediate(alive);
    built_.clear();
    // The generating methods only append. Without emptying the lists here, a second build would
    // put new meshes behind the old ones and ring numbers would no longer match list positions.
    // The link names go too, as link numbers restart at 0.
    cleanup();
    res_for_bond.clear();
    if (cycles.empty()) {
        const std::string message = std::string("Sugar ribbons: no ring of five to 21 atoms in ") +
                                    (SUGAR_ONLY ? "the sugar residues" : "the molecule") + "; nothing built";
        engine::Log::Warning(message);
        return message;
    }

    // Central outlines come first, then one inner and one outer slab per ring, each pushed in ring
    // order so that index r means the same ring in every list.
    generateCycleMesh2();
    generateBiggerCycleMesh(0.6f);
    for (std::size_t r = 0; r < cycles.size(); ++r) {
        generateRibbonsMesh(CycleMesh[r], static_cast<int>(r), THICKNESS_LITTLE_MESH, true);
        generateRibbonsMesh(CycleBIGMesh[r], static_cast<int>(r), THICKNESS_BIG_MESH, false);
    }
    // Links can run to a ring with a higher number, so the outer slabs of all rings must exist
    // before this call.
    create_Bond();

    for (std::size_t i = 0; i < cycles.size(); ++i) {
        const std::string& res = residueslist[i];
        const std::string chain = EntryOr(resChainList, i);
        const int id = static_cast<int>(i);
        for (const MeshData* mesh : {&meshesRingUp[i], &meshesRingDown[i], &meshesSideRing[i]})
            CreateSugarRibbonsObj(*mesh, res, chain, kTagRingLittle, id);
        for (const MeshData* mesh : {&meshesBIGRingUp[i], &meshesBIGRingDown[i], &meshesBIGSideRing[i]})
            CreateSugarRibbonsObj(*mesh, res, chain, kTagRingBig, id);
    }
    // k counts links, not rings, so it can pass the end of both lists, hence EntryOr. The number
    // also goes into the object name, and updateColor uses it as the key into res_for_bond to find
    // the residues and chains at both ends.
    for (std::size_t k = 0; k < meshesBondUp.size(); ++k) {
        const std::string res = EntryOr(residueslist, k);
        const std::string chain = EntryOr(resChainList, k);
        for (const MeshData* mesh : {&meshesBondUp[k], &meshesBondDown[k], &meshesBondSide[k]})
            CreateSugarRibbonsObj(*mesh, res, chain, kTagBond, static_cast<int>(k));
    }
    return {};
}

// Takes rings of whatever size, with the atoms themselves as corners in ring order. The colour is
// the unlightened residue colour whatever COLOR_MODE_RING says; the mode applies to the outer
// outline only.
void SugarRibbons::generateCycleMesh2() {
    for (std::size_t r = 0; r < cycles.size(); ++r) {
        MeshData mesh;
        for (int atom : cycles[r]) mesh.vertices.push_back(atomsLocationlist[static_cast<std::size_t>(atom)]);
        mesh.colors = Repeat(ResidueColor(residueslist[r]), mesh.vertices.size());
        mesh.triangles = SugarMesh::ZigzagTriangles(static_cast<int>(mesh.vertices.size()));
        CycleMesh.push_back(std::move(mesh));
    }
}

void SugarRibbons::generateBiggerCycleMesh(float scaling) {
    for (std::size_t r = 0; r < cycles.size(); ++r) {
        MeshData mesh;
        const std::vector<Vector3> outline = enlargeMesh(static_cast<int>(r), scaling);
        if (!outline.empty()) {
            mesh.vertices = makeFlatVertex(outline);
            mesh.triangles = SugarMesh::ZigzagTriangles(static_cast<int>(mesh.vertices.size()));
            bool coloured = true;
            Color colour;
            // An unknown mode leaves the colour list empty, and generateRibbonsMesh then builds
            // the slab without vertex colours.
            switch (COLOR_MODE_RING) {
                case SUGAR: colour = ResidueColor(residueslist[r]); break;
                case CHAIN: colour = ChainColor(EntryOr(MoleculeModel::resChainList, r)); break;
                case PICKER: colour = RINGCOLOR.color; break;
                default: coloured = false;
            }
            if (coloured)
                mesh.colors = Repeat(lightColor(colour, LIGHTER_COLOR_FACTOR_RING), mesh.vertices.size());
        }
        // Rings of other sizes keep an empty outline so that ring numbers index every list.
        CycleBIGMesh.push_back(std::move(mesh));
    }
}

// Moves the corners outwards by absolute distances, since Dir has unit length; the atoms' own
// positions stay unchanged. The result keeps ring order, which makeFlatVertex needs.
std::vector<Vector3> SugarRibbons::enlargeMesh(int i, float s) const {
    const auto& ring = cycles[static_cast<std::size_t>(i)];
    std::vector<Vector3> p;
    for (int atom : ring) p.push_back(atomsLocationlist[static_cast<std::size_t>(atom)]);
    if (p.size() == 6) {
        // Positions 2 and 5 are treated as the tips and pushed away from the midpoint of their two
        // neighbours by g. The other four spread sideways in pairs, 0 against 4 and 1 against 3,
        // by f. With s = 0.6, f is 0.5 and g is 0.9.
        const float f = s - 0.1f, g = s + 0.3f;
        return {p[0] + Dir(p[0] - p[4]) * f, p[1] + Dir(p[1] - p[3]) * f, p[2] + Dir(p[2] - Mid(p[1], p[3])) * g,
                p[3] + Dir(p[3] - p[1]) * f, p[4] + Dir(p[4] - p[0]) * f, p[5] + Dir(p[5] - Mid(p[0], p[4])) * g};
    }
    if (p.size() == 5) {
        // A five-ring has no tips here: each corner moves by s straight away from the barycentre.
        const Vector3 b = barylist[static_cast<std::size_t>(i)];
        std::vector<Vector3> e;
        for (const Vector3& q : p) e.push_back(q + Dir(q - b) * s);
        return e;
    }
    engine::Log::Warning("WARNING ==> RING WITH " + std::to_string(p.size()) + " :: REPRESENTATON NOT IMPLEMENTED");
    return {};
}

// Replaces each corner by two points on its adjoining edges, turning six corners into twelve and
// five into ten. Other sizes give an empty list.
std::vector<Vector3> SugarRibbons::makeFlatVertex(const std::vector<Vector3>& e) const {
    if (e.size() == 6) {
        // Corners 2 and 5 are cut by t1, the rest by t6. With t1 = 0.2 and t6 = 0.16, the edge
        // from e[0] to e[5] keeps the stretch from 16% (vertex 1) to 80% (vertex 0). The points
        // stay in order round the outline only while t6 is below 0.5 and t1 + t6 is below 1.
        const float t1 = THICKNESS_BOND_6_C1_C4, t6 = THICKNESS_BOND_6_OTHER;
        return {Cut(e[0], e[5], 1 - t1), Cut(e[0], e[5], t6), Cut(e[0], e[1], t6),     Cut(e[1], e[0], t6),
                Cut(e[1], e[2], t6),     Cut(e[1], e[2], 1 - t1), Cut(e[3], e[2], 1 - t1), Cut(e[3], e[2], t6),
                Cut(e[3], e[4], t6),     Cut(e[4], e[3], t6),     Cut(e[4], e[5], t6),     Cut(e[4], e[5], 1 - t1)};
    }
    if (e.size() == 5) {
        // Both ends of every edge are cut by t, so t must stay below 0.5: at 0.5 the two cuts on
        // an edge coincide, and beyond that they cross.
        const float t = THICKNESS_BOND_5;
        return {Cut(e[0], e[4], t), Cut(e[0], e[1], t), Cut(e[1], e[0], t), Cut(e[1], e[2], t), Cut(e[2], e[1], t),
                Cut(e[2], e[3], t), Cut(e[3], e[2], t), Cut(e[3], e[4], t), Cut(e[4], e[3], t), Cut(e[4], e[0], t)};
    }
    return {};
}

// Turns a flat outline into a slab by shifting copies of it both ways along its mean normal and
// joining them with a side wall. The three parts go to the inner lists when center is true,
// otherwise to the outer ones.
void SugarRibbons::generateRibbonsMesh(const MeshData& centralMesh, int resnumber, float thicknessCenter, bool center) {
    (void)resnumber;
    MeshData polygon = centralMesh;
    SugarMesh::RecalculateNormals(polygon);
    Vector3 n(0.0f);
    for (const Vector3& normal : polygon.normals) n = n + normal;
    if (!polygon.normals.empty()) n = n / static_cast<float>(polygon.normals.size());
    // The offset applies to each side, so a flat ring's slab is twice as thick. With the defaults,
    // the inner slab reaches 0.15 * 1.8 = 0.27 each way and the outer one 0.15, which lets the
    // inner slab stand out on both faces. A puckered ring has a mean normal shorter than 1 and
    // gets a thinner slab.
    const Vector3 offset = n * (THICKNESS * thicknessCenter);

    MeshData top, bottom, side;
    if (!polygon.vertices.empty()) {
        top.colors = bottom.colors = polygon.colors;
        for (const Vector3& v : polygon.vertices) {
            top.vertices.push_back(v + offset);
            bottom.vertices.push_back(v - offset);
        }
        top.triangles = polygon.triangles;
        // Reading the index list backwards reverses the winding of every triangle, so the bottom
        // faces the opposite way from the top.
        bottom.triangles.assign(polygon.triangles.rbegin(), polygon.triangles.rend());
        const int m = static_cast<int>(polygon.vertices.size());
        // The wall gets its own copies of the points, top at 2v and bottom at 2v + 1. Sharing them
        // with the faces would blend the normals across the rim and round off the edge.
        for (int v = 0; v < m; ++v) {
            side.vertices.push_back(top.vertices[v]);
            side.vertices.push_back(bottom.vertices[v]);
            if (!polygon.colors.empty()) {
                side.colors.push_back(polygon.colors[v]);
                side.colors.push_back(polygon.colors[v]);
            }
        }
        // Each step makes two triangles between neighbouring outline points. For m = 5, k runs
        // over 0, 2, 4 and 6, and the next statement closes the wall from vertices 8 and 9 back to
        // 0 and 1.
        for (int k = 0; k < 2 * m - 2; k += 2) side.triangles.insert(side.triangles.end(), {k, k + 1, k + 2, k + 2, k + 1, k + 3});
        side.triangles.insert(side.triangles.end(), {2 * m - 2, 2 * m - 1, 0, 0, 2 * m - 1, 1});
        // The ring runs clockwise about its mean normal, which would turn these faces inwards.
        std::reverse(side.triangles.begin(), side.triangles.end());
        // Normals follow the winding, so they are computed only after the index lists have their
        // final order.
        SugarMesh::RecalculateNormals(top);
        SugarMesh::RecalculateNormals(bottom);
        SugarMesh::RecalculateNormals(side);
    }
    // Empty parts are pushed as well; skipping them would shift the numbers of all later rings.
    if (center) {
        meshesRingUp.push_back(std::move(top));
        meshesRingDown.push_back(std::move(bottom));
        meshesSideRing.push_back(std::move(side));
    } else {
        meshesBIGRingUp.push_back(std::move(top));
        meshesBIGRingDown.push_back(std::move(bottom));
        meshesBIGSideRing.push_back(std::move(side));
    }
}

// Gives the atom's position within the ring, the key needed for MeshIndexForAtom. Both an invalid
// ring number and an atom outside the ring yield -1.
int SugarRibbons::findRingAtomIndex(int ringIndex, int AtomNumber) const {
    if (ringIndex < 0 || static_cast<std::size_t>(ringIndex) >= cycles.size()) return -1;
    const auto& ring = cycles[static_cast<std::size_t>(ringIndex)];
    const auto it = std::find(ring.begin(), ring.end(), AtomNumber);
    return it == ring.end() ? -1 : static_cast<int>(it - ring.begin());
}

// Builds a flat slab for each link between the cut corners of two outer rings. k rises only when a
// link is really built, so it equals the position in the three bond lists as well as the key in
// res_for_bond.
void SugarRibbons::create_Bond() {
    int k = 0;
    for (int r1 : connectivityList.order) {
        const std::vector<int>& links = connectivityList.Of(r1);
        // Links are stored flat as triples of own atom, other ring and other atom. The bound t + 2
        // drops an incomplete triple at the end: with seven entries, only t = 0 and t = 3 are
        // read.
        for (std::size_t t = 0; t + 2 < links.size(); t += 3) {
            const int a1 = links[t], r2 = links[t + 1], a2 = links[t + 2];
            const int p1 = findRingAtomIndex(r1, a1), p2 = findRingAtomIndex(r2, a2);
            // This test also protects the next line, since a ring number out of range gives -1 and
            // so never reaches cycles[r1] or cycles[r2].
            if (p1 < 0 || p2 < 0) continue;
            const int s1 = static_cast<int>(cycles[r1].size()), s2 = static_cast<int>(cycles[r2].size());
            // Only five- and six-rings have an outer outline to join.
            if (!MeshIndexForAtom.count(s1) || !MeshIndexForAtom.count(s2)) continue;
            const auto [x1, y1] = MeshIndexForAtom.at(s1).at(p1);
            const auto [x2, y2] = MeshIndexForAtom.at(s2).at(p2);
            const auto& up1 = meshesBIGRingUp[r1].vertices;
            const auto& up2 = meshesBIGRingUp[r2].vertices;
            const auto& down1 = meshesBIGRingDown[r1].vertices;
            const auto& down2 = meshesBIGRingDown[r2].vertices;
            const Vector3 A1 = up1[x1], A2 = up1[y1], B1 = up2[x2], B2 = up2[y2];
            const Vector3 A1d = down1[x1], A2d = down1[y1], B1d = down2[x2], B2d = down2[y2];

            MeshData top, bottom, side;
            // Decides which corners face each other. If A1 - A2 and B2 - B1 point roughly the same
            // way, A1 is joined to B2 and A2 to B1. Beyond 70 degrees the second ring counts as
            // turned over: A1 is joined to B1 and A2 to B2, and the top takes that ring's lower
            // corners, so the link does not twist.
            if (engine::Angle(A1 - A2, B2 - B1) > 70.0f) {
                top.vertices = {A1, A2, B1d, B2d};
                bottom.vertices = {A1d, A2d, B1, B2};
            } else {
                top.vertices = {A1, A2, B2, B1};
                bottom.vertices = {A1d, A2d, B2d, B1d};
            }
            const auto& tv = top.vertices;
            const auto& bv = bottom.vertices;
            // Indices 1 and 2 are the quad's shared diagonal, so the way round its edge is 0, 1,
            // 3, 2. The wall lists its top and bottom pairs in that order; the first four vertices
            // belong to ring r1 and the last four to ring r2, as the side colours below assume.
            side.vertices = {tv[0], bv[0], tv[1], bv[1], tv[3], bv[3], tv[2], bv[2]};
            top.triangles = {0, 1, 2, 2, 1, 3};
            bottom.triangles = {3, 2, 1, 1, 2, 0};
            side.triangles = {0, 1, 2, 2, 1, 3, 2, 3, 4, 4, 3, 5, 4, 5, 6, 6, 5, 7, 6, 7, 0, 0, 7, 1};

            Color c1, c2;
            const std::string chain1 = EntryOr(MoleculeModel::resChainList, static_cast<std::size_t>(r1));
            const std::string chain2 = EntryOr(MoleculeModel::resChainList, static_cast<std::size_t>(r2));
            // Unlike the ring modes, every value other than SUGAR and CHAIN falls back to the
            // picked colour here.
            switch (COLOR_MODE_BOND) {
                case SUGAR:
                    c1 = ResidueColor(residueslist[r1]);
                    c2 = ResidueColor(residueslist[r2]);
                    break;
                case CHAIN:
                    c1 = ChainColor(chain1);
                    c2 = ChainColor(chain2);
                    break;
                default: c1 = c2 = BONDCOLOR.color;
            }
            const engine::Color32 l1 = lightColor(c1, LIGHTER_COLOR_FACTOR_BOND).ToColor32();
            const engine::Color32 l2 = lightColor(c2, LIGHTER_COLOR_FACTOR_BOND).ToColor32();
            top.colors = bottom.colors = {l1, l1, l2, l2};
            side.colors = {l1, l1, l1, l1, l2, l2, l2, l2};
            SugarMesh::RecalculateNormals(top);
            SugarMesh::RecalculateNormals(bottom);
            SugarMesh::RecalculateNormals(side);
            meshesBondUp.push_back(std::move(top));
            meshesBondDown.push_back(std::move(bottom));
            meshesBondSide.push_back(std::move(side));
            // updateColor splits this text at '_' and reads residue, chain, residue, chain by
            // position, so the separator and the order must stay as they are.
            res_for_bond[k] = residueslist[r1] + "_" + chain1 + "_" + residueslist[r2] + "_" + chain2;
            ++k;
        }
    }
}

// The name is a format that updateColor takes apart: "SugarRibbons_NAG_A_BOND_3" splits into five
// fields with the residue at 1, the chain at 2 and the link number at 4. Ring objects carry no
// number, so several can share a name. An empty mesh gives no object and a null result.
GameObject* SugarRibbons::CreateSugarRibbonsObj(const MeshData& mesh, const std::string& res,
                                                const std::string& chain, const std::string& tag, int id) {
    if (mesh.vertices.empty()) return nullptr;
    std::string name = "SugarRibbons_" + res + "_" + chain;
    if (tag == kTagBond) name += "_BOND_" + std::to_string(id);
    GameObject* object = SugarMesh::MakeObject(mesh, name, tag, "Custom/Ribbons");
    built_.emplace_back(object);
    return object;
}

// Objects are looked up by tag, not through built_, so everything carrying the tag is painted.
// Tags other than the bond tag use the ring factor.
void SugarRibbons::updateColor(const std::string& tag, const UI::ColorObject& newColor) const {
    const float factor = tag == kTagBond ? LIGHTER_COLOR_FACTOR_BOND : LIGHTER_COLOR_FACTOR_RING;
    const Color colour = lightColor(newColor.color, factor);
    for (GameObject* object : GameObject::FindGameObjectsWithTag(tag)) Recolor(object, {colour});
}

// Recovers residue and chain from the object names instead of the ring lists. Objects whose names
// do not have the expected fields are skipped. For rings, a type other than SUGAR or CHAIN changes
// nothing; for links, every type but SUGAR means chain colours.
void SugarRibbons::updateColor(const std::string& tag, int type) const {
    for (GameObject* object : GameObject::FindGameObjectsWithTag(tag)) {
        const std::vector<std::string> fields = SplitAt(object->name(), '_');
        if (tag != kTagBond) {
            if (fields.size() < 3 || (type != SUGAR && type != CHAIN)) continue;
            const Color c = type == SUGAR ? ResidueColor(fields[1]) : ChainColor(UpToBlank(fields[2]));
            Recolor(object, {lightColor(c, LIGHTER_COLOR_FACTOR_RING)});
            continue;
        }
        if (fields.size() < 5) continue;
        const std::string number = UpToBlank(fields[4]);
        int k = -1;
        // stoi throws when the field does not begin with a number or is too large; such an object
        // keeps its colours and the loop goes on.
        try {
            k = std::stoi(number);
        } catch (...) {
            continue;
        }
        const auto it = res_for_bond.find(k);
        if (it == res_for_bond.end()) continue;
        const std::vector<std::string> pair = SplitAt(it->second, '_');
        if (pair.size() < 4) continue;
        const Color c1 = type == SUGAR ? ResidueColor(pair[0]) : ChainColor(pair[1]);
        const Color c2 = type == SUGAR ? ResidueColor(pair[2]) : ChainColor(pair[3]);
        const Color l1 = lightColor(c1, LIGHTER_COLOR_FACTOR_BOND), l2 = lightColor(c2, LIGHTER_COLOR_FACTOR_BOND);
        auto* filter = object->GetComponent<engine::MeshFilter>();
        if (!filter) continue;
        // The three parts of a link share tag and name, so the vertex count tells them apart: four
        // for top or bottom, eight for the side wall. Each pattern gives the first half to one
        // ring and the second half to the other.
        if (filter->mesh()->vertexCount() == 4)
            Recolor(object, {l1, l1, l2, l2});
        else
            Recolor(object, {l1, l1, l1, l1, l2, l2, l2, l2});
    }
}

// Matches every ring atom whose name starts with 'O'. The spheres are not entered in built_, so a
// rebuild leaves them in place and a second call adds another set; they can be found by
// kTagOxySphere.
void SugarRibbons::ShowOxySphere(int colortype) {
    for (std::size_t r = 0; r < cycles.size(); ++r)
        for (int atom : cycles[r]) {
            const std::string& name = atomsNamelist[static_cast<std::size_t>(atom)];
            if (!name.empty() && name[0] == 'O') CreateOxygenSphere(atom, static_cast<int>(r), colortype);
        }
}

GameObject* SugarRibbons::CreateOxygenSphere(int pos, int res, int sugartype) {
    GameObject* sphere = engine::CreatePrimitive(engine::PrimitiveType::Sphere);
    sphere->SetTag(kTagOxySphere);
    sphere->transform()->SetPosition(atomsLocationlist[static_cast<std::size_t>(pos)]);
    sphere->transform()->SetLocalScale(Vector3(OXYSPHERESIZE));
    // The numbers differ from the SUGAR and CHAIN constants: 1 means residue colour and 2 chain
    // colour, while all other values keep red.
    Color colour = Color::red();
    if (sugartype == 2)
        colour = ChainColor(EntryOr(resChainList, static_cast<std::size_t>(res)));
    else if (sugartype == 1)
        colour = ResidueColor(residueslist[static_cast<std::size_t>(res)]);
    if (auto* renderer = sphere->GetComponent<engine::MeshRenderer>()) renderer->material()->SetColor(colour);
    return sphere;
}

void SugarRibbons::cleanup() {
    for (auto* list : {&CycleMesh, &CycleBIGMesh, &meshesRingUp, &meshesRingDown, &meshesSideRing, &meshesBIGRingUp,
                       &meshesBIGRingDown, &meshesBIGSideRing, &meshesBondUp, &meshesBondDown, &meshesBondSide})
        list->clear();
}

// The sign picks the target, white for zero and above or black below, and the size, limited to 1,
// says how far to go. A channel of 0.2 with factor 0.35 becomes 0.2 + 0.8 * 0.35 = 0.48; 0.8 with
// factor -0.5 becomes 0.4.
Color SugarRibbons::lightColor(const Color& color, float correctionFactor) {
    const Color target = correctionFactor >= 0.0f ? Color::white() : Color::black();
    const float w = std::clamp(std::fabs(correctionFactor), 0.0f, 1.0f);
    return color + (target - color) * w;
}

Vector3 SugarRibbons::LinearComb(float scalar0, const Vector3& vector0, float scalar1, const Vector3& vector1) {
    return vector0 * scalar0 + vector1 * scalar1;
}

// Missing entries count as 0 and extra ones are ignored, so {5} gives (5, 0, 0).
Vector3 SugarRibbons::float3toVector3(const std::vector<float>& values) {
    return {values.size() > 0 ? values[0] : 0.0f, values.size() > 1 ? values[1] : 0.0f,
            values.size() > 2 ? values[2] : 0.0f};
}

Vector3 SugarRibbons::calculMidPoint(const Vector3& a, const Vector3& b) { return Mid(a, b); }

Vector3 SugarRibbons::calculMeshBarycenter(const MeshData& mesh) {
    Vector3 sum(0.0f);
    for (const Vector3& v : mesh.vertices) sum = sum + v;
    // A mesh without vertices gives the zero vector, which avoids dividing by zero.
    return mesh.vertices.empty() ? sum : sum / static_cast<float>(mesh.vertices.size());
}
