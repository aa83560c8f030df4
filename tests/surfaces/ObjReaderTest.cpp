// The OBJ and MTL reader: the real surface file written by another program, the corner forms and
// structure rules, materials and textures, and a table of broken files that must build nothing.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>

#include "engine/core/Files.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/TestHarness.hpp"
#include "engine/core/Transform.hpp"
#include "engine/render/ImageCodec.hpp"
#include "engine/render/Material.hpp"
#include "engine/render/Mesh.hpp"
#include "engine/render/MeshFilter.hpp"
#include "engine/render/MeshRenderer.hpp"
#include "engine/render/Shader.hpp"
#include "engine/render/Texture2D.hpp"
#include "engine/system/Process.hpp"
#include "meshing/Splitting.hpp"
#include "model/ControlMolecule.hpp"
#include "surfaces/MeshChecks.hpp"
#include "surfaces/MoleculeFixture.hpp"
#include "surfaces/OBJ.hpp"
#include "surfaces/GenerateMesh.hpp"
#include "surfaces/PDBtoDEN.hpp"
#include "surfaces/SurfaceResources.hpp"

namespace {

namespace fs = std::filesystem;
using engine::GameObject;
using engine::Vector3;
using Molecule::Model::MoleculeModel;

// The OBJ samples lie in a folder next to the PDB samples, so the path goes up one level from the
// PDB directory set at build time.
const std::string kObjDir = std::string(BRIMVALE_PDB_DIR) + "/../obj";

// Gives a test a fresh scene, cleared static state and an empty folder of its own. Most tests
// write or stream a file, load it and then look at the scene objects or at the reader's public
// buffer.
class ObjReaderTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::SetEcho(false);
        harness = std::make_unique<engine::TestHarness>();
        // The molecule lists, switches and grids reset here are static and would otherwise carry
        // over from the test that ran before in the same process.
        surfacetest::ResetSurfaceState();
        Molecule::View::RegisterSurfaceResources();
        // The running test's name becomes the folder name, so two tests of this fixture do not
        // overwrite each other's mesh.obj.
        folder = fs::path(BRIMVALE_TEST_OUTPUT_DIR) / "obj" /
                 ::testing::UnitTest::GetInstance()->current_test_info()->name();
        // Clearing first drops files left by an earlier run; a stale mesh.mtl or texture could
        // otherwise satisfy a test that expects it to be absent.
        fs::remove_all(folder);
        fs::create_directories(folder);
    }
    void TearDown() override {
        // The static state and the vertex limit are put back while the harness still exists; the
        // harness goes last.
        surfacetest::ResetSurfaceState();
        Splitting::ResetVertexLimit();
        harness.reset();
    }

    // Searches by tag, not by name. The parent object created under the name "SurfaceManager" is
    // therefore not in the result, which is why tests with one surface expect a size of 1.
    static std::vector<GameObject*> Surfaces() { return GameObject::FindGameObjectsWithTag("SurfaceManager"); }
    // Dereferences the filter and its mesh without a check, so the object must have both. The
    // reference points into the object's mesh and must not be used after that mesh is gone.
    static const engine::Mesh& MeshOf(GameObject* object) {
        return *object->GetComponent<engine::MeshFilter>()->sharedMesh();
    }
    // Puts the mesh into the form that the checks in MeshChecks.hpp take. The fourth member stays
    // empty, so colours have to be read through MeshOf instead.
    static MeshData Data(GameObject* object) {
        const engine::Mesh& mesh = MeshOf(object);
        return MeshData{mesh.triangles(), mesh.vertices(), mesh.normals(), {}};
    }
    // Loads an OBJ text (and an MTL text, written beside it) from files in the test's folder.
    std::string LoadFiles(const std::string& obj, const std::string* mtl = nullptr) {
        const fs::path objPath = folder / "mesh.obj", mtlPath = folder / "mesh.mtl";
        // This helper returns a string, and gtest's ASSERT_ macros work only in functions
        // returning void. A failed write is therefore recorded here and the load still runs.
        EXPECT_TRUE(engine::Files::WriteAllText(objPath, obj));
        if (mtl) {
            EXPECT_TRUE(engine::Files::WriteAllText(mtlPath, *mtl));
        }
        // The choice of constructor matters: with one path the reader ignores material lines, with
        // two it takes materials from the MTL file.
        OBJ reader = mtl ? OBJ(objPath, mtlPath) : OBJ(objPath);
        // The reader ends with this call, so callers can inspect the scene objects it made but not
        // its buffer. Tests that need the buffer create their own OBJ.
        return reader.Load();
    }

    std::unique_ptr<engine::TestHarness> harness;
    fs::path folder;
};

// The positions as the file gives them, read independently of the reader.
std::vector<Vector3> FilePositions(const std::string& path) {
    std::ifstream in(path);
    std::vector<Vector3> out;
    std::string key;
    while (in >> key) {
        // The whole first word is compared, so "vn" and "vt" lines do not count as positions.
        if (key == "v") {
            Vector3 p;
            in >> p.x >> p.y >> p.z;
            out.push_back(p);
        }
        // Drops the rest of the line, up to 1,048,576 characters, so that the next word read is
        // again the first of a line. After a "v" line with three numbers only the line end is left
        // to drop.
        in.ignore(1 << 20, '\n');
    }
    return out;
}

