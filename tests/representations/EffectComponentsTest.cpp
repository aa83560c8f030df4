// The billboard turner, the two-bone clip quads, the batched sprite, the particle-stick effect,
// the quad atoms and the transparency settings.
#include "RepresentationFixture.hpp"

#include <array>

#include "engine/core/ObjectTemplate.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/Material.hpp"
#include "engine/render/Mesh.hpp"
#include "engine/render/MeshFilter.hpp"
#include "engine/render/MeshRenderer.hpp"
#include "engine/render/Primitives.hpp"
#include "engine/render/Shader.hpp"
#include "engine/render/SkinnedMeshRenderer.hpp"
#include "engine/system/SpriteBatcher.hpp"
#include "representations/RendererAccess.hpp"
#include "representations/atoms/AtomCubeStyle.hpp"
#include "representations/bonds/BondCubeStyle.hpp"
#include "representations/bonds/BondParticleStyle.hpp"
#include "representations/updaters/BallUpdateRC.hpp"
#include "representations/updaters/BallUpdateTN.hpp"
#include "representations/updaters/StickUpdate.hpp"
#include "representations/effects/CameraFacingBillboard.hpp"
#include "representations/effects/ClipQuad.hpp"
#include "representations/effects/PVSprite.hpp"
#include "representations/effects/ParticleEffect.hpp"
#include "representations/effects/QuadAtoms.hpp"
#include "representations/effects/TransparentFocus.hpp"

using namespace repr_test;
using engine::GameObject;
using engine::Vector3;
using namespace Molecule::View;

namespace {

// Adds nothing to the shared fixture; it only gives these tests a suite name of their own.
class EffectComponentsTest : public RepresentationTest {};

// The tolerance applies to each axis, so the point as a whole may be off by slightly more. The
// EXPECT checks let the caller go on after a mismatch, and the text names the case inside a loop.
void ExpectNear(const Vector3& actual, const Vector3& expected, const std::string& what, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance) << what;
    EXPECT_NEAR(actual.y, expected.y, tolerance) << what;
    EXPECT_NEAR(actual.z, expected.z, tolerance) << what;
}

}  // namespace

TEST_F(EffectComponentsTest, TheBillboardFacesTheMainCameraFromEveryPose) {
    GameObject* atom = GameObject::Create("Atom");
    atom->transform()->SetPosition({3.0f, -2.0f, 5.0f});
    auto* billboard = atom->AddComponent<CameraFacingBillboard>();
    GameObject* other = GameObject::Create("OtherCamera");
    auto* otherCamera = other->AddComponent<engine::Camera>();
    other->transform()->SetPosition({100.0f, 0.0f, 0.0f});
    // A different camera is assigned on purpose. The first step must replace it with the main one,
    // so a value set by hand does not last.
    billboard->cameraToLookAt = otherCamera->ref<engine::Camera>();

    // The poses lie on different sides of the atom. The third is straight above it: from (3,-2,5)
    // to (3,30,5) the direction is (0,1,0), parallel to the world's up axis, where the roll of a
    // look rotation is not determined. Only the forward axis is compared for that reason.
    const Vector3 poses[] = {{0, 0, -60}, {40, 0, 5}, {3, 30, 5}, {-20, -15, 40}, {3.5f, -2.0f, -1.0f}};
    for (const Vector3& pose : poses) {
        fixture.camera->transform()->SetPosition(pose);
        harness->Step(1);
        ASSERT_EQ(billboard->cameraToLookAt.get(), fixture.camera.get());
        // The forward axis points from the atom to the camera and not away from it, so the
        // subtraction must keep this order.
        Vector3 toCamera = engine::Normalize(pose - atom->transform()->position());
        ExpectNear(atom->transform()->forward(), toCamera, "camera at " + std::to_string(pose.x) + ", " +
                                                               std::to_string(pose.y) + ", " + std::to_string(pose.z));
    }
}

