// The bond representations: the capped two-colour tube and its shared ring mesh, the tube
// builder, and the line bonds with their manager.
#include "RepresentationFixture.hpp"

#include <cmath>

#include "engine/render/LineRenderer.hpp"
#include "engine/render/Material.hpp"
#include "engine/render/Mesh.hpp"
#include "engine/render/MeshFilter.hpp"
#include "engine/render/MeshRenderer.hpp"
#include "engine/render/Shader.hpp"
#include "representations/updaters/BallUpdateSphere.hpp"
#include "representations/DisplayMolecule.hpp"
#include "representations/managers/LineManager.hpp"
#include "representations/RendererAccess.hpp"
#include "representations/updaters/TubeUpdate.hpp"
#include "representations/bonds/Tuberenderer2.hpp"

using namespace repr_test;
using engine::Color;
using engine::Vector3;
using Molecule::View::BallUpdate;
using Molecule::View::DisplayMolecule;
using Molecule::View::LineUpdate;
using Molecule::View::Tuberenderer2;
using AtomType = UIData::AtomType;
using BondType = UIData::BondType;

namespace {

bool Close(const Vector3& a, const Vector3& b, float tolerance = 1e-4f) {
    return engine::Distance(a, b) <= tolerance;
}

// Where the bond-tube shader puts vertex i of the shared ring mesh of a built tube.
Vector3 TemplateVertex(const Tuberenderer2& tube, const engine::Mesh& mesh, std::size_t i) {
    engine::Vector4 shape = tube.material->GetVector("_Tube");
    const Vector3& p = mesh.vertices()[i];
    const engine::Vector2& uv = mesh.uv()[i];
    Vector3 local(p.x * shape.x, p.y * shape.x, p.z * shape.z + uv.x * shape.y);
    return engine::MultiplyPoint3x4(tube.transform()->localToWorldMatrix(), local);
}

class BondTest : public RepresentationTest {
protected:
    // Spheres for the atoms, built and pushed, at the store's scale.
    void BuildSpheres(const std::vector<TestAtom>& atoms) {
        LoadAtoms(atoms);
        UIData::atomtype = AtomType::sphere;
        Molecule::View::DisplayAtom::AtomSphereStyle().DisplayAtoms(AtomType::sphere, false);
        harness->Step(1);
    }

    // Steps until every tube has built its mesh.
    void BuildTubes() {
        ASSERT_TRUE(harness->StepUntil([] {
            for (auto* tube : engine::GameObject::FindObjectsOfType<Tuberenderer2>())
                if (!tube->oneloop) return false;
            return true;
        }, 60));
    }
};

}  // namespace

TEST_F(BondTest, TheCappedProfileHasTenRingsInTwoColours) {
    Vector3 p0(1, 2, 3), p1(1, 2, 5);
    auto rings = Tuberenderer2::CappedProfile(p0, p1, 0.1f, Color::red(), Color::blue());
    ASSERT_EQ(rings.size(), 10u);
    const float radii[] = {0, 0.05f, 0.0866f, 0.1f, 0.1f, 0.1f, 0.1f, 0.0866f, 0.05f, 0};
    const float z[] = {2.9f, 2.9134f, 2.95f, 3, 3.98f, 4.02f, 5, 5.05f, 5.0866f, 5.1f};
    for (std::size_t i = 0; i < 10; ++i) {
        EXPECT_NEAR(rings[i].radius, radii[i], 1e-5f) << i;
        EXPECT_TRUE(Close(rings[i].point, Vector3(1, 2, z[i]))) << i;
        EXPECT_EQ(rings[i].color, i < 5 ? Color::red() : Color::blue()) << i;
    }
}

