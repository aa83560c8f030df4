// The per-list build in the scene: meshes under the cartoon root, path nodes under the path root,
// colours, frames, and the refusals.
#include "CartoonScene.hpp"

#include <cmath>

#include "engine/render/Material.hpp"
#include "engine/render/Shader.hpp"

using namespace cartoon_scene_test;
using engine::Color32;

namespace {

// Runs the build that takes a residue list, with both code lists left empty, so that structure and
// handedness are worked out from the coordinates.
class ListBuildTest : public CartoonSceneTest {
protected:
    int Build(const std::vector<ResidueDictionary>& residues) { return Run(ribbons->CreateRibbons(residues, {}, {})); }
};

// A single NaN or infinite component makes the whole rotation unusable, so all four are checked.
bool Finite(const engine::Quaternion& q) {
    return std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z) && std::isfinite(q.w);
}

}  // namespace

TEST_F(ListBuildTest, ResiduesGiveSegmentsVerticesAndNodesNamedOnFromTheCounter) {
    struct Case {
        size_t residues;
        int counterBefore;
    };
    // Three residues are the fewest that give a ribbon. The case starting at 7 shows that names go
    // on from the counter: its 100 nodes are named 8 to 107.
    for (const Case& c : {Case{3, 0}, Case{4, 0}, Case{12, 7}, Case{60, 0}}) {
        SCOPED_TRACE(c.residues);
        // Each case has to start with empty roots, as the counts below cover everything under
        // them. Nodes() hands back its own list, so destroying children does not disturb the loop.
        for (GameObject* node : Nodes()) GameObject::DestroyImmediate(node);
        for (GameObject* mesh : MeshObjects()) GameObject::DestroyImmediate(mesh);
        UIData::indexSplineRoot = c.counterBefore;

        Build(Helix(c.residues));

        // Each run of three neighbouring residues gives one segment. The subtraction is unsigned,
        // so a case with fewer than two residues would wrap around.
        const size_t segments = c.residues - 2;
        // For 3 residues this is 332 vertices and 128 triangles (384 indices); the 12 vertices and
        // 8 triangles on top come once per list and not per segment.
        EXPECT_EQ(VertexCount(), 320 * segments + 12);
        EXPECT_EQ(TriangleIndexCount(), 3 * (120 * segments + 8));
        const std::vector<GameObject*> nodes = Nodes();
        ASSERT_EQ(nodes.size(), 10 * segments);
        for (size_t i = 0; i < nodes.size(); ++i)
            EXPECT_EQ(nodes[i]->name(), engine::FormatInt(c.counterBefore + static_cast<int>(i) + 1));
        // The counter ends at the name of the last node, so the next build goes on without a
        // repeated name.
        EXPECT_EQ(UIData::indexSplineRoot, c.counterBefore + static_cast<int>(nodes.size()));
    }
}

TEST_F(ListBuildTest, FewerThanThreeResiduesGiveNothing) {
    // Two residues would give 2 - 2 = 0 segments, and the counts below that must not wrap around
    // either.
    for (size_t count : {0u, 1u, 2u}) {
        Build(Helix(count));
        EXPECT_TRUE(Nodes().empty()) << count;
        EXPECT_TRUE(MeshObjects().empty()) << count;
        // The counter has to stay put as well, or the next list's names would start with a gap.
        EXPECT_EQ(UIData::indexSplineRoot, 0);
    }
}

