// Sugar ribbons: the ring slabs of a planar hexagon, the scene objects of a build and of a
// rebuild, link slabs and their colours, recolouring, ring-oxygen spheres, clearing, bad input,
// and the rings of 6WPS against a count made from its HETATM records.
#include "sugars/SugarsFixture.hpp"

#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include "cartoon/SugarRibbons.hpp"
#include "engine/core/Transform.hpp"
#include "engine/render/Material.hpp"
#include "engine/render/Shader.hpp"
#include "engine/render/MeshRenderer.hpp"
#include "model/GUIDisplay.hpp"
#include "representations/DisplayMolecule.hpp"

using namespace sugars_test;
using engine::Color;

namespace {

// Builds sugar ribbons from small hand-made molecules and from 6WPS, then checks the mesh lists
// kept in SugarRibbons and the tagged objects placed in the scene. A test stores atoms and bonds
// in the global MoleculeModel first, because the SugarRibbons constructor finds its rings there;
// Build then makes meshes and objects. Colours come from the dictionaries in GUIDisplay, read
// during Build or a later updateColor, so a test that expects certain colours fills them before
// that call. Meshes are indexed by ring or link, and a slab is made of three objects: top, bottom
// and side.
const UI::ColorObject kWhite{Color::white()};

// Returns an empty string on success and a message when nothing could be built. With mode 0 the
// colours follow the residue dictionary, and a residue without an entry gets kMissingColor.
std::string Build(SugarRibbons& sr, int colorModeRing = 0, int colorModeBond = 0) {
    // The desktop menu's defaults.
    return sr.createSugarRibs(0.15f, sr.SUGAR_ONLY, 1.8f, 1.0f, 0.2f, 0.16f, 0.2f, 0.35f, 0.35f, colorModeRing,
                              colorModeBond, kWhite, kWhite, 1.0f, kWhite);
}

// The tolerance applies to each axis separately, not to the distance between the points.
void ExpectNear(const Vector3& a, const Vector3& b, float tolerance = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, tolerance);
    EXPECT_NEAR(a.y, b.y, tolerance);
    EXPECT_NEAR(a.z, b.z, tolerance);
}

// An empty list counts as finite, so a caller that needs vertices to exist has to check the size
// itself.
bool Finite(const std::vector<Vector3>& points) {
    for (const Vector3& p : points)
        if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(p.z)) return false;
    return true;
}

std::size_t Triangles(const MeshData& m) { return m.triangles.size() / 3; }

// Two hexagons, NAG about the origin and MAN about (5, 0, 0), joined by an oxygen between the
// NAG atom at angle 0 and the MAN atom facing it; the MAN ring wound the other way when asked.
void TwoLinkedRings(bool reversed) {
    std::vector<Atom> atoms = Ring(6, "NAG", Vector3(0.0f));
    std::vector<Atom> second = Ring(6, "MAN", Vector3(5.0f, 0.0f, 0.0f), reversed);
    atoms.insert(atoms.end(), second.begin(), second.end());
    // The bridging oxygen goes in after both rings and so gets index 12, which the link bonds
    // below rely on. It carries the NAG name but lies on no cycle, so it adds no ring.
    atoms.push_back({"O4", "NAG", Vector3(2.5f, 0.0f, 0.0f)});
    BondList bonds;
    AddCycle(bonds, 0, 6);
    AddCycle(bonds, 6, 6);
    // Atom 6 + 3 sits at angle 180 degrees either way.
    bonds.insert(bonds.end(), {{0, 12}, {12, 9}});
    Store(atoms, bonds, 2);
}

}  // namespace

