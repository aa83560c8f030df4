// The whole-molecule build: which residue lists a file gives, their order, chain keys and frames.
#include "CartoonScene.hpp"

#include <fstream>
#include <sstream>

using namespace cartoon_scene_test;
using engine::Color32;

namespace {

const Vector3 kApart(60.0f, 0.0f, 0.0f);  // chain B's place, far from chain A

// Chain A and, far from it, chain B, each ended by a TER line.
PdbWriter TwoChains(size_t residuesA, size_t residuesB) {
    PdbWriter pdb;
    pdb.Chain("A", Helix(residuesA));
    pdb.Ter();
    pdb.Chain("B", Helix(residuesB), kApart);
    pdb.Ter();
    return pdb;
}

// Runs routines for others, as the main controller runs the cartoon build.
class RoutineRunner : public engine::Component {};

class MoleculeBuildTest : public CartoonSceneTest {
protected:
    int BuildMolecule() { return Run(ribbons->CreateRibbons()); }

    // Every node of the range lies on the chain's backbone.
    void ExpectNodesOnChain(size_t first, size_t count, const std::string& chain) {
        const std::vector<GameObject*> nodes = Nodes();
        ASSERT_LE(first + count, nodes.size());
        for (size_t i = first; i < first + count; ++i)
            EXPECT_LT(DistanceToChain(nodes[i]->transform()->position(), chain), 6.0f) << "node " << i << " of chain " << chain;
    }
};

}  // namespace

TEST_F(MoleculeBuildTest, TwoChainsEndedByTerBuildChainAThenChainB) {
    PdbWriter pdb = TwoChains(8, 6);
    Load(pdb.text());
    ASSERT_TRUE(ParseData::ParsePDB::RequestPDB::mustSplitDictList);

    engine::LogCapture log;
    BuildMolecule();

    ASSERT_EQ(Nodes().size(), 60u + 40u);
    ExpectNodesOnChain(0, 60, "A");
    ExpectNodesOnChain(60, 40, "B");
    EXPECT_EQ(Nodes()[60]->name(), "61");
    EXPECT_EQ(MeshObjects().size(), 2u);  // one list each
    EXPECT_EQ(VertexCount(), 320u * 6 + 12 + 320u * 4 + 12);
    EXPECT_EQ(log.Count("CreateRibbons : "), 2);
    EXPECT_EQ(Ribbons::currentchain, "B");
}

TEST_F(MoleculeBuildTest, OneTerLineGivesOneWholeBuild) {
    // Two chains, one TER at the very end: one list, the ribbon runs on from A into B.
    PdbWriter pdb;
    pdb.Chain("A", Helix(8));
    pdb.Chain("B", Helix(6), kApart, 20);
    pdb.Ter();
    Load(pdb.text());
    ASSERT_FALSE(ParseData::ParsePDB::RequestPDB::mustSplitDictList);

    engine::LogCapture log;
    BuildMolecule();

    EXPECT_EQ(Nodes().size(), 10u * (14 - 2));
    EXPECT_EQ(MeshObjects().size(), 1u);
    EXPECT_EQ(log.Count("CreateRibbons : "), 0);
    EXPECT_EQ(Ribbons::currentchain, "A");
}

TEST_F(MoleculeBuildTest, ChainColourOfASingleChainFileIsItsChain) {
    PdbWriter pdb;
    pdb.Chain("B", Helix(7));
    pdb.Ter();
    Load(pdb.text());
    UIData::ssColChain = true;
    BuildMolecule();
    ASSERT_EQ(MeshObjects().size(), 1u);
    for (Color32 color : MeshOf(MeshObjects()[0])->colors32()) ASSERT_EQ(color, Color32(10, 170, 34, 50));
}

TEST_F(MoleculeBuildTest, ChainColoursFollowEachChainOfASplitBuild) {
    PdbWriter pdb = TwoChains(5, 5);
    Load(pdb.text());
    UIData::ssColChain = true;
    BuildMolecule();
    ASSERT_EQ(MeshObjects().size(), 2u);
    EXPECT_EQ(MeshOf(MeshObjects()[0])->colors32()[0], Color32(10, 3, 200, 50));
    EXPECT_EQ(MeshOf(MeshObjects()[1])->colors32()[0], Color32(10, 170, 34, 50));
}