TEST_F(ObjReaderTest, TheRealSurfaceFileGivesItsCountsUnitNormalsAndSitsOnTheAtoms) {
    // The atoms are loaded before the surface because the later checks compare the two: distance
    // to the nearest atom, and a position made from the model's Offset and Center.
    Molecule::Model::AtomModel::InitAtomic();
    const std::string pdb = std::string(BRIMVALE_PDB_DIR) + "/1ubq.pdb";
    const auto text = engine::Files::ReadAllText(pdb);
    ASSERT_TRUE(text.has_value());
    ASSERT_EQ(Molecule::Control::ControlMolecule::CreateMoleculeNow(*text, pdb), "");
    // The parent has to exist before Load; without an object of this name the reader reports an
    // error and builds nothing.
    GameObject* manager = GameObject::Create("SurfaceManager");

    const std::string path = kObjDir + "/1ubq_surface.obj";
    OBJ reader{fs::path(path)};
    ASSERT_EQ(reader.Load(), "");
    // 31416 is 3 x 10472: three separate corners for each triangle, with one normal per corner.
    EXPECT_EQ(reader.compteurvertice, 31416);
    EXPECT_EQ(reader.buffer.normals.size(), 31416u);

    const auto surfaces = Surfaces();
    ASSERT_EQ(surfaces.size(), 1u);
    GameObject* surface = surfaces[0];
    EXPECT_EQ(surface->name(), "SurfaceOBJ");
    EXPECT_EQ(surface->transform()->parent(), manager->transform());
    const MeshData mesh = Data(surface);
    ASSERT_EQ(mesh.vertices.size(), 31416u);
    ASSERT_EQ(mesh.triangles.size(), 3u * 10472u);
    ASSERT_EQ(mesh.normals.size(), mesh.vertices.size());
    // Load also fills the model's static vertex list, here with the same count as the single mesh.
    EXPECT_EQ(MoleculeModel::vertices.size(), 31416u);
    for (const auto& n : mesh.normals) ASSERT_NEAR(engine::Magnitude(n), 1.0f, 1e-5f);

    // x mirrored, in file order (this file never shares a vertex between faces).
    const auto file = FilePositions(path);
    ASSERT_EQ(file.size(), 31416u);
    // A step of 997 takes 32 samples spread over the file, from index 0 to 30907. The comparison
    // by index works because file order is kept.
    for (std::size_t i = 0; i < file.size(); i += 997) {
        EXPECT_FLOAT_EQ(mesh.vertices[i].x, -file[i].x);
        EXPECT_FLOAT_EQ(mesh.vertices[i].y, file[i].y);
        EXPECT_FLOAT_EQ(mesh.vertices[i].z, file[i].z);
    }

    // The winding turned with the mirror: each face's own normal agrees with its corners' normals.
    int agree = 0;
    for (std::size_t t = 0; t < mesh.triangles.size(); t += 3) {
        const Vector3 face = surfacetest::FaceCross(mesh, t);
        // The sum of the three normals is not divided by three, since only the sign of the dot
        // product is used.
        const Vector3 corners = mesh.normals[mesh.triangles[t]] + mesh.normals[mesh.triangles[t + 1]] +
                                mesh.normals[mesh.triangles[t + 2]];
        if (engine::Dot(face, corners) > 0.0f) ++agree;
    }
    // In integer arithmetic the bound is 10367, so at least 10368 faces must agree and at most 104
    // may differ. Small or sharply curved faces can disagree with smoothed corner normals, hence
    // no demand for all of them.
    EXPECT_GT(agree, 10472 * 99 / 100);

    // This writer centres the surface on the atoms' barycentre, the frame the displayed atoms
    // are in: mirrored, every vertex lies within a probe and an atom radius of an atom.
    float worst = 0.0f;
    // Each sample is measured against all atoms, so taking one vertex in seven (4488 of them) cuts
    // the work. The mesh's own coordinates are used, without the object's position, because the
    // atoms are in that same frame.
    for (std::size_t i = 0; i < mesh.vertices.size(); i += 7) {
        float nearest = 1e30f;
        for (const auto& atom : MoleculeModel::atomsLocationlist)
            nearest = std::min(nearest, engine::Distance(mesh.vertices[i], atom));
        worst = std::max(worst, nearest);
    }
    EXPECT_LT(worst, 3.0f);
    // The object, not its vertices, carries the model's displacement, so the vertices checked
    // above stay in the atoms' frame.
    EXPECT_EQ(surface->transform()->localPosition(), MoleculeModel::Offset + MoleculeModel::Center);
    EXPECT_EQ(MeshOf(surface).colors().size(), 0u);
    EXPECT_EQ(surface->GetComponent<engine::MeshRenderer>()->sharedMaterial()->shader()->name(), "Mat Cap Cut");
}

// Adds up the tetrahedra between the origin and each triangle, a . (b x c) / 6. The triangle
// (1,0,0), (0,1,0), (0,0,1) gives +1/6 and the reverse order -1/6, so on a closed mesh the sign
// tells whether the faces point outward. The shift is added to all corners to bring a mesh into
// another frame.
double SignedVolume(const MeshData& m, Vector3 shift) {
    double volume = 0.0;
    // Testing t + 2 keeps the loop from reading past the end if the index count is not a multiple
    // of three; an empty list gives 0.
    for (std::size_t t = 0; t + 2 < m.triangles.size(); t += 3)
        volume += engine::Dot(m.vertices[m.triangles[t]] + shift,
                              engine::Cross(m.vertices[m.triangles[t + 1]] + shift, m.vertices[m.triangles[t + 2]] + shift)) /
                  6.0;
    return volume;
}

