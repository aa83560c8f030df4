// Shader sticks and cube bonds: what the builder makes, what a stick takes from its atoms, the
// stick manager's pushes (radii, shrink, scale, positions) and the cube-bond colours.
#include "ImpostorFixture.hpp"

#include <glm/gtc/matrix_access.hpp>

#include "engine/physics/Collider.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/Mesh.hpp"
#include "engine/render/MeshFilter.hpp"
#include "engine/render/Primitives.hpp"
#include "engine/render/TextureLibrary.hpp"
#include "representations/DisplayMolecule.hpp"

using namespace impostor_test;
using engine::Color;
using engine::LogCapture;
using engine::Vector3;
using engine::Vector4;
using Molecule::View::BondCubeUpdate;
using Molecule::View::DisplayMolecule;

namespace {

// Alpha is left out, so two colours that differ in alpha alone count as equal here.
bool Same(const Color& a, const Color& b) {
    return std::abs(a.r - b.r) < 1e-4f && std::abs(a.g - b.g) < 1e-4f && std::abs(a.b - b.b) < 1e-4f;
}

// The tolerance is absolute and applies to each element on its own, so callers choose it to suit
// the size of the matrices they compare.
bool Near(const engine::Matrix4x4& a, const engine::Matrix4x4& b, float tolerance) {
    for (int c = 0; c < 4; ++c)
        for (int r = 0; r < 4; ++r)
            if (std::abs(a[c][r] - b[c][r]) > tolerance) return false;
    return true;
}

class StickTest : public ImpostorTest {};

// The atoms lie two units apart on the x axis with the origin half way between them. Tests below
// rely on this: stick ends at x = -1 and x = 1, and a cube bond of length 2 centred on zero.
std::vector<repr_test::TestAtom> TwoAtoms() {
    return {{"C", {-1.0f, 0.0f, 0.0f}, "CA"}, {"O", {1.0f, 0.0f, 0.0f}, "O"}};
}

}  // namespace

TEST_F(StickTest, StickBondsBuildOneShaderStickPerBondBetweenTheRightBalls) {
    LogCapture log;
    // The pairs leave out 2-3 on purpose. The third stick therefore joins atoms 3 and 4, and a
    // builder that paired stick i with atoms i and i + 1 would give it atoms 2 and 3 and fail
    // below. Index 9 lies past the five atoms.
    BuildBallsAndBonds(repr_test::FiveAtoms(), {{0, 1}, {1, 2}, {3, 4}, {2, 9}});
    auto built = Sticks();
    ASSERT_EQ(built.size(), 3u);  // the bond to a missing atom gets none
    EXPECT_EQ(built[0]->gameObject()->name(), "Stick0");
    EXPECT_EQ(built[2]->gameObject()->name(), "Stick2");
    EXPECT_EQ(built[2]->atompointer1.get(), Atom(3));
    EXPECT_EQ(built[2]->atompointer2.get(), Atom(4));
    EXPECT_TRUE(log.Contains("--<>>>Z>ZZ>"));
    for (StickUpdate* stick : built) {
        engine::GameObject* object = stick->gameObject();
        EXPECT_EQ(object->tag(), "Club");
        EXPECT_EQ(object->transform()->parent()->gameObject()->name(), "BondCubeParent");
        EXPECT_EQ(MaterialOf(object)->shader()->name(), "Zorvex/Stick Tarnels 2 OpenGL");
        // The collider stays on the object but is switched off, so code that looks for the
        // component still finds one.
        EXPECT_FALSE(object->GetComponent<engine::Collider>()->enabled());
        EXPECT_EQ(object->GetComponent<engine::Renderer>()->shadowCastingMode, engine::ShadowCastingMode::Off);
    }
    // Built sticks switch their manager on, and the switchboard finds them as bonds.
    EXPECT_TRUE(sticks->enabled());
    ASSERT_EQ(VellqManager::sticks.size(), 3u);
    DisplayMolecule::CreatBondObjectArray();
    EXPECT_EQ(MoleculeModel::clubs.size(), 3u);

    // A second build into the full parent makes nothing.
    Molecule::View::DisplayBond::BondCubeStyle().DisplayBonds();
    EXPECT_EQ(Sticks().size(), 3u);
    // A bond redisplay replaces them.
    DisplayMolecule::ResetBondDisplay();
    // The redisplay takes effect in a frame. The count has to come back as 3: 6 would mean the old
    // sticks were kept beside the new ones, 0 that nothing was rebuilt.
    harness->Step(1);
    EXPECT_EQ(Sticks().size(), 3u);
}