TEST_F(SugarsTest, AHexagonGivesAnInnerSlabOnItsAtomsAndAWiderOuterSlabWithCutCorners) {
    // The lambda is called on the spot, because AddCycle appends to an existing list and Store
    // takes a finished one.
    Store(Ring(6, "NAG", Vector3(0.0f)), [] {
        BondList b;
        AddCycle(b, 0, 6);
        return b;
    }(), 1);
    SugarRibbons sr(false);
    ASSERT_EQ(sr.cycles.size(), 1u);
    ASSERT_EQ(Build(sr), "");
    const auto& ring = sr.cycles[0];
    std::vector<Vector3> p;
    // Positions are read through the cycle, as the ring search may start at another atom or run
    // the other way round. Vertex k of the inner slab belongs to p[k], not to atom k.
    for (int atom : ring) p.push_back(MoleculeModel::atomsLocationlist[atom]);

    // Counts: inner 6, 6, 12 vertices with 4, 4, 12 triangles; outer 12, 12, 24 with 10, 10, 24.
    ASSERT_EQ(sr.meshesRingUp.size(), 1u);
    // A flat face with n corners takes n - 2 triangles, so 6 give 4 and 12 give 10. A side wall
    // has two vertices per corner and two triangles per edge: 12 and 12 for the inner slab, 24 and
    // 24 for the outer one, whose six corners are each cut into two.
    EXPECT_EQ(sr.meshesRingUp[0].vertices.size(), 6u);
    EXPECT_EQ(sr.meshesRingDown[0].vertices.size(), 6u);
    EXPECT_EQ(sr.meshesSideRing[0].vertices.size(), 12u);
    EXPECT_EQ(Triangles(sr.meshesRingUp[0]), 4u);
    EXPECT_EQ(Triangles(sr.meshesRingDown[0]), 4u);
    EXPECT_EQ(Triangles(sr.meshesSideRing[0]), 12u);
    EXPECT_EQ(sr.meshesBIGRingUp[0].vertices.size(), 12u);
    EXPECT_EQ(sr.meshesBIGRingDown[0].vertices.size(), 12u);
    EXPECT_EQ(sr.meshesBIGSideRing[0].vertices.size(), 24u);
    EXPECT_EQ(Triangles(sr.meshesBIGRingUp[0]), 10u);
    EXPECT_EQ(Triangles(sr.meshesBIGRingDown[0]), 10u);
    EXPECT_EQ(Triangles(sr.meshesBIGSideRing[0]), 24u);

    // The inner slab lies on the atoms, 0.27 above and below the plane (0.54 thick); the outer
    // one 0.15 above and below.
    const auto& top = sr.meshesRingUp[0].vertices;
    const auto& bottom = sr.meshesRingDown[0].vertices;
    // The up direction is taken from the mesh itself, since its sign depends on which way the ring
    // was walked. The checks below are made along n, so they hold for either sign; only the axis
    // is fixed here.
    const Vector3 n = engine::Normalize(top[0] - bottom[0]);
    EXPECT_NEAR(std::fabs(n.z), 1.0f, 1e-5f);
    for (std::size_t k = 0; k < 6; ++k) {
        // The half thickness 0.27 is the 0.15 of the outer slab times the 1.8 that Build passes,
        // so the inner slab stands out by 0.12 on both faces.
        ExpectNear(top[k], p[k] + n * 0.27f);
        ExpectNear(bottom[k], p[k] - n * 0.27f);
    }
    for (std::size_t k = 0; k < 12; ++k)
        EXPECT_NEAR(engine::Dot(sr.meshesBIGRingUp[0].vertices[k] - sr.meshesBIGRingDown[0].vertices[k], n), 0.3f,
                    1e-5f);

    // The outline: corners 2 and 5 pushed 0.9 out, the others 0.5, all in the ring's plane.
    const std::vector<Vector3> e = sr.enlargeMesh(0, 0.6f);
    ASSERT_EQ(e.size(), 6u);
    for (std::size_t k = 0; k < 6; ++k) {
        EXPECT_NEAR(engine::Distance(e[k], p[k]), (k == 2 || k == 5) ? 0.9f : 0.5f, 1e-5f) << k;
        // Comparing distances from the origin shows that a corner moved outwards, which works only
        // because this ring is centred there.
        EXPECT_GT(engine::Magnitude(e[k]), engine::Magnitude(p[k]));
        EXPECT_NEAR(e[k].z, 0.0f, 1e-5f);
    }
    // Each corner is cut by the two outer vertices MeshIndexForAtom names for its atom: on the
    // two sides of the outline, at the corner's fraction of the side (0.2 at corners 2 and 5).
    const std::vector<Vector3> outer = sr.makeFlatVertex(e);
    for (int k = 0; k < 6; ++k) {
        SCOPED_TRACE(k);
        // The table is keyed by ring size, then by the atom's position in the ring. It gives the
        // outer vertex x on the side towards the previous corner and y on the side towards the
        // next.
        const auto [x, y] = sr.MeshIndexForAtom.at(6).at(k);
        const float t = (k == 2 || k == 5) ? 0.2f : 0.16f;
        // Adding 5 modulo 6 steps back by one without going negative: corner 0 has 5 before it and
        // 1 after it.
        const Vector3 before = e[(k + 5) % 6], after = e[(k + 1) % 6];
        const float dx = engine::Distance(outer[x], e[k]), dy = engine::Distance(outer[y], e[k]);
        const float sideBefore = engine::Distance(before, e[k]), sideAfter = engine::Distance(after, e[k]);
        // A cross product near zero puts the vertex on the line of that side, and the distance
        // gives its place along it. On a side of length 2 the vertex is 0.32 from an ordinary
        // corner and 0.4 from corners 2 and 5.
        const bool xOnBefore = std::fabs(dx - t * sideBefore) < 1e-4f &&
                               engine::Magnitude(engine::Cross(outer[x] - e[k], before - e[k])) < 1e-4f;
        const bool yOnAfter = std::fabs(dy - t * sideAfter) < 1e-4f &&
                              engine::Magnitude(engine::Cross(outer[y] - e[k], after - e[k])) < 1e-4f;
        EXPECT_TRUE(xOnBefore);
        EXPECT_TRUE(yOnAfter);
        // The outer slab's top is the cut outline moved up.
        ExpectNear(sr.meshesBIGRingUp[0].vertices[x], outer[x] + n * 0.15f);
    }

    // Normals face out: up on the top, down on the bottom, away from the ring axis on the sides.
    for (const MeshData* m : {&sr.meshesRingUp[0], &sr.meshesBIGRingUp[0]})
        for (const Vector3& normal : m->normals) EXPECT_NEAR(engine::Dot(normal, n), 1.0f, 1e-4f);
    for (const MeshData* m : {&sr.meshesRingDown[0], &sr.meshesBIGRingDown[0]})
        for (const Vector3& normal : m->normals) EXPECT_NEAR(engine::Dot(normal, n), -1.0f, 1e-4f);
    for (const MeshData* m : {&sr.meshesSideRing[0], &sr.meshesBIGSideRing[0]})
        for (std::size_t v = 0; v < m->vertices.size(); ++v) {
            // With the ring centred on the origin in the xy plane, a vertex with its z dropped
            // points straight out from the axis. The normals need not be parallel to it, only on
            // the same side.
            Vector3 radial = m->vertices[v];
            radial.z = 0.0f;
            EXPECT_GT(engine::Dot(m->normals[v], radial), 0.0f) << v;
        }

    // Six objects named after the ring's residue and chain, three of each tag.
    ASSERT_EQ(Tagged(SugarRibbons::kTagRingLittle).size(), 3u);
    ASSERT_EQ(Tagged(SugarRibbons::kTagRingBig).size(), 3u);
    EXPECT_TRUE(Tagged(SugarRibbons::kTagBond).empty());
    for (GameObject* object : Tagged(SugarRibbons::kTagRingBig)) {
        EXPECT_EQ(object->name(), "SugarRibbons_NAG_A");
        auto* renderer = object->GetComponent<engine::MeshRenderer>();
        ASSERT_NE(renderer, nullptr);
        EXPECT_EQ(renderer->sharedMaterial()->shader()->name(), "Custom/Ribbons");
    }
}