TEST_F(ListBuildTest, MeshObjectsAreNamedRibbonsShareOneMaterialAndLeaveNoTemplate) {
    // 204 segments pass the vertex limit: two meshes.
    Build(Helix(206));
    const std::vector<GameObject*> meshes = MeshObjects();
    ASSERT_EQ(meshes.size(), 2u);
    std::shared_ptr<engine::Material> material = meshes[0]->GetComponent<engine::MeshRenderer>()->sharedMaterial();
    ASSERT_NE(material, nullptr);
    EXPECT_EQ(material->shader(), engine::Shader::Find("Custom/Ribbons"));
    for (GameObject* mesh : meshes) {
        EXPECT_EQ(mesh->name(), "Ribbons");
        EXPECT_EQ(mesh->tag(), "Untagged");
        // Compares the pointers, so the pieces must hold the very same material and not merely
        // equal ones.
        EXPECT_EQ(mesh->GetComponent<engine::MeshRenderer>()->sharedMaterial(), material);
        EXPECT_EQ(mesh->transform()->localPosition(), Vector3(0.0f));
        EXPECT_EQ(mesh->transform()->localScale(), Vector3(1.0f));
    }
    // The first mesh is closed within three vertices past 65000, not at the end of a segment.
    EXPECT_GE(MeshOf(meshes[0])->vertexCount(), 65001);
    EXPECT_LE(MeshOf(meshes[0])->vertexCount(), 65003);
    // A template object left behind would sit at the top of the world under this name and not
    // under the cartoon root.
    for (GameObject* root : harness->world().rootObjects()) EXPECT_NE(root->name(), "Ribbons");

    // A second list gets its own material.
    Build(Helix(5));
    ASSERT_EQ(MeshObjects().size(), 3u);
    // Children keep their order, so index 2 is the mesh of the second list, after the two of the
    // first.
    EXPECT_NE(MeshObjects()[2]->GetComponent<engine::MeshRenderer>()->sharedMaterial(), material);
}

TEST_F(ListBuildTest, NodesSitOnTheRibbonAndFaceAlongIt) {
    const std::vector<ResidueDictionary> residues = Helix(30);
    Build(residues);
    const std::vector<GameObject*> nodes = Nodes();
    ASSERT_EQ(nodes.size(), 280u);
    // Stops one short of the end, as the last node has no next one to face.
    for (size_t i = 0; i + 1 < nodes.size(); ++i) {
        const Vector3 p = nodes[i]->transform()->position();
        // Near the chain's C-alphas (the dictionaries' x is the scene's negated).
        float nearest = 1e9f;
        for (const ResidueDictionary& residue : residues) {
            const Vector3 ca = residue.at("CA");
            // The negated x brings the residue into the scene's space; without it, distances would
            // be measured to a mirror image of the chain.
            nearest = std::min(nearest, engine::Distance(p, Vector3(-ca.x, ca.y, ca.z)));
        }
        EXPECT_LT(nearest, 5.0f) << i;
        // Forward points roughly to the next node.
        const Vector3 step = nodes[i + 1]->transform()->position() - p;
        // A product of 0.3 allows an angle of up to about 72 degrees: the path curves, so this
        // only rules out nodes that face sideways or backwards.
        EXPECT_GT(engine::Dot(nodes[i]->transform()->forward(), engine::Normalize(step)), 0.3f) << i;
    }
}

TEST_F(ListBuildTest, EachNodeIsItsCentreSampleLiftedByTheRibbonNormal) {
    const std::vector<ResidueDictionary> residues = Helix(12);
    Build(residues);
    const std::vector<GameObject*> nodes = Nodes();
    // The same samples, from the geometry alone; the scene's x is the dictionaries' negated.
    std::vector<int> ss, hand;
    // The same order as in a build without codes: classify, fill the single gaps, then make the
    // geometry. Other codes would give other samples.
    RibbonGeometry::CalculateSecondaryStructures(residues, ss, hand);
    RibbonGeometry::FillSingleGaps(ss);
    RibbonGeometry geometry;
    RibbonBuild build;
    geometry.BuildList(residues, ss, hand, {}, build);
    // The mirroring has to come before the cross product. Mirroring one axis reverses handedness,
    // so a normal computed first and mirrored afterwards would point the other way.
    const auto scene = [](const Vector3& v) { return Vector3(-v.x, v.y, v.z); };
    ASSERT_EQ(nodes.size(), build.centerSamples.size());
    // Kept outside the loop on purpose: the last node has no next sample, so it uses the normal of
    // the node before it.
    Vector3 normal(0.0f);
    for (size_t i = 0; i < nodes.size(); ++i) {
        if (i + 1 < nodes.size()) {
            // The normal comes from two edges of the ribbon's surface: across it from side 1 to
            // side 2, and along side 1 to the next sample.
            const Vector3 across = scene(build.side2Samples[i]) - scene(build.side1Samples[i]);
            const Vector3 along = scene(build.side1Samples[i + 1]) - scene(build.side1Samples[i]);
            normal = engine::Normalize(engine::Cross(across, along));
            // A zero or NaN normal would make the position check below meaningless, so its length
            // is checked first.
            ASSERT_NEAR(engine::Magnitude(normal), 1.0f, 1e-5f) << i;
        }
        // The lift is one whole unit along the normal, so the node does not lie on the centre line
        // itself.
        const Vector3 want = scene(build.centerSamples[i]) + normal;
        EXPECT_LT(engine::Distance(nodes[i]->transform()->position(), want), 1e-4f) << "node " << i;
    }
}

