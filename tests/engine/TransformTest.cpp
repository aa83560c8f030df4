// Transform: local and world poses, parenting with and without keeping the world pose,
// movement helpers and conversions.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/TestHarness.hpp"
#include "engine/core/Transform.hpp"

using namespace engine;

namespace {

// The tolerance is absolute and applies per component; the streamed letter tells which axis
// failed.
void ExpectVec(const Vector3& actual, const Vector3& expected, float eps = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, eps) << "x";
    EXPECT_NEAR(actual.y, expected.y, eps) << "y";
    EXPECT_NEAR(actual.z, expected.z, eps) << "z";
}

// q and -q are the same rotation, so the sign of the dot product is dropped. For unit quaternions
// it is the cosine of half the angle between them, so 1e-5 lets through about half a degree.
void ExpectSameRotation(const Quaternion& actual, const Quaternion& expected) {
    EXPECT_NEAR(std::abs(Dot(actual, expected)), 1.0f, 1e-5f);
}

class TransformTest : public ::testing::Test {
protected:
    // GoogleTest builds a new fixture for each test, so objects made in one test do not show up
    // among the roots of the next.
    TestHarness harness;
    // Parent at (1, 2, 3), turned 90 degrees about y, scaled 2.
    Transform* MakeParent() {
        Transform* t = GameObject::Create("parent")->transform();
        t->SetLocalPosition({1, 2, 3});
        t->SetLocalRotation(Euler(0, 90, 0));
        t->SetLocalScale({2, 2, 2});
        return t;
    }
};

}  // namespace

TEST_F(TransformTest, ChildWorldPoseComposesParentPose) {
    Transform* parent = MakeParent();
    Transform* child = GameObject::Create("child", parent->gameObject())->transform();
    child->SetLocalPosition({1, 0, 0});
    child->SetLocalRotation(Euler(0, 90, 0));
    // Scale, then rotation, then translation: (1, 0, 0) becomes (2, 0, 0), the quarter turn about
    // y makes it (0, 0, -2), and adding (1, 2, 3) gives (1, 2, 1).
    ExpectVec(child->position(), {1, 2, 1});
    // The two quarter turns about y add up to a half turn, which flips forward and right and
    // leaves up alone.
    ExpectSameRotation(child->rotation(), Euler(0, 180, 0));
    ExpectVec(child->forward(), kBack);
    ExpectVec(child->right(), kLeft);
    ExpectVec(child->up(), kUp);
    ExpectVec(child->lossyScale(), {2, 2, 2});
    ExpectVec(child->eulerAngles(), {0, 180, 0}, 1e-3f);
    ExpectVec(child->localEulerAngles(), {0, 90, 0}, 1e-3f);
}

TEST_F(TransformTest, SetWorldPoseUnderARotatedParent) {
    Transform* parent = MakeParent();
    Transform* child = GameObject::Create("child", parent)->transform();
    child->SetPosition({5, 5, 5});
    ExpectVec(child->position(), {5, 5, 5});
    // The local position undoes the parent's steps in reverse: (5, 5, 5) - (1, 2, 3) = (4, 3, 2),
    // turned back to (-2, 3, 4), halved to (-1, 1.5, 2).
    ExpectVec(child->localPosition(), parent->InverseTransformPoint({5, 5, 5}));
    child->SetRotation(Euler(10, 20, 30));
    ExpectSameRotation(child->rotation(), Euler(10, 20, 30));
    // World rotation is parent x local, so the parent's inverse belongs on the left; swapping the
    // factors gives another rotation.
    ExpectSameRotation(child->localRotation(), Inverse(Euler(0, 90, 0)) * Euler(10, 20, 30));
}