TEST_F(SugarsTest, AFiveRingsOutlineMovesEveryAtomOutFromTheCentre) {
    BondList bonds;
    AddCycle(bonds, 0, 5);
    // The ring sits away from the origin, so an outline pushed out from the origin instead of the
    // ring's centre would fail here.
    Store(Ring(5, "FUC", Vector3(1.0f, 2.0f, 3.0f)), bonds, 1);
    SugarRibbons sr(false);
    ASSERT_EQ(Build(sr), "");
    const std::vector<Vector3> e = sr.enlargeMesh(0, 0.6f);
    ASSERT_EQ(e.size(), 5u);
    for (std::size_t k = 0; k < 5; ++k) {
        const Vector3 atom = MoleculeModel::atomsLocationlist[sr.cycles[0][k]];
        // The ring has radius 1.4, so its corners end up 2.0 from the centre. Unlike in the
        // six-ring, all corners move by the same amount, the one passed in.
        EXPECT_NEAR(engine::Distance(e[k], sr.barylist[0]), 1.4f + 0.6f, 1e-4f);
        EXPECT_NEAR(engine::Distance(e[k], atom), 0.6f, 1e-4f);
    }
    // Cutting five corners gives 10 vertices and 8 triangles; the uncut inner face needs 5 - 2 =
    // 3.
    EXPECT_EQ(sr.meshesBIGRingUp[0].vertices.size(), 10u);
    EXPECT_EQ(Triangles(sr.meshesBIGRingUp[0]), 8u);
    EXPECT_EQ(Triangles(sr.meshesRingUp[0]), 3u);
}

