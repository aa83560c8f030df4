// The iso-surface pipeline in a scene: the density surface of one atom, the negative-threshold
// flip, the split into several objects, the OpenDX conventions, GM, and a scene without
// "SurfaceManager".
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "meshing/Splitting.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/TestHarness.hpp"
#include "engine/core/Transform.hpp"
#include "engine/render/Material.hpp"
#include "engine/render/Mesh.hpp"
#include "engine/render/MeshFilter.hpp"
#include "engine/render/MeshRenderer.hpp"
#include "engine/render/Shader.hpp"
#include "model/GUIMoleculeController.hpp"
#include "surfaces/MeshChecks.hpp"
#include "surfaces/MoleculeFixture.hpp"
#include "surfaces/ReadDX.hpp"

namespace {

using engine::GameObject;
using engine::Vector3;
using Molecule::Model::MoleculeModel;

// Runs the surface pipeline in a fresh scene. The usual order is SetMolecule, then TranPDBtoDEN
// for the density grid, then ProSurface for the scene objects; the steps pass their results on
// through static state, which is cleared before and after a test.
class PipelineTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::SetEcho(false);
        harness = std::make_unique<engine::TestHarness>();
        surfacetest::ResetSurfaceState();
    }
    void TearDown() override {
        surfacetest::ResetSurfaceState();
        Splitting::ResetVertexLimit();
        // This static reference can point at a component in the test's scene, so it is emptied
        // before the harness goes.
        UI::GUIMoleculeController::readdx = {};
        harness.reset();
    }

    static std::vector<GameObject*> Surfaces() { return GameObject::FindGameObjectsWithTag("SurfaceManager"); }
    static MeshData Data(GameObject* object) {
        const engine::Mesh& mesh = *object->GetComponent<engine::MeshFilter>()->sharedMesh();
        MeshData m;
        m.vertices = mesh.vertices();
        m.normals = mesh.normals();
        m.triangles = mesh.triangles();
        return m;
    }

    std::unique_ptr<engine::TestHarness> harness;
};

TEST_F(PipelineTest, OneAtomGivesOneClosedSphereAroundItWithUnitOutwardNormals) {
    GameObject* manager = GameObject::Create("SurfaceManager");
    const Vector3 atom(-4.0f, 2.5f, 7.0f);
    surfacetest::SetMolecule({{atom}});
    // Must come before ProSurface, which takes no grid argument and works on the density left by
    // this call.
    ASSERT_EQ(PDBtoDEN::TranPDBtoDEN(PDBtoDEN::DEFAULT_RESOLUTION, true), "");
    // The capture starts after the density step and before the build, so the messages checked
    // below come from ProSurface.
    engine::LogCapture log;
    PDBtoDEN::ProSurface(0.5f);

    auto surfaces = Surfaces();
    ASSERT_EQ(surfaces.size(), 1u);
    GameObject* surface = surfaces[0];
    EXPECT_EQ(surface->name(), "SurfaceOBJ");
    EXPECT_EQ(surface->transform()->parent(), manager->transform());
    auto* renderer = surface->GetComponent<engine::MeshRenderer>();
    ASSERT_NE(renderer, nullptr);
    ASSERT_NE(renderer->sharedMaterial(), nullptr);
    EXPECT_EQ(renderer->sharedMaterial()->shader()->name(), "Mat Cap Cut");
    EXPECT_NE(renderer->sharedMaterial()->GetTexture("_MatCap"), nullptr);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "Mat Cap Cut"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "Entire surface contains "));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "Smoothing time: "));
    EXPECT_EQ(GenerateMesh::VOXELS, nullptr);  // released after the build

    MeshData m = Data(surface);
    ASSERT_GT(m.vertices.size(), 50u);
    EXPECT_TRUE(surfacetest::IsClosed(m.triangles));
    EXPECT_EQ(MoleculeModel::vertices, m.vertices);
    Vector3 mean(0.0f);
    for (const auto& v : m.vertices) mean += v;
    // The average of the vertices lies on the atom only if the grid's spacing and origin were both
    // applied. The atom is placed off the origin and off symmetry so that an error in either
    // shows.
    mean /= static_cast<float>(m.vertices.size());
    EXPECT_LT(engine::Distance(mean, atom), 0.02f);
    // The level 0.5 of a carbon lies 2.83 cells = 1.03 units out; the smoothing pulls it in a little.
    for (std::size_t i = 0; i < m.vertices.size(); ++i) {
        const float r = engine::Distance(m.vertices[i], atom);
        EXPECT_GT(r, 0.85f);
        EXPECT_LT(r, 1.06f);
        EXPECT_NEAR(engine::Magnitude(m.normals[i]), 1.0f, 1e-5f);
        // Dividing by r gives the cosine between normal and radius, so above 0.8 means within
        // about 37 degrees of straight outward.
        EXPECT_GT(engine::Dot(m.normals[i], m.vertices[i] - atom), 0.8f * r);
    }
    // Degenerate triangles are left out because their cross product has no usable direction and
    // could not pass a strict test for greater than zero.
    for (std::size_t t = 0; t < m.triangles.size(); t += 3)
        if (!surfacetest::Degenerate(m, t)) {
            EXPECT_GT(engine::Dot(surfacetest::FaceCross(m, t), m.vertices[m.triangles[t]] - atom), 0.0f);
        }
}

