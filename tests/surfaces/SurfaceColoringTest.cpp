// Surface colouring: every mode on vertices placed beside known atoms, the B-factor classes and
// their range, the molecule-frame query, destroyed surfaces, the two material pushes, and the
// residue tables against the published scales they come from.
#include <gtest/gtest.h>

#include <memory>

#include "cartoon/Ribbons.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/TestHarness.hpp"
#include "engine/core/Transform.hpp"
#include "engine/render/Material.hpp"
#include "engine/render/Mesh.hpp"
#include "engine/render/MeshFilter.hpp"
#include "engine/render/MeshRenderer.hpp"
#include "model/AtomModel.hpp"
#include "model/MoleculeModel.hpp"
#include "model/UIData.hpp"
#include "surfaces/HydrophobicScales.hpp"
#include "surfaces/MoleculeFixture.hpp"
#include "surfaces/SurfaceManager.hpp"

namespace {

using engine::Color32;
using engine::GameObject;
using engine::Vector3;
using Molecule::Model::AtomModel;
using Molecule::Model::MoleculeModel;
using UI::UIData;

// Expected for a residue that the current table does not hold, and for ILE in the physico-chemical
// mode.
const Color32 kWhite(255, 255, 255, 255);

// Converts a float colour to the 8-bit form that meshes store, so expected and actual colours can
// be compared exactly.
Color32 Bytes(const engine::Color& c) { return c.ToColor32(); }

// Fixture that puts small hand-made surfaces beside known atoms. A test sets the molecule, builds
// surfaces with Surface, runs a mode through Colour and reads the result with Colours. The modes,
// tables and push values are static, so they are reset on both sides of each test.
class SurfaceColoringTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::SetEcho(false);
        // The harness comes first, before any game object is created.
        harness = std::make_unique<engine::TestHarness>();
        UIData::Reset();
        surfacetest::ResetSurfaceState();
        SurfaceManager::ResetStatics();
        HydrophobicScales::Reset();
        manager = GameObject::Create("SurfaceManager");
        GameObject* holder = GameObject::Create("SurfaceColoring");
        // The component's holder is tagged differently from the surfaces, so a search for
        // "SurfaceManager" tags does not return it.
        holder->SetTag("NewSurfaceManager");
        colouring = holder->AddComponent<SurfaceManager>();
    }
    void TearDown() override {
        UIData::Reset();
        surfacetest::ResetSurfaceState();
        SurfaceManager::ResetStatics();
        HydrophobicScales::Reset();
        // The harness goes last, after the static state has been cleared. The raw pointers below
        // must not be used from here on.
        harness.reset();
    }

    // A surface object holding one vertex beside each point.
    GameObject* Surface(const std::vector<Vector3>& points, Vector3 localPosition = Vector3(0.0f)) {
        GameObject* object = GameObject::Create("SurfaceOBJ");
        // This tag marks the object as a surface; the colouring pass and the material pushes are
        // expected to reach objects made here.
        object->SetTag("SurfaceManager");
        object->transform()->SetParent(manager->transform(), false);
        // Mesh coordinates plus this offset give the molecule's frame. With the default of zero
        // the two frames are the same.
        object->transform()->SetLocalPosition(localPosition);
        auto mesh = engine::Mesh::Create();
        std::vector<Vector3> vertices;
        // Each vertex sits 0.4 above its point. With atoms 6 apart the next one is about 6.01
        // away, so the nearest atom is never in doubt.
        for (const auto& p : points) vertices.push_back(p + Vector3(0.0f, 0.4f, 0.0f));
        mesh->SetVertices(vertices);
        object->AddComponent<engine::MeshFilter>()->SetMesh(mesh);
        // Each surface gets its own material, so a brightness pushed to one cannot show up on
        // another through sharing.
        object->AddComponent<engine::MeshRenderer>()->SetSharedMaterial(engine::Material::Create("Mat Cap Cut"));
        return object;
    }
    // Colours come back in vertex order, so entry i belongs to point i given to Surface.
    static std::vector<Color32> Colours(GameObject* object) {
        return object->GetComponent<engine::MeshFilter>()->sharedMesh()->colors32();
    }
    // As the surface windows do: one flag, the tree, the pass.
    void Colour(bool* flag) {
        // A null pointer raises no flag, which leaves the element mode. Only the flag passed in is
        // lowered afterwards; one that a test raised itself stays up and combines with it.
        if (flag) *flag = true;
        colouring->InitTree();
        colouring->ColorVertices();
        if (flag) *flag = false;
    }

    std::unique_ptr<engine::TestHarness> harness;
    // Plain pointers to objects made in SetUp, valid until TearDown.
    GameObject* manager = nullptr;
    SurfaceManager* colouring = nullptr;
};