TEST_F(TransformTest, SetParentKeepsTheWorldPoseOrTheLocalPose) {
    Transform* parent = MakeParent();
    Transform* kept = GameObject::Create("kept")->transform();
    kept->SetLocalPosition({4, 0, 0});
    kept->SetLocalRotation(Euler(0, 0, 45));
    kept->SetLocalScale({4, 4, 4});
    // Keeping the world pose means recomputing the local one: under a parent scaled 2, a world
    // scale of 4 becomes a local scale of 2.
    kept->SetParent(parent, true);
    ExpectVec(kept->position(), {4, 0, 0});
    ExpectSameRotation(kept->rotation(), Euler(0, 0, 45));
    ExpectVec(kept->lossyScale(), {4, 4, 4});
    ExpectVec(kept->localScale(), {2, 2, 2});

    Transform* local = GameObject::Create("local")->transform();
    local->SetLocalPosition({1, 0, 0});
    // With false the local numbers stay as they are, so the object jumps in the world from (1, 0,
    // 0) to (1, 2, 1).
    local->SetParent(parent, false);
    ExpectVec(local->localPosition(), {1, 0, 0});
    ExpectVec(local->position(), {1, 2, 1});

    // A null parent makes the object a root again. `local` remains under the parent, hence the
    // child count of 1.
    kept->SetParent(nullptr, true);
    ExpectVec(kept->position(), {4, 0, 0});
    EXPECT_EQ(kept->parent(), nullptr);
    EXPECT_EQ(parent->childCount(), 1);
}

TEST_F(TransformTest, PointsAndDirectionsRoundTrip) {
    Transform* parent = MakeParent();
    Transform* child = GameObject::Create("child", parent)->transform();
    child->SetLocalPosition({0.5f, -1, 2});
    child->SetLocalRotation(Euler(30, 60, 90));
    // Unequal scales tell the three conversions apart: points take scale, rotation and
    // translation, vectors scale and rotation, directions rotation alone.
    child->SetLocalScale({1, 3, 0.5f});
    for (Vector3 p : {Vector3(0), Vector3(1, 2, 3), Vector3(-4, 0.5f, 9)}) {
        ExpectVec(child->InverseTransformPoint(child->TransformPoint(p)), p, 1e-3f);
        ExpectVec(child->InverseTransformDirection(child->TransformDirection(p)), p, 1e-4f);
        ExpectVec(child->InverseTransformVector(child->TransformVector(p)), p, 1e-3f);
    }
    // The matrix and TransformPoint must describe the same mapping, as callers may mix the two.
    ExpectVec(MultiplyPoint3x4(child->localToWorldMatrix(), {1, 1, 1}), child->TransformPoint({1, 1, 1}));
    Matrix4x4 identity = child->localToWorldMatrix() * child->worldToLocalMatrix();
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j) EXPECT_NEAR(identity[i][j], i == j ? 1.0f : 0.0f, 1e-4f);
    // Under the parent's quarter turn +x points to -z. The direction keeps length 1, while the
    // vector picks up the scale of 2.
    ExpectVec(parent->TransformDirection(kRight), kBack);
    ExpectVec(parent->TransformVector(kRight), {0, 0, -2});
}

// The world-to-local matrix, once read, follows later moves of the object and of each ancestor,
// and reparenting, for a grandchild whose parent was never asked for it.
TEST_F(TransformTest, WorldToLocalFollowsMovesAfterItWasRead) {
    Transform* root = MakeParent();
    Transform* middle = GameObject::Create("middle", root)->transform();
    middle->SetLocalPosition({0, 1, 0});
    Transform* leaf = GameObject::Create("leaf", middle)->transform();
    leaf->SetLocalPosition({2, 0, 0});
    leaf->SetLocalRotation(Euler(0, 0, 30));
    const Vector3 p(3, -1, 4);
    // Each call reads the leaf's inverse again, so the next change meets a matrix that has already
    // been computed. A stale one would fail under the step's name.
    auto expectInverse = [&](const char* step) {
        SCOPED_TRACE(step);
        ExpectVec(leaf->InverseTransformPoint(leaf->TransformPoint(p)), p, 1e-3f);
        const Matrix4x4 identity = leaf->localToWorldMatrix() * leaf->worldToLocalMatrix();
        for (int i = 0; i < 4; ++i)
            for (int j = 0; j < 4; ++j) EXPECT_NEAR(identity[i][j], i == j ? 1.0f : 0.0f, 1e-4f);
    };
    expectInverse("first read");
    root->SetLocalPosition({-7, 0, 2});
    expectInverse("root moved");
    middle->SetLocalRotation(Euler(45, 0, 0));
    expectInverse("middle turned");
    // Stretching y above two turned levels shears the leaf's axes, so its world-to-local matrix
    // cannot be rebuilt from a single position, rotation and scale.
    root->SetLocalScale({1, 3, 1});
    expectInverse("root scaled");
    leaf->SetLocalPosition({0, 0, -5});
    expectInverse("leaf moved");
    leaf->SetParent(root, true);
    expectInverse("leaf reparented");
    // After reparenting, the leaf's local position is measured from `root` and no longer from
    // `middle`.
    ExpectVec(root->InverseTransformPoint(leaf->position()), leaf->localPosition(), 1e-3f);
}