// A round trip over two routes: the tool writes a surface from the PDB file in its own process,
// the test builds one from the same PDB file in memory, and the loaded file has to match the built
// mesh in count, orientation, size and place.
TEST_F(ObjReaderTest, TheSurfaceToolsOwnFileLandsBackOnTheSurfaceItWasWrittenFrom) {
    const std::string pdb = std::string(BRIMVALE_PDB_DIR) + "/1ubq.pdb";
    const fs::path out = folder / "1ubq.obj";
    engine::ProcessOptions options;
    options.program = BRIMVALE_SURFACE_TOOL;
    options.arguments = {pdb, "--obj", out.string()};
    // Both streams are captured, which gives the exit code check below the tool's error text to
    // print when the run fails.
    options.redirectOutput = true;
    options.redirectError = true;
    std::string error;
    auto tool = engine::Process::Start(options, &error);
    ASSERT_TRUE(tool) << error;
    // The file may be read only after the tool has ended, otherwise it could be incomplete. The
    // wait is limited to two minutes so a hanging tool fails the test.
    ASSERT_TRUE(tool->WaitForExit(std::chrono::seconds(120)));
    ASSERT_EQ(tool->exitCode(), 0) << tool->errorOutput();

    Molecule::Model::AtomModel::InitAtomic();
    const auto text = engine::Files::ReadAllText(pdb);
    ASSERT_TRUE(text.has_value());
    ASSERT_EQ(Molecule::Control::ControlMolecule::CreateMoleculeNow(*text, pdb), "");
    // This call fills the static grid, delta and origin that BuildSurface takes on the next line,
    // so the order cannot change.
    ASSERT_EQ(PDBtoDEN::TranPDBtoDEN(PDBtoDEN::DEFAULT_RESOLUTION, true), "");
    // The tool got no resolution or threshold argument. The comparison therefore holds only as
    // long as its own settings give the same surface as DEFAULT_RESOLUTION and 0.5 do here.
    const MeshData built = GenerateMesh::BuildSurface(PDBtoDEN::GridS(), 0.5f, PDBtoDEN::delta, PDBtoDEN::origin, false);
    std::size_t kept = 0;
    // Adds 1 for a triangle that is not degenerate. The loaded mesh is expected to hold just
    // these, hence 3 * kept indices below rather than the size of the built list.
    for (std::size_t t = 0; t < built.triangles.size(); t += 3) kept += !surfacetest::Degenerate(built, t);

    GameObject::Create("SurfaceManager");
    OBJ reader{out};
    ASSERT_EQ(reader.Load(), "");
    const auto surfaces = Surfaces();
    ASSERT_EQ(surfaces.size(), 1u);
    const MeshData loaded = Data(surfaces[0]);
    // The loaded vertices are local to their object while the built ones are already on the atoms.
    // Adding the object's position makes the two comparable.
    const Vector3 shift = surfaces[0]->transform()->localPosition();
    EXPECT_EQ(loaded.triangles.size(), 3 * kept);
    EXPECT_TRUE(surfacetest::IsClosed(loaded.triangles));
    // Same orientation and size as the surface in the scene, once moved onto the atoms.
    const double volume = SignedVolume(loaded, shift), expected = SignedVolume(built, Vector3(0.0f));
    EXPECT_GT(expected, 0.0);
    EXPECT_NEAR(volume / expected, 1.0, 1e-3);
    EXPECT_NEAR(surfacetest::Area(loaded) / surfacetest::Area(built), 1.0, 1e-3);
    // The two meshes need not list their vertices in the same order, so each sample looks for its
    // nearest built vertex by trying them all. The step of 499 keeps that search affordable.
    for (std::size_t i = 0; i < loaded.vertices.size(); i += 499) {
        float nearest = 1e30f;
        std::size_t match = 0;
        for (std::size_t j = 0; j < built.vertices.size(); ++j) {
            const float d = engine::Distance(loaded.vertices[i] + shift, built.vertices[j]);
            if (d < nearest) nearest = d, match = j;
        }
        EXPECT_LT(nearest, 1e-3f) << i;
        // For unit normals a dot product above 0.999 means an angle under about 2.6 degrees. The
        // test uses the normal of the vertex matched by distance, not the one at the same index.
        EXPECT_GT(engine::Dot(loaded.normals[i], built.normals[match]), 0.999f) << i;
    }
}

TEST_F(ObjReaderTest, CornerFormsAndRelativeIndicesResolveToZeroBasedIndices) {
    std::string header;
    // Nine positions, texture coordinates and normals make the numbers 1 to 9 valid in any part of
    // a corner. They also fix the relative forms: -1 is index 8 and -3 is 9 - 3 = 6.
    for (int i = 0; i < 9; ++i) header += "v " + std::to_string(i) + " 0 0\nvt 0 0\nvn 0 0 1\n";
    struct Case {
        const char* face;
        // Expected corners in the order position, texture, normal, counted from zero. A part
        // missing from the face line is -1, which is why zero cannot mean "none".
        std::vector<FaceIndices> corners;
    };
    const Case cases[] = {
        {"f 1/2/3 4/5/6 7/8/9", {{0, 1, 2}, {3, 4, 5}, {6, 7, 8}}},
        {"f 1//3 2//3 3//3", {{0, -1, 2}, {1, -1, 2}, {2, -1, 2}}},
        {"f 4/5 5/6 6/7", {{3, 4, -1}, {4, 5, -1}, {5, 6, -1}}},
        {"f 7 8 9", {{6, -1, -1}, {7, -1, -1}, {8, -1, -1}}},
        {"f -1 -2 -3", {{8, -1, -1}, {7, -1, -1}, {6, -1, -1}}},
        {"f -3/-3/-3 -2//-2 -1/-1", {{6, 6, 6}, {7, -1, 7}, {8, 8, -1}}},
        // Polygons become fans around their first corner.
        {"f 1 2 3 4", {{0, -1, -1}, {1, -1, -1}, {2, -1, -1}, {0, -1, -1}, {2, -1, -1}, {3, -1, -1}}},
        {"f\t1 2\t\t3", {{0, -1, -1}, {1, -1, -1}, {2, -1, -1}}},  // tabs and runs of blanks separate
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.face);
        OBJ reader;
        ASSERT_EQ(reader.SetGeometryData(header + c.face + "\n"), "");
        // The faces form one flat list with three entries per triangle. The four-corner face gives
        // six: corners 0, 1, 2 and then 0, 2, 3.
        const auto& got = reader.buffer.objects.at(0).allFaces;
        ASSERT_EQ(got.size(), c.corners.size());
        for (std::size_t i = 0; i < got.size(); ++i) {
            EXPECT_EQ(got[i].vi, c.corners[i].vi) << i;
            EXPECT_EQ(got[i].vu, c.corners[i].vu) << i;
            EXPECT_EQ(got[i].vn, c.corners[i].vn) << i;
        }
    }
    OBJ reader;
    ASSERT_EQ(reader.SetGeometryData(header + "f\nf 1 2 3\n"), "");
    EXPECT_EQ(reader.buffer.objects.at(0).allFaces.size(), 3u) << "a bare \"f\" line is skipped";
}