TEST_F(SugarsTest, ARebuildAfterCleanupGivesTheSameObjectsAndClearingLeavesNone) {
    TwoLinkedRings(false);
    SugarRibbons sr(true);
    ASSERT_EQ(Build(sr), "");
    sr.ShowOxySphere(0);
    harness->Step();
    // Reads the scene anew at each call, so the same lambda serves before and after the rebuild.
    auto counts = [&] {
        return std::vector<std::size_t>{Tagged(SugarRibbons::kTagRingLittle).size(),
                                        Tagged(SugarRibbons::kTagRingBig).size(),
                                        Tagged(SugarRibbons::kTagBond).size()};
    };
    const std::vector<std::size_t> first = counts();
    // Two rings with three objects per slab give 6 of both ring tags, and the single link gives 3.
    EXPECT_EQ(first, (std::vector<std::size_t>{6, 6, 3}));
    std::vector<std::string> names;
    for (GameObject* o : Tagged(SugarRibbons::kTagBond)) names.push_back(o->name());

    sr.cleanup();
    EXPECT_TRUE(sr.meshesRingUp.empty());
    EXPECT_TRUE(sr.meshesBondSide.empty());
    EXPECT_TRUE(sr.CycleBIGMesh.empty());
    EXPECT_EQ(counts(), first);  // cleanup keeps the objects
    // No sizes or colours are passed, so the rebuild depends on the settings that Build left in
    // the object; cleanup must not lose them. The objects of the first build have to be replaced,
    // as otherwise the counts would double to 12, 12 and 6.
    ASSERT_EQ(sr.createSugarRibbons(), "");
    harness->Step();
    EXPECT_EQ(counts(), first);
    EXPECT_EQ(sr.meshesRingUp.size(), 2u);
    EXPECT_EQ(sr.meshesBondUp.size(), 1u);
    std::vector<std::string> again;
    for (GameObject* o : Tagged(SugarRibbons::kTagBond)) again.push_back(o->name());
    EXPECT_EQ(again, names);

    // Ribbons and oxygen spheres are removed by separate calls, and the spheres shown before the
    // cleanup are still there to be cleared.
    Molecule::View::DisplayMolecule::DestroySugarRibbons();
    Molecule::View::DisplayMolecule::DestroyOxySpheres();
    harness->Step();
    EXPECT_EQ(counts(), (std::vector<std::size_t>{0, 0, 0}));
    EXPECT_TRUE(Tagged(SugarRibbons::kTagOxySphere).empty());
}

