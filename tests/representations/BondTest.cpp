// The bond representations: the capped two-colour tube and the capsule its shader ray-casts,
// the tube builder, and the line bonds with their manager.
#include "RepresentationFixture.hpp"

#include <algorithm>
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

// The tolerance bounds the straight-line distance and not each axis, and a distance exactly at it
// still passes. A NaN in either point makes the comparison false, so a broken position fails here
// too.
bool Close(const Vector3& a, const Vector3& b, float tolerance = 1e-4f) {
    return engine::Distance(a, b) <= tolerance;
}

// The capsule the bond-tube shader ray-casts for a built tube, in world space: the segment from
// the object's origin along its +z for the bond length, and the radius.
struct Capsule {
    // With both ends equal the capsule shrinks to a ball around that point, which is the shape
    // expected for two coincident atoms.
    Vector3 a{0.0f}, b{0.0f};
    float radius = 0.0f;

    // Distance of p from the surface (0 on it).
    float SurfaceDistance(const Vector3& p) const {
        // Projects p on the axis and clamps to the segment, so points past an end are measured
        // from that end's centre. With a = (0,0,0), b = (0,0,2), radius 0.1 and p =
        // (0.05,0,2.0866), t is about 1.043, clamped to 1; p lies 0.1 from b and the result is
        // about 0.
        Vector3 ab = b - a;
        float length2 = engine::Dot(ab, ab);
        // Coincident ends would divide zero by zero and turn the distance into NaN, so t falls
        // back to 0 and a alone is measured.
        float t = length2 > 0.0f ? std::clamp(engine::Dot(p - a, ab) / length2, 0.0f, 1.0f) : 0.0f;
        // The absolute value counts a point inside the capsule as off the surface just like one
        // outside it.
        return std::fabs(engine::Distance(p, a + ab * t) - radius);
    }
};

// Rebuilds the capsule from the two inputs the drawing depends on: x of _Tube is the radius, y the
// bond length, and the transform carries both into world space. Reading them again after a change
// shows whether the tube itself changed.
Capsule CapsuleOf(const Tuberenderer2& tube) {
    engine::Vector4 shape = tube.material->GetVector("_Tube");
    const engine::Matrix4x4& m = tube.transform()->localToWorldMatrix();
    // The length of m[0] scales the radius, so the result is a true capsule only while the object
    // is scaled alike on its axes.
    return {engine::MultiplyPoint3x4(m, Vector3(0.0f)), engine::MultiplyPoint3x4(m, Vector3(0.0f, 0.0f, shape.y)),
            shape.x * engine::Magnitude(Vector3(m[0]))};
}

// Tests that build bonds through a display style call BuildSpheres first, because the bonds take
// their end points and colours from the atom objects. BuildTubes comes last, once the tubes have
// their points.
class BondTest : public RepresentationTest {
protected:
    // Spheres for the atoms, built and pushed, at the store's scale.
    void BuildSpheres(const std::vector<TestAtom>& atoms) {
        // The atoms must be loaded before the style runs, and the closing step lets the new
        // objects go through a frame before a bond reads them.
        LoadAtoms(atoms);
        UIData::atomtype = AtomType::sphere;
        Molecule::View::DisplayAtom::AtomSphereStyle().DisplayAtoms(AtomType::sphere, false);
        harness->Step(1);
    }

    // Steps until every tube has built its mesh.
    void BuildTubes() {
        // With no tube in the scene the condition holds at once, so callers check the tube count
        // themselves. A failed ASSERT here leaves only this helper; the calling test goes on.
        ASSERT_TRUE(harness->StepUntil([] {
            for (auto* tube : engine::GameObject::FindObjectsOfType<Tuberenderer2>())
                if (!tube->oneloop) return false;
            return true;
        }, 60));
    }
};

}  // namespace