TEST_F(ObjReaderTest, PositionsAndNormalsAreMirroredInXAndNormalsMadeUnit) {
    OBJ reader;
    // The normal (2, 0, 0) is scaled to length 1 and mirrored to (-1, 0, 0). The second normal has
    // length zero, and dividing by that would give NaN, so it has to come through unchanged.
    ASSERT_EQ(reader.SetGeometryData("v 1.5 2 3\nv 0 1 0\nv 0 0 1\nvn 2 0 0\nvn 0 0 0\nf 1//1 2//1 3//2\n"), "");
    ASSERT_EQ(reader.buffer.vertices.size(), 3u);
    EXPECT_EQ(reader.buffer.vertices[0], Vector3(-1.5f, 2.0f, 3.0f));
    EXPECT_EQ(reader.buffer.normals[0], Vector3(-1.0f, 0.0f, 0.0f));
    EXPECT_EQ(reader.buffer.normals[1], Vector3(0.0f)) << "a zero normal stays zero, not NaN";
}

TEST_F(ObjReaderTest, ObjectsAndGroupsFollowTheFileStructure) {
    struct Case {
        const char* name;
        std::string text;
        std::vector<std::string> objects;
        std::vector<std::size_t> groups;  // per object
    };
    const std::string tri = "v 0 0 0\nv 1 0 0\nv 0 1 0\n";
    // A name line changes the current object or group while that is still empty and starts a new
    // one otherwise. Vertices already make an object count as used, so "default" stays in the list
    // when they come before the first "o"; for a group it takes faces.
    const Case cases[] = {
        {"no o line", tri + "f 1 2 3\n", {"default"}, {1}},
        {"o before the vertices", "o shell\n" + tri + "f 1 2 3\n", {"shell"}, {1}},
        {"vertices before the first o", tri + "o shell\nf 1 2 3\n", {"default", "shell"}, {1, 1}},
        {"two o lines before any vertex", "o a\no b\n" + tri + "f 1 2 3\n", {"b"}, {1}},
        {"g right after g", tri + "g first\ng second\nf 1 2 3\n", {"default"}, {1}},
        {"two groups with faces", tri + "g one\nf 1 2 3\ng two\nf 3 2 1\n", {"default"}, {2}},
        {"a bare g line", tri + "g one\nf 1 2 3\ng\nf 3 2 1\n", {"default"}, {2}},
        {"a bare o line", "o\n" + tri + "f 1 2 3\n", {"default"}, {1}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        OBJ reader;
        ASSERT_EQ(reader.SetGeometryData(c.text), "");
        // The size is asserted before the loop because the loop indexes both lists with the
        // expected count.
        ASSERT_EQ(reader.buffer.objects.size(), c.objects.size());
        for (std::size_t i = 0; i < c.objects.size(); ++i) {
            EXPECT_EQ(reader.buffer.objects[i].name, c.objects[i]);
            EXPECT_EQ(reader.buffer.objects[i].groups.size(), c.groups[i]);
        }
    }
    OBJ reader;
    ASSERT_EQ(reader.SetGeometryData(tri + "g first\ng second\nf 1 2 3\n"), "");
    // Shows which name survives: "first" had no face when "second" arrived, so the single group
    // carries the later name.
    EXPECT_EQ(reader.buffer.objects[0].groups[0].name, "second");
}

TEST_F(ObjReaderTest, SingleObjectFilesBecomeOneSurfaceNamedAfterTheirObject) {
    GameObject* manager = GameObject::Create("SurfaceManager");
    const std::string tri = "v 0 0 0\nv 1 0 0\nv 0 1 0\n";
    // With these values the object must land at (1 + 0.5, 2 + 0, 3 + 0) = (1.5, 2, 3), which shows
    // that both vectors are added.
    MoleculeModel::Offset = Vector3(1.0f, 2.0f, 3.0f);
    MoleculeModel::Center = Vector3(0.5f, 0.0f, 0.0f);
    struct Case {
        std::string text;
        const char* name;
    };
    // An object without an "o" line is called "default" in the buffer but "SurfaceOBJ" in the
    // scene; a name from the file is kept.
    const Case cases[] = {{tri + "f 1 2 3\n", "SurfaceOBJ"}, {"o shell\n" + tri + "f 1 2 3\n", "shell"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(LoadFiles(c.text), "");
        const auto surfaces = Surfaces();
        ASSERT_EQ(surfaces.size(), 1u);
        EXPECT_EQ(surfaces[0]->name(), c.name);
        EXPECT_EQ(surfaces[0]->transform()->parent(), manager->transform());
        EXPECT_EQ(surfaces[0]->transform()->localPosition(), Vector3(1.5f, 2.0f, 3.0f));
        // Removed at once, not at the end of a frame, so the next round finds one surface again
        // instead of two.
        GameObject::DestroyImmediate(surfaces[0]);
    }
}

TEST_F(ObjReaderTest, SeveralObjectsGoUnderTheCarrierOrTheSurfaceManager) {
    GameObject* manager = GameObject::Create("SurfaceManager");
    GameObject* carrier = GameObject::Create("LoadBox");
    const std::string text = "v 0 0 0\nv 1 0 0\nv 0 1 0\no a\nf 1 2 3\no b\nf 3 2 1\nf 1 2 3\n";
    // Two streams over the same text, because a reader uses its stream up and the second load
    // would find nothing.
    std::istringstream first(text), second(text);
    OBJ withCarrier(first);
    withCarrier.carrier = carrier;
    ASSERT_EQ(withCarrier.Load(), "");
    ASSERT_EQ(withCarrier.built().size(), 3u);  // "default" (vertices only), a, b
    EXPECT_EQ(carrier->transform()->childCount(), 3);
    EXPECT_EQ(MeshOf(withCarrier.built()[2].get()).triangleCount(), 2);
    EXPECT_EQ(withCarrier.built()[1]->name(), "a");
    // Objects under a carrier do not get the "SurfaceManager" tag, although a manager exists in
    // the scene.
    EXPECT_TRUE(Surfaces().empty());

    OBJ free(second);
    ASSERT_EQ(free.Load(), "");
    // Without a carrier the same three objects go to the manager and are tagged. The count is 3
    // and not 6 because the carrier's objects are still untagged.
    EXPECT_EQ(Surfaces().size(), 3u);
    EXPECT_EQ(manager->transform()->childCount(), 3);
}

TEST_F(ObjReaderTest, FacesWithoutNormalsGetOutwardNormalsFromTheirFaces) {
    GameObject::Create("SurfaceManager");
    // A cube of quads, wound counter-clockwise seen from outside, no normals.
    const std::string cube =
        "v 0 0 0\nv 1 0 0\nv 1 1 0\nv 0 1 0\nv 0 0 1\nv 1 0 1\nv 1 1 1\nv 0 1 1\n"
        "f 1 4 3 2\nf 5 6 7 8\nf 1 2 6 5\nf 2 3 7 6\nf 3 4 8 7\nf 4 1 5 8\n";
    ASSERT_EQ(LoadFiles(cube), "");
    const auto surfaces = Surfaces();
    ASSERT_EQ(surfaces.size(), 1u);
    const MeshData mesh = Data(surfaces[0]);
    // Corners without normals or texture coordinates share a vertex by position, so the cube keeps
    // its 8. Six quads split into two triangles give 6 x 2 x 3 = 36 indices.
    ASSERT_EQ(mesh.vertices.size(), 8u);
    ASSERT_EQ(mesh.triangles.size(), 36u);
    EXPECT_TRUE(surfacetest::IsClosed(mesh.triangles));
    // Mirroring moves the cube to x from -1 to 0, so its centre is at -0.5 in x and not at 0.5.
    const Vector3 centre(-0.5f, 0.5f, 0.5f);
    for (std::size_t i = 0; i < mesh.vertices.size(); ++i) {
        EXPECT_NEAR(engine::Magnitude(mesh.normals[i]), 1.0f, 1e-5f);
        // From the centre to a corner is (0.5, 0.5, 0.5) up to signs. A normal taken from a single
        // face gives exactly 0.5, one along the diagonal about 0.87, so passing means that several
        // faces were blended.
        EXPECT_GT(engine::Dot(mesh.normals[i], mesh.vertices[i] - centre), 0.5f) << i;
    }
    // The mirror alone would turn the cube inside out. Outward faces here show that the corner
    // order was reversed along with it.
    for (std::size_t t = 0; t < mesh.triangles.size(); t += 3)
        EXPECT_GT(engine::Dot(surfacetest::FaceCross(mesh, t), mesh.vertices[mesh.triangles[t]] - centre), 0.0f) << t;
}

TEST_F(ObjReaderTest, CornersWithDifferentNormalsOrTexturesGetTheirOwnVertices) {
    GameObject::Create("SurfaceManager");
    const std::string text =
        "v 0 0 0\nv 1 0 0\nv 0 1 0\nv 1 1 0\nvt 0 0\nvt 1 0\nvt 0 1\nvt 1 1\nvt 0.5 0.5\nvn 0 0 1\nvn 0 0 -1\n"
        "f 1/1/1 2/2/1 3/3/1\nf 2/2/2 4/4/2 3/3/2\nf 1/5/1 2/2/1 3/3/1\n";
    ASSERT_EQ(LoadFiles(text), "");
    const auto surfaces = Surfaces();
    ASSERT_EQ(surfaces.size(), 1u);
    const engine::Mesh& mesh = MeshOf(surfaces[0]);
    // 1/1/1 2/2/1 3/3/1, then 2/2/2 4/4/2 3/3/2 (new normal), then 1/5/1 (new texture coordinate).
    EXPECT_EQ(mesh.vertexCount(), 7);
    ASSERT_EQ(mesh.uv().size(), 7u);
    ASSERT_EQ(mesh.normals().size(), 7u);
    const auto triangles = mesh.triangles();
    // Winding turned: the third corner comes first.
    EXPECT_EQ(mesh.uv()[triangles[0]], engine::Vector2(0.0f, 1.0f));
    // Index 3 starts the second face, stored from 3/3/2. Its normal has no x part, so the mirror
    // leaves it as written.
    EXPECT_EQ(mesh.normals()[triangles[3]], Vector3(0.0f, 0.0f, -1.0f));
    // The last index of the third face is its first corner, 1/5/1. It shares position and normal
    // with 1/1/1, and the texture coordinate alone gives it a vertex of its own.
    EXPECT_EQ(mesh.uv()[triangles[8]], engine::Vector2(0.5f, 0.5f));
}

TEST_F(ObjReaderTest, MaterialsComeFromTheMtlFileAndTexturesFromItsFolder) {
    GameObject::Create("SurfaceManager");
    // The width of 2 is what the later checks use to recognise this texture on the record and on
    // the material.
    const auto png = engine::EncodePNG(2, 2, std::vector<engine::Color32>(4, engine::Color32(10, 200, 30, 255)));
    ASSERT_TRUE(engine::Files::WriteAllBytes(folder / "skin.png", png));
    const std::string mtl =
        "Ns 99\nnewmtl red\nKd 1 0 0\nNs 500\nillum 2\nd 0.5\nmap_Kd skin.png\n"
        "newmtl plain\nillum 1\n";
    const std::string tri = "mtllib mesh.mtl\nv 0 0 0\nv 1 0 0\nv 0 1 0\n";
    struct Case {
        std::string obj;
        std::string material;  // of the group
        const char* shader;
    };
    // "illum 2" selects the specular shader and "illum 1" the diffuse one. A name not found in the
    // MTL file still names the group but falls back to the default material.
    const Case cases[] = {
        {tri + "usemtl red\nf 1 2 3\n", "red", "Bumped Specular cut"},
        {tri + "usemtl plain\nf 1 2 3\n", "plain", "Diffuse"},
        {tri + "usemtl missing\nf 1 2 3\n", "missing", "Mat Cap Cut"},  // logged, default material
    };
    std::shared_ptr<engine::Material> redMaterial;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.material);
        const fs::path objPath = folder / "mesh.obj", mtlPath = folder / "mesh.mtl";
        ASSERT_TRUE(engine::Files::WriteAllText(objPath, c.obj));
        ASSERT_TRUE(engine::Files::WriteAllText(mtlPath, mtl));
        OBJ reader(objPath, mtlPath);
        ASSERT_EQ(reader.Load(), "");
        EXPECT_TRUE(reader.hasMaterials());
        ASSERT_EQ(reader.materialData.size(), 2u) << "lines before the first newmtl are not kept";
        const auto& red = reader.materialData[0];
        // "Ns 500" becomes 0.5, a division by 1000. The "Ns 99" above the first newmtl belongs to
        // no record and must not show up here.
        EXPECT_FLOAT_EQ(red.shininess, 0.5f);
        EXPECT_FLOAT_EQ(red.alpha, 0.5f);
        // "d 0.5" goes into the separate alpha field; the alpha of the diffuse colour itself stays
        // 1.
        EXPECT_EQ(red.diffuse, engine::Color(1.0f, 0.0f, 0.0f, 1.0f));
        ASSERT_NE(red.diffuseTex, nullptr);
        EXPECT_EQ(red.diffuseTex->width(), 2);
        EXPECT_EQ(reader.materialData[1].diffuse, engine::Color(0.0f, 0.0f, 0.0f, 0.0f)) << "no Kd line";
        EXPECT_EQ(reader.buffer.objects[0].groups.at(0).name, c.material);

        ASSERT_EQ(reader.built().size(), 1u);
        auto material = reader.built()[0]->GetComponent<engine::MeshRenderer>()->sharedMaterial();
        ASSERT_NE(material, nullptr);
        EXPECT_EQ(material->shader()->name(), c.shader);
        // Picks the first case by address, which works because c is a reference into the array;
        // with a copy the addresses would differ and redMaterial would stay null.
        if (&c == &cases[0]) redMaterial = material;
    }
    // The specular material carries the record's shininess, colour and texture.
    ASSERT_NE(redMaterial, nullptr);
    EXPECT_FLOAT_EQ(redMaterial->GetFloat("_Shininess"), 0.5f);
    EXPECT_EQ(redMaterial->GetColor("_Color"), engine::Color(1.0f, 0.0f, 0.0f, 1.0f));
    const auto texture = redMaterial->GetTexture("_MainTex");
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->width(), 2);
    // Rules out the plain white texture, so the image from the MTL file's folder has reached the
    // material.
    EXPECT_NE(texture.get(), static_cast<engine::Texture*>(engine::Texture2D::whiteTexture().get()));
}

