// The mesh combiner, the ray-cast ball updater and the physics switches of the atom objects.
#include "RepresentationFixture.hpp"

#include "engine/physics/Rigidbody.hpp"
#include "engine/physics/SpringJoint.hpp"
#include "engine/render/Material.hpp"
#include "engine/render/Mesh.hpp"
#include "engine/render/MeshFilter.hpp"
#include "engine/render/MeshRenderer.hpp"
#include "engine/render/Primitives.hpp"
#include "engine/render/Shader.hpp"
#include "representations/updaters/BallUpdateRC.hpp"
#include "representations/DisplayMolecule.hpp"
#include "representations/bonds/Meshcombine.hpp"
#include "representations/RendererAccess.hpp"

using namespace repr_test;
using engine::GameObject;
using engine::Vector3;
using Molecule::View::DisplayMolecule;

namespace {

// Each test builds a tiny scene, by hand or from five loaded atoms, calls a component or a
// DisplayMolecule switch, and then inspects the game objects. Input and output pass through static
// state: UIData names the current atom and bond type, and MoleculeModel::atoms holds the spheres
// that CubeToSphere builds. The types are therefore set before the switch or the frame that reads
// them. Work done by an updater is checked only after harness->Step has run a frame.
class SmallComponentsTest : public RepresentationTest {};

}  // namespace

TEST_F(SmallComponentsTest, MeshcombineMergesTheMeshesBelowItInWorldCoordinates) {
    GameObject* combiner = engine::CreatePrimitive(engine::PrimitiveType::Cube);
    combiner->AddComponent<Molecule::View::Meshcombine>();
    GameObject* a = engine::CreatePrimitive(engine::PrimitiveType::Cube);
    a->transform()->SetParent(combiner->transform());
    a->transform()->SetPosition({10, 0, 0});
    GameObject* b = engine::CreatePrimitive(engine::PrimitiveType::Cube);
    b->transform()->SetParent(combiner->transform());
    b->transform()->SetPosition({0, -5, 0});
    // The expected count is read from the primitive itself, so the test holds whatever number of
    // vertices the cube has.
    int cubeVertices = engine::PrimitiveMesh(engine::PrimitiveType::Cube)->vertexCount();

    combiner->GetComponent<Molecule::View::Meshcombine>()->GoOn();

    EXPECT_TRUE(combiner->activeSelf());
    EXPECT_FALSE(a->activeSelf());
    EXPECT_FALSE(b->activeSelf());
    auto merged = combiner->GetComponent<engine::MeshFilter>()->sharedMesh();
    // Three cubes are merged, not two: the combiner's own mesh goes in together with those of its
    // two children.
    ASSERT_EQ(merged->vertexCount(), 3 * cubeVertices);
    EXPECT_EQ(merged->subMeshCount(), 1);
    // The cube reaches 0.5 from its centre, so the one at x = 10 ends at 10.5 and the one at y =
    // -5 reaches down to -5.5. Merging in local coordinates would leave all three on top of each
    // other.
    EXPECT_NEAR(merged->bounds().max.x, 10.5f, 1e-4f);
    EXPECT_NEAR(merged->bounds().min.y, -5.5f, 1e-4f);
}

TEST_F(SmallComponentsTest, ARayCastBallOnlyKeepsItsRendererOffWhileAnotherTypeIsCurrent) {
    GameObject* cube = engine::CreatePrimitive(engine::PrimitiveType::Cube);
    auto* ball = cube->AddComponent<Molecule::View::BallUpdateRC>();
    engine::Material* material = Molecule::View::MaterialOf(cube);
    material->SetShader(engine::Shader::Find("Zorvex/Ball Tarnels OpenGL"));
    material->SetColor("_Color", engine::Color::blue());
    ball->rayon = 2.0f;
    UIData::atomtype = UIData::AtomType::sphere;
    harness->Step(1);
    // While the type is sphere, the step still copies the material's colour into the updater, but
    // it switches the renderer off.
    EXPECT_EQ(ball->atomcolor, engine::Color::blue());
    EXPECT_FALSE(cube->GetComponent<engine::MeshRenderer>()->enabled());

    // The renderer is switched on by hand, so the last check shows that a step under the ray-cast
    // type leaves it on, not that the step turns it on.
    cube->GetComponent<engine::MeshRenderer>()->SetEnabled(true);
    UIData::atomtype = UIData::AtomType::raycasting;
    ball->atomcolor = engine::Color::red();
    Molecule::View::BallUpdate::radiusFactor = 0.5f;
    harness->Step(1);
    EXPECT_EQ(material->GetColor("_Color"), engine::Color::red());
    EXPECT_EQ(ball->oldatomcolor, engine::Color::red());
    // The shader radius is rayon times the shared radiusFactor: 2.0 * 0.5 = 1.0.
    EXPECT_FLOAT_EQ(material->GetFloat("_Rayon"), 1.0f);
    EXPECT_TRUE(cube->GetComponent<engine::MeshRenderer>()->enabled());
}

TEST_F(SmallComponentsTest, PhysicsIsAddedToAndRemovedFromEveryCachedAtom) {
    LoadAtoms(FiveAtoms());
    UIData::atomtype = UIData::AtomType::sphere;
    UIData::bondtype = UIData::BondType::nobond;
    DisplayMolecule::CubeToSphere();
    ASSERT_EQ(MoleculeModel::atoms.size(), 5u);
    // Raised by hand so that the check below can see AddAllPhysics lower it.
    UIData::resetInteractive = true;
    DisplayMolecule::AddAllPhysics();
    EXPECT_FALSE(UIData::resetInteractive);
    for (auto& atom : MoleculeModel::atoms) {
        auto* body = atom->GetComponent<engine::Rigidbody>();
        ASSERT_NE(body, nullptr);
        EXPECT_FALSE(body->useGravity);
        EXPECT_FLOAT_EQ(body->drag, 0.6f);
        ASSERT_NE(atom->GetComponent<engine::SpringJoint>(), nullptr);
        EXPECT_FLOAT_EQ(atom->GetComponent<engine::SpringJoint>()->spring, 5.0f);
    }
    // A second call on atoms that already have physics must not stack another body on them.
    DisplayMolecule::AddAllPhysics();
    EXPECT_EQ(MoleculeModel::atoms[0]->GetComponents<engine::Rigidbody>().size(), 1u);

    DisplayMolecule::DeleteAllPhysics();
    // The components are looked up after a full frame, so the test does not require the removal to
    // take effect inside the call.
    harness->Step(1);
    for (auto& atom : MoleculeModel::atoms) {
        EXPECT_EQ(atom->GetComponent<engine::Rigidbody>(), nullptr);
        EXPECT_EQ(atom->GetComponent<engine::SpringJoint>(), nullptr);
    }
}

TEST_F(SmallComponentsTest, CombiningTheOxygensMovesThemUnderTheCombiner) {
    LoadAtoms(FiveAtoms());
    UIData::atomtype = UIData::AtomType::sphere;
    UIData::bondtype = UIData::BondType::nobond;
    DisplayMolecule::CubeToSphere();
    DisplayMolecule::AddCombineMesh();
    GameObject* combiner = GameObject::Find("MeshCombineManager");
    ASSERT_NE(combiner, nullptr);
    // Atom 2 has to move and atom 1 has to stay elsewhere, which shows that the combine picks
    // atoms by kind instead of taking the whole list.
    EXPECT_EQ(MoleculeModel::atoms[2]->transform()->parent(), combiner->transform());
    EXPECT_NE(MoleculeModel::atoms[1]->transform()->parent(), combiner->transform());
}