TEST_F(ListBuildTest, TheLastNodeTurnsNothingAndKeepsTheNormalBeforeIt) {
    UIData::indexSplineRoot = 0;
    Build(Helix(8));
    const std::vector<GameObject*> nodes = Nodes();
    ASSERT_EQ(nodes.size(), 60u);
    // With nothing ahead to face, the last node keeps the identity rotation, w = 1 and the rest 0.
    const engine::Quaternion last = nodes.back()->transform()->rotation();
    EXPECT_FLOAT_EQ(last.w, 1.0f);
    EXPECT_FLOAT_EQ(last.x, 0.0f);
    EXPECT_FLOAT_EQ(last.y, 0.0f);
    EXPECT_FLOAT_EQ(last.z, 0.0f);
    // Shows that the identity is special to the last node and not simply what every node has.
    EXPECT_NE(nodes[nodes.size() - 2]->transform()->rotation(), last);
    // The frame of the node before the last is what the last node is placed with.
    EXPECT_FLOAT_EQ(engine::Magnitude(ribbons->Nor1), 1.0f);
    // After the build Nor1 still holds the last normal computed, so it must agree with the up
    // direction of the node before the last.
    EXPECT_NEAR(engine::Dot(nodes[nodes.size() - 2]->transform()->up(), ribbons->Nor1), 1.0f, 1e-4f);
}

TEST_F(ListBuildTest, DegenerateFramesTurnNothingAndNeverGiveNaN) {
    // Every atom at one point: the ribbon has no direction and no normal.
    ResidueDictionary residue;
    // With all four atoms at one point every difference is zero, so neither a direction nor a
    // normal can be normalised.
    for (const char* name : {"N", "CA", "C", "O"}) residue.Add(name, Vector3(2.0f, 1.0f, -3.0f));
    Build(std::vector<ResidueDictionary>(6, residue));
    const std::vector<GameObject*> nodes = Nodes();
    // The counts depend only on the number of residues: 6 give 4 segments and 40 nodes, even with
    // no extent at all.
    ASSERT_EQ(nodes.size(), 40u);
    for (GameObject* node : nodes) {
        const engine::Quaternion q = node->transform()->rotation();
        EXPECT_TRUE(Finite(q));
        // NaN never equals anything, so this would also fail on a rotation spoilt by a zero-length
        // direction.
        EXPECT_EQ(q, engine::QuaternionIdentity());
        const Vector3 p = node->transform()->position();
        EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z));
    }
}

TEST_F(ListBuildTest, ChainColoursWithTheDivisionFromSegment186) {
    struct Case {
        const char* chain;
        bool byChain;
        bool divide;
        Color32 before;  // segment 185
        Color32 after;   // segment 186
    };
    // The fourth case shows that a chain without a table entry is white; the last shows that the
    // division has no effect while colouring goes by structure.
    const Case cases[] = {
        {"B", true, true, {10, 170, 34, 50}, {10, 14, 134, 50}},
        {"B", true, false, {10, 170, 34, 50}, {10, 170, 34, 50}},
        {"A", true, true, {10, 3, 200, 50}, {10, 103, 44, 50}},
        {"Z", true, false, {255, 255, 255, 255}, {255, 255, 255, 255}},
        {"B", false, true, {255, 0, 0, 255}, {255, 0, 0, 255}},  // by structure: all helix
    };
    // 190 residues give segments 0 to 187, so two of them, 186 and 187, lie beyond the division.
    const std::vector<ResidueDictionary> residues = Helix(190);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.chain) + (c.byChain ? " by chain" : " by structure") + (c.divide ? ", divided" : ""));
        for (GameObject* mesh : MeshObjects()) GameObject::DestroyImmediate(mesh);
        // These settings are read by the build, so they are set before it; meshes that already
        // exist are not recoloured.
        Ribbons::currentchain = c.chain;
        UIData::ssColChain = c.byChain;
        UIData::ssDivCol = c.divide;
        Build(residues);
        // The 60172 vertices stay under the limit of one mesh, so segment s starts at index 320 *
        // s in its colour list.
        ASSERT_EQ(MeshObjects().size(), 1u);
        const std::vector<Color32> colors = MeshOf(MeshObjects()[0])->colors32();
        ASSERT_EQ(colors.size(), 320u * 188 + 12);
        // The four indices are 59200, 59519, 59520 and 60159: the first and last vertex of segment
        // 185, the first of 186 and the last of 187. The change therefore falls exactly between
        // two segments.
        EXPECT_EQ(colors[320 * 185], c.before);
        EXPECT_EQ(colors[320 * 186 - 1], c.before);
        EXPECT_EQ(colors[320 * 186], c.after);
        EXPECT_EQ(colors[320 * 188 - 1], c.after);
    }
}