TEST_F(BondTest, ATubeBuildsOnceLateInAFrameFromTheSharedRingMesh) {
    auto* object = engine::GameObject::Create("tube");
    auto* tube = object->AddComponent<Tuberenderer2>();
    ASSERT_NE(object->GetComponent<engine::MeshFilter>(), nullptr);
    ASSERT_NE(object->GetComponent<engine::MeshRenderer>(), nullptr);
    auto* update = object->AddComponent<Molecule::View::TubeUpdate>();
    (void)update;
    tube->SetPoints({{0, 0, 0}, {1.5f, 0.5f, -0.5f}}, 0.1f, Color::green(), Color::red());
    tube->SetPoints({{0, 0, 0}}, 0.3f, Color::white(), Color::white());  // one point: ignored
    ASSERT_TRUE(tube->vertices.has_value());
    ASSERT_EQ(tube->vertices->size(), 10u);
    auto rings = *tube->vertices;
    BuildTubes();

    std::shared_ptr<engine::Mesh> mesh = object->GetComponent<engine::MeshFilter>()->sharedMesh();
    ASSERT_NE(mesh, nullptr);
    EXPECT_EQ(mesh->vertexCount(), 160);
    std::vector<int> triangles = mesh->triangles();
    ASSERT_EQ(triangles.size(), 960u);
    for (int i = 0; i < 96; ++i) EXPECT_EQ(triangles[static_cast<std::size_t>(i)], 0);
    EXPECT_EQ(object->GetComponent<engine::MeshRenderer>()->sharedMaterial(), tube->material);

    // The shared mesh, placed by the shader, is the ring mesh of this tube's own profile.
    auto own = Tuberenderer2::BuildRingMesh(rings, Tuberenderer2::CrossPoints(16));
    ASSERT_EQ(own.positions.size(), 160u);
    EXPECT_EQ(own.triangles, triangles);
    for (std::size_t i = 0; i < 160; ++i)
        EXPECT_TRUE(Close(TemplateVertex(*tube, *mesh, i), own.positions[i], 2e-4f)) << i;
    EXPECT_EQ(tube->material->GetColor("_Color"), Color::green());
    EXPECT_EQ(tube->material->GetColor("_Color2"), Color::red());

    // Built once: later changes do nothing.
    tube->crossSegments = 8;
    harness->Step(2);
    EXPECT_EQ(object->GetComponent<engine::MeshFilter>()->sharedMesh()->vertexCount(), 160);
}

TEST_F(BondTest, ATubeBetweenCoincidentAtomsBuildsWithoutNaN) {
    auto* object = engine::GameObject::Create("tube");
    auto* tube = object->AddComponent<Tuberenderer2>();
    object->AddComponent<Molecule::View::TubeUpdate>();
    tube->SetPoints({{2, 2, 2}, {2, 2, 2}}, 0.1f, Color::white(), Color::white());
    for (const auto& ring : *tube->vertices) EXPECT_TRUE(Close(ring.point, Vector3(2, 2, 2)));
    BuildTubes();
    auto mesh = object->GetComponent<engine::MeshFilter>()->sharedMesh();
    for (std::size_t i = 0; i < 160; ++i) {
        Vector3 v = TemplateVertex(*tube, *mesh, i);
        EXPECT_TRUE(std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z)) << i;
        EXPECT_LE(engine::Distance(v, Vector3(2, 2, 2)), 0.1f + 1e-5f) << i;
    }
}

TEST_F(BondTest, OtherProfilesGetAMeshOfTheirOwn) {
    auto* object = engine::GameObject::Create("tube");
    auto* tube = object->AddComponent<Tuberenderer2>();
    object->AddComponent<Molecule::View::TubeUpdate>();
    tube->SetPointsTEMP({{0, 0, 0}, {0, 2, 0}}, 0.2f, Color::red(), Color::blue());
    ASSERT_EQ(tube->vertices->size(), 4u);
    BuildTubes();
    auto mesh = object->GetComponent<engine::MeshFilter>()->sharedMesh();
    ASSERT_NE(mesh, nullptr);
    EXPECT_EQ(mesh->vertexCount(), 64);
    EXPECT_EQ(mesh->triangles().size(), 384u);
    EXPECT_EQ(mesh->colors().front(), Color::red());
    EXPECT_EQ(mesh->colors().back(), Color::blue());
    for (int i = 48; i < 64; ++i) {
        const Vector3& v = mesh->vertices()[static_cast<std::size_t>(i)];
        EXPECT_NEAR(v.y, 2.0f, 1e-5f);
        EXPECT_NEAR(engine::Distance(v, Vector3(0, 2, 0)), 0.2f, 1e-5f);
    }
    EXPECT_EQ(tube->material->shader()->name(), "Vertex Colored");
}

