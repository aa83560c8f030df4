// Ring blending: the two faces of a disc, the bond filters that decide which rings get one, the
// colours, the objects, and the ring-oxygen spheres.
#include "sugars/SugarsFixture.hpp"

#include "cartoon/RingBlending.hpp"
#include "engine/core/Transform.hpp"
#include "engine/render/Material.hpp"
#include "engine/render/Shader.hpp"
#include "engine/render/MeshRenderer.hpp"
#include "model/GUIDisplay.hpp"

using namespace sugars_test;
using engine::Color;

TEST_F(SugarsTest, ASixRingGivesTwoFansOfSevenVerticesWoundOppositeWays) {
    std::vector<Vector3> points;
    for (const Atom& a : Ring(6, "NAG", Vector3(0.0f, 0.0f, 2.0f))) points.push_back(a.position);
    const int before = RingBlending::index;
    const auto faces = RingBlending::createAMeshPC(points);
    EXPECT_EQ(RingBlending::index, before + 6);
    for (const MeshData& face : faces) {
        ASSERT_EQ(face.vertices.size(), 7u);
        EXPECT_EQ(face.triangles.size(), 18u);
        EXPECT_TRUE(face.colors.empty());
        const Vector3 c = face.vertices[6];
        EXPECT_NEAR(c.x, 0.0f, 1e-5f);
        EXPECT_NEAR(c.z, 2.0f, 1e-5f);
    }
    // Same triangles, each wound the other way: the faces' normals are opposite.
    EXPECT_EQ(faces[0].triangles[0], 0);
    EXPECT_EQ(faces[1].triangles[2], 0);
    for (std::size_t v = 0; v < 7; ++v) EXPECT_NEAR(engine::Dot(faces[0].normals[v], faces[1].normals[v]), -1.0f, 1e-4f);
    EXPECT_NEAR(std::fabs(faces[0].normals[0].z), 1.0f, 1e-4f);
    // Fewer than three points make no disc.
    EXPECT_TRUE(RingBlending::createAMeshPC({Vector3(0.0f), Vector3(1.0f)})[0].vertices.empty());
}

TEST_F(SugarsTest, RingsClosedOnlyThroughAHydrogenOrAFarBondGetNoDisc) {
    // Atoms 0..5: a plain hexagon. 6..11: a hexagon whose last atom is named as a hydrogen, so
    // the bond 10-11 (second atom H) is left out while 11-6 stays. 40..45: a hexagon whose
    // closing bond 40-45 is listed at position 12, and 45 is not below 12 + 30.
    std::vector<Atom> atoms = Ring(6, "NAG", Vector3(0.0f));
    std::vector<Atom> second = Ring(6, "MAN", Vector3(6.0f, 0.0f, 0.0f));
    second[5].name = "H5";
    atoms.insert(atoms.end(), second.begin(), second.end());
    for (int k = 12; k < 40; ++k) atoms.push_back({"OW", "HOH", Vector3(0.0f, 20.0f + k, 0.0f)});
    std::vector<Atom> third = Ring(6, "BMA", Vector3(12.0f, 0.0f, 0.0f));
    atoms.insert(atoms.end(), third.begin(), third.end());
    BondList bonds;
    AddCycle(bonds, 0, 6);
    AddCycle(bonds, 6, 6);
    bonds.push_back({40, 45});
    for (int k = 0; k < 5; ++k) bonds.push_back({40 + k, 41 + k});
    Store(atoms, bonds, 3);
    RingBlending rb;
    ASSERT_EQ(rb.cycles.size(), 1u);
    EXPECT_EQ(rb.residueslist, std::vector<std::string>{"NAG"});
    // Without the filters all three close.
    EXPECT_EQ(AtomGraphs::FindRings(rb.molAsGraph).cycles.size(), 1u);
    AtomGraph all = AtomGraphs::Build(MoleculeModel::atomsLocationlist, MoleculeModel::atomsResnamelist,
                                      MoleculeModel::atomsNamelist, bonds, AtomGraphs::BondFilter::None);
    EXPECT_EQ(AtomGraphs::FindRings(all).cycles.size(), 3u);

    UI::GUIDisplay::colorByResiduesDict = {{"MAN", Color::blue()}};
    ASSERT_EQ(rb.CreateRingBlending(), "");
    EXPECT_TRUE(rb.coordinates.empty());
    const auto discs = Tagged(RingBlending::kTag);
    ASSERT_EQ(discs.size(), 2u);
    for (GameObject* disc : discs) {
        EXPECT_EQ(disc->name(), "RingBlending");
        auto* renderer = disc->GetComponent<engine::MeshRenderer>();
        ASSERT_NE(renderer, nullptr);
        EXPECT_EQ(renderer->sharedMaterial()->shader()->name(), "Transparent/Diffuse");
        EXPECT_EQ(renderer->sharedMaterial()->color(), (Color{0.7f, 0.7f, 0.7f, 0.5f}));
    }
    rb.ShowOxySphere();
    const auto spheres = Tagged(RingBlending::kTagOxySphere);
    ASSERT_EQ(spheres.size(), 1u);
    EXPECT_EQ(spheres[0]->transform()->position(), MoleculeModel::atomsLocationlist[5]);
}

TEST_F(SugarsTest, AMoleculeWithoutRingsGetsAMessageAndNoDisc) {
    Store({{"C1", "NAG", {0, 0, 0}}, {"C2", "NAG", {1.5f, 0, 0}}}, {{0, 1}}, 1);
    RingBlending rb;
    EXPECT_NE(rb.CreateRingBlending(), "");
    EXPECT_TRUE(Tagged(RingBlending::kTag).empty());
}