TEST_F(PipelineTest, ANegativeThresholdFlipsTheTrianglesAfterTheNormals) {
    surfacetest::SetMolecule({{{0, 0, 0}}});
    ASSERT_EQ(PDBtoDEN::TranPDBtoDEN(2.0f, false), "");
    // A copy, so changing the signs below does not touch the grid held by PDBtoDEN.
    ScalarGrid negated = PDBtoDEN::GridS();
    for (float& v : negated.values) v = -v;
    // CreateMesh takes its level from this static value, while BuildSurface gets the threshold as
    // an argument. Both must be -0.5 for the index lists to correspond.
    MarchingCubes::target = -0.5f;
    const MeshData plain = MarchingCubes::CreateMesh(negated);
    MeshData built = GenerateMesh::BuildSurface(negated, -0.5f, Vector3(2.0f), Vector3(0.0f), false);
    ASSERT_EQ(built.triangles.size(), plain.triangles.size());
    ASSERT_FALSE(built.triangles.empty());
    // The flip swaps the first and third corner, (a, b, c) to (c, b, a), and leaves the middle
    // one. Triangle order is unchanged, so the lists can be compared position by position.
    for (std::size_t t = 0; t < plain.triangles.size(); t += 3) {
        EXPECT_EQ(built.triangles[t], plain.triangles[t + 2]);
        EXPECT_EQ(built.triangles[t + 1], plain.triangles[t + 1]);
        EXPECT_EQ(built.triangles[t + 2], plain.triangles[t]);
    }
    // The blob is low: unflipped triangles face in, and so do the normals computed from them;
    // the flipped triangles face out.
    for (std::size_t i = 0; i < built.vertices.size(); ++i)
        EXPECT_LT(engine::Dot(built.normals[i], built.vertices[i]), 0.0f);
    for (std::size_t t = 0; t < built.triangles.size(); t += 3)
        if (!surfacetest::Degenerate(built, t)) {
            EXPECT_GT(engine::Dot(surfacetest::FaceCross(built, t), built.vertices[built.triangles[t]]), 0.0f);
        }
}

TEST_F(PipelineTest, AMeshOverTheVertexLimitBecomesSeveralObjectsAlike) {
    GameObject* manager = GameObject::Create("SurfaceManager");
    surfacetest::SetMolecule({{{0, 0, 0}}, {{6, 0, 0}, "S"}});
    ASSERT_EQ(PDBtoDEN::TranPDBtoDEN(2.75f, false), "");
    // Lowered far enough for two atoms to exceed it several times over. The value is static, and
    // TearDown restores the default.
    Splitting::vertexLimit = 120;
    PDBtoDEN::ProSurface(0.5f);
    auto surfaces = Surfaces();
    ASSERT_GT(surfaces.size(), 2u);
    std::size_t triangles = 0;
    for (GameObject* s : surfaces) {
        EXPECT_EQ(s->name(), "SurfaceOBJ");
        EXPECT_EQ(s->transform()->parent(), manager->transform());
        EXPECT_EQ(s->GetComponent<engine::MeshRenderer>()->sharedMaterial()->shader()->name(), "Mat Cap Cut");
        const MeshData m = Data(s);
        // 120 plus the three corners that the last triangle of a part may still add.
        EXPECT_LE(m.vertices.size(), 123u);
        triangles += m.triangles.size();
    }
    // Rebuilds the surface unsplit from the same grid and settings; the parts must add up to the
    // same number of indices.
    EXPECT_EQ(triangles, GenerateMesh::BuildSurface(PDBtoDEN::GridS(), 0.5f, PDBtoDEN::delta, PDBtoDEN::origin, false)
                             .triangles.size());
}

TEST_F(PipelineTest, WithoutSurfaceManagerTheBuildIsLoggedAndMakesNothing) {
    surfacetest::SetMolecule({{{0, 0, 0}}});
    ASSERT_EQ(PDBtoDEN::TranPDBtoDEN(2.0f, false), "");
    engine::LogCapture log;
    PDBtoDEN::ProSurface(0.5f);
    EXPECT_TRUE(Surfaces().empty());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "no object named \"SurfaceManager\""));
    GenerateMesh gm;
    // GM is a second way to create an object, with ready vertices and no grid, and has to cope
    // with the missing parent as well.
    gm.GM({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}, {0, 1, 2}, Vector3(0.0f), 0, {}, "SurfaceManager");
    EXPECT_TRUE(Surfaces().empty());
}