TEST_F(SugarsTest, LinkSlabsJoinTheCutCornersAtTheHeightOfTheFirstRingsTop) {
    for (const bool reversed : {false, true}) {
        SCOPED_TRACE(reversed);
        // The old harness has to go before the new one is made: a plain assignment would construct
        // the second while the first still exists. The fresh scene also keeps the first pass's
        // objects out of the counts below.
        harness.reset();
        harness = std::make_unique<engine::TestHarness>();
        TwoLinkedRings(reversed);
        UI::GUIDisplay::colorByResiduesDict = {{"NAG", Color::red()}, {"MAN", Color::blue()}};
        SugarRibbons sr(true);
        ASSERT_EQ(sr.cycles.size(), 2u);
        ASSERT_EQ(sr.connectivityList.order, std::vector<int>{0});
        ASSERT_EQ(Build(sr), "");
        ASSERT_EQ(sr.meshesBondUp.size(), 1u);
        // A link is a path of atoms: the one in the first ring, the bridging oxygen, the one in
        // the second ring. Its two ends are turned into ring positions and then into cut-corner
        // vertices.
        const auto& link = sr.connectivityList.Of(0);
        ASSERT_EQ(link.size(), 3u);
        const auto [x1, y1] = sr.MeshIndexForAtom.at(6).at(sr.findRingAtomIndex(0, link[0]));
        const auto [x2, y2] = sr.MeshIndexForAtom.at(6).at(sr.findRingAtomIndex(1, link[2]));
        const auto& top = sr.meshesBondUp[0].vertices;
        ASSERT_EQ(top.size(), 4u);
        ExpectNear(top[0], sr.meshesBIGRingUp[0].vertices[x1]);
        ExpectNear(top[1], sr.meshesBIGRingUp[0].vertices[y1]);
        // The link's top stays on the first ring's top side whichever way the second is wound.
        const float z = top[0].z;
        // Both rings lie in the plane z = 0, so the link's underside has to be at -z.
        for (const Vector3& v : top) EXPECT_NEAR(v.z, z, 1e-4f);
        for (const Vector3& v : sr.meshesBondDown[0].vertices) EXPECT_NEAR(v.z, -z, 1e-4f);
        // When the second ring is wound the other way, its top mesh may lie on the opposite side,
        // so the corners of both its faces are accepted. The set compares floats exactly, which
        // means the link must reuse the ring's x and y unchanged; heights were checked above.
        std::set<std::pair<float, float>> ringB;
        for (int index : {x2, y2})
            for (const MeshData* m : {&sr.meshesBIGRingUp[1], &sr.meshesBIGRingDown[1]})
                ringB.insert({m->vertices[index].x, m->vertices[index].y});
        for (int v : {2, 3}) EXPECT_EQ(ringB.count({top[v].x, top[v].y}), 1u);
        EXPECT_EQ(sr.meshesBondSide[0].vertices.size(), 8u);

        // Colours: the NAG half lightened red, the MAN half lightened blue.
        const engine::Color32 red = SugarRibbons::lightColor(Color::red(), 0.35f).ToColor32();
        const engine::Color32 blue = SugarRibbons::lightColor(Color::blue(), 0.35f).ToColor32();
        // The first two vertices belong to the first ring's corner and the last two to the
        // second's, so the colour changes along the link. The side wall doubles every corner,
        // giving four of each.
        EXPECT_EQ(sr.meshesBondUp[0].colors, (std::vector<engine::Color32>{red, red, blue, blue}));
        EXPECT_EQ(sr.meshesBondSide[0].colors,
                  (std::vector<engine::Color32>{red, red, red, red, blue, blue, blue, blue}));
        // The link's record names both residues with their chains, since recolouring needs both
        // ends, while its objects are named after the first ring and the link's number.
        EXPECT_EQ(sr.res_for_bond.at(0), "NAG_A_MAN_A");
        const auto bonds = Tagged(SugarRibbons::kTagBond);
        ASSERT_EQ(bonds.size(), 3u);
        for (GameObject* o : bonds) EXPECT_EQ(o->name(), "SugarRibbons_NAG_A_BOND_0");
    }
}