TEST_F(BondTest, TheTubeBuilderMakesOneTwoColouredTubePerBondOnce) {
    BuildSpheres(FiveAtoms());
    MoleculeModel::bondEPList = ChainBonds(5);
    MoleculeModel::bondEPList.push_back({3, 99});  // an atom without an object: no tube
    UIData::bondtype = BondType::tubestick;
    Molecule::View::DisplayBond::BondTubeStyle().DisplayBonds();

    auto tubes = engine::GameObject::FindGameObjectsWithTag("Club");
    ASSERT_EQ(tubes.size(), 4u);
    EXPECT_EQ(MoleculeModel::bondsnumber, 5);
    EXPECT_EQ(UIData::BondLineRoot->name(), "BondTubeParent");
    for (engine::GameObject* object : tubes) {
        EXPECT_EQ(object->transform()->parent()->gameObject()->name(), "BondTubeParent");
        auto* update = object->GetComponent<Molecule::View::TubeUpdate>();
        ASSERT_TRUE(update && update->atompointer1 && update->atompointer2);
        auto* tube = object->GetComponent<Tuberenderer2>();
        const auto& rings = *tube->vertices;
        EXPECT_FLOAT_EQ(rings[3].radius, 0.1f);  // UIData::ScaleParticle x 0.1
        EXPECT_EQ(rings[0].color, update->atompointer1->GetComponent<BallUpdate>()->AtomColor());
        EXPECT_EQ(rings[9].color, update->atompointer2->GetComponent<BallUpdate>()->AtomColor());
        EXPECT_TRUE(Close(rings[3].point, update->atompointer1->transform()->position()));
        EXPECT_TRUE(Close(rings[6].point, update->atompointer2->transform()->position()));
    }

    MoleculeModel::bondEPList = ChainBonds(3);
    Molecule::View::DisplayBond::BondTubeStyle().DisplayBonds();
    EXPECT_EQ(engine::GameObject::FindGameObjectsWithTag("Club").size(), 4u);
    EXPECT_EQ(MoleculeModel::bondsnumber, 5);

    // With the interpolated trace the trace bonds are drawn.
    DisplayMolecule::CreatBondObjectArray();
    DisplayMolecule::DestroyBondObject();
    UIData::secondarystruct = true;
    MoleculeModel::bondCAList = {{0, 4}};
    Molecule::View::DisplayBond::BondTubeStyle().DisplayBonds();
    EXPECT_EQ(engine::GameObject::FindGameObjectsWithTag("Club").size(), 1u);

    // Tubes never follow their atoms.
    BuildTubes();
    auto* tube = engine::GameObject::FindObjectOfType<Tuberenderer2>();
    Vector3 before = tube->transform()->position();
    MoleculeModel::atoms[0]->transform()->SetPosition({50, 50, 50});
    harness->Step(2);
    EXPECT_TRUE(Close(tube->transform()->position(), before));
}