TEST_F(ObjReaderTest, WithoutAnMtlTextMaterialLinesAreIgnored) {
    GameObject::Create("SurfaceManager");
    // The reader is created before its file is written. That works because the path is opened in
    // Load and not in the constructor.
    OBJ reader(folder / "mesh.obj");
    ASSERT_TRUE(engine::Files::WriteAllText(folder / "mesh.obj",
                                            "mtllib mesh.mtl\nv 0 0 0\nv 1 0 0\nv 0 1 0\nusemtl red\nf 1 2 3\n"
                                            "usemtl blue\nf 3 2 1\n"));
    ASSERT_EQ(reader.Load(), "");
    EXPECT_FALSE(reader.hasMaterials());
    // Neither "usemtl" line opens or renames a group here, so both faces stay in one group and end
    // up in one mesh of two triangles.
    ASSERT_EQ(reader.buffer.objects[0].groups.size(), 1u);
    EXPECT_EQ(reader.buffer.objects[0].groups[0].materialName, "default");
    const auto surfaces = Surfaces();
    ASSERT_EQ(surfaces.size(), 1u);
    EXPECT_EQ(MeshOf(surfaces[0]).triangleCount(), 2);
    EXPECT_EQ(surfaces[0]->GetComponent<engine::MeshRenderer>()->sharedMaterial()->shader()->name(), "Mat Cap Cut");
}