// The bond runs along z from 3 to 5, so the expected values can be worked out by hand. The first
// cap is a half circle of radius 0.1 around z = 3: at 30 degrees from the axis the radius is 0.1 x
// 0.5 = 0.05 and z is 3 - 0.0866 = 2.9134, at 60 degrees they are 0.0866 and 2.95.
TEST_F(BondTest, TheCappedProfileHasTenRingsInTwoColours) {
    Vector3 p0(1, 2, 3), p1(1, 2, 5);
    auto rings = Tuberenderer2::CappedProfile(p0, p1, 0.1f, Color::red(), Color::blue());
    ASSERT_EQ(rings.size(), 10u);
    const float radii[] = {0, 0.05f, 0.0866f, 0.1f, 0.1f, 0.1f, 0.1f, 0.0866f, 0.05f, 0};
    const float z[] = {2.9f, 2.9134f, 2.95f, 3, 3.98f, 4.02f, 5, 5.05f, 5.0866f, 5.1f};
    for (std::size_t i = 0; i < 10; ++i) {
        EXPECT_NEAR(rings[i].radius, radii[i], 1e-5f) << i;
        EXPECT_TRUE(Close(rings[i].point, Vector3(1, 2, z[i]))) << i;
        // The colour changes between ring 4 at z = 3.98 and ring 5 at z = 4.02, on either side of
        // the middle at z = 4. Any blend between the two colours is thus confined to a gap of
        // 0.04.
        EXPECT_EQ(rings[i].color, i < 5 ? Color::red() : Color::blue()) << i;
    }
}

TEST_F(BondTest, ATubeBuildsOnceLateInAFrameFromTheSharedRingMesh) {
    auto* object = engine::GameObject::Create("tube");
    auto* tube = object->AddComponent<Tuberenderer2>();
    // Nothing but the tube has been added so far, so the filter and the renderer must have come
    // with it.
    ASSERT_NE(object->GetComponent<engine::MeshFilter>(), nullptr);
    ASSERT_NE(object->GetComponent<engine::MeshRenderer>(), nullptr);
    auto* update = object->AddComponent<Molecule::View::TubeUpdate>();
    (void)update;
    tube->SetPoints({{0, 0, 0}, {1.5f, 0.5f, -0.5f}}, 0.1f, Color::green(), Color::red());
    // The rings of the call above must survive this one; if the single point were accepted, the
    // radius checked further down would not be 0.1.
    tube->SetPoints({{0, 0, 0}}, 0.3f, Color::white(), Color::white());  // one point: ignored
    ASSERT_TRUE(tube->vertices.has_value());
    ASSERT_EQ(tube->vertices->size(), 10u);
    // A copy taken before the build, so the capsule is compared with the rings as they were set
    // and not with whatever the tube holds afterwards.
    auto rings = *tube->vertices;
    BuildTubes();

    std::shared_ptr<engine::Mesh> mesh = object->GetComponent<engine::MeshFilter>()->sharedMesh();
    ASSERT_NE(mesh, nullptr);
    EXPECT_EQ(mesh, Tuberenderer2::ImpostorQuad()) << "every capped tube shares the quad";
    // Six indices are the two triangles of one quad, however long the bond is.
    EXPECT_EQ(mesh->triangles().size(), 6u);
    EXPECT_EQ(object->GetComponent<engine::MeshRenderer>()->sharedMaterial(), tube->material);
    EXPECT_FALSE(tube->material->shader()->state().castsShadows);
    EXPECT_FALSE(tube->material->shader()->state().mergeable) << "the quad is placed by the shader";

    // The capsule the shader draws passes through every vertex of this tube's own ring mesh.
    auto own = Tuberenderer2::BuildRingMesh(rings, Tuberenderer2::CrossPoints(16));
    // Ten rings of sixteen points each give the 160 vertices that the loop below walks through.
    ASSERT_EQ(own.positions.size(), 160u);
    const Capsule capsule = CapsuleOf(*tube);
    EXPECT_TRUE(Close(capsule.a, {0, 0, 0}));
    EXPECT_TRUE(Close(capsule.b, {1.5f, 0.5f, -0.5f}));
    EXPECT_NEAR(capsule.radius, 0.1f, 1e-5f);
    // The cap rings lie on the end spheres, since 0.05 and 0.0866 are the legs of a right triangle
    // with hypotenuse 0.1, and the middle rings lie on the cylinder. The distance is therefore
    // zero apart from rounding.
    for (std::size_t i = 0; i < 160; ++i) EXPECT_LE(capsule.SurfaceDistance(own.positions[i]), 2e-4f) << i;
    EXPECT_EQ(tube->material->GetColor("_Color"), Color::green());
    EXPECT_EQ(tube->material->GetColor("_Color2"), Color::red());
    // The culling bounds hold the whole capsule.
    const engine::Bounds& bounds = mesh->bounds();
    // The bounds are in the object's space, where the bond starts at z = 0 and the cap reaches
    // back by the radius. The bond is sqrt(2.75) = 1.658 long, so the far side must reach at least
    // 1.758. Bounds that stopped short would let a visible tube be culled.
    EXPECT_LE(bounds.min.z, -0.1f + 1e-5f);
    EXPECT_GE(bounds.max.z, engine::Distance(capsule.a, capsule.b) + 0.1f - 1e-5f);
    EXPECT_GE(bounds.max.x, 0.1f - 1e-5f);

    // Built once: later changes do nothing.
    const Vector3 end = capsule.b;
    // The new end (0,3,0) lies far from the old one, so a second build would move capsule.b well
    // beyond the tolerance.
    tube->SetPoints({{0, 0, 0}, {0, 3, 0}}, 0.1f, Color::green(), Color::red());
    harness->Step(2);
    EXPECT_TRUE(Close(CapsuleOf(*tube).b, end));
}