TEST_F(PipelineTest, EmptyAndFullSurfaces) {
    GameObject::Create("SurfaceManager");
    surfacetest::SetMolecule({{{0, 0, 0}}});
    ASSERT_EQ(PDBtoDEN::TranPDBtoDEN(2.0f, false), "");
    // Above the grid's maximum: one object with an empty mesh.
    PDBtoDEN::ProSurface(1.5f);
    auto surfaces = Surfaces();
    ASSERT_EQ(surfaces.size(), 1u);
    EXPECT_EQ(Data(surfaces[0]).triangles.size(), 0u);
    // A 1 x 1 x 1 grid has no cube at all.
    ScalarGrid one(1, 1, 1, 3.0f);
    EXPECT_TRUE(GenerateMesh::BuildSurface(one, 0.5f, Vector3(1.0f), Vector3(0.0f), false).vertices.empty());
}

TEST_F(PipelineTest, OpenDXGridsTakeTheReadersSpacingAndOriginAndTheDiffuseShader) {
    GameObject::Create("SurfaceManager");
    GameObject* box = GameObject::Create("LoadBox");
    auto* dx = box->AddComponent<ReadDX>();
    dx->_delta = Vector3(0.5f, 0.5f, 0.5f);
    dx->_origin = Vector3(10.0f, 20.0f, 30.0f);
    UI::GUIMoleculeController::readdx = engine::Ref<ReadDX>(dx);
    ScalarGrid grid(5, 5, 5, 0.0f);
    // One raised point at index 2 on each axis puts the surface around 10 + 2 x 0.5 = 11 in x, and
    // likewise 21 and 31.
    grid(2, 2, 2) = 1.0f;
    // The spacing 7 and origin -100 passed here must be ignored in favour of the reader's; used,
    // they would put the surface near -100 + 2 x 7 = -86.
    GenerateMesh::CreateSurfaceObjects(grid, 0.5f, Vector3(7.0f), Vector3(-100.0f), nullptr, "Elect_iso_positive", true);
    auto surfaces = GameObject::FindGameObjectsWithTag("Elect_iso_positive");
    ASSERT_EQ(surfaces.size(), 1u);
    EXPECT_EQ(surfaces[0]->GetComponent<engine::MeshRenderer>()->sharedMaterial()->shader()->name(), "Diffuse");
    const MeshData m = Data(surfaces[0]);
    ASSERT_FALSE(m.vertices.empty());
    for (const auto& v : m.vertices) {
        // The level 0.5 lies halfway between the values 1 and 0, half a cell or 0.25 units from
        // the centre, which fits the tolerance of 0.3.
        EXPECT_NEAR(v.x, 11.0f, 0.3f);
        EXPECT_NEAR(v.y, 21.0f, 0.3f);
        EXPECT_NEAR(v.z, 31.0f, 0.3f);
    }
}

TEST_F(PipelineTest, GMMakesOneObjectFromReadyVerticesWithTheirColours) {
    GameObject* manager = GameObject::Create("SurfaceManager");
    GenerateMesh gm;
    engine::LogCapture log;
    gm.GM({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}, {0, 1, 2}, Vector3(1, 2, 3), 4,
          {engine::Color::red(), engine::Color::green(), engine::Color::blue()}, "SurfaceManager");
    auto surfaces = Surfaces();
    ASSERT_EQ(surfaces.size(), 1u);
    EXPECT_EQ(surfaces[0]->transform()->parent(), manager->transform());
    EXPECT_EQ(surfaces[0]->transform()->localPosition(), Vector3(1, 2, 3));
    const engine::Mesh& mesh = *surfaces[0]->GetComponent<engine::MeshFilter>()->sharedMesh();
    EXPECT_EQ(mesh.colors().size(), 3u);
    // No normals were passed in, so the three found here were worked out from the triangle.
    EXPECT_EQ(mesh.normals().size(), 3u);
    EXPECT_EQ(MoleculeModel::vertices.size(), 3u);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "Entering :: GM: SurfaceManager"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "Exiting :: vertices filled"));
}

TEST_F(PipelineTest, DestroySurfaceRemovesEverySurfaceObject) {
    GameObject::Create("SurfaceManager");
    surfacetest::SetMolecule({{{0, 0, 0}}});
    ASSERT_EQ(PDBtoDEN::TranPDBtoDEN(2.0f, false), "");
    PDBtoDEN::ProSurface(0.5f);
    ASSERT_EQ(Surfaces().size(), 1u);
    PDBtoDEN::DestroySurface();
    // One frame is run before looking, so a removal that waits for the end of a frame is counted
    // too.
    harness->Step(1);
    EXPECT_TRUE(Surfaces().empty());
}

}  // namespace