TEST_F(StickTest, ANewStickTakesColoursPositionsAndTexturesFromItsAtoms) {
    BuildBallsAndBonds(TwoAtoms(), {{0, 1}});
    engine::Material* stick = StickMaterial(0);
    // Expected colours are read from the balls' materials rather than written as constants, so the
    // check holds for whatever palette the atoms were given.
    EXPECT_TRUE(Same(stick->GetColor("_Color"), AtomMaterial(0)->GetColor("_Color")));
    EXPECT_TRUE(Same(stick->GetColor("_Color2"), AtomMaterial(1)->GetColor("_Color")));
    EXPECT_EQ(stick->GetVector("_TexPos1"), Vector4(-1.0f, 0.0f, 0.0f, 0.0f));
    EXPECT_EQ(stick->GetVector("_TexPos2"), Vector4(1.0f, 0.0f, 0.0f, 0.0f));
    // A shader stick's object sits on its first atom, unlike a cube bond, which is centred between
    // its two atoms.
    EXPECT_EQ(Sticks()[0]->transform()->position(), Vector3(-1.0f, 0.0f, 0.0f));
    EXPECT_EQ(stick->GetTexture("_MatCap"), AtomMaterial(0)->GetTexture("_MatCap"));

    // Under any other atom type both ends get the default lit sphere.
    auto gold = engine::TextureLibrary::LoadTexture("lit_spheres/metals/gold");
    // Gold on the first ball tells the two cases apart: if the stick still copied the ball's
    // texture, _MatCap below would be gold instead of the default.
    AtomMaterial(0)->SetTexture("_MatCap", gold);
    UIData::atomtype = AtomType::sphere;
    engine::GameObject* other = engine::CreatePrimitive(engine::PrimitiveType::Cube);
    auto* update = other->AddComponent<StickUpdate>();
    // The atoms are handed over after AddComponent and before the next frame, because the stick
    // reads them when it first runs.
    update->atompointer1 = Atom(0);
    update->atompointer2 = Atom(1);
    harness->Step(1);
    auto kelvo = engine::TextureLibrary::LoadTexture("lit_spheres/divers/kelvo05");
    EXPECT_EQ(MaterialOf(other)->GetTexture("_MatCap"), kelvo);
    EXPECT_EQ(MaterialOf(other)->GetTexture("_MatCap2"), kelvo);

    // A stick without its atoms does nothing when it first runs.
    engine::GameObject* lonely = engine::CreatePrimitive(engine::PrimitiveType::Cube);
    // One atom of the two is enough to stop it. The missing _TexPos1 property shows that the first
    // run ended before it wrote positions to the material.
    lonely->AddComponent<StickUpdate>()->atompointer1 = Atom(0);
    harness->Step(1);
    EXPECT_FALSE(MaterialOf(lonely)->HasProperty("_TexPos1"));
}

TEST_F(StickTest, UnderBallsTheStickEndsAreTheBallRadiiHalvedOnlyForTheShownEndsOfANetwork) {
    BuildBallsAndBonds(TwoAtoms(), {{0, 1}});
    // Nothing asks the ball manager for new radii now, so these stay as set.
    AtomMaterial(0)->SetFloat("_Rayon", 0.4f);
    // The two radii differ so that swapped ends would show.
    AtomMaterial(1)->SetFloat("_Rayon", 0.6f);
    harness->Step(1);
    StickUpdate* stick = Sticks()[0];
    EXPECT_FLOAT_EQ(StickMaterial(0)->GetFloat("_Rayon1"), 0.4f);
    EXPECT_FLOAT_EQ(StickMaterial(0)->GetFloat("_Rayon2"), 0.6f);
    EXPECT_FLOAT_EQ(stick->oldrayon1, 0.4f);

    VellqManager::xgmml = true;
    harness->Step(1);
    // The material gets half of each ball's radius, 0.4 to 0.2 and 0.6 to 0.3, while oldrayon1 and
    // oldrayon2 keep the full values. If the halved value were stored there, it could no longer be
    // compared with the ball's own radius.
    EXPECT_FLOAT_EQ(StickMaterial(0)->GetFloat("_Rayon1"), 0.2f);
    EXPECT_FLOAT_EQ(StickMaterial(0)->GetFloat("_Rayon2"), 0.3f);
    EXPECT_FLOAT_EQ(stick->oldrayon1, 0.4f);
    EXPECT_FLOAT_EQ(stick->oldrayon2, 0.6f);
}