TEST_F(SugarsTest, RecolouringByResidueByChainAndByOneColour) {
    TwoLinkedRings(false);
    SugarRibbons sr(true);
    ASSERT_EQ(Build(sr), "");
    auto colours = [&](const std::string& tag) {
        std::vector<std::vector<engine::Color32>> found;
        // Takes a copy of the colours as they are now, so it has to be called again after each
        // updateColor.
        for (GameObject* o : Tagged(tag)) found.push_back(MeshOf(o)->colors32());
        return found;
    };
    const auto light = [](const Color& c) { return SugarRibbons::lightColor(c, 0.35f).ToColor32(); };
    // Before any panel is read every colour is the lightened grey.
    for (const auto& list : colours(SugarRibbons::kTagRingBig))
        for (const auto& c : list) EXPECT_EQ(c, light(SugarRibbons::kMissingColor));

    UI::GUIDisplay::colorByResiduesDict = {{"NAG", Color::green()}, {"MAN", Color::blue()}};
    UI::GUIDisplay::ChainColorDict = {{"A", Color::red()}};
    // Changing the dictionaries does not touch meshes already built; updateColor reads them again
    // and recolours the objects of the given tag.
    sr.updateColor(SugarRibbons::kTagRingBig, SugarRibbons::SUGAR);
    // Three objects of each ring: the NAG ones green, the MAN ones blue.
    std::map<std::string, int> byName;
    for (GameObject* o : Tagged(SugarRibbons::kTagRingBig)) {
        const auto list = MeshOf(o)->colors32();
        // Without this, an object that had lost its colours would pass the loop below unnoticed.
        ASSERT_FALSE(list.empty());
        const engine::Color32 want = o->name() == "SugarRibbons_NAG_A" ? light(Color::green()) : light(Color::blue());
        for (const auto& c : list) EXPECT_EQ(c, want);
        ++byName[o->name()];
    }
    EXPECT_EQ(byName, (std::map<std::string, int>{{"SugarRibbons_MAN_A", 3}, {"SugarRibbons_NAG_A", 3}}));

    sr.updateColor(SugarRibbons::kTagBond, SugarRibbons::SUGAR);
    for (GameObject* o : Tagged(SugarRibbons::kTagBond)) {
        const auto c = MeshOf(o)->colors32();
        // The size tells the parts of a link apart: top and bottom have four colours, the side
        // eight. In both, the first half belongs to the NAG ring.
        if (c.size() == 4) {
            EXPECT_EQ(c, (std::vector<engine::Color32>{light(Color::green()), light(Color::green()),
                                                        light(Color::blue()), light(Color::blue())}));
        } else {
            const engine::Color32 g = light(Color::green()), b = light(Color::blue());
            EXPECT_EQ(c, (std::vector<engine::Color32>{g, g, g, g, b, b, b, b}));
        }
    }
    // Both rings are in chain A, so the two halves take the same colour and the split along the
    // link disappears.
    sr.updateColor(SugarRibbons::kTagBond, SugarRibbons::CHAIN);
    for (GameObject* o : Tagged(SugarRibbons::kTagBond))
        for (const auto& c : MeshOf(o)->colors32()) EXPECT_EQ(c, light(Color::red()));

    // A single colour is lightened by 0.35 like the dictionary colours, so the result is not pure
    // yellow.
    sr.updateColor(SugarRibbons::kTagRingBig, UI::ColorObject(Color::yellow()));
    for (const auto& list : colours(SugarRibbons::kTagRingBig))
        for (const auto& c : list) EXPECT_EQ(c, light(Color::yellow()));
    // The inner slabs keep their own colours.
    for (const auto& list : colours(SugarRibbons::kTagRingLittle))
        for (const auto& c : list) EXPECT_EQ(c, SugarRibbons::kMissingColor.ToColor32());
}

TEST_F(SugarsTest, EachPyranoseRingShowsOneOxygenSphere) {
    TwoLinkedRings(false);
    UI::GUIDisplay::colorByResiduesDict = {{"NAG", Color::green()}};
    SugarRibbons sr(true);
    ASSERT_EQ(Build(sr), "");
    // The size is read when the spheres are made, so it has to be set before ShowOxySphere.
    sr.OXYSPHERESIZE = 0.5f;
    sr.ShowOxySphere(1);
    const auto spheres = Tagged(SugarRibbons::kTagOxySphere);
    // Two rings give two spheres; the bridging O4 gets none because it is not a ring atom.
    ASSERT_EQ(spheres.size(), 2u);
    std::set<std::pair<float, float>> at;
    for (GameObject* s : spheres) {
        EXPECT_EQ(s->transform()->localScale(), Vector3(0.5f));
        at.insert({s->transform()->position().x, s->transform()->position().y});
    }
    for (std::size_t i = 0; i < MoleculeModel::atomsSugarNamelist.size(); ++i) {
        if (MoleculeModel::atomsSugarNamelist[i] != "O5") continue;
        const Vector3 o = MoleculeModel::atomsSugarLocationlist[i];
        // The set is searched by exact x and y, so a sphere must sit precisely on its atom. Both
        // rings have z = 0, which makes x and y enough to tell the atoms apart.
        EXPECT_EQ(at.count({o.x, o.y}), 1u);
    }
    sr.ShowOxySphere(0);  // adds red ones
    // A second call adds to the spheres already shown instead of replacing them, so 2 become 4.
    EXPECT_EQ(Tagged(SugarRibbons::kTagOxySphere).size(), 4u);
}