// Points along x, 6 apart: Row(4) gives x = 0, 6, 12 and 18.
std::vector<Vector3> Row(int n) {
    std::vector<Vector3> out;
    for (int i = 0; i < n; ++i) out.push_back(Vector3(6.0f * static_cast<float>(i), 0.0f, 0.0f));
    return out;
}

TEST_F(SurfaceColoringTest, ElementModeGivesTheElementColoursAndTheUnknownColourForOthers) {
    const auto points = Row(4);
    surfacetest::SetMolecule({{points[0], "O"}, {points[1], "N"}, {points[2], "Fe"}, {points[3], "S"}});
    GameObject* surface = Surface(points);
    Colour(nullptr);
    const auto c = Colours(surface);
    ASSERT_EQ(c.size(), 4u);
    EXPECT_EQ(c[0], Bytes(MoleculeModel::oxygenColor->color));
    EXPECT_EQ(c[1], Bytes(MoleculeModel::nitrogenColor->color));
    EXPECT_EQ(c[2], Bytes(MoleculeModel::unknownColor->color));
    EXPECT_EQ(c[3], Bytes(MoleculeModel::sulphurColor->color));
    // Guards the comparisons above, which would also hold if the element colours were all the
    // same.
    EXPECT_NE(c[0], c[2]);
}