TEST_F(StickTest, UnderSpheresTheStickEndsAreHalfTheSpheresWorldScale) {
    repr_test::LoadAtoms(TwoAtoms());
    UIData::atomtype = AtomType::sphere;
    UIData::isSphereToCube = false;
    // The spheres have to exist before the bonds are built, since each stick is given pointers to
    // its atoms' objects at that moment.
    Molecule::View::DisplayAtom::AtomSphereStyle().DisplayAtoms(AtomType::sphere, false);
    harness->Step(1);
    MoleculeModel::bondEPList = {{0, 1}};
    UIData::bondtype = BondType::velloq;
    Molecule::View::DisplayBond::BondCubeStyle().DisplayBonds();
    ASSERT_EQ(Sticks().size(), 1u);
    EXPECT_EQ(Sticks()[0]->atompointer1.get(), Atom(0));
    // The scale is treated as a diameter: 0.8 gives an end radius of 0.4 and 1.2 gives 0.6. The
    // checks use local scales, which equal the world scales here because the parents add no
    // scaling.
    Atom(0)->transform()->SetLocalScale(Vector3(0.8f));
    Atom(1)->transform()->SetLocalScale(Vector3(1.2f));
    harness->Step(1);
    EXPECT_FLOAT_EQ(StickMaterial(0)->GetFloat("_Rayon1"), 0.4f);
    EXPECT_FLOAT_EQ(StickMaterial(0)->GetFloat("_Rayon2"), 0.6f);
    EXPECT_FLOAT_EQ(Sticks()[0]->oldrayon2, 0.6f);
    auto kelvo = engine::TextureLibrary::LoadTexture("lit_spheres/divers/kelvo05");
    EXPECT_EQ(StickMaterial(0)->GetTexture("_MatCap2"), kelvo);
}

TEST_F(StickTest, ShrinkAndScaleArePushedOnChangeAndRetriedWhileAStickIsGone) {
    BuildBallsAndBonds(repr_test::FiveAtoms(), repr_test::ChainBonds(5));
    // Drops any radius request left over from the build, so that the frame below is driven by the
    // shrink and scale changes.
    BallUpdate::resetRadii = false;
    StickUpdate::shrink = 0.3f;
    StickUpdate::scale = 1.5f;
    harness->Step(1);
    // A chain of five atoms has four bonds, so the sticks are numbered 0 to 3.
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_FLOAT_EQ(StickMaterial(i)->GetFloat("_Shrink"), 0.3f);
        EXPECT_FLOAT_EQ(StickMaterial(i)->GetFloat("_Scale"), 1.5f);
    }
    // The old values record what was last pushed, and a difference from the current ones is what
    // triggers a push. They are copied and not computed, so exact equality is right.
    EXPECT_EQ(StickUpdate::oldshrink, 0.3f);
    EXPECT_EQ(StickUpdate::oldscale, 1.5f);

    // A stick destroyed since the list was taken: "error", and the change waits.
    engine::GameObject::DestroyImmediate(Sticks()[1]->gameObject());
    StickUpdate::shrink = 0.6f;
    LogCapture log;
    // Update is called directly because a full frame would take a fresh list of sticks, and the
    // destroyed one would no longer be met.
    sticks->Update();
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "error"));
    // Leaving the old value at 0.3 while shrink is 0.6 keeps the difference alive, and that makes
    // the next frame try again. Recording 0.6 here would lose the change for the remaining sticks.
    EXPECT_EQ(StickUpdate::oldshrink, 0.3f);
    // Later frames take the list afresh and the change goes through.
    harness->Step(1);
    EXPECT_EQ(StickUpdate::oldshrink, 0.6f);
    EXPECT_FLOAT_EQ(StickMaterial(2)->GetFloat("_Shrink"), 0.6f);
}