TEST_F(EffectComponentsTest, EveryClipIsAQuadOnTwoBonesThatItsCornersFollow) {
    // Each case names a factory with the quad it should build: the corners in vertex order, lower
    // pair first, and h, the distance of both bones from the clip's centre.
    struct Case {
        const char* factory;
        GameObject* (*create)();
        std::array<Vector3, 4> corners;
        float h;
    };
    // In the second case the corners start at positive x, which mirrors the quad and turns its
    // front round. Its bones sit at 10 while the corners reach 20, so a bone need not lie on the
    // edge it moves.
    const Case cases[] = {
        {"Clip4Billboard", &Clip4Billboard::CreateClip,
         {{{-0.5f, -0.5f, 0}, {0.5f, -0.5f, 0}, {-0.5f, 0.5f, 0}, {0.5f, 0.5f, 0}}}, 0.5f},
        {"Clip4Velloq", &Clip4Velloq::CreateClip, {{{20, -20, 0}, {-20, -20, 0}, {20, 20, 0}, {-20, 20, 0}}}, 10.0f},
        {"Clip4RayCasting", &Clip4RayCasting::CreateClip, {{{-1, -1, 0}, {1, -1, 0}, {-1, 1, 0}, {1, 1, 0}}}, 1.0f},
    };
    std::vector<float> normalZ;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.factory);
        GameObject* clip = c.create();
        ASSERT_NE(clip, nullptr);
        EXPECT_EQ(clip->name(), "Clip");
        auto* renderer = clip->GetComponent<engine::SkinnedMeshRenderer>();
        ASSERT_NE(renderer, nullptr);
        ASSERT_NE(renderer->sharedMaterial(), nullptr);
        // The leading space is part of the name that is looked up; TransparentFocus below uses
        // "Diffuse" without it.
        EXPECT_EQ(renderer->sharedMaterial()->shader(), engine::Shader::Find(" Diffuse"));
        auto mesh = renderer->sharedMesh();
        ASSERT_NE(mesh, nullptr);
        ASSERT_EQ(mesh->vertexCount(), 4);
        EXPECT_EQ(mesh->triangleCount(), 2);
        // The two triangles share the edge between vertices 1 and 2 and are wound the same way, so
        // both halves face the same side.
        EXPECT_EQ(mesh->triangles(), (std::vector<int>{0, 1, 2, 1, 3, 2}));
        EXPECT_EQ(mesh->uv(), (std::vector<engine::Vector2>{{0, 0}, {1, 0}, {0, 1}, {1, 1}}));
        ASSERT_EQ(mesh->normals().size(), 4u);
        // The sign differs between the factories, so only the length along z is checked here; the
        // signs are collected and compared after the loop.
        EXPECT_NEAR(std::abs(mesh->normals()[0].z), 1.0f, 1e-5f);
        normalZ.push_back(mesh->normals()[0].z);
        ASSERT_EQ(mesh->boneWeights().size(), 4u);
        for (int i = 0; i < 4; ++i) {
            // Vertices 0 and 1 hang on the lower bone and 2 and 3 on the upper one, each with full
            // weight, so a corner follows exactly one bone and never blends between the two.
            EXPECT_EQ(mesh->boneWeights()[static_cast<std::size_t>(i)].boneIndex0, i < 2 ? 0 : 1) << i;
            EXPECT_FLOAT_EQ(mesh->boneWeights()[static_cast<std::size_t>(i)].weight0, 1.0f) << i;
        }

        std::vector<engine::Transform*> bones = renderer->bones();
        ASSERT_EQ(bones.size(), 2u);
        EXPECT_EQ(bones[0]->gameObject()->name(), "Lower");
        EXPECT_EQ(bones[1]->gameObject()->name(), "Upper");
        for (engine::Transform* bone : bones) EXPECT_EQ(bone->parent(), clip->transform());
        // Local positions, so they hold wherever the clip itself stands.
        ExpectNear(bones[0]->localPosition(), {0, -c.h, 0}, "Lower");
        ExpectNear(bones[1]->localPosition(), {0, c.h, 0}, "Upper");

        // At rest the skinned quad is the mesh itself.
        for (std::size_t i = 0; i < 4; ++i)
            ExpectNear(renderer->skinnedMesh().vertices()[i], c.corners[i], "rest " + std::to_string(i));

        // The lift has a part on each axis, so a swapped or dropped component would show in the
        // comparison.
        const Vector3 lift{0.5f, 3.0f, -1.0f};
        // Only the upper pair may move. For Clip4Billboard, vertex 2 goes from (-0.5,0.5,0) to
        // (0,3.5,-1), while vertices 0 and 1 stay.
        bones[1]->SetLocalPosition(Vector3(0, c.h, 0) + lift);
        for (std::size_t i = 0; i < 4; ++i)
            ExpectNear(renderer->skinnedMesh().vertices()[i], c.corners[i] + (i >= 2 ? lift : Vector3(0.0f)),
                       "Upper moved, vertex " + std::to_string(i));

        // The bones are children of the clip, so moving the clip carries the whole quad.
        const Vector3 shift{10, -4, 7};
        // The lift is still in place, so the two offsets add up: the same vertex 2 ends at
        // (10,-0.5,6).
        clip->transform()->SetPosition(shift);
        for (std::size_t i = 0; i < 4; ++i)
            ExpectNear(renderer->skinnedMesh().vertices()[i], c.corners[i] + shift + (i >= 2 ? lift : Vector3(0.0f)),
                       "clip moved, vertex " + std::to_string(i));
    }
    // Makes sure each case got as far as its normal before the entries are indexed.
    ASSERT_EQ(normalZ.size(), 3u);
    EXPECT_FLOAT_EQ(normalZ[0], normalZ[2]);
    // The mirrored corners of the second case reverse the winding under the same indices, hence
    // the opposite normal.
    EXPECT_FLOAT_EQ(normalZ[1], -normalZ[0]);
}