TEST_F(SurfaceColoringTest, EveryResidueScaleColoursByTheNearestResidue) {
    const auto points = Row(4);
    // The water is a HETATM oxygen among the residues, so its vertex shows what a name missing
    // from the tables gets.
    surfacetest::SetMolecule({{points[0], "C", 1, "ATOM", "ARG"}, {points[1], "O", 1, "HETATM", "HOH"},
                              {points[2], "C", 1, "ATOM", "ILE"}, {points[3], "C", 1, "ATOM", "ASP"}});
    GameObject* surface = Surface(points);
    struct Case {
        const char* name;
        bool* flag;
        Color32 arg, ile, asp;
    };
    const Case cases[] = {
        {"Kyte-Doolittle", &UIData::surfColHydroKD, {0, 0, 255, 255}, {255, 0, 0, 255}, {57, 57, 255, 255}},
        {"Engelman", &UIData::surfColHydroEng, {0, 0, 255, 255}, {255, 41, 41, 255}, {64, 64, 255, 255}},
        {"Eisenberg", &UIData::surfColHydroEis, {0, 0, 255, 255}, {255, 0, 0, 255}, {164, 164, 255, 255}},
        {"Wimley-White", &UIData::surfColHydroWO, {128, 128, 255, 255}, {255, 118, 118, 255}, {0, 0, 255, 255}},
        {"physico-chemical", &UIData::surfColPChim, {0, 0, 255, 255}, kWhite, {255, 0, 0, 255}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The same surface is coloured five times, so each mode also has to overwrite the colours
        // of the one before.
        Colour(c.flag);
        const auto got = Colours(surface);
        ASSERT_EQ(got.size(), 4u);
        EXPECT_EQ(got[0], c.arg);
        EXPECT_EQ(got[1], kWhite) << "water is in no table";
        EXPECT_EQ(got[2], c.ile);
        EXPECT_EQ(got[3], c.asp);
    }
}

TEST_F(SurfaceColoringTest, ChainModeUsesTheCartoonChainColoursAndTheLateShadeWithTheFiveChainFlag) {
    std::vector<surfacetest::TestAtom> atoms;
    std::vector<std::string> chains;
    for (int r = 1; r <= 190; ++r) {
        // Residue r sits at x = 5r, and the names alternate so that neighbouring atoms differ in
        // residue.
        atoms.push_back({Vector3(static_cast<float>(r) * 5.0f, 0.0f, 0.0f), "C", 1, "ATOM", r % 2 ? "ALA" : "GLY"});
        chains.push_back("A");
    }
    atoms.push_back({Vector3(0.0f, 40.0f, 0.0f), "C", 1, "ATOM", "ALA"});
    chains.push_back("B");
    surfacetest::SetMolecule(atoms);
    // Entry i is the chain of atom i, so the list needs 191 entries like the atoms: 190 of chain A
    // and one of chain B.
    MoleculeModel::atomsChainList = chains;
    // The vertices lie beside residue 2, residue 190 (190 * 5 = 950) and the single atom of chain
    // B.
    GameObject* surface = Surface({Vector3(10.0f, 0.0f, 0.0f), Vector3(950.0f, 0.0f, 0.0f), Vector3(0.0f, 40.0f, 0.0f)});
    Ribbons::InitCol();
    // The expected colours come from the cartoon's own table, so the test ties the surface to the
    // cartoon and not to fixed values.
    const Color32 chainA = Ribbons::GetColorChain("A"), chainB = Ribbons::GetColorChain("B");

    Colour(&UIData::surfColChain);
    auto c = Colours(surface);
    EXPECT_EQ(c[0], chainA);
    EXPECT_EQ(c[1], chainA);
    EXPECT_EQ(c[2], chainB);

    // This flag stays up until TearDown resets it. Only the vertex beside residue 190 changes, so
    // the test shows that the late shade starts somewhere after residue 2 and leaves chain B
    // alone.
    UIData::isGLIC = true;
    Colour(&UIData::surfColChain);
    c = Colours(surface);
    EXPECT_EQ(c[0], chainA);
    EXPECT_EQ(c[1], Color32(50, 50, 100, 255));
    EXPECT_EQ(c[2], chainB);
}

TEST_F(SurfaceColoringTest, ChainAndKyteDoolittleTogetherLookUpElementsAsChains) {
    const auto points = Row(3);
    surfacetest::SetMolecule({{points[0], "C", 1, "ATOM", "ARG"}, {points[1], "N", 1, "ATOM", "ARG"},
                              {points[2], "O", 1, "ATOM", "ILE"}});
    MoleculeModel::atomsChainList = {"A", "A", "A"};
    GameObject* surface = Surface(points);
    // Raised directly, because Colour takes a single flag and lowers only that one.
    UIData::surfColHydroKD = true;
    Colour(&UIData::surfColChain);
    const auto c = Colours(surface);
    Ribbons::InitCol();
    EXPECT_EQ(c[0], Ribbons::GetColorChain("C")) << "carbon read as chain C";
    // Makes sure that chain C has a colour of its own; otherwise the line above could pass on the
    // white fallback.
    EXPECT_NE(c[0], kWhite);
    // All atoms are in chain A and the residues are ARG and ILE, so a lookup by chain or by
    // residue would have given a colour here. White shows that "N" and "O" were the keys.
    EXPECT_EQ(c[1], kWhite);
    EXPECT_EQ(c[2], kWhite);
}

TEST_F(SurfaceColoringTest, BFactorClassesSpanTheRangeOfTheMoleculeColouredNow) {
    // The class colours are read from the atom models named "BF1" to "BF10", so the models are set
    // up first.
    AtomModel::InitAtomic();
    const auto points = Row(4);
    // The range is 10 to 110. 14.99 lies 0.05 of the way up and stays in class 1, 30 lies 0.2 up
    // and falls in class 3, and the maximum itself belongs to class 10, not to one beyond it.
    surfacetest::SetMolecule({{points[0], "C", 10.0f}, {points[1], "C", 14.99f}, {points[2], "C", 30.0f},
                              {points[3], "C", 110.0f}});
    GameObject* surface = Surface(points);
    const auto classColour = [](int k) { return Bytes(AtomModel::GetModel("BF" + std::to_string(k))->baseColor); };
    Colour(&UIData::surfColBF);
    auto c = Colours(surface);
    EXPECT_FLOAT_EQ(colouring->valmin, 10.0f);
    EXPECT_FLOAT_EQ(colouring->valmax, 110.0f);
    EXPECT_EQ(c[0], classColour(1));
    EXPECT_EQ(c[1], classColour(1));
    EXPECT_EQ(c[2], classColour(3));
    EXPECT_EQ(c[3], classColour(10));
    EXPECT_NE(classColour(1), classColour(10));

    // Another molecule: its own range, not the first one's.
    MoleculeModel::BFactorList = {0.0f, 5.0f, 10.0f, 20.0f};
    // Atoms and surface stay the same and only the values change. In the new range of 0 to 20, 5
    // is a quarter of the way up (class 3) and 10 is half way (class 6). With the old range kept,
    // 10 would be the minimum and land in class 1.
    Colour(&UIData::surfColBF);
    c = Colours(surface);
    EXPECT_FLOAT_EQ(colouring->valmax, 20.0f);
    EXPECT_EQ(c[1], classColour(3));
    EXPECT_EQ(c[2], classColour(6));

    // All equal: every vertex in the lowest class, none in the highest by a zero division.
    MoleculeModel::BFactorList = {7.0f, 7.0f, 7.0f, 7.0f};
    Colour(&UIData::surfColBF);
    for (const auto& colour : Colours(surface)) EXPECT_EQ(colour, classColour(1));
    EXPECT_EQ(colouring->bftype, "BF1");
}

TEST_F(SurfaceColoringTest, VerticesAreMatchedInTheMoleculesFrame) {
    // A mesh kept in its own frame and moved onto the atoms by its object's local position, as
    // the OBJ reader places its meshes.
    const auto points = Row(2);
    surfacetest::SetMolecule({{points[0], "O"}, {points[1], "N"}});
    const Vector3 shift(-3.0f, 1.0f, 2.0f);
    std::vector<Vector3> local;
    // The first point becomes (3, -1, -2) in the mesh, and the object's offset of (-3, 1, 2)
    // brings it back to the atom at the origin.
    for (const auto& p : points) local.push_back(p - shift);
    GameObject* surface = Surface(local, shift);
    // In world space both vertices now lie near x = 100 and x = 106, closest to the nitrogen at x
    // = 6. A lookup by world position would therefore give the first vertex the nitrogen colour.
    manager->transform()->SetPosition(Vector3(100.0f, 0.0f, 0.0f));  // the parent's own place does not matter
    Colour(nullptr);
    const auto c = Colours(surface);
    EXPECT_EQ(c[0], Bytes(MoleculeModel::oxygenColor->color));
    EXPECT_EQ(c[1], Bytes(MoleculeModel::nitrogenColor->color));
}

TEST_F(SurfaceColoringTest, SurfacesDestroyedSinceTheTreeWasBuiltAreSkipped) {
    const auto points = Row(2);
    surfacetest::SetMolecule({{points[0], "O"}, {points[1], "N"}});
    GameObject* gone = Surface(points);
    GameObject* kept = Surface(points);
    // Both surfaces are gathered while they exist, so the destroyed one is still among those the
    // pass works through.
    colouring->Init();
    colouring->InitTree();
    // Destroyed at once and not at the end of a frame, so it is already gone when ColorVertices
    // runs.
    GameObject::DestroyImmediate(gone);
    colouring->ColorVertices();
    EXPECT_EQ(Colours(kept).size(), 2u);

    // The pushes skip it as well.
    SurfaceManager::brightness = 1.3f;
    // Called directly, without a frame, so this checks the push itself; the next test goes through
    // the static flags.
    colouring->ResetBrightness();
    EXPECT_FLOAT_EQ(kept->GetComponent<engine::MeshRenderer>()->material()->GetFloat("_Brightness"), 1.3f);
}

TEST_F(SurfaceColoringTest, BothPushesRunInTheFrameThatRaisesThem) {
    GameObject* first = Surface(Row(1));
    SurfaceManager::brightness = 1.6f;
    SurfaceManager::colorWeight = 0.8f;
    // Both flags go up before a single step, so a component that handled one push per frame would
    // leave the second flag standing.
    SurfaceManager::resetBrightness = SurfaceManager::resetColorWeight = true;
    harness->Step(1);
    EXPECT_FALSE(SurfaceManager::resetBrightness);
    EXPECT_FALSE(SurfaceManager::resetColorWeight);
    EXPECT_TRUE(colouring->init) << "the first push gathers the surfaces itself";
    auto* material = first->GetComponent<engine::MeshRenderer>()->material();
    EXPECT_FLOAT_EQ(material->GetFloat("_Brightness"), 1.6f);
    EXPECT_FLOAT_EQ(material->GetFloat("_ColorWeight"), 0.8f);

    // Later pushes reuse that gathering: a surface made afterwards is not reached...
    GameObject* later = Surface(Row(1));
    SurfaceManager::brightness = 0.7f;
    SurfaceManager::resetBrightness = true;
    harness->Step(1);
    EXPECT_FLOAT_EQ(material->GetFloat("_Brightness"), 0.7f);
    // Still 1.0, so neither the earlier 1.6 nor the new 0.7 has arrived.
    EXPECT_FLOAT_EQ(later->GetComponent<engine::MeshRenderer>()->sharedMaterial()->GetFloat("_Brightness"), 1.0f);
    // ...until a colouring gathers again.
    colouring->InitTree();
    // The static brightness is still 0.7 from before, so raising the flag is enough.
    SurfaceManager::resetBrightness = true;
    harness->Step(1);
    EXPECT_FLOAT_EQ(later->GetComponent<engine::MeshRenderer>()->material()->GetFloat("_Brightness"), 0.7f);
}

TEST_F(SurfaceColoringTest, EveryTableHoldsTheTwentyResiduesOpaque) {
    const char* residues[] = {"ILE", "VAL", "LEU", "PHE", "CYS", "MET", "ALA", "GLY", "THR", "SER",
                              "TRP", "TYR", "PRO", "HIS", "ASN", "GLN", "ASP", "GLU", "LYS", "ARG"};
    // Each function fills the one shared table, so the checks in the loop apply to the table
    // filled last.
    void (*inits[])() = {HydrophobicScales::InitKyteDoo,  HydrophobicScales::InitEngleman,
                         HydrophobicScales::InitEisenberg, HydrophobicScales::InitWhiteOct,
                         HydrophobicScales::InitPhysChim,  HydrophobicScales::InitShapelyColors};
    // SetUp has reset the tables, and a lookup without one must answer white instead of failing.
    EXPECT_EQ(HydrophobicScales::GetColorHydro("ARG"), kWhite) << "no table yet";
    for (auto init : inits) {
        init();
        // The table is an optional; the assertion stops the test before an empty one is
        // dereferenced.
        ASSERT_TRUE(HydrophobicScales::hydro_scale.has_value());
        // A size of 20 together with the twenty names found below leaves no room for an extra
        // entry.
        EXPECT_EQ(HydrophobicScales::hydro_scale->size(), 20u);
        for (const char* r : residues) {
            ASSERT_EQ(HydrophobicScales::hydro_scale->count(r), 1u) << r;
            EXPECT_EQ(HydrophobicScales::GetColorHydro(r).a, 255) << r;
        }
        // A name outside the twenty gets the same white as a lookup without a table.
        EXPECT_EQ(HydrophobicScales::GetColorHydro("NAG"), kWhite);
    }
}

TEST_F(SurfaceColoringTest, HydrophobicityTablesRunFromRedThroughWhiteToBlue) {
    // Inside this test the type hides the function Row that makes points.
    struct Row {
        const char* residue;
        Color32 kd, eng, eis, wo;
    };
    // Rows of the tables as the published scales give them, red-white-blue by linear shade.
    const Row rows[] = {
        {"ILE", {255, 0, 0, 255}, {255, 41, 41, 255}, {255, 0, 0, 255}, {255, 118, 118, 255}},
        {"LEU", {255, 40, 40, 255}, {255, 62, 62, 255}, {255, 59, 59, 255}, {255, 102, 102, 255}},
        {"PHE", {255, 96, 96, 255}, {255, 0, 0, 255}, {255, 35, 35, 255}, {255, 46, 46, 255}},
        {"VAL", {255, 17, 17, 255}, {255, 76, 76, 255}, {255, 55, 55, 255}, {255, 199, 199, 255}},
        {"THR", {215, 215, 255, 255}, {255, 172, 172, 255}, {250, 250, 255, 255}, {237, 237, 255, 255}},
        {"GLY", {232, 232, 255, 255}, {255, 186, 186, 255}, {255, 166, 166, 255}, {174, 174, 255, 255}},
        {"TRP", {204, 204, 255, 255}, {255, 124, 124, 255}, {255, 105, 105, 255}, {255, 0, 0, 255}},
        {"HIS", {74, 74, 255, 255}, {193, 193, 255, 255}, {215, 215, 255, 255}, {92, 92, 255, 255}},
        {"GLU", {57, 57, 255, 255}, {85, 85, 255, 255}, {180, 180, 255, 255}, {1, 1, 255, 255}},
        {"LYS", {34, 34, 255, 255}, {73, 73, 255, 255}, {104, 104, 255, 255}, {59, 59, 255, 255}},
        {"ARG", {0, 0, 255, 255}, {0, 0, 255, 255}, {0, 0, 255, 255}, {128, 128, 255, 255}},
    };
    // The shade fades linearly from the end of the scale to white. In Kyte-Doolittle LEU has 3.8
    // of at most 4.5, so its green and blue are 255 * (1 - 3.8 / 4.5), about 40.
    for (const auto& row : rows) {
        SCOPED_TRACE(row.residue);
        // The four tables share one storage, so each lookup has to follow its own Init call
        // directly.
        HydrophobicScales::InitKyteDoo();
        EXPECT_EQ(HydrophobicScales::GetColorHydro(row.residue), row.kd);
        HydrophobicScales::InitEngleman();
        EXPECT_EQ(HydrophobicScales::GetColorHydro(row.residue), row.eng);
        HydrophobicScales::InitEisenberg();
        EXPECT_EQ(HydrophobicScales::GetColorHydro(row.residue), row.eis);
        HydrophobicScales::InitWhiteOct();
        EXPECT_EQ(HydrophobicScales::GetColorHydro(row.residue), row.wo);
    }
    // Each scale: exactly one pure red, one pure blue, and red or blue shades in between.
    for (auto init : {HydrophobicScales::InitKyteDoo, HydrophobicScales::InitEngleman,
                      HydrophobicScales::InitEisenberg, HydrophobicScales::InitWhiteOct}) {
        init();
        int red = 0, blue = 0;
        // The rows above cover eleven residues; this loop checks the form of the colour for all
        // entries of each table.
        for (const auto& [residue, c] : *HydrophobicScales::hydro_scale) {
            red += c == Color32(255, 0, 0, 255);
            blue += c == Color32(0, 0, 255, 255);
            // A red shade is (255, x, x) and a blue one (x, x, 255), with white fitting both.
            // (250, 250, 255) passes, while (255, 200, 100) fails.
            EXPECT_TRUE((c.r == 255 && c.g == c.b) || (c.b == 255 && c.r == c.g)) << residue;
        }
        // Only the residue at each end of a scale is fully saturated. A second pure red or blue
        // would mean that two residues share the extreme or that values were cut off.
        EXPECT_EQ(red, 1);
        EXPECT_EQ(blue, 1);
    }
}

}  // namespace