TEST_F(StickTest, PositionsFollowTheAtomsAndSticksWhoseAtomsAreGoneAreSkipped) {
    BuildBallsAndBonds(repr_test::FiveAtoms(), repr_test::ChainBonds(5));
    // Atom 1 is the second end of stick 0 and the first end of stick 1, so one move has to reach
    // both materials, and also the object of stick 1, which sits on its first atom.
    Atom(1)->transform()->SetPosition({-2.0f, 3.0f, 0.0f});
    engine::GameObject::DestroyImmediate(Atom(4));
    sticks->ResetPositions();
    EXPECT_EQ(StickMaterial(0)->GetVector("_TexPos2"), Vector4(-2.0f, 3.0f, 0.0f, 0.0f));
    EXPECT_EQ(StickMaterial(1)->GetVector("_TexPos1"), Vector4(-2.0f, 3.0f, 0.0f, 0.0f));
    EXPECT_EQ(Sticks()[1]->transform()->position(), Vector3(-2.0f, 3.0f, 0.0f));
    // Stick 3 has lost atom 4, so the pass leaves it as it was, with its first end still at atom
    // 3, x = 2.
    EXPECT_EQ(StickMaterial(3)->GetVector("_TexPos1"), Vector4(2.0f, 0.0f, 0.0f, 0.0f));

    // The interactive mode follows the atoms every frame.
    UI::GUIMoleculeController::toggle_NA_INTERACTIVE = true;
    Atom(0)->transform()->SetPosition({-4.0f, -1.0f, 0.0f});
    harness->Step(1);
    Vector4 first = StickMaterial(0)->GetVector("_TexPos1");
    // The tolerance is wide because the interactive mode gives the balls bodies and springs, and a
    // frame of physics may move an atom slightly after it is placed.
    EXPECT_NEAR(first.x, -4.0f, 0.05f);
    EXPECT_NEAR(first.y, -1.0f, 0.05f);
}

TEST_F(StickTest, SticksFollowTheMoleculeRootWhenItTurns) {
    BuildBallsAndBonds(TwoAtoms(), {{0, 1}});
    ASSERT_TRUE(UIData::RootPrinc);
    // A quarter turn about y carries the atoms from the x axis onto the z axis. ResetPositions is
    // not called, so the frame itself has to notice that the root has turned.
    UIData::RootPrinc->SetRotation(engine::Euler(0.0f, 90.0f, 0.0f));
    harness->Step(1);
    Vector4 p2 = StickMaterial(0)->GetVector("_TexPos2");
    Vector3 atom2 = Atom(1)->transform()->position();
    EXPECT_NEAR(p2.x, atom2.x, 1e-5f);
    EXPECT_NEAR(p2.z, atom2.z, 1e-5f);
    // Without this the two checks above would also pass if neither atom nor stick had moved. The
    // absolute value keeps the test independent of the direction of the turn.
    EXPECT_NEAR(std::abs(atom2.z), 1.0f, 1e-5f);
}

TEST_F(StickTest, TheStickManagerSwitchesItselfOffUnderOtherBondTypes) {
    BuildBallsAndBonds(TwoAtoms(), {{0, 1}});
    EXPECT_EQ(sticks->GetBall(0), nullptr);
    for (BondType type : {BondType::line, BondType::tubestick}) {
        // Each pass switches both managers on again, because the pass before left them off.
        sticks->EnableRenderers();
        cubeBonds->EnableRenderers();
        UIData::bondtype = type;
        // A changed shrink and a pending bond request both give the managers work. That 0.7 does
        // not reach the material shows the bond type is tested before anything is pushed.
        StickUpdate::shrink = 0.7f;
        BallUpdate::bondsReadyToBeReset = true;
        harness->Step(1);
        EXPECT_FALSE(sticks->enabled());
        EXPECT_FALSE(cubeBonds->enabled());
        EXPECT_NE(StickMaterial(0)->GetFloat("_Shrink"), 0.7f);
    }
    sticks->DisableRenderers();
    EXPECT_FALSE(Sticks()[0]->GetComponent<engine::Renderer>()->enabled());
    sticks->EnableRenderers();
    EXPECT_TRUE(Sticks()[0]->GetComponent<engine::Renderer>()->enabled());
}