TEST_F(EffectComponentsTest, ASpriteColourWrittenEarlyIsStoredAndGivenAtDisplay) {
    GameObject* batchObject = GameObject::Create("Sprites");
    // The sprite object is given no batcher directly; it has to find this one in the scene by
    // itself.
    auto* batcher = batchObject->AddComponent<engine::SpriteBatcher>();
    GameObject* holder = GameObject::Create("SpriteAtom");
    holder->transform()->SetPosition({1.0f, 2.0f, 3.0f});
    auto* pv = holder->AddComponent<PVSprite>();
    // The fields are filled before the first step because the sprite is created there from the
    // values they hold at that time.
    pv->uvX = 16;
    pv->uvY = 32;
    pv->uvW = 64;
    pv->uvH = 128;
    pv->sizeW = 2.0f;
    pv->sizeH = 3.0f;
    EXPECT_EQ(pv->color, engine::Color::white());

    // No sprite exists yet, so the colour can only be kept in the component. It must be passed on
    // when the sprite is made; otherwise the sprite would appear in the default white.
    pv->SpriteColor(engine::Color::red());
    EXPECT_EQ(pv->sprite, nullptr);
    EXPECT_EQ(pv->color, engine::Color::red());
    EXPECT_EQ(batcher->spriteCount(), 0);

    harness->Step(1);
    ASSERT_NE(pv->sprite, nullptr);
    EXPECT_EQ(PVSprite::manager.get(), batcher);
    EXPECT_EQ(batcher->spriteCount(), 1);
    // The batch places a sprite by its client, so this link ties the quad to the atom's object.
    EXPECT_EQ(pv->sprite->client.get(), holder);
    EXPECT_EQ(pv->sprite->color, engine::Color::red());
    EXPECT_FLOAT_EQ(pv->sprite->width, 2.0f);
    EXPECT_FLOAT_EQ(pv->sprite->height, 3.0f);
    EXPECT_EQ(pv->sprite->uvOrigin, engine::Vector2(16, 32));
    EXPECT_EQ(pv->sprite->uvSize, engine::Vector2(64, 128));
    EXPECT_TRUE(pv->sprite->billboard);
    // The batcher's merged mesh carries the sprite in its colour.
    auto merged = batcher->mesh();
    // This mesh is kept and read again after the next colour change, so the later check also needs
    // the batcher to refill it in place.
    ASSERT_NE(merged, nullptr);
    ASSERT_EQ(merged->vertexCount(), 4);
    ASSERT_EQ(merged->colors().size(), 4u);
    EXPECT_EQ(merged->colors()[0], engine::Color::red());

    // Once the sprite exists the colour reaches it at once, but the merged mesh takes it up only
    // with the step that follows.
    pv->SpriteColor(engine::Color::green());
    EXPECT_EQ(pv->sprite->color, engine::Color::green());
    harness->Step(1);
    EXPECT_EQ(merged->colors()[0], engine::Color::green());

    // A Ref turns false when its object is destroyed, whereas the raw holder pointer would dangle.
    // The fate of the object is therefore read through held.
    engine::Ref<GameObject> held = holder->ref();
    // The sprite is given back to the batcher during the call itself; the object is checked only
    // after another step.
    pv->Cleanup();
    EXPECT_EQ(pv->sprite, nullptr);
    EXPECT_EQ(batcher->spriteCount(), 0);
    harness->Step(1);
    EXPECT_FALSE(held);
    // The mesh stays but is emptied, so no quad of the removed sprite is left to draw.
    EXPECT_EQ(batcher->mesh()->vertexCount(), 0);
}