// Two atoms at one place leave the bond without a direction. Normalising a zero vector or turning
// towards it is where NaN could enter, and from there it would spread to the transform and the
// shader's values.
TEST_F(BondTest, ATubeBetweenCoincidentAtomsBuildsWithoutNaN) {
    auto* object = engine::GameObject::Create("tube");
    auto* tube = object->AddComponent<Tuberenderer2>();
    object->AddComponent<Molecule::View::TubeUpdate>();
    tube->SetPoints({{2, 2, 2}, {2, 2, 2}}, 0.1f, Color::white(), Color::white());
    // Without a direction the cap offsets vanish as well: the ring centres all fall on the atom
    // instead of spreading up to 0.1 beyond it.
    for (const auto& ring : *tube->vertices) EXPECT_TRUE(Close(ring.point, Vector3(2, 2, 2)));
    BuildTubes();
    const Capsule capsule = CapsuleOf(*tube);
    for (const Vector3& v : {capsule.a, capsule.b}) {
        EXPECT_TRUE(std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z));
        EXPECT_TRUE(Close(v, Vector3(2, 2, 2)));
    }
    EXPECT_NEAR(capsule.radius, 0.1f, 1e-5f) << "a ball where the two atoms meet";
    const engine::Quaternion turn = tube->transform()->rotation();
    // There is no axis to align with, so the test asks only for finite numbers and leaves the
    // actual turn open.
    EXPECT_TRUE(std::isfinite(turn.x) && std::isfinite(turn.y) && std::isfinite(turn.z) && std::isfinite(turn.w));
}