TEST_F(SugarsTest, BadInputBuildsNothingOrOnlyWhatItCanWithoutNaN) {
    // A protein without sugars in sugar-only mode; a pyranose with its ring oxygen missing.
    {
        std::vector<Atom> atoms = {{"N", "GLY", {0, 0, 0}}, {"CA", "GLY", {1.4f, 0, 0}}, {"C", "GLY", {2, 1, 0}}};
        Store(atoms, {{0, 1}, {1, 2}}, 1);
        SugarRibbons sr(true);
        EXPECT_NE(Build(sr), "");
        std::vector<Atom> ring = Ring(6, "NAG", Vector3(0.0f));
        // Five atoms joined by four bonds form an open chain, so no cycle is found and Build has
        // to report it.
        ring.pop_back();
        Store(ring, {{0, 1}, {1, 2}, {2, 3}, {3, 4}}, 1);
        SugarRibbons missing(true);
        EXPECT_TRUE(missing.cycles.empty());
        EXPECT_NE(Build(missing), "");
        harness->Step();
        for (const std::string& tag : {SugarRibbons::kTagRingLittle, SugarRibbons::kTagRingBig, SugarRibbons::kTagBond})
            EXPECT_TRUE(Tagged(tag).empty()) << tag;
    }
    // A ring of 21 atoms: inner slab only; degenerate rings (all atoms on one point) stay finite.
    {
        BondList bonds;
        AddCycle(bonds, 0, 21);
        Store(Ring(21, "NAG", Vector3(0.0f)), bonds, 1);
        SugarRibbons sr(false);
        ASSERT_EQ(sr.cycles.size(), 1u);
        // A ring too large for the outer slab is not an error: Build still succeeds and makes the
        // three inner objects.
        ASSERT_EQ(Build(sr), "");
        EXPECT_EQ(Tagged(SugarRibbons::kTagRingLittle).size(), 3u);
        EXPECT_TRUE(Tagged(SugarRibbons::kTagRingBig).empty());
        EXPECT_TRUE(Finite(sr.meshesSideRing[0].vertices));
    }
    {
        std::vector<Atom> atoms;
        // With all atoms on one point, edges and face areas are zero, so normalising them without
        // a check would divide by zero and spread NaN through vertices and normals.
        for (int k = 0; k < 6; ++k) atoms.push_back({"C" + std::to_string(k), "BMA", Vector3(1.0f)});
        BondList bonds;
        AddCycle(bonds, 0, 6);
        // AddCycle has already joined 2 and 3. A bond from an atom to itself and a repeated bond
        // must not count as further rings, so one cycle is expected.
        bonds.push_back({2, 2});
        bonds.push_back({2, 3});
        Store(atoms, bonds, 1);
        SugarRibbons sr(true);
        ASSERT_EQ(sr.cycles.size(), 1u);
        ASSERT_EQ(Build(sr), "");
        for (const auto* list : {&sr.meshesRingUp, &sr.meshesBIGRingUp, &sr.meshesBIGSideRing})
            for (const MeshData& m : *list) {
                EXPECT_TRUE(Finite(m.vertices));
                EXPECT_TRUE(Finite(m.normals));
            }
    }
}

TEST(SugarColours, LightColorBlendsTowardsWhiteOrBlackClamped) {
    const Color c{0.2f, 0.4f, 0.6f, 0.5f};
    const Color up = SugarRibbons::lightColor(c, 0.5f);
    // Half way from 0.2 to 1 is 0.2 + 0.8 * 0.5 = 0.6, and alpha is blended too: 0.5 + 0.5 * 0.5 =
    // 0.75. A negative amount goes towards black, so 0.4 becomes 0.2. An amount of 3 acts as 1 and
    // gives full white.
    EXPECT_NEAR(up.r, 0.6f, 1e-6f);
    EXPECT_NEAR(up.a, 0.75f, 1e-6f);
    const Color down = SugarRibbons::lightColor(c, -0.5f);
    EXPECT_NEAR(down.g, 0.2f, 1e-6f);
    EXPECT_EQ(SugarRibbons::lightColor(c, 3.0f), Color::white());
    EXPECT_EQ(SugarRibbons::lightColor(c, 0.0f), c);
}