TEST_F(BondTest, LinesTakeTheirAtomsColoursAndWidthOncePerChange) {
    BuildSpheres(FiveAtoms());
    MoleculeModel::bondEPList = ChainBonds(5);
    UIData::bondtype = BondType::line;
    Molecule::View::DisplayBond::BondLineStyle().DisplayBonds();
    EXPECT_EQ(UIData::BondLineRoot->name(), "BondLineParent");
    auto* manager = Manager<Molecule::View::LineManager>("LineManager");
    ASSERT_TRUE(manager->enabled());
    EXPECT_TRUE(BallUpdate::bondsReadyToBeReset);

    std::vector<engine::LineRenderer*> lines;
    for (int i = 0; i < 4; ++i) {
        engine::GameObject* object = engine::GameObject::Find("Line" + std::to_string(i));
        ASSERT_NE(object, nullptr) << i;
        EXPECT_EQ(object->tag(), "Club");
        lines.push_back(object->GetComponent<engine::LineRenderer>());
    }
    harness->Step(1);
    EXPECT_FALSE(BallUpdate::bondsReadyToBeReset);
    for (int i = 0; i < 4; ++i) {
        EXPECT_TRUE(Close(lines[i]->GetPosition(0), MoleculeModel::atoms[i]->transform()->position()));
        EXPECT_TRUE(Close(lines[i]->GetPosition(1), MoleculeModel::atoms[i + 1]->transform()->position()));
        EXPECT_FLOAT_EQ(lines[i]->startWidth(), 0.15f);
        EXPECT_EQ(lines[i]->startColor(), Molecule::View::MaterialColor(MoleculeModel::atoms[i].get()));
        EXPECT_EQ(lines[i]->endColor(), Molecule::View::MaterialColor(MoleculeModel::atoms[i + 1].get()));
    }

    LineUpdate::width = 0.3f;
    harness->Step(1);
    for (auto* line : lines) EXPECT_FLOAT_EQ(line->endWidth(), 0.3f);
    EXPECT_FLOAT_EQ(LineUpdate::oldWidth, 0.3f);
    lines[0]->SetWidth(0.5f, 0.5f);
    harness->Step(1);
    EXPECT_FLOAT_EQ(lines[0]->startWidth(), 0.5f);  // applied once, not every frame

    Molecule::View::MaterialOf(MoleculeModel::atoms[1].get())->SetColor("_Color", Color::magenta());
    harness->Step(1);
    EXPECT_NE(lines[0]->endColor(), Color::magenta());  // no request raised
    BallUpdate::bondsReadyToBeReset = true;
    harness->Step(1);
    EXPECT_EQ(lines[0]->endColor(), Color::magenta());
    EXPECT_EQ(lines[1]->startColor(), Color::magenta());
    EXPECT_FALSE(BallUpdate::bondsReadyToBeReset);

    // Lines stay where they were until asked to follow their atoms.
    MoleculeModel::atoms[0]->transform()->SetPosition({9, 9, 9});
    harness->Step(1);
    EXPECT_FALSE(Close(lines[0]->GetPosition(0), Vector3(9, 9, 9)));
    manager->ResetPositions();
    EXPECT_TRUE(Close(lines[0]->GetPosition(0), Vector3(9, 9, 9)));

    // Another bond type: the manager switches itself off and leaves the flags.
    UIData::bondtype = BondType::tubestick;
    BallUpdate::bondsReadyToBeReset = true;
    LineUpdate::width = 0.2f;
    harness->Step(1);
    EXPECT_FALSE(manager->enabled());
    EXPECT_TRUE(BallUpdate::bondsReadyToBeReset);
    EXPECT_FLOAT_EQ(lines[2]->startWidth(), 0.3f);

    manager->DisableRenderers();
    for (auto* line : lines) EXPECT_FALSE(line->enabled());
    manager->EnableRenderers();
    for (auto* line : lines) EXPECT_TRUE(line->enabled());
}

TEST_F(BondTest, TubesUnderATurnedAndScaledRootStillJoinTheirAtoms) {
    fixture.moleculeRoot->transform()->SetRotation(engine::Euler(20.0f, 35.0f, -10.0f));
    fixture.moleculeRoot->transform()->SetPosition({3, -1, 2});
    UIData::ScaleParticle = 2.0f;
    BuildSpheres(FiveAtoms());
    MoleculeModel::bondEPList = ChainBonds(5);
    Molecule::View::DisplayBond::BondTubeStyle().DisplayBonds();
    BuildTubes();
    const auto tubes = engine::GameObject::FindObjectsOfType<Tuberenderer2>();
    ASSERT_EQ(tubes.size(), 4u);
    for (auto* tube : tubes) {
        auto* update = tube->GetComponent<Molecule::View::TubeUpdate>();
        Vector3 first = update->atompointer1->transform()->position();
        Vector3 second = update->atompointer2->transform()->position();
        EXPECT_NEAR(tube->vertices->at(3).radius, 0.2f, 1e-6f);
        auto mesh = tube->GetComponent<engine::MeshFilter>()->sharedMesh();
        auto own = Tuberenderer2::BuildRingMesh(*tube->vertices, tube->crossPoints);
        for (std::size_t i = 0; i < 160; ++i) EXPECT_TRUE(Close(TemplateVertex(*tube, *mesh, i), own.positions[i], 1e-3f));
        // The body rings sit on the atom centres, a tube radius from the axis.
        EXPECT_NEAR(engine::Distance(TemplateVertex(*tube, *mesh, 48), first), 0.2f, 1e-3f);
        EXPECT_NEAR(engine::Distance(TemplateVertex(*tube, *mesh, 96), second), 0.2f, 1e-3f);
    }
}
