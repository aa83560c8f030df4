// The interactive (physics) mode of the desktop viewer on 1UBQ: its switch in the atom window,
// dragging an atom with the mouse (its bonded neighbours follow through the springs, the camera
// stays), drags that go off the window or up to the eye, and a chain of atoms drawn with the
// right button, which joins the molecule model and leaves with the next scene clear.
#include "DesktopFixture.hpp"

#include <cmath>

#include "app/InteractiveStructure.hpp"
#include "app/MouseOverMolecule.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Transform.hpp"
#include "engine/physics/Physics.hpp"
#include "engine/physics/Rigidbody.hpp"
#include "engine/physics/SpringJoint.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/Renderer.hpp"
#include "representations/managers/TarnManager.hpp"
#include "representations/updaters/BallUpdateTN.hpp"
#include "representations/updaters/StickUpdate.hpp"

namespace desktoptest {
namespace {

using engine::GameObject;
using engine::Vector2;
using engine::Vector3;
using Molecule::Model::MoleculeModel;
using Molecule::View::BallUpdateTN;
using UI::UIData;
using C = UI::GUIMoleculeController;

// Plays mouse input frame by frame on the loaded molecule and reads back ball positions, physics
// components and the lists of MoleculeModel. Balls and lists are tied by index: a ball's number is
// its place in the atom list, and a bond is a pair of such places. Input is set first and takes
// effect in the next harness step, so the two alternate throughout. Projection through the camera
// links the pointer, in pixels, with the balls, in world units. Objects that a scene clear should
// remove are held as engine references, which turn null when the object goes.
bool Finite(const Vector3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

class InteractiveModeTest : public DesktopTest {
protected:
    void TearDown() override {
        // The flag is static and would stay set for the next test if this one ended in the middle
        // of a drag.
        MouseOverMolecule::stopCamera = false;
        DesktopTest::TearDown();
    }

    // 1UBQ as tarnel balls with sticks, the interactive mode switched on in the atom window.
    void OpenInteractive() {
        OpenMolecule();
        // The helpers below look for BallUpdateTN, so the atom type is checked before anything
        // relies on them.
        ASSERT_EQ(UIData::atomtype, UIData::AtomType::tarnel);
        if (!C::showAtomMenu) Press("Atoms");
        PressIn(12, "Interactive mode");
        ASSERT_TRUE(C::toggle_NA_INTERACTIVE);
        // Gives the switch two frames to put its components on the balls.
        harness->Step(2);
        camera = engine::Camera::main();
        ASSERT_NE(camera, nullptr);
    }

    // Searches the scene anew on each call. The raw pointers are good only until the balls are
    // rebuilt or cleared, so call it again after such a step instead of keeping the result.
    static std::vector<GameObject*> Balls() {
        std::vector<GameObject*> balls;
        for (BallUpdateTN* ball : GameObject::FindObjectsOfType<BallUpdateTN>()) balls.push_back(ball->gameObject());
        return balls;
    }

    // Drops the depth: the result is a pointer position in pixels, and a test that needs the depth
    // asks the camera itself.
    Vector2 ScreenOf(GameObject* object) const {
        const Vector3 p = camera->WorldToScreenPoint(object->transform()->position());
        return {p.x, p.y};
    }

    // An atom with bonded neighbours that the pointer hits first, away from the windows on the
    // left: the one nearest the middle of the screen.
    GameObject* AtomToDrag() const {
        GameObject* best = nullptr;
        float bestDistance = 1e9f;
        // Right of the centre, since the windows cover the left side.
        const Vector2 middle(kWidth * 0.6f, kHeight * 0.5f);
        for (const auto& bond : MoleculeModel::bondEPList) {
            GameObject* atom = MoleculeModel::atoms[static_cast<std::size_t>(bond[0])].get();
            if (!atom) continue;
            const Vector2 at = ScreenOf(atom);
            const float distance = engine::Distance(at, middle);
            // The cheap distance test comes before the ray cast. An atom that is already the best
            // one and turns up again in another bond is also dropped here, as its distance is
            // equal.
            if (distance >= bestDistance) continue;
            engine::RaycastHit hit;
            if (!engine::Physics::Raycast(camera->ScreenPointToRay({at.x, at.y, 0.0f}), hit)) continue;
            // A ball hidden behind another is no use: a press at its place would grab the one in
            // front.
            if (hit.collider->gameObject() != atom) continue;
            best = atom;
            bestDistance = distance;
        }
        // Null when no atom qualifies, which the callers assert against.
        return best;
    }

    // Atoms bonded to this one.
    static std::vector<GameObject*> NeighboursOf(GameObject* atom) {
        const int index = static_cast<int>(atom->GetComponent<BallUpdateTN>()->number);
        std::vector<GameObject*> found;
        for (const auto& bond : MoleculeModel::bondEPList) {
            // The atom may stand at either end of a bond, so both ends are compared.
            if (bond[0] == index) found.push_back(MoleculeModel::atoms[static_cast<std::size_t>(bond[1])].get());
            if (bond[1] == index) found.push_back(MoleculeModel::atoms[static_cast<std::size_t>(bond[0])].get());
        }
        return found;
    }

    void ExpectNoNaN() {
        for (GameObject* ball : Balls()) ASSERT_TRUE(Finite(ball->transform()->position())) << ball->name();
    }

    engine::Camera* camera = nullptr;
};

TEST_F(InteractiveModeTest, EveryBallCarriesTheDragComponentOnlyWhileTheModeIsOn) {
    OpenInteractive();
    const auto balls = Balls();
    // Keeps the loop below from passing on an empty or partial set of balls.
    ASSERT_GT(balls.size(), 600u);
    for (GameObject* ball : balls) {
        ASSERT_NE(ball->GetComponent<MouseOverMolecule>(), nullptr) << ball->name();
        auto* body = ball->GetComponent<engine::Rigidbody>();
        ASSERT_NE(body, nullptr) << ball->name();
        EXPECT_FALSE(body->useGravity);
        EXPECT_FLOAT_EQ(body->drag, C::drag);
        ASSERT_FALSE(ball->GetComponents<engine::SpringJoint>().empty());
        EXPECT_FLOAT_EQ(ball->GetComponents<engine::SpringJoint>()[0]->spring, C::spring);
    }
    // A bonded pair is joined by a spring.
    const auto& bond = MoleculeModel::bondEPList.front();
    GameObject* a = MoleculeModel::atoms[static_cast<std::size_t>(bond[0])].get();
    GameObject* b = MoleculeModel::atoms[static_cast<std::size_t>(bond[1])].get();
    bool joined = false;
    // The atom may have several springs; it is enough that one of them ends at the other atom's
    // body.
    for (auto* joint : a->GetComponents<engine::SpringJoint>())
        joined = joined || joint->connectedBody() == b->GetComponent<engine::Rigidbody>();
    EXPECT_TRUE(joined);
    // The display parameters reach the bodies and springs.
    C::drag = 1.5f;
    C::spring = 9.0f;
    // A single frame has to carry the changed values to components that already exist.
    harness->Step();
    EXPECT_FLOAT_EQ(a->GetComponent<engine::Rigidbody>()->drag, 1.5f);
    for (auto* joint : a->GetComponents<engine::SpringJoint>()) EXPECT_FLOAT_EQ(joint->spring, 9.0f);

    PressIn(12, "Interactive mode");
    ASSERT_FALSE(C::toggle_NA_INTERACTIVE);
    harness->Step(2);
    // Fetched again, because the earlier list dates from before the switch.
    for (GameObject* ball : Balls()) EXPECT_EQ(ball->GetComponent<MouseOverMolecule>(), nullptr) << ball->name();
}

TEST_F(InteractiveModeTest, ADraggedAtomFollowsThePointerItsNeighboursLessAndTheCameraStays) {
    OpenInteractive();
    GameObject* atom = AtomToDrag();
    ASSERT_NE(atom, nullptr);
    const std::vector<GameObject*> neighbours = NeighboursOf(atom);
    ASSERT_FALSE(neighbours.empty());
    std::vector<Vector3> neighboursBefore;
    // Positions are copied before the press, since the springs move the neighbours as soon as the
    // atom is dragged.
    for (GameObject* n : neighbours) neighboursBefore.push_back(n->transform()->position());
    const Vector3 start = atom->transform()->position();
    // Depth along the view. Dragging has to keep it, so that the atom moves across the screen and
    // not towards the eye or away from it.
    const float depth = camera->WorldToScreenPoint(start).z;
    GameObject* root = UIData::RootPrinc->gameObject();
    const engine::Quaternion turn = root->transform()->rotation();
    const Vector3 eye = camera->transform()->position();

    auto& input = harness->input();
    Vector2 pointer = ScreenOf(atom);
    // The pointer rests on the atom for a frame before the button goes down, so the press falls on
    // an atom already under it.
    input.MoveMouse(pointer);
    harness->Step();
    input.PressMouse(0);
    harness->Step();
    // Twelve steps of 8 by 5 pixels move the pointer by 96 and 60 pixels in total. Both camera
    // flags must hold in each of these frames, not just at the end.
    for (int i = 0; i < 12; ++i) {
        pointer += Vector2(8.0f, 5.0f);
        input.MoveMouse(pointer);
        harness->Step();
        EXPECT_TRUE(MouseOverMolecule::stopCamera);
        EXPECT_TRUE(maxCamera::cameraStop);
    }
    // On the pointer's ray at its own depth.
    const Vector3 seen = camera->WorldToScreenPoint(atom->transform()->position());
    EXPECT_NEAR(seen.x, pointer.x, 1.0f);
    EXPECT_NEAR(seen.y, pointer.y, 1.0f);
    // The tolerance is relative: at a depth of 50 it allows 0.05.
    EXPECT_NEAR(seen.z, depth, 1e-3f * depth);
    const float moved = engine::Distance(atom->transform()->position(), start);
    // A clear minimum, so that the bounds on the neighbours, which are fractions of this distance,
    // mean something.
    EXPECT_GT(moved, 1.0f);
    // The neighbours follow, by less.
    for (std::size_t i = 0; i < neighbours.size(); ++i) {
        const float followed = engine::Distance(neighbours[i]->transform()->position(), neighboursBefore[i]);
        // If the atom moved by 4 units, each neighbour has to move by more than 0.2 and less than
        // 4.
        EXPECT_GT(followed, 0.05f * moved) << neighbours[i]->name();
        EXPECT_LT(followed, moved) << neighbours[i]->name();
    }
    // Neither the view nor the molecule turned.
    EXPECT_LT(engine::Angle(root->transform()->rotation(), turn), 1e-3f);
    EXPECT_LT(engine::Distance(camera->transform()->position(), eye), 1e-4f);

    // Released (away from the atom): the camera is free and the structure settles back.
    input.MoveMouse(pointer + Vector2(200.0f, 0.0f));
    harness->Step();
    input.ReleaseMouse(0);
    harness->Step();
    EXPECT_FALSE(MouseOverMolecule::stopCamera);
    EXPECT_FALSE(maxCamera::cameraStop);
    harness->StepSeconds(20.0);
    // After twenty simulated seconds the atom must be back within a fifth of the dragged distance,
    // for example within 1 unit after a drag of 5, and nearly at rest.
    EXPECT_LT(engine::Distance(atom->transform()->position(), start), 0.2f * moved);
    EXPECT_LT(engine::Magnitude(atom->GetComponent<engine::Rigidbody>()->velocity), 0.5f);
    ExpectNoNaN();
}

TEST_F(InteractiveModeTest, ADragRightButtonAloneMovesNothingAndStopsNoCamera) {
    OpenInteractive();
    GameObject* atom = AtomToDrag();
    ASSERT_NE(atom, nullptr);
    const Vector3 start = atom->transform()->position();
    auto& input = harness->input();
    Vector2 pointer = ScreenOf(atom);
    input.MoveMouse(pointer);
    harness->Step();
    // Button 1 is the right one. The pointer starts on the atom, so a drag would be possible if
    // this button were taken for the left one.
    input.PressMouse(1);
    for (int i = 0; i < 5; ++i) {
        pointer += Vector2(10.0f, 0.0f);
        input.MoveMouse(pointer);
        harness->Step();
        EXPECT_FALSE(MouseOverMolecule::stopCamera);
    }
    input.ReleaseMouse(1);
    harness->Step();
    EXPECT_LT(engine::Distance(atom->transform()->position(), start), 1e-3f);
}

TEST_F(InteractiveModeTest, DragsOffTheWindowUpToTheEyeOrCutByTheSwitchLeaveNoNaN) {
    OpenInteractive();
    GameObject* atom = AtomToDrag();
    ASSERT_NE(atom, nullptr);
    auto& input = harness->input();
    input.MoveMouse(ScreenOf(atom));
    harness->Step();
    input.PressMouse(0);
    harness->Step();
    // Far outside the window: the atom stays at the window's edge.
    for (const Vector2 outside : {Vector2(-5000.0f, 300.0f), Vector2(kWidth * 9.0f, -kHeight * 7.0f)}) {
        // The first place is far to the left; the second is nine widths to the right and seven
        // heights below the lower edge, so both axes are exceeded in one step.
        input.MoveMouse(outside);
        harness->Step();
        const Vector3 seen = camera->WorldToScreenPoint(atom->transform()->position());
        ASSERT_TRUE(Finite(atom->transform()->position()));
        // One pixel of tolerance on each side for rounding in the projection.
        EXPECT_GE(seen.x, -1.0f);
        EXPECT_LE(seen.x, kWidth + 1.0f);
        EXPECT_GE(seen.y, -1.0f);
        EXPECT_LE(seen.y, kHeight + 1.0f);
    }
    // Put at the eye, and behind it: the next drag step brings it just past the near plane.
    for (const float ahead : {0.0f, -3.0f}) {
        // At distance 0 the atom has no depth to project with, and at -3 it lies behind the
        // camera. A drag that kept such a depth could not give a usable position.
        atom->transform()->SetPosition(camera->transform()->position() + camera->transform()->forward() * ahead);
        input.MoveMouse({kWidth * 0.5f, kHeight * 0.5f});
        harness->Step();
        const Vector3 seen = camera->WorldToScreenPoint(atom->transform()->position());
        ASSERT_TRUE(Finite(atom->transform()->position()));
        EXPECT_GT(seen.z, camera->nearClipPlane);
    }
    // The mode switched off in the middle of the drag: the drag components go, the camera is free.
    PressIn(12, "Interactive mode");
    harness->Step(2);
    EXPECT_EQ(atom->GetComponent<MouseOverMolecule>(), nullptr);
    EXPECT_FALSE(maxCamera::cameraStop);
    EXPECT_FALSE(MouseOverMolecule::stopCamera);
    // The late release finds no drag component on the atom. The seconds that follow would spread a
    // bad position to other balls through the springs, where ExpectNoNaN finds it.
    input.ReleaseMouse(0);
    harness->StepSeconds(5.0);
    ExpectNoNaN();
}

TEST_F(InteractiveModeTest, AChainDrawnInEmptySpaceJoinsTheModelAndGoesWithTheNextClear) {
    OpenInteractive();
    // The test adds the drawing component to the camera itself and gives it one frame before the
    // first input.
    auto* chain = camera->gameObject()->AddComponent<InteractiveStructure>();
    harness->Step();
    // Three separate counts, as the list of positions, the bonds and the scene objects each grow
    // on their own.
    const std::size_t atomsBefore = MoleculeModel::atomsLocationlist.size();
    const std::size_t bondsBefore = MoleculeModel::bondEPList.size();
    const std::size_t objectsBefore = MoleculeModel::atoms.size();
    auto& input = harness->input();
    // Empty space in the lower right corner, one new place a frame, a ball's width apart.
    constexpr int kFrames = 12;
    // Two rows of six places, 140 pixels apart, running left from the corner. For i = 7 the column
    // is 1 and the row 1, which gives x = kWidth - 200 and y = 200.
    auto place = [](int i) {
        return Vector2(kWidth - 60.0f - 140.0f * static_cast<float>(i % 6), 60.0f + 140.0f * static_cast<float>(i / 6));
    };
    input.MoveMouse(place(0));
    harness->Step();
    input.PressMouse(1);
    for (int i = 0; i < kFrames; ++i) {
        // The first round repeats the place where the pointer already is, so the first atom
        // appears there. One atom a frame then makes twelve in twelve frames.
        input.MoveMouse(place(i));
        harness->Step();
    }
    ASSERT_EQ(chain->atomsAdded(), static_cast<std::size_t>(kFrames));
    // Resting on the chain's last atom adds nothing.
    harness->Step(3);
    // The pointer has not moved and the button is still down, so time alone must not add atoms.
    EXPECT_EQ(chain->atomsAdded(), static_cast<std::size_t>(kFrames));
    input.ReleaseMouse(1);
    harness->Step(2);

    // The model: one more entry in every per-atom list, one bond per stick.
    const std::size_t n = MoleculeModel::atomsLocationlist.size();
    EXPECT_EQ(n, atomsBefore + kFrames);
    EXPECT_EQ(MoleculeModel::atomsTypelist.size(), n);
    EXPECT_EQ(MoleculeModel::atomsNamelist.size(), n);
    EXPECT_EQ(MoleculeModel::atomsNumberList.size(), n);
    EXPECT_EQ(MoleculeModel::atomsResnamelist.size(), n);
    EXPECT_EQ(MoleculeModel::residueIds.size(), n);
    EXPECT_EQ(MoleculeModel::atomsColorList.size(), n);
    EXPECT_EQ(MoleculeModel::atomHetTypeList.size(), n);
    EXPECT_EQ(MoleculeModel::atomsLocalScaleList.size(), n);
    EXPECT_EQ(MoleculeModel::atomsChainList.size(), n);
    EXPECT_EQ(MoleculeModel::atoms.size(), objectsBefore + kFrames);
    // Twelve atoms in a row need eleven bonds. The first one is not tied to the loaded molecule;
    // otherwise there would be twelve.
    EXPECT_EQ(MoleculeModel::bondEPList.size(), bondsBefore + kFrames - 1);
    for (std::size_t i = atomsBefore; i < n; ++i) {
        EXPECT_TRUE(Finite(MoleculeModel::atomsLocationlist[i]));
        ASSERT_NE(MoleculeModel::atomsTypelist[i], nullptr);
        // Numbers keep rising from the last loaded atom onwards. Looking one entry back at the
        // first new atom works because a molecule is loaded.
        EXPECT_GT(MoleculeModel::atomsNumberList[i], MoleculeModel::atomsNumberList[i - 1]);
    }
    // On screen: every new atom a drawn red ball, every later one a drawn stick to the one before.
    int sticks = 0;
    for (auto* stick : GameObject::FindObjectsOfType<Molecule::View::StickUpdate>()) {
        GameObject* first = stick->atompointer1.get();
        GameObject* second = stick->atompointer2.get();
        ASSERT_TRUE(first && second);
        const auto index = second->GetComponent<BallUpdateTN>()->number;
        // The newer atom is the second end of a drawn stick, so its index tells drawn sticks from
        // those of the molecule. With 100 atoms loaded, the new ones would be 100 to 111 and the
        // sticks 100-101 to 110-111, eleven in all.
        if (static_cast<std::size_t>(index) < atomsBefore) continue;
        ++sticks;
        EXPECT_EQ(first->GetComponent<BallUpdateTN>()->number, index - 1);
        EXPECT_TRUE(stick->GetComponent<engine::Renderer>()->enabled());
        EXPECT_TRUE(stick->gameObject()->activeInHierarchy());
    }
    EXPECT_EQ(sticks, kFrames - 1);
    // Copies the references of the new atoms out of the list, because the list itself is replaced
    // when the next molecule is opened.
    std::vector<engine::Ref<GameObject>> added(MoleculeModel::atoms.begin() + static_cast<std::ptrdiff_t>(objectsBefore),
                                               MoleculeModel::atoms.end());
    for (const auto& ref : added) {
        ASSERT_TRUE(ref);
        EXPECT_TRUE(ref->GetComponent<engine::Renderer>()->enabled());
        EXPECT_TRUE(ref->activeInHierarchy());
        // Drawn atoms can be dragged like the loaded ones.
        EXPECT_NE(ref->GetComponent<MouseOverMolecule>(), nullptr);
    }
    ExpectNoNaN();

    // The next entry clears them away.
    OpenMolecule("1ubq.pdb");
    for (const auto& ref : added) EXPECT_FALSE(ref) << "a drawn atom outlived the scene clear";
    // The same file is opened again, so the count must return exactly to its first value.
    EXPECT_EQ(MoleculeModel::atomsLocationlist.size(), atomsBefore);
}

TEST_F(InteractiveModeTest, TenThousandDrawnAtomsStayFiniteAndLeaveWithTheClear) {
    OpenInteractive();
    auto* chain = camera->gameObject()->AddComponent<InteractiveStructure>();
    harness->Step();
    const std::size_t atomsBefore = MoleculeModel::atomsLocationlist.size();
    // The chain starts 30 units in front of the camera.
    const Vector3 origin = camera->transform()->position() + camera->transform()->forward() * 30.0f;
    std::vector<engine::Ref<GameObject>> added;
    for (int i = 0; i < 10000; ++i) {
        const float t = static_cast<float>(i) * 0.05f;
        // Atoms are added directly, without the mouse, along a helix of radius 10. A step of 0.05
        // radians puts neighbours about 0.5 units apart, and the rise of 0.002 per atom adds up to
        // about 20 units over the whole chain.
        added.emplace_back(chain->AddAtom(origin + Vector3(std::cos(t) * 10.0f, std::sin(t) * 10.0f, 0.002f * i)));
        // One frame after each thousand atoms, ten in total, so the physics runs on the chain
        // while it is still growing.
        if (i % 1000 == 999) harness->Step();
    }
    harness->Step(5);
    EXPECT_EQ(MoleculeModel::atomsLocationlist.size(), atomsBefore + 10000);
    EXPECT_EQ(MoleculeModel::atomsNamelist.size(), MoleculeModel::atomsLocationlist.size());
    ExpectNoNaN();
    OpenMolecule("1ubq.pdb");
    std::size_t left = 0;
    // Counts the survivors and checks the sum once, instead of reporting up to ten thousand
    // separate failures.
    for (const auto& ref : added) left += ref ? 1 : 0;
    EXPECT_EQ(left, 0u);
    EXPECT_EQ(MoleculeModel::atomsLocationlist.size(), atomsBefore);
}

}  // namespace
}  // namespace desktoptest