TEST_F(ListBuildTest, TheChainColourTableHoldsEachChainAndItsLightPart) {
    EXPECT_EQ(Ribbons::GetColorChain("A"), Color32(255, 255, 255, 255));  // no table before a build
    // Fills the table directly, as a build would, so the colours can be looked up without making
    // any geometry.
    Ribbons::InitCol();
    // "F" and "L" have no colour of their own and come back white, the same answer as before the
    // table exists.
    const std::pair<const char*, Color32> cases[] = {
        {"A", Color32(10, 3, 200, 50)},     {"AL", Color32(50, 50, 100, 255)}, {"B", Color32(10, 170, 34, 50)},
        {"BL", Color32(60, 120, 60, 255)},  {"C", Color32(0, 150, 150, 50)},   {"CL", Color32(50, 90, 90, 255)},
        {"D", Color32(0, 180, 0, 50)},      {"DL", Color32(60, 150, 60, 255)}, {"E", Color32(0, 170, 200, 50)},
        {"EL", Color32(60, 150, 150, 255)}, {"F", Color32(255, 255, 255, 255)}, {"L", Color32(255, 255, 255, 255)},
    };
    for (const auto& [chain, color] : cases) EXPECT_EQ(Ribbons::GetColorChain(chain), color) << chain;
}

TEST_F(ListBuildTest, ChangedColoursTakeEffectAtTheNextBuild) {
    Ribbons::currentchain = "C";
    UIData::ssColChain = true;
    // Changes the setting and not the table, which is why the lookup on the next line still gives
    // white.
    Ribbons::ChainColorC->color = Color32(1, 2, 3, 4).ToColor();
    EXPECT_EQ(Ribbons::GetColorChain("C"), Color32(255, 255, 255, 255));  // no table before the first build
    Build(Helix(5));
    // The colour has gone from bytes to floats and back, so this also shows that small values such
    // as 1 and 2 survive rounding.
    EXPECT_EQ(MeshOf(MeshObjects()[0])->colors32()[0], Color32(1, 2, 3, 4));
    // The light part of the chain has an entry of its own and does not follow the change to "C".
    EXPECT_EQ(Ribbons::GetColorChain("CL"), Color32(50, 90, 90, 255));
}

TEST_F(ListBuildTest, RenderModeZeroGivesNodesAndNoMeshes) {
    // A static setting that would outlast this component; the shared reset in TearDown calls
    // ResetSettings() for such values.
    Ribbons::RENDER_MODE = 0;
    Build(Helix(10));
    // 8 segments still give their 80 nodes, so the path does not depend on the meshes being made.
    EXPECT_EQ(Nodes().size(), 80u);
    EXPECT_TRUE(MeshObjects().empty());
}

TEST_F(ListBuildTest, ClassifiesInTheFirstFrameBuildsInTheNextAndEndsInTheOneAfter) {
    // Starting runs the routine to its first wait: the build already counts as running, but
    // nothing is in the scene yet.
    engine::Coroutine running = ribbons->StartCoroutine(ribbons->CreateRibbons(Helix(6), {}, {}));
    EXPECT_TRUE(Nodes().empty());
    EXPECT_TRUE(ribbons->building());
    // This one step makes both the 40 nodes and the mesh, yet the routine waits once more before
    // it ends.
    harness->Step();
    EXPECT_EQ(Nodes().size(), 40u);
    EXPECT_EQ(MeshObjects().size(), 1u);
    EXPECT_TRUE(running.running());
    harness->Step();
    EXPECT_TRUE(running.finished());
    EXPECT_FALSE(ribbons->building());
}