TEST_F(EffectComponentsTest, ASpriteWithoutABatcherStaysWithoutASprite) {
    GameObject* holder = GameObject::Create("SpriteAtom");
    auto* pv = holder->AddComponent<PVSprite>();
    pv->SpriteColor(engine::Color::blue());
    // The scene has no batcher here. The component must get through its frames without one, and
    // the stored colour must survive.
    harness->Step(2);
    EXPECT_EQ(pv->sprite, nullptr);
    EXPECT_EQ(pv->color, engine::Color::blue());
    // Cleanup has no sprite to return in this case, yet it still has to remove the object.
    pv->Cleanup();
    harness->Step(1);
    EXPECT_EQ(GameObject::Find("SpriteAtom"), nullptr);
}

TEST_F(EffectComponentsTest, TheParticleStickBuilderSpawnsTheEffectUnderItsManager) {
    LoadAtoms(FiveAtoms());
    MoleculeModel::bondEPList = ChainBonds(5);
    GameObject* manager = GameObject::Find("ParticleStickManager");
    ASSERT_NE(manager, nullptr);
    // Placed away from the origin, so an effect spawned at the origin would fail the position
    // check below.
    manager->transform()->SetPosition({2.0f, 1.0f, 0.0f});
    auto* effect = manager->AddComponent<ParticleEffect>();
    // The template is a name with a function that makes the object, so the test needs no effect
    // asset.
    effect->particleEffect = {"Sparks", [] { return GameObject::Create("Sparks"); }};

    DisplayBond::BondParticleStyle().DisplayBonds();

    ASSERT_TRUE(effect->effectObject);
    EXPECT_EQ(effect->effectObject->transform()->parent(), manager->transform());
    ExpectNear(effect->effectObject->transform()->position(), {2.0f, 1.0f, 0.0f}, "effect position");
    // Despite its name, atomcount receives the number of bonds here: five atoms in a chain have
    // four. The particle array p gets the same size.
    EXPECT_EQ(effect->atomcount, 4);
    EXPECT_EQ(effect->p.size(), 4u);
    EXPECT_TRUE(UIData::isParticlesInitialized);
}

TEST_F(EffectComponentsTest, AnEffectWithoutItsTemplateSpawnsNothing) {
    GameObject* manager = GameObject::Find("ParticleStickManager");
    ASSERT_NE(manager, nullptr);
    auto* effect = manager->AddComponent<ParticleEffect>();
    // The message carries its count to the component by method name, without going through the
    // bond style.
    manager->SendMessage("SpawnEffect", engine::MessageArg(3));
    EXPECT_FALSE(effect->effectObject);
    // The count is stored even though nothing can be spawned. The flag must stay false, as a true
    // value would report particles that do not exist.
    EXPECT_EQ(effect->atomcount, 3);
    EXPECT_FALSE(UIData::isParticlesInitialized);
    EXPECT_EQ(manager->transform()->childCount(), 0);
}