TEST_F(ObjReaderTest, UsemtlAfterFacesStartsAGroupAndTwoGroupsGetNoTriangles) {
    GameObject::Create("SurfaceManager");
    const std::string mtl = "newmtl red\nKd 1 0 0\nnewmtl blue\nKd 0 0 1\n";
    const std::string obj =
        "mtllib mesh.mtl\nv 0 0 0\nv 1 0 0\nv 0 1 0\nusemtl red\nf 1 2 3\nusemtl blue\nf 3 2 1\n";
    const fs::path objPath = folder / "mesh.obj", mtlPath = folder / "mesh.mtl";
    ASSERT_TRUE(engine::Files::WriteAllText(objPath, obj));
    ASSERT_TRUE(engine::Files::WriteAllText(mtlPath, mtl));
    OBJ reader(objPath, mtlPath);
    ASSERT_EQ(reader.Load(), "");
    const auto& groups = reader.buffer.objects[0].groups;
    // "usemtl red" comes while the first group has no face and just names it; "usemtl blue" comes
    // after a face and opens a second group.
    ASSERT_EQ(groups.size(), 2u);
    EXPECT_EQ(groups[0].name, "red");
    EXPECT_EQ(groups[0].materialName, "red");
    EXPECT_EQ(groups[1].name, "blue");
    ASSERT_EQ(reader.built().size(), 1u);
    EXPECT_EQ(MeshOf(reader.built()[0].get()).triangleCount(), 0);
    EXPECT_EQ(reader.built()[0]->GetComponent<engine::MeshRenderer>()->sharedMaterial(), nullptr);
}