TEST_F(ListBuildTest, ASecondBuildWhileOneRunsIsRefused) {
    // Has to exist before the second start, as the refusal is logged during that call.
    engine::LogCapture log;
    engine::Coroutine first = ribbons->StartCoroutine(ribbons->CreateRibbons(Helix(6), {}, {}));
    engine::Coroutine second = ribbons->StartCoroutine(ribbons->CreateRibbons(Helix(9), {}, {}));
    // A refused build ends at once instead of waiting for its turn, so its residues are dropped.
    EXPECT_TRUE(second.finished());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "refused"));
    // Three frames are more than the first build needs, so any late output of the second would
    // show in the count below.
    harness->Step(3);
    EXPECT_TRUE(first.finished());
    // Only the 40 nodes of the 6 residues are there; the 9 of the refused list would have added
    // 70.
    EXPECT_EQ(Nodes().size(), 40u);
    // Once it has ended the component builds again.
    Build(Helix(4));
    // Four residues add 2 segments, so 20 nodes join the 40 from before.
    EXPECT_EQ(Nodes().size(), 60u);
}

TEST_F(ListBuildTest, ABuildStoppedMidwayLetsTheNextOneRun) {
    ribbons->StartCoroutine(ribbons->CreateRibbons(Helix(6), {}, {}), "cartoon");
    // Stopped by name while it waits in its first frame, before it has made any nodes. The
    // building state has to end with the routine, or every later build would be refused.
    ribbons->StopCoroutine("cartoon");
    EXPECT_FALSE(ribbons->building());
    Build(Helix(6));
    // Exactly one build's worth of nodes: the stopped one left nothing behind.
    EXPECT_EQ(Nodes().size(), 40u);
}

TEST_F(ListBuildTest, WithoutAPathRootTheBuildLogsAndMakesNoNodes) {
    // splineRoot no longer points to an object after this, so Nodes() must not be called here; the
    // counter shows instead that no node was made.
    GameObject::DestroyImmediate(splineRoot);
    engine::LogCapture log;
    Build(Helix(6));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "SplineRoot"));
    EXPECT_EQ(UIData::indexSplineRoot, 0);
    // The missing path root costs only the nodes; the mesh is still built under the cartoon root.
    EXPECT_EQ(MeshObjects().size(), 1u);
}

TEST_F(ListBuildTest, APresetPathRootIsSwitchedOnAndUsed) {
    GameObject* other = GameObject::Create("OtherRoot");
    // Starts switched off so that the check below can tell that the build turned it on.
    other->SetActive(false);
    // A root that is already set wins over the tagged one, which is still in the scene and stays
    // empty.
    ribbons->SplineRoot = other;
    Build(Helix(4));
    EXPECT_TRUE(other->activeSelf());
    EXPECT_EQ(other->transform()->childCount(), 20);
    EXPECT_TRUE(Nodes().empty());
}

TEST_F(ListBuildTest, RecordCodesAreUsedWhenAsked) {
    // Without this switch the code lists passed in would not be used and the backbone would be
    // classified as helix.
    ribbons->createss = true;
    // Coil codes for a helical backbone: white, thin, and built without the classification frame.
    const std::vector<int> coil(6, Ribbons::COIL);
    const int frames = Run(ribbons->CreateRibbons(Helix(6), coil, std::vector<int>(6, Ribbons::RHANDED)));
    // A build that classifies takes two frames; with given codes that first wait falls away.
    EXPECT_EQ(frames, 1);
    EXPECT_EQ(MeshOf(MeshObjects()[0])->colors32()[0], Color32(255, 255, 255, 255));
}

TEST_F(ListBuildTest, ARibbonsOutsideTheSceneBuildsNothing) {
    engine::LogCapture log;
    // Created on its own and attached to no object, so it has no place in the scene to build into.
    Ribbons loose;
    // Run() starts the routine on the builder's component, so the frames advance as usual; only
    // the routine belongs to the loose one.
    Run(loose.CreateRibbons(Helix(6), {}, {}));
    Run(loose.CreateRibbons());
    // Both kinds of build, by list and for the whole molecule, log the refusal once each.
    EXPECT_EQ(log.Count("not in the scene"), 2);
    EXPECT_TRUE(Nodes().empty());
    EXPECT_TRUE(MeshObjects().empty());
}