TEST_F(EffectComponentsTest, QuadAtomsFaceTheCameraAsItWasAtInit) {
    LoadAtoms(FiveAtoms());
    // An oblique view mixes the world axes into the camera's right and up, so quads laid along the
    // world axes would fail.
    fixture.camera->transform()->SetPosition({30.0f, 20.0f, -40.0f});
    fixture.camera->transform()->LookAt(Vector3(0.0f));
    GameObject* holder = GameObject::Create("Quads");
    auto* quads = holder->AddComponent<QuadAtoms>();
    // The capture has to exist before Init, or the message would already have gone by.
    engine::LogCapture log;
    quads->Init();
    EXPECT_TRUE(log.Contains("Hi! I'm a Quad Renderer!"));

    const engine::Transform* view = fixture.camera->transform();
    // The axes are copied as values because the camera moves later in the test, while the expected
    // corners belong to this first pose. Toward is the reverse of forward, from the atoms back to
    // the camera.
    const Vector3 right = view->right(), up = view->up(), toward = -view->forward();
    const float r = QuadAtoms::radius;
    ExpectNear(quads->cX, r * right, "cX");
    ExpectNear(quads->cY, r * up, "cY");
    auto* filter = holder->GetComponent<engine::MeshFilter>();
    ASSERT_NE(filter, nullptr);
    auto mesh = filter->sharedMesh();
    ASSERT_NE(mesh, nullptr);
    // Five atoms with four corners and two triangles each give 20 vertices and 10 triangles.
    ASSERT_EQ(mesh->vertexCount(), 20);
    EXPECT_EQ(mesh->triangleCount(), 10);
    ASSERT_EQ(mesh->colors().size(), 20u);
    ASSERT_EQ(mesh->normals().size(), 20u);
    // Corner order within a quad as seen by the camera: upper left, upper right, lower left, lower
    // right.
    const std::array<Vector3, 4> offsets = {-right + up, right + up, -right - up, right - up};
    // A copy, since the mesh's own vertices are compared with it after the camera has moved and
    // after one atom is redrawn.
    const std::vector<Vector3> before = mesh->vertices();
    for (std::size_t atom = 0; atom < 5; ++atom) {
        for (std::size_t k = 0; k < 4; ++k) {
            std::string what = "atom " + std::to_string(atom) + " corner " + std::to_string(k);
            // Atom n owns vertices 4n to 4n + 3, so corner 1 of atom 3 is vertex 13, at the atom's
            // place plus r times right + up.
            ExpectNear(before[atom * 4 + k], MoleculeModel::atomsLocationlist[atom] + r * offsets[k], what);
            ExpectNear(mesh->normals()[atom * 4 + k], toward, what);
            EXPECT_EQ(mesh->colors()[atom * 4 + k], MoleculeModel::atomsTypelist[atom]->baseColor) << what;
        }
    }
    // Both triangles of each quad turn their front to the camera.
    engine::Mesh recomputed(*mesh);
    // The stored normals could be right while a triangle is wound the wrong way and gets culled.
    // Recomputing them on a copy derives the facing from the triangles themselves and leaves the
    // drawn mesh untouched.
    recomputed.RecalculateNormals();
    for (std::size_t i = 0; i < 20; ++i) ExpectNear(recomputed.normals()[i], toward, "face " + std::to_string(i));
    auto* renderer = holder->GetComponent<engine::MeshRenderer>();
    ASSERT_NE(renderer, nullptr);
    EXPECT_EQ(renderer->sharedMaterial(), quads->mat);
    EXPECT_EQ(quads->mat->shader(), engine::Shader::Find("Transparent/Cutout/Diffuse"));
    EXPECT_EQ(quads->mat->color(), engine::Color::blue());

    // Unlike the billboards, these quads are not turned again: after two frames with the camera
    // elsewhere, the mesh and its corners must be the same as before.
    fixture.camera->transform()->SetPosition({-50.0f, 0.0f, 10.0f});
    fixture.camera->transform()->LookAt(Vector3(0.0f));
    harness->Step(2);
    ASSERT_EQ(filter->sharedMesh(), mesh);
    for (std::size_t i = 0; i < 20; ++i) ExpectNear(mesh->vertices()[i], before[i], "after the turn " + std::to_string(i));

    // A moved atom is redrawn in place, the others stay.
    quads->atoms[3] += Vector3(0.0f, 5.0f, 0.0f);
    // Moving the entry in atoms changes nothing until the plane is drawn again. Atom 3 owns
    // vertices 12 to 15, so 12 must move by 5 in y while 11, the last corner of atom 2, stays.
    quads->DrawPlane(3);
    ExpectNear(mesh->vertices()[12], before[12] + Vector3(0.0f, 5.0f, 0.0f), "redrawn");
    ExpectNear(mesh->vertices()[11], before[11], "untouched");
}

TEST_F(EffectComponentsTest, QuadAtomsDrawsASphereInTheAtomsColourUnderItsObject) {
    LoadAtoms(FiveAtoms());
    GameObject* holder = GameObject::Create("Quads");
    // The holder is off the origin, so a sphere given the atom's place as a local position would
    // end up shifted by (1,1,1).
    holder->transform()->SetPosition({1.0f, 1.0f, 1.0f});
    auto* quads = holder->AddComponent<QuadAtoms>();
    quads->Init();
    // One empty slot for each atom; a sphere is made only when it is asked for.
    ASSERT_EQ(quads->spheres.size(), 5u);
    quads->DrawSphere(3);
    ASSERT_TRUE(quads->spheres[3]);
    EXPECT_FALSE(quads->spheres[2]);
    GameObject* sphere = quads->spheres[3].get();
    EXPECT_EQ(sphere->transform()->parent(), holder->transform());
    ExpectNear(sphere->transform()->position(), MoleculeModel::atomsLocationlist[3], "sphere");
    engine::Material* material = MaterialOf(sphere);
    ASSERT_NE(material, nullptr);
    EXPECT_EQ(material->color(), MoleculeModel::atomsTypelist[3]->baseColor);
    // Valid indices run from 0 to 4. One past the end and a negative one are both ignored, so the
    // holder still has the single child.
    quads->DrawSphere(5);
    quads->DrawSphere(-1);
    EXPECT_EQ(holder->transform()->childCount(), 1);
}