namespace {

// Sugar residues of the first model of a PDB file with all six pyranose ring atoms, counted from
// its HETATM records alone.
std::size_t PyranoseResiduesInFile(const std::string& path, std::set<std::string>& names) {
    // A file that cannot be opened yields no lines and a count of 0, which the caller's lower
    // limit then catches.
    std::ifstream in(path);
    std::map<std::string, std::set<std::string>> atomsOf;
    const std::set<std::string> sugars = {"NAG", "FUC", "BMA", "MAN", "NDG", "GAL", "GLC"};
    std::string line;
    while (std::getline(in, line)) {
        if (line.rfind("ENDMDL", 0) == 0) break;
        // The longest field read below ends at column 27, so shorter lines are skipped; substr
        // would throw if a field started past the end.
        if (line.rfind("HETATM", 0) != 0 || line.size() < 27) continue;
        auto trim = [](std::string s) {
            // A field of blanks becomes empty in the first erase. The second then gets npos + 1,
            // which wraps to 0, and erasing from 0 in an empty string is allowed.
            s.erase(0, s.find_first_not_of(' '));
            s.erase(s.find_last_not_of(' ') + 1);
            return s;
        };
        const std::string res = trim(line.substr(17, 3));
        if (!sugars.count(res)) continue;
        names.insert(res);
        // The key joins residue name, chain, and residue number with insertion code, so equal
        // numbers in different chains stay apart. Atom names go into a set, so an atom listed
        // twice for alternate positions counts once.
        atomsOf[res + ":" + line.substr(21, 1) + ":" + line.substr(22, 5)].insert(trim(line.substr(12, 4)));
    }
    std::size_t complete = 0;
    for (const auto& [key, atoms] : atomsOf) {
        bool all = true;
        // A residue lacking even one of the six ring atoms cannot close its ring, so it is left
        // out of the expected count.
        for (const char* a : {"C1", "C2", "C3", "C4", "C5", "O5"}) all = all && atoms.count(a);
        complete += all ? 1 : 0;
    }
    return complete;
}

}  // namespace

TEST_F(SugarsTest, TheRingsOf6WPSMatchItsCompletePyranoseResidues) {
    std::set<std::string> names;
    const std::size_t expected = PyranoseResiduesInFile(model_test::EntryPath("6wps.pdb"), names);
    EXPECT_EQ(names, (std::set<std::string>{"BMA", "FUC", "MAN", "NAG"}));
    // Keeps the comparison from passing with nothing on both sides, as 0 rings would match 0
    // residues.
    ASSERT_GT(expected, 10u);
    LoadEntry("6wps.pdb");
    ASSERT_FALSE(MoleculeModel::bondEPSugarList.empty());
    SugarRibbons sr(true);
    EXPECT_EQ(sr.cycles.size(), expected);
    for (const auto& ring : sr.cycles) EXPECT_EQ(ring.size(), 6u);
    // Glycosidic links between the rings of each glycan.
    EXPECT_FALSE(sr.connectivityList.empty());
    ASSERT_EQ(Build(sr), "");
    EXPECT_EQ(Tagged(SugarRibbons::kTagRingBig).size(), 3 * expected);
    // The object count is tied to the number of link meshes rather than to the connectivity list,
    // so the check does not require a mesh for every listed connection.
    EXPECT_EQ(Tagged(SugarRibbons::kTagBond).size(), 3 * sr.meshesBondUp.size());
    EXPECT_GT(sr.meshesBondUp.size(), 0u);

    // The same rings among those of all atoms.
    SugarRibbons all(false);
    std::size_t sugarRings = 0;
    // The search over all atoms also finds rings outside the sugars, so the rings are filtered by
    // the residue names read from the file; count adds 1 for a sugar and 0 otherwise.
    for (const auto& res : all.residueslist) sugarRings += names.count(res);
    EXPECT_EQ(sugarRings, expected);
}