TEST_F(ObjReaderTest, LargeMeshesAreSplitBelowTheVertexLimit) {
    GameObject::Create("SurfaceManager");
    // A 300 x 300 grid of quads: 90,601 shared vertices.
    std::string text;
    const int n = 300;
    for (int y = 0; y <= n; ++y)
        for (int x = 0; x <= n; ++x) text += "v " + std::to_string(x) + " " + std::to_string(y) + " 0\n";
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            // A row holds n + 1 = 301 vertices and OBJ counts from 1. The first quad is 1, 2, 303,
            // 302: along the row, up to the next one and back.
            const int a = y * (n + 1) + x + 1;
            text += "f " + std::to_string(a) + " " + std::to_string(a + 1) + " " + std::to_string(a + n + 2) + " " +
                    std::to_string(a + n + 1) + "\n";
        }
    ASSERT_EQ(LoadFiles(text), "");
    const auto surfaces = Surfaces();
    ASSERT_GE(surfaces.size(), 2u);
    int triangles = 0;
    for (GameObject* s : surfaces) {
        EXPECT_EQ(s->name(), "SurfaceOBJ");
        // The limit is checked per triangle, not per vertex, so a part may exceed it by the three
        // corners of its last triangle.
        EXPECT_LE(MeshOf(s).vertexCount(), Splitting::DEFAULT_VERTEX_LIMIT + 3);
        triangles += MeshOf(s).triangleCount();
    }
    // The parts together must hold all 2 x 300 x 300 = 180,000 triangles, so the split has lost
    // none and doubled none.
    EXPECT_EQ(triangles, 2 * n * n);
}

TEST_F(ObjReaderTest, CrlfLineEndsReadLikeLf) {
    GameObject::Create("SurfaceManager");
    const std::string lf = "# made elsewhere\no shell\nv 0 0 0\nv 1 0 0\nv 0 1 0\nvn 0 0 1\nf 1//1 2//1 3//1\n";
    std::string crlf;
    for (char c : lf) crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
    ASSERT_EQ(LoadFiles(crlf), "");
    const auto surfaces = Surfaces();
    ASSERT_EQ(surfaces.size(), 1u);
    // An exact comparison: a carriage return left at the end of the line would become part of the
    // name.
    EXPECT_EQ(surfaces[0]->name(), "shell");
    EXPECT_EQ(MeshOf(surfaces[0]).triangleCount(), 1);
    EXPECT_EQ(MeshOf(surfaces[0]).normals()[0], Vector3(0.0f, 0.0f, 1.0f));
}