TEST_F(MoleculeBuildTest, HeteroGroupsAfterTerLinesStayOutOfTheRibbon) {
    // As in the spike's file: each chain's sugars follow its TER line, waters follow the last.
    PdbWriter pdb;
    pdb.Chain("A", Helix(8));
    pdb.Ter();
    pdb.Sugar("A", 1301, Vector3(5.0f, 12.0f, 0.0f));
    pdb.Sugar("A", 1302, Vector3(-5.0f, 12.0f, 0.0f));
    pdb.Chain("B", Helix(6), kApart);
    pdb.Ter();
    pdb.Sugar("B", 1301, kApart + Vector3(5.0f, 12.0f, 0.0f));
    for (int k = 0; k < 4; ++k) pdb.Water("B", 2001 + k, Vector3(30.0f, 30.0f + k, 0.0f));
    Load(pdb.text());
    ASSERT_TRUE(ParseData::ParsePDB::RequestPDB::mustSplitDictList);

    BuildMolecule();

    // Chain B's list begins with its first residue; nothing runs to the molecule's centre.
    ASSERT_EQ(Nodes().size(), 60u + 40u);
    ExpectNodesOnChain(0, 60, "A");
    ExpectNodesOnChain(60, 40, "B");
    EXPECT_EQ(VertexCount(), 320u * 6 + 12 + 320u * 4 + 12);
}

TEST_F(MoleculeBuildTest, WatersAfterTheOnlyTerLineStayOutOfTheWholeList) {
    PdbWriter pdb;
    pdb.Chain("A", Helix(9));
    pdb.Ter();
    for (int k = 0; k < 5; ++k) pdb.Water("A", 101 + k, Vector3(20.0f, 20.0f + k, 0.0f));
    Load(pdb.text());
    BuildMolecule();
    EXPECT_EQ(Nodes().size(), 70u);
    ExpectNodesOnChain(0, 70, "A");
}

TEST_F(MoleculeBuildTest, CalciumIonsNamedLikeACAlphaStayOutOfTheRibbon) {
    // After chain A's TER (first in chain B's list) and after the last TER (end of the whole list).
    PdbWriter split;
    split.Chain("A", Helix(8));
    split.Ter();
    split.Calcium("A", 501, Vector3(0.0f, 25.0f, 0.0f));
    split.Chain("B", Helix(6), kApart);
    split.Ter();
    Load(split.text());
    ASSERT_TRUE(ParseData::ParsePDB::RequestPDB::mustSplitDictList);
    BuildMolecule();
    ASSERT_EQ(Nodes().size(), 60u + 40u);
    ExpectNodesOnChain(0, 60, "A");
    ExpectNodesOnChain(60, 40, "B");

    for (GameObject* node : Nodes()) GameObject::DestroyImmediate(node);
    ResetSharedState();
    PdbWriter whole;
    whole.Chain("A", Helix(9));
    whole.Ter();
    whole.Calcium("A", 501, Vector3(0.0f, 25.0f, 0.0f));
    Load(whole.text());
    ASSERT_FALSE(ParseData::ParsePDB::RequestPDB::mustSplitDictList);
    BuildMolecule();
    ASSERT_EQ(Nodes().size(), 70u);
    ExpectNodesOnChain(0, 70, "A");
}

TEST_F(MoleculeBuildTest, AChainAfterTheLastTerLineIsBuiltToo) {
    PdbWriter pdb = TwoChains(5, 5);
    pdb.Chain("C", Helix(4), -kApart);
    Load(pdb.text());
    BuildMolecule();
    ASSERT_EQ(Nodes().size(), 30u + 30u + 20u);
    ExpectNodesOnChain(60, 20, "C");
}

TEST_F(MoleculeBuildTest, EachListTakesThreeFramesAndTheBuildOneMore) {
    struct Case {
        int chains;
        int frames;
    };
    for (const Case& c : {Case{1, 3}, Case{2, 5}, Case{3, 7}}) {
        PdbWriter pdb;
        for (int k = 0; k < c.chains; ++k) {
            pdb.Chain(std::string(1, static_cast<char>('A' + k)), Helix(5), static_cast<float>(k) * kApart);
            pdb.Ter();
        }
        if (c.chains == 1) pdb.Ter();  // two TER lines: the chain-by-chain road with one list
        Load(pdb.text());
        ASSERT_TRUE(ParseData::ParsePDB::RequestPDB::mustSplitDictList);
        for (GameObject* node : Nodes()) GameObject::DestroyImmediate(node);

        engine::Coroutine running = ribbons->StartCoroutine(ribbons->CreateRibbons());
        std::vector<size_t> nodesAfterFrame;
        while (!running.finished() && nodesAfterFrame.size() < 20) {
            harness->Step();
            nodesAfterFrame.push_back(Nodes().size());
        }
        EXPECT_EQ(static_cast<int>(nodesAfterFrame.size()), c.frames) << c.chains << " chains";
        // List k is built in frame 2k + 1 (classified in the frame before).
        for (int k = 0; k < c.chains; ++k) {
            EXPECT_EQ(nodesAfterFrame[2 * k], 30u * (k + 1)) << "list " << k;
        }
    }
}