TEST_F(EffectComponentsTest, TransparentFocusFindsItsTwoShaders) {
    auto* focus = GameObject::Create("Focus")->AddComponent<TransparentFocus>();
    // The values that stand before the first frame. AtomsHit already has its full size here, so it
    // can be indexed without growing.
    EXPECT_FLOAT_EQ(focus->targetAlpha, 180.0f);
    EXPECT_FLOAT_EQ(focus->time, 0.5f);
    EXPECT_TRUE(focus->hitting);
    EXPECT_TRUE(focus->empty);
    EXPECT_EQ(focus->AtomsHit.size(), 1000u);
    // The shaders are looked up once the component has run, not when it is added.
    harness->Step(1);
    ASSERT_NE(focus->shaderDifuse, nullptr);
    ASSERT_NE(focus->shaderTransparent, nullptr);
    EXPECT_EQ(focus->shaderDifuse, engine::Shader::FindIfExists("Diffuse"));
    EXPECT_EQ(focus->shaderTransparent, engine::Shader::FindIfExists("Transparent/Diffuse"));
    EXPECT_NE(focus->shaderDifuse, engine::Shader::ErrorShader());
    EXPECT_NE(focus->shaderTransparent, focus->shaderDifuse);
}

// Runs the same bond list through both kinds of quad. Apart from the renderer and the object's
// name, clips and planes must be set up alike.
TEST_F(EffectComponentsTest, BillboardSticksAreClipsOrPlanesBetweenTheAtomObjectsFacingTheCamera) {
    for (bool clip : {true, false}) {
        SCOPED_TRACE(clip ? "clip" : "plane");
        // Each pass starts from cleared state, so atoms and bonds of the clip pass do not carry
        // over into the plane pass.
        ResetSharedState();
        LoadAtoms(FiveAtoms());
        MoleculeModel::bondEPList = ChainBonds(5);
        for (const Vector3& position : MoleculeModel::atomsLocationlist) {
            // Plain empty objects are enough as atoms, because a stick needs only something to
            // point at and a position to lie between.
            GameObject* atom = GameObject::Create("Atom");
            atom->transform()->SetPosition(position);
            MoleculeModel::atoms.emplace_back(atom);
        }
        // The switch must be set before the sticks are built, since it chooses the kind of quad at
        // creation.
        UIData::toggleClip = clip;
        UIData::bondtype = UIData::BondType::bbvelloq;
        DisplayBond::BondCubeStyle().DisplayBonds();

        GameObject* parent = DisplayBond::BondCubeStyle::BondCubeParent.get();
        ASSERT_NE(parent, nullptr);
        ASSERT_EQ(parent->transform()->childCount(), 4);
        for (int i = 0; i < 4; ++i) {
            GameObject* stick = parent->transform()->GetChild(i)->gameObject();
            EXPECT_EQ(stick->tag(), "Club");
            // A skinned renderer exists only on the two-bone clip, so its presence tells the two
            // kinds apart.
            EXPECT_EQ(stick->GetComponent<engine::SkinnedMeshRenderer>() != nullptr, clip) << i;
            EXPECT_EQ(stick->name(), clip ? "Clip" : "Plane") << i;
            auto* update = stick->GetComponent<StickUpdate>();
            ASSERT_NE(update, nullptr);
            // Stick i joins atom i to atom i + 1, in the order of the chain.
            EXPECT_EQ(update->atompointer1.get(), MoleculeModel::atoms[static_cast<std::size_t>(i)].get());
            EXPECT_EQ(update->atompointer2.get(), MoleculeModel::atoms[static_cast<std::size_t>(i) + 1].get());
            engine::Material* material = MaterialOf(stick);
            ASSERT_NE(material, nullptr);
            EXPECT_EQ(material->shader(), engine::Shader::Find("Zorvex/Stick Tarnels 2 OpenGL"));
            EXPECT_FLOAT_EQ(material->GetFloat("_Shrink"), 0.01f);
            ASSERT_NE(stick->GetComponent<CameraFacingBillboard>(), nullptr);
        }
        // Facing the camera is the work of a frame, so the direction can be checked only after
        // this step. The stick's own position is read afterwards too, as the expected direction
        // starts from it.
        harness->Step(1);
        GameObject* stick = parent->transform()->GetChild(2)->gameObject();
        Vector3 toCamera = engine::Normalize(fixture.camera->transform()->position() - stick->transform()->position());
        ExpectNear(stick->transform()->forward(), toCamera, "stick facing");
        // Destroyed at once and not at the end of a frame: the next pass builds in the same frame
        // and would otherwise still find the old sticks and atoms.
        engine::GameObject::DestroyImmediate(parent);
        for (auto& atom : MoleculeModel::atoms) engine::GameObject::DestroyImmediate(atom.get());
    }
}