TEST_F(StickTest, CubeBondsStretchBetweenTheirAtomsAndColourEachVertexByTheNearerAtom) {
    BuildBalls(TwoAtoms());
    MoleculeModel::bondEPList = {{0, 1}};
    UIData::bondtype = BondType::cube;
    engine::GameObject* bond = nullptr;
    Molecule::View::DisplayBond::BondCubeStyle().DisplayBonds();
    for (auto* update : engine::GameObject::FindObjectsOfType<BondCubeUpdate>()) bond = update->gameObject();
    ASSERT_NE(bond, nullptr);
    EXPECT_EQ(bond->name(), "Cylinder0");
    EXPECT_EQ(bond->tag(), "Club");
    EXPECT_TRUE(cubeBonds->enabled());
    // A mesh with a vertex on each atom's side and one exactly half way.
    auto mesh = engine::Mesh::Create();
    // The bond's z axis runs from the first atom to the second. With a length of 2, z = -0.5 lands
    // on atom 0 at x = -1 and z = 0.5 on atom 1 at x = 1.
    mesh->SetVertices({{0.0f, 0.0f, -0.5f}, {0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.5f}});
    mesh->SetTriangles({0, 1, 2});
    // The mesh has to be in place before the first frame, because that frame colours its vertices.
    bond->GetComponent<engine::MeshFilter>()->SetMesh(mesh);
    harness->Step(1);

    // Width goes into x and y, and the distance between the atoms, from -1 to 1, into z.
    EXPECT_EQ(bond->transform()->localScale(), Vector3(0.1f, 0.1f, 2.0f));
    EXPECT_EQ(bond->transform()->position(), Vector3(0.0f, 0.0f, 0.0f));
    EXPECT_EQ(MaterialOf(bond)->shader()->name(), "Custom/Ribbons");
    EXPECT_EQ(MaterialOf(bond)->GetVector("_Pos2"), Vector4(1.0f, 0.0f, 0.0f, 0.0f));
    engine::Color32 carbon = AtomMaterial(0)->GetColor("_Color").ToColor32();
    engine::Color32 oxygen = AtomMaterial(1)->GetColor("_Color").ToColor32();
    auto colors = bond->GetComponent<engine::MeshFilter>()->sharedMesh()->colors32();
    ASSERT_EQ(colors.size(), 3u);
    EXPECT_EQ(colors[0], carbon);
    EXPECT_EQ(colors[1], oxygen);  // half way: the second atom's
    EXPECT_EQ(colors[2], oxygen);

    // Recoloured on request, resized on a width change.
    AtomMaterial(0)->SetColor("_Color", Color::red());
    // The colour was written straight to the ball's material, past the ball manager that raises
    // this flag after a colour change, so the test raises it itself.
    BallUpdate::bondsReadyToBeReset = true;
    BondCubeUpdate::width = 0.3f;
    BondCubeUpdate::scale = 2.0f;
    harness->Step(1);
    colors = bond->GetComponent<engine::MeshFilter>()->sharedMesh()->colors32();
    EXPECT_EQ(colors[0], Color::red().ToColor32());
    // The length stays at the atoms' distance of 2. Scale is passed to the shader as _Scale and
    // does not multiply the transform, which would give 4.
    EXPECT_EQ(bond->transform()->localScale(), Vector3(0.3f, 0.3f, 2.0f));
    EXPECT_EQ(BondCubeUpdate::oldWidth, 0.3f);
    EXPECT_FLOAT_EQ(MaterialOf(bond)->GetFloat("_Scale"), 2.0f);

    // Moved atoms: the bond is centred and stretched between them again.
    Atom(1)->transform()->SetPosition({3.0f, 0.0f, 0.0f});
    cubeBonds->ResetPositions();
    // Between x = -1 and x = 3 the middle is 1 and the length 4.
    EXPECT_EQ(bond->transform()->position(), Vector3(1.0f, 0.0f, 0.0f));
    EXPECT_FLOAT_EQ(bond->transform()->localScale().z, 4.0f);

    cubeBonds->DisableRenderers();
    EXPECT_FALSE(bond->GetComponent<engine::Renderer>()->enabled());
    LogCapture log;
    cubeBonds->EnableRenderers();
    EXPECT_TRUE(log.Contains("CubeBondManager: EnableRenderers()"));
    EXPECT_TRUE(bond->GetComponent<engine::Renderer>()->enabled());
}