TEST_F(MoleculeBuildTest, ASecondMoleculeBuildWhileOneRunsIsRefused) {
    PdbWriter pdb;
    pdb.Chain("A", Helix(5));
    pdb.Ter();
    Load(pdb.text());
    engine::LogCapture log;
    engine::Coroutine first = ribbons->StartCoroutine(ribbons->CreateRibbons());
    engine::Coroutine second = ribbons->StartCoroutine(ribbons->CreateRibbons());
    EXPECT_TRUE(second.finished());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "refused"));
    harness->Step(3);
    EXPECT_TRUE(first.finished());
    EXPECT_EQ(Nodes().size(), 30u);
}

TEST_F(MoleculeBuildTest, TheBuildWorksOnTheMoleculeAsItWasWhenItStarted) {
    PdbWriter pdb = TwoChains(6, 6);
    Load(pdb.text());
    engine::Coroutine running = ribbons->StartCoroutine(ribbons->CreateRibbons());
    MoleculeModel::Reset();  // a scene clear while the build runs
    harness->Step(10);
    EXPECT_TRUE(running.finished());
    EXPECT_EQ(Nodes().size(), 80u);
}

TEST_F(MoleculeBuildTest, AnEmptyMoleculeBuildsNothing) {
    BuildMolecule();
    EXPECT_TRUE(Nodes().empty());
    EXPECT_TRUE(MeshObjects().empty());
}

TEST_F(MoleculeBuildTest, DestroyingTheComponentMidwayEndsTheBuildQuietly) {
    PdbWriter pdb = TwoChains(6, 6);
    Load(pdb.text());
    // Started on another object, as the load sequence runs it on the controller.
    GameObject* controller = GameObject::Create("LoadBox");
    auto* runner = controller->AddComponent<RoutineRunner>();
    engine::Coroutine running = runner->StartCoroutine(ribbons->CreateRibbons());
    harness->Step();
    EXPECT_EQ(Nodes().size(), 40u);
    GameObject::DestroyImmediate(host);
    harness->Step(5);
    EXPECT_TRUE(running.finished());
    EXPECT_EQ(Nodes().size(), 40u);
}

// The ribbons are drawn from both sides and lit by the normal turned towards the eye by the
// triangle's winding: a triangle wound against its normals is lit from behind, a dark tooth
// beside its lit neighbour. Every triangle of a real entry's cartoon, caps included, turns its
// winding the way its corners' normals face.
TEST_F(MoleculeBuildTest, EveryRibbonTriangleIsWoundTheWayItsNormalsFace) {
    std::ifstream file(std::string(BRIMVALE_PDB_DIR) + "/6lu7.pdb");
    ASSERT_TRUE(file);
    std::stringstream text;
    text << file.rdbuf();
    Load(text.str(), "6lu7.pdb");
    BuildMolecule();
    ASSERT_FALSE(MeshObjects().empty());
    size_t corners = 0, against = 0;
    for (GameObject* object : MeshObjects()) {
        engine::Mesh* mesh = MeshOf(object);
        ASSERT_NE(mesh, nullptr);
        const std::vector<Vector3>& vertices = mesh->vertices();
        const std::vector<Vector3>& normals = mesh->normals();
        const std::vector<int> triangles = mesh->triangles();
        ASSERT_EQ(normals.size(), vertices.size());
        for (size_t t = 0; t + 2 < triangles.size(); t += 3) {
            const Vector3& v0 = vertices[static_cast<size_t>(triangles[t])];
            const Vector3 wound = glm::cross(vertices[static_cast<size_t>(triangles[t + 1])] - v0,
                                             vertices[static_cast<size_t>(triangles[t + 2])] - v0);
            for (size_t k = 0; k < 3; ++k) {
                ++corners;
                if (glm::dot(wound, normals[static_cast<size_t>(triangles[t + k])]) <= 0.0f) ++against;
            }
        }
    }
    EXPECT_GT(corners, 3u * 36000u);
    EXPECT_EQ(against, 0u) << "of " << corners << " corners";
}