TEST_F(EffectComponentsTest, BillboardBallCreatorsMakeCameraFacingShaderBalls) {
    using DisplayAtom::AtomCubeStyle;
    LoadAtoms(FiveAtoms());
    const std::vector<Vector3>& positions = MoleculeModel::atomsLocationlist;
    GameObject* group = GameObject::Create("Group");
    // The creators share one signature, so each case stores a pointer to the member function and
    // the loop calls them all alike. The tarnel field chooses the updater type to expect, and clip
    // the kind of quad.
    struct Case {
        const char* name;
        GameObject* (AtomCubeStyle::*create)(int, int, int, const std::vector<Vector3>&, engine::Color, Vector3, int,
                                             GameObject*);
        bool tarnel;
        bool clip;
    };
    const Case cases[] = {
        {"rcbillboard clip", &AtomCubeStyle::CreateAtomRCBB, false, true},
        {"rcbillboard plane", &AtomCubeStyle::CreateAtomRCBB, false, false},
        {"tnbillboard clip", &AtomCubeStyle::CreateAtomTNBB, true, true},
        {"combinemeshball plane", &AtomCubeStyle::CreateCombineMeshTarnel, true, false},
    };
    AtomCubeStyle style;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Set before each call, because the creator reads it to choose between a clip and a plane.
        UIData::toggleClip = c.clip;
        std::size_t before = MoleculeModel::atoms.size();
        // The first index, 3, differs from the other two, so the position check shows that the
        // ball was placed from entry 2 of the list.
        GameObject* ball = (style.*c.create)(3, 2, 2, positions, engine::Color::red(), Vector3(1.5f), 7, group);
        ASSERT_NE(ball, nullptr);
        ASSERT_EQ(MoleculeModel::atoms.size(), before + 1);
        EXPECT_EQ(MoleculeModel::atoms.back().get(), ball);
        EXPECT_EQ(ball->tag(), "S");
        EXPECT_EQ(ball->GetComponent<engine::SkinnedMeshRenderer>() != nullptr, c.clip);
        ExpectNear(ball->transform()->position(), positions[2], "position");
        // The combined variant ignores the group passed to it and puts the ball under SpriteBatch,
        // whose merged mesh is meant to hold it.
        bool combined = c.create == &AtomCubeStyle::CreateCombineMeshTarnel;
        EXPECT_EQ(ball->parentObject(), combined ? GameObject::Find("SpriteBatch") : group);
        engine::Material* material = MaterialOf(ball);
        ASSERT_NE(material, nullptr);
        EXPECT_EQ(material->shader(), engine::Shader::Find("Zorvex/Ball Tarnels OpenGL"));
        EXPECT_EQ(material->GetColor("_Color"), engine::Color::red());
        // Both updaters are handled through their base. Casting a null pointer keeps it null, so a
        // ball with the wrong updater type is caught by the ASSERT below.
        BallUpdate* update = c.tarnel ? static_cast<BallUpdate*>(ball->GetComponent<BallUpdateTN>())
                                      : static_cast<BallUpdate*>(ball->GetComponent<BallUpdateRC>());
        ASSERT_NE(update, nullptr);
        EXPECT_FLOAT_EQ(update->rayon, 1.5f);
        EXPECT_EQ(update->atomcolor, engine::Color::red());
        EXPECT_EQ(update->number, 7);
        auto* billboard = ball->GetComponent<CameraFacingBillboard>();
        ASSERT_NE(billboard, nullptr);
        // No step has run since the ball was made, so the creator itself must have set the main
        // camera.
        EXPECT_EQ(billboard->cameraToLookAt.get(), fixture.camera.get());
    }
    // The updaters run on the quads as on cubes.
    UIData::atomtype = UIData::AtomType::tnbillboard;
    // Two frames let the updaters run on quads; afterwards each listed atom must still be alive.
    harness->Step(2);
    for (const auto& atom : MoleculeModel::atoms) ASSERT_TRUE(atom);
}