TEST_F(ObjReaderTest, BrokenFilesSayWhyAndBuildNothing) {
    GameObject::Create("SurfaceManager");
    const std::string tri = "v 0 0 0\nv 1 0 0\nv 0 1 0\n";
    struct Case {
        const char* name;
        std::string obj;
        std::optional<std::string> mtl;  // written beside the OBJ file and read with it
        std::string expected;            // part of the message
    };
    const Case cases[] = {
        {"index past the end", tri + "f 1 2 4\n", {}, "line 4: index 4 past the end (the file has 3 vertices)"},
        {"normal index past the end", tri + "vn 0 0 1\nf 1//1 2//1 3//2\n", {}, "line 5: index 2 past the end"},
        {"index 0", tri + "f 0 1 2\n", {}, "line 4: index 0"},
        {"relative index before the first", tri + "f -4 -1 -2\n", {}, "line 4: \"-4\" reaches before the first vertex"},
        {"two-vertex face", tri + "f 1 2\n", {}, "line 4: a face needs at least three vertices"},
        {"corner of four parts", tri + "f 1/1/1/1 2 3\n", {}, "line 4: \"1/1/1/1\" is not a face corner"},
        {"non-number coordinate", "v 0 zero 0\n", {}, "line 1: \"zero\" is not a finite number"},
        {"non-number index", tri + "f 1 two 3\n", {}, "line 4: \"two\" is not a face corner"},
        {"NaN", "v 0 0 0\nv nan 0 0\n", {}, "line 2: \"nan\" is not a finite number"},
        {"infinity", "v 0 0 0\nvn 0 inf 0\n", {}, "line 2: \"inf\" is not a finite number"},
        {"too few numbers", "v 1 2\n", {}, "line 1: \"v\" needs 3 numbers"},
        {"usemtl without a name", "mtllib mesh.mtl\n" + tri + "usemtl\nf 1 2 3\n", {}, "line 5: \"usemtl\" needs a name"},
        {"empty file", "", {}, "no vertex in the file"},
        {"only comments", "# one\n#two\n\n   # three\n", {}, "no vertex in the file"},
        {"vertices but no face", tri, {}, "no face in the file"},
        {"missing MTL", "mtllib absent.mtl\n" + tri + "f 1 2 3\n", {}, "mesh.mtl: cannot read the file"},
        {"texture outside the folder", "mtllib mesh.mtl\n" + tri + "usemtl m\nf 1 2 3\n",
         std::string("newmtl m\nmap_Kd ../../etc/passwd\n"),
         "mesh.mtl line 2: texture \"../../etc/passwd\" is outside the MTL file's folder"},
        {"absolute texture path", "mtllib mesh.mtl\n" + tri + "usemtl m\nf 1 2 3\n",
         std::string("newmtl m\nmap_Kd /etc/passwd\n"), "is outside the MTL file's folder"},
        {"material defined twice", "mtllib mesh.mtl\n" + tri + "usemtl m\nf 1 2 3\n",
         std::string("newmtl m\nnewmtl m\n"), "mesh.mtl line 2: material \"m\" is defined twice"},
        {"MTL non-number", "mtllib mesh.mtl\n" + tri + "usemtl m\nf 1 2 3\n", std::string("newmtl m\nKd 1 x 0\n"),
         "mesh.mtl line 2: \"x\" is not a finite number"},
    };
    std::vector<std::string> errors;
    const int subscription = engine::Log::Subscribe([&](const engine::LogEntry& e) {
        // Keeps errors and drops other levels, so the check for exactly one entry is not disturbed
        // by information or warnings.
        if (e.level == engine::LogLevel::Error) errors.push_back(e.message);
    });
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        errors.clear();
        const fs::path objPath = folder / "mesh.obj", mtlPath = folder / "mesh.mtl";
        // Deletes the MTL file of the previous case; without this the "missing MTL" case would
        // find one. Removing a file that is not there is no error.
        fs::remove(mtlPath);
        ASSERT_TRUE(engine::Files::WriteAllText(objPath, c.obj));
        if (c.mtl) {
            ASSERT_TRUE(engine::Files::WriteAllText(mtlPath, *c.mtl));
        }
        // The MTL path is passed even when no such file exists. Faults in the OBJ text must still
        // be the ones reported, as in the case of "usemtl" without a name, which has an "mtllib"
        // line but no MTL file.
        OBJ reader(objPath, mtlPath);
        const std::string message = reader.Load();
        // Looks for a part of the message, since the full text also has the reader's prefix and
        // can name the file.
        EXPECT_NE(message.find(c.expected), std::string::npos) << message;
        EXPECT_NE(message.find("OBJ reader: "), std::string::npos) << message;
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_EQ(errors[0], message);
        EXPECT_TRUE(reader.built().empty());
        EXPECT_TRUE(Surfaces().empty());
        // A failed load must leave the model's static vertex list alone too, not just the scene.
        EXPECT_TRUE(MoleculeModel::vertices.empty());
    }
    engine::Log::Unsubscribe(subscription);

    // The reader is usable again after every fault.
    ASSERT_EQ(LoadFiles(tri + "f 1 2 3\n"), "");
    EXPECT_EQ(Surfaces().size(), 1u);
}

TEST_F(ObjReaderTest, WithoutASurfaceManagerNothingIsBuilt) {
    std::istringstream text("v 0 0 0\nv 1 0 0\nv 0 1 0\nf 1 2 3\n");
    OBJ reader(text);
    EXPECT_NE(reader.Load().find("no object named \"SurfaceManager\""), std::string::npos);
    EXPECT_TRUE(reader.built().empty());
}

TEST_F(ObjReaderTest, TenMillionLinesAreRead) {
    // Mostly comments and blank lines around a stream of small triangles: one pass, no
    // per-line growth of anything but the lists themselves.
    std::string text;
    const int blocks = 1'000'000;
    // Ten lines per block, so a million blocks make ten million lines. The relative indices -3 to
    // -1 reach the three vertices just read, which lets the same text be repeated without
    // renumbering.
    const std::string block = "v 0 0 0\nv 1 0 0\nv 0 1 0\n# a triangle\n\nvn 0 0 1\nf -3//-1 -2//-1 -1//-1\ns off\n\n#\n";
    // Reserving the full length first avoids repeated copying of a text that grows to many
    // megabytes.
    text.reserve(block.size() * blocks);
    for (int i = 0; i < blocks; ++i) text += block;
    OBJ reader;
    ASSERT_EQ(reader.SetGeometryData(text), "");
    EXPECT_EQ(reader.buffer.vertices.size(), 3u * blocks);
    EXPECT_EQ(reader.buffer.normals.size(), 1u * blocks);
    const auto& corners = reader.buffer.objects.at(0).allFaces;
    ASSERT_EQ(corners.size(), 3u * blocks);
    // The last corner is -1 after three million vertices, so it must resolve to 2,999,999, and its
    // normal to 999,999.
    EXPECT_EQ(corners.back().vi, 3 * blocks - 1);
    EXPECT_EQ(corners.back().vn, blocks - 1);
}

}  // namespace
