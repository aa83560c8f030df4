// The ring placer: upper and lower rings of the children, each child facing away from the centre.
#include <gtest/gtest.h>

#include <cmath>

#include "app/posicionador.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/TestHarness.hpp"
#include "engine/core/Transform.hpp"

using namespace engine;

namespace {

// The children exist before the component is added, and radius and heights are set before the
// caller's first Step, which is when positions are read. A TestHarness must already be alive, as
// the objects are created at once.
posicionador* MakeRing(int children) {
    GameObject* holder = GameObject::Create("Ring");
    for (int i = 0; i < children; ++i) GameObject::Create("Child" + std::to_string(i), holder);
    auto* ring = holder->AddComponent<posicionador>();
    ring->radius = 2.0f;
    ring->posySup = 1.0f;
    ring->posyInf = -1.0f;
    return ring;
}

Vector3 ChildPosition(posicionador* ring, int i) { return ring->transform()->GetChild(i)->position(); }

void ExpectNear(const Vector3& got, const Vector3& want, const std::string& what) {
    EXPECT_NEAR(got.x, want.x, 1e-4f) << what;
    EXPECT_NEAR(got.y, want.y, 1e-4f) << what;
    EXPECT_NEAR(got.z, want.z, 1e-4f) << what;
}

}  // namespace

TEST(Posicionador, FirstHalfFormsTheUpperRingAndTheSecondHalfRepeatsItsAnglesBelow) {
    struct Case {
        int children;
        std::vector<Vector3> positions;
    };
    // Six children give three to a ring, 120 degrees apart: s is about 1.732 and c about -1, so
    // child 1 belongs at (1.732, 1, -1) and child 2 at (-1.732, 1, -1).
    const float s = std::sin(6.2831855f / 3.0f) * 2.0f, c = std::cos(6.2831855f / 3.0f) * 2.0f;
    // Angles start at +z and turn towards +x. With four children each ring holds two, at z 2 and z
    // -2, and child 2 starts the lower ring again at the first angle.
    const std::vector<Case> cases = {
        {2, {{0.0f, 1.0f, 2.0f}, {0.0f, -1.0f, 2.0f}}},
        {4, {{0.0f, 1.0f, 2.0f}, {0.0f, 1.0f, -2.0f}, {0.0f, -1.0f, 2.0f}, {0.0f, -1.0f, -2.0f}}},
        {6, {{0.0f, 1.0f, 2.0f}, {s, 1.0f, c}, {-s, 1.0f, c}, {0.0f, -1.0f, 2.0f}, {s, -1.0f, c}, {-s, -1.0f, c}}},
    };
    for (const Case& test : cases) {
        TestHarness harness;
        posicionador* ring = MakeRing(test.children);
        harness.Step();
        EXPECT_EQ(ring->hijos, test.children);
        EXPECT_EQ(ring->mitad, test.children / 2);
        for (int i = 0; i < test.children; ++i) {
            const std::string what = std::to_string(test.children) + " children, child " + std::to_string(i);
            ExpectNear(ChildPosition(ring, i), test.positions[static_cast<std::size_t>(i)], what);
            // Faces away from the centre: its forward points from the centre through the child.
            const Vector3 outward = ChildPosition(ring, i);
            // The direction includes the height, so the child must tilt as well. For a child at
            // (0, 1, 2) a level forward would give only 2 / sqrt(5), about 0.894, and fail the
            // 0.99 bound.
            EXPECT_GT(Dot(ring->transform()->GetChild(i)->forward(), Normalize(outward)), 0.99f) << what;
        }
    }
}

// Half of one child is zero in integer division, so an angle step divided by that half would not
// be finite. The lone child is expected on the lower ring at the first angle, (0, -1, 2).
TEST(Posicionador, NoChildrenPlacesNothingAndASingleChildGetsNoBrokenPosition) {
    TestHarness harness;
    posicionador* empty = MakeRing(0);
    posicionador* single = MakeRing(1);
    harness.Step();
    EXPECT_EQ(empty->hijos, 0);
    const Vector3 p = ChildPosition(single, 0);
    EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z));
    ExpectNear(p, {0.0f, -1.0f, 2.0f}, "single child");
}