TEST_F(StickTest, ACubeBondWithoutItsAtomsLogsAndStaysAsItIs) {
    engine::GameObject* bond = engine::CreatePrimitive(engine::PrimitiveType::Cube);
    bond->transform()->SetLocalScale({0.1f, 0.1f, 1.0f});
    bond->AddComponent<BondCubeUpdate>();
    LogCapture log;
    harness->Step(1);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "No tiene los datos apra usar este script"));
    EXPECT_EQ(bond->transform()->localScale(), Vector3(0.1f, 0.1f, 1.0f));
    // The shader is still the primitive's own, so the bond stopped before it set up its material.
    EXPECT_NE(MaterialOf(bond)->shader()->name(), "Custom/Ribbons");
}

TEST_F(StickTest, TheParticleStickPassesTheInverseOfProjectionViewModel) {
    BuildBalls(TwoAtoms());
    engine::GameObject* object = engine::CreatePrimitive(engine::PrimitiveType::Cube);
    object->transform()->SetPosition({0.5f, 1.0f, 2.0f});
    // A shift together with a turn about all three axes makes the order of the matrix product
    // matter, so a wrong order cannot give the expected inverse.
    object->transform()->SetRotation(engine::Euler(10.0f, 20.0f, 30.0f));
    auto* stick = object->AddComponent<Molecule::View::StickUpdateParticle>();
    stick->atompointer1 = Atom(0);
    stick->atompointer2 = Atom(1);
    AtomMaterial(1)->SetFloat("_Rayon", 0.7f);
    LogCapture log;
    harness->Step(1);
    EXPECT_FALSE(stick->d3d);
    EXPECT_FALSE(log.Contains("d3d"));
    engine::Camera* camera = fixture.camera.get();
    engine::Matrix4x4 pvm = camera->projectionMatrix() * camera->worldToCameraMatrix() *
                            object->transform()->localToWorldMatrix();
    engine::Matrix4x4 inverse = MaterialOf(object)->GetMatrix("_matMVPI");
    // Checked in two ways: the product with the original must be the identity, and the matrix must
    // agree with glm's inverse. The product adds up rounding errors, so it gets the looser
    // tolerance.
    EXPECT_TRUE(Near(inverse * pvm, engine::Matrix4x4(1.0f), 2e-3f));
    EXPECT_TRUE(Near(inverse, glm::inverse(pvm), 1e-3f));
    engine::Material* material = MaterialOf(object);
    EXPECT_EQ(material->GetVector("_TexPos2"), Vector4(1.0f, 0.0f, 0.0f, 0.0f));
    EXPECT_FLOAT_EQ(material->GetFloat("_Rayon2"), 0.7f);
    EXPECT_FLOAT_EQ(material->GetFloat("_Shrink"), 0.01f);

    // A Direct3D device negates the second row and remaps the third to its depth range.
    engine::Matrix4x4 p = camera->projectionMatrix();
    engine::Matrix4x4 d3d = p;
    // glm::row with three arguments returns a changed copy, hence the assignment. Both new rows
    // are computed from the untouched p, so neither replacement affects the other.
    d3d = glm::row(d3d, 1, -glm::row(p, 1));
    // Half of z plus half of w turns a depth range of -w to w into 0 to w: z = -w gives 0 and z =
    // w gives w.
    d3d = glm::row(d3d, 2, 0.5f * glm::row(p, 2) + 0.5f * glm::row(p, 3));
    engine::Matrix4x4 model = object->transform()->localToWorldMatrix();
    // The device flag is passed in, so the Direct3D branch can be checked on a device where the
    // component itself reports d3d as false.
    EXPECT_TRUE(Near(Molecule::View::StickUpdateParticle::InverseMVP(p, camera->worldToCameraMatrix(), model, true),
                     glm::inverse(d3d * camera->worldToCameraMatrix() * model), 1e-3f));
}