TEST_F(EffectComponentsTest, SpriteBallsComeFromTheirTemplateAndAreDrawnByTheBatch) {
    using DisplayAtom::AtomCubeStyle;
    LoadAtoms(FiveAtoms());
    const std::vector<Vector3>& positions = MoleculeModel::atomsLocationlist;
    GameObject* group = GameObject::Create("Group");
    AtomCubeStyle style;
    // The template must be absent at first, to cover the failing path: the creator returns null
    // and adds nothing to the atom list, so no empty entry is left for later loops.
    ASSERT_EQ(engine::Templates::Find("TNspriteplane"), nullptr);
    EXPECT_EQ(style.CreateAtomRCSprite(0, 1, 1, positions, engine::Color::red(), Vector3(1.0f), 1, group), nullptr);
    EXPECT_TRUE(MoleculeModel::atoms.empty());

    // A plain quad takes the template's place, which gives each sprite the four vertices counted
    // at the end.
    engine::Templates::Register("TNspriteplane", [] { return engine::CreatePrimitive(engine::PrimitiveType::Quad); });
    GameObject* batch = GameObject::Find("SpriteBatch");
    ASSERT_NE(batch, nullptr);
    // Switched off beforehand, so the later check proves that making a sprite turns the batch's
    // renderer on.
    batch->GetComponent<engine::MeshRenderer>()->SetEnabled(false);
    GameObject* first = style.CreateAtomRCSprite(1, 1, 1, positions, engine::Color::red(), Vector3(1.5f), 4, group);
    GameObject* second = style.CreateAtomRCSprite(2, 2, 2, positions, engine::Color::green(), Vector3(1.2f), 9, group);
    // Unregistered before the first ASSERT, because a failed one leaves the test at once and the
    // template would stay registered for the tests after it.
    engine::Templates::Unregister("TNspriteplane");
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    ASSERT_EQ(MoleculeModel::atoms.size(), 2u);
    EXPECT_EQ(MoleculeModel::atoms[0].get(), first);
    // Sprite balls carry the tag "N" where the shader balls above carry "S", so a search by tag
    // keeps the two kinds apart.
    EXPECT_EQ(first->tag(), "N");
    EXPECT_EQ(first->parentObject(), group);
    ExpectNear(first->transform()->position(), positions[1], "first sprite");
    // A sprite gets the same updater as the tarnel balls, with its radius, colour and number taken
    // from the call.
    auto* tarn = first->GetComponent<BallUpdateTN>();
    ASSERT_NE(tarn, nullptr);
    EXPECT_FLOAT_EQ(tarn->rayon, 1.5f);
    EXPECT_EQ(tarn->atomcolor, engine::Color::red());
    EXPECT_EQ(tarn->number, 4);
    engine::Material* material = MaterialOf(second);
    ASSERT_NE(material, nullptr);
    // Read from the second ball, whose colour differs from the first, so a material shared by both
    // sprites could not satisfy the call for each.
    EXPECT_EQ(material->GetColor("_Color"), engine::Color::green());

    EXPECT_TRUE(batch->GetComponent<engine::MeshRenderer>()->enabled());
    auto* batcher = batch->GetComponent<engine::SpriteBatcher>();
    ASSERT_NE(batcher, nullptr);
    // The block size equals the number of loaded atoms, five, and not the two sprites made so far,
    // which leaves room for the whole molecule.
    EXPECT_EQ(batcher->allocationBlockSize, 5);
    ASSERT_EQ(batcher->spriteCount(), 2);
    // The sprites are registered already, but the merged mesh is filled during a frame. Two
    // sprites of four vertices each give the eight below.
    harness->Step(1);
    ASSERT_NE(batcher->mesh(), nullptr);
    EXPECT_EQ(batcher->mesh()->vertexCount(), 8);
}