TEST_F(TransformTest, ZeroScaleNeverGivesNaN) {
    Transform* flat = GameObject::Create("flat")->transform();
    // Going from world to local divides by the scale, which for x would be a division by zero. The
    // collapsed axis has to yield 0 instead of infinity or NaN.
    flat->SetLocalScale({0, 1, 1});
    Transform* child = GameObject::Create("child", flat)->transform();
    // World x = 3 cannot be reached below a parent flattened in x, so the test asks for finite
    // numbers and not for the position that was set.
    child->SetPosition({3, 4, 5});
    Vector3 local = flat->InverseTransformPoint({3, 4, 5});
    for (float v : {local.x, local.y, local.z, child->position().x, child->localPosition().x})
        EXPECT_TRUE(std::isfinite(v));
    EXPECT_EQ(local.x, 0.0f);
}

TEST_F(TransformTest, TranslateRotateAndLookAt) {
    Transform* t = GameObject::Create("t")->transform();
    t->SetRotation(Euler(0, 90, 0));
    // Without a space argument the move follows the object's own axes: after the quarter turn its
    // +z is world +x.
    t->Translate({0, 0, 1});
    ExpectVec(t->position(), {1, 0, 0});
    t->Translate({0, 0, 1}, Space::World);
    ExpectVec(t->position(), {1, 0, 1});

    t->SetPosition(kZero);
    t->LookAt({0, 0, 5});
    ExpectSameRotation(t->rotation(), QuaternionIdentity());
    t->LookAt({5, 0, 0});
    ExpectVec(t->forward(), kRight);
    Quaternion before = t->rotation();
    t->LookAt(t->position());  // no direction: unchanged
    ExpectSameRotation(t->rotation(), before);

    t->SetRotation(QuaternionIdentity());
    t->Rotate({0, 90, 0});
    ExpectVec(t->forward(), kRight);
    t->Rotate(kForward, 90, Space::Self);   // roll about its own forward (+x now)
    // A quarter turn about +x takes +y to +z.
    ExpectVec(t->up(), {0, 0, 1});
    t->SetRotation(Euler(0, 0, 90));
    t->Rotate({0, 90, 0}, Space::World);
    // A world-space turn is multiplied on the left of the current rotation; a turn in the object's
    // own space would go on the right.
    ExpectSameRotation(t->rotation(), Euler(0, 90, 0) * Euler(0, 0, 90));
}

TEST_F(TransformTest, RotateAroundMovesAndTurns) {
    Transform* t = GameObject::Create("t")->transform();
    t->SetPosition({2, 0, 0});
    t->RotateAround({1, 0, 0}, kUp, 90);
    // The offset from the pivot, (1, 0, 0), turns to (0, 0, -1); adding the pivot gives (1, 0,
    // -1).
    ExpectVec(t->position(), {1, 0, -1});
    ExpectSameRotation(t->rotation(), Euler(0, 90, 0));
    t->RotateAround(kZero, kZero, 45);  // no axis: nothing changes
    ExpectVec(t->position(), {1, 0, -1});
}