// SetPointsTEMP turns the same kind of input into four rings instead of ten. Such a profile is not
// the capped capsule, so the tube needs real geometry in place of the shared quad.
TEST_F(BondTest, OtherProfilesGetAMeshOfTheirOwn) {
    auto* object = engine::GameObject::Create("tube");
    auto* tube = object->AddComponent<Tuberenderer2>();
    object->AddComponent<Molecule::View::TubeUpdate>();
    tube->SetPointsTEMP({{0, 0, 0}, {0, 2, 0}}, 0.2f, Color::red(), Color::blue());
    ASSERT_EQ(tube->vertices->size(), 4u);
    BuildTubes();
    auto mesh = object->GetComponent<engine::MeshFilter>()->sharedMesh();
    ASSERT_NE(mesh, nullptr);
    // Four rings of sixteen points make 64 vertices, and 384 indices are six for each of them, or
    // 128 triangles.
    EXPECT_EQ(mesh->vertexCount(), 64);
    EXPECT_EQ(mesh->triangles().size(), 384u);
    EXPECT_EQ(mesh->colors().front(), Color::red());
    EXPECT_EQ(mesh->colors().back(), Color::blue());
    // Vertices are stored ring by ring, so 48 to 63 are the last ring: a circle of radius 0.2
    // around the end point, in the plane y = 2.
    for (int i = 48; i < 64; ++i) {
        const Vector3& v = mesh->vertices()[static_cast<std::size_t>(i)];
        EXPECT_NEAR(v.y, 2.0f, 1e-5f);
        EXPECT_NEAR(engine::Distance(v, Vector3(0, 2, 0)), 0.2f, 1e-5f);
    }
    // The colours sit in the mesh's vertices here, so the material must use a shader that reads
    // them, unlike the capsule with its _Color and _Color2.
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
    // The count covers the whole bond list, four chain bonds and the one to atom 99, although that
    // last one gets no tube.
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
        // Rings 3 and 6 are the ones centred on the atoms; rings 0 to 2 and 7 to 9 belong to the
        // caps and lie beyond them.
        EXPECT_TRUE(Close(rings[3].point, update->atompointer1->transform()->position()));
        EXPECT_TRUE(Close(rings[6].point, update->atompointer2->transform()->position()));
    }

    MoleculeModel::bondEPList = ChainBonds(3);
    Molecule::View::DisplayBond::BondTubeStyle().DisplayBonds();
    // The shorter list holds two bonds, so a rebuild would show as a different count. While tubes
    // exist the second call changes neither the objects nor the number.
    EXPECT_EQ(engine::GameObject::FindGameObjectsWithTag("Club").size(), 4u);
    EXPECT_EQ(MoleculeModel::bondsnumber, 5);

    // With the interpolated trace the trace bonds are drawn.
    DisplayMolecule::CreatBondObjectArray();
    // The old tubes have to go first, since the builder adds nothing while they exist.
    DisplayMolecule::DestroyBondObject();
    UIData::secondarystruct = true;
    // The other list still holds two bonds, so a single tube below proves that this one was read.
    MoleculeModel::bondCAList = {{0, 4}};
    Molecule::View::DisplayBond::BondTubeStyle().DisplayBonds();
    EXPECT_EQ(engine::GameObject::FindGameObjectsWithTag("Club").size(), 1u);

    // Tubes never follow their atoms.
    BuildTubes();
    auto* tube = engine::GameObject::FindObjectOfType<Tuberenderer2>();
    // The position is read after the build, so the placing done by the build is not mistaken for
    // following an atom. Atom 0 is one end of the only bond left.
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
    // The builder raises this flag itself. The manager answers it during the next frame, filling
    // in the colours, and lowers it again.
    EXPECT_TRUE(BallUpdate::bondsReadyToBeReset);

    std::vector<engine::LineRenderer*> lines;
    // The lines are named by bond index, and line i joins atom i to atom i + 1. The pointers kept
    // here are used through the rest of the test.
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
    // The manager compares width with oldWidth to notice a change; once they are equal it leaves
    // the lines alone.
    EXPECT_FLOAT_EQ(LineUpdate::oldWidth, 0.3f);
    // A width set by hand on one line shows whether the manager writes each frame: if it did, the
    // line would be back at 0.3 after the step.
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
    // A direct call that takes effect at once, with no step in between.
    manager->ResetPositions();
    EXPECT_TRUE(Close(lines[0]->GetPosition(0), Vector3(9, 9, 9)));

    // Another bond type: the manager switches itself off and leaves the flags.
    UIData::bondtype = BondType::tubestick;
    // Both kinds of request are pending when the manager finds that lines are no longer shown. It
    // must leave them unanswered: the flag stays up and the width stays 0.3 instead of 0.2.
    BallUpdate::bondsReadyToBeReset = true;
    LineUpdate::width = 0.2f;
    harness->Step(1);
    EXPECT_FALSE(manager->enabled());
    EXPECT_TRUE(BallUpdate::bondsReadyToBeReset);
    EXPECT_FLOAT_EQ(lines[2]->startWidth(), 0.3f);

    // The manager is disabled by now, which stops its frame updates but not direct calls such as
    // these two.
    manager->DisableRenderers();
    for (auto* line : lines) EXPECT_FALSE(line->enabled());
    manager->EnableRenderers();
    for (auto* line : lines) EXPECT_TRUE(line->enabled());
}

TEST_F(BondTest, TubesUnderATurnedAndScaledRootStillJoinTheirAtoms) {
    // The root is turned and moved before the spheres are built, so atoms and tubes are both
    // created under the finished pose. A mix of local and world positions, which stays hidden
    // under a root at the origin, would pull the tubes off their atoms.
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
        // The radius follows the particle scale: 2.0 x 0.1 = 0.2.
        EXPECT_NEAR(tube->vertices->at(3).radius, 0.2f, 1e-6f);
        // The ring mesh is compared with a world-space capsule without being transformed, so the
        // rings themselves must be in world space.
        auto own = Tuberenderer2::BuildRingMesh(*tube->vertices, tube->crossPoints);
        const Capsule capsule = CapsuleOf(*tube);
        for (std::size_t i = 0; i < 160; ++i) EXPECT_LE(capsule.SurfaceDistance(own.positions[i]), 1e-3f) << i;
        // The capsule's axis runs from one atom centre to the other.
        EXPECT_TRUE(Close(capsule.a, first, 1e-3f));
        EXPECT_TRUE(Close(capsule.b, second, 1e-3f));
        // Checked in world space, so a scale applied both to the stored radius and through the
        // transform would show as a wrong thickness.
        EXPECT_NEAR(capsule.radius, 0.2f, 1e-3f);
    }
}