TEST_F(TransformTest, ChildrenKeepOrderAndSiblingIndexMoves) {
    Transform* parent = GameObject::Create("p")->transform();
    std::vector<Transform*> kids;
    for (const char* name : {"a", "b", "c", "d"}) kids.push_back(GameObject::Create(name, parent)->transform());
    // Moving d to the front makes "dabc", and sending b to the end then makes "dacb", which leaves
    // c at index 2.
    kids[3]->SetSiblingIndex(0);
    kids[1]->SetAsLastSibling();
    std::string order;
    for (int i = 0; i < parent->childCount(); ++i) order += parent->GetChild(i)->gameObject()->name();
    EXPECT_EQ(order, "dacb");
    EXPECT_EQ(kids[2]->GetSiblingIndex(), 2);
    // An index past either end returns null, so callers can probe without checking childCount
    // first.
    EXPECT_EQ(parent->GetChild(9), nullptr);
    EXPECT_EQ(parent->GetChild(-1), nullptr);
    EXPECT_EQ(parent->Find("c"), kids[2]);
    GameObject::Create("deep", kids[2]);
    // A slash goes down one level, so a deeper object needs its path and not just its name.
    EXPECT_EQ(parent->Find("c/deep")->gameObject()->name(), "deep");
    EXPECT_EQ(parent->Find("deep"), nullptr) << "Find looks at direct children only";
    kids[2]->gameObject()->SetActive(false);
    EXPECT_EQ(parent->Find("c"), kids[2]) << "inactive children are found by Transform::Find";
}

TEST_F(TransformTest, ParentingUnderADescendantIsRefused) {
    LogCapture log;
    Log::SetEcho(false);
    Transform* a = GameObject::Create("a")->transform();
    Transform* b = GameObject::Create("b", a)->transform();
    a->SetParent(b);
    // An object counts as its own descendant here, so this call logs the same message as the one
    // before, which makes two.
    a->SetParent(a);
    Log::SetEcho(true);
    EXPECT_EQ(a->parent(), nullptr);
    EXPECT_EQ(b->parent(), a);
    EXPECT_EQ(log.Count("cannot become a child of its own descendant"), 2);
}

TEST_F(TransformTest, MovingAParentMovesChildrenAndBumpsTheirVersion) {
    Transform* parent = GameObject::Create("p")->transform();
    Transform* child = GameObject::Create("c", parent)->transform();
    child->SetLocalPosition({0, 1, 0});
    ExpectVec(child->position(), {0, 1, 0});
    // The version lets a reader notice a changed world pose without comparing poses, so it has to
    // change even when an ancestor moved and the child itself was not touched.
    auto version = child->version();
    parent->SetPosition({10, 0, 0});
    EXPECT_NE(child->version(), version);
    ExpectVec(child->position(), {10, 1, 0});
    parent->SetRotation(Euler(0, 0, 90));
    // The offset (0, 1, 0) turns about z to (-1, 0, 0), so the child lands at 10 - 1 = 9.
    ExpectVec(child->position(), {9, 0, 0});
}

TEST_F(TransformTest, RootAndDetachChildren) {
    Transform* a = GameObject::Create("a")->transform();
    Transform* b = GameObject::Create("b", a)->transform();
    Transform* c = GameObject::Create("c", b)->transform();
    a->SetPosition({1, 1, 1});
    EXPECT_EQ(c->root(), a);
    EXPECT_TRUE(c->IsChildOf(a));
    EXPECT_FALSE(a->IsChildOf(c));
    b->DetachChildren();
    EXPECT_EQ(c->parent(), nullptr);
    // The detached child keeps its world position; had it kept its local one, it would sit at the
    // origin.
    ExpectVec(c->position(), {1, 1, 1});
    // The roots are now `a` and `c`, with `b` still below `a`.
    EXPECT_EQ(harness.world().rootObjects().size(), 2u);
}
