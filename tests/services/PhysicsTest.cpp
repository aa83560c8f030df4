// Ray casts against collider shapes, bodies on springs, and pointer events with capture.
#include <gtest/gtest.h>

#include <random>

#include "engine/core/GameObject.hpp"
#include "engine/core/TestHarness.hpp"
#include "engine/core/Transform.hpp"
#include "engine/physics/MouseEvents.hpp"
#include "engine/physics/Physics.hpp"
#include "engine/physics/Rigidbody.hpp"
#include "engine/physics/SpringJoint.hpp"
#include "engine/render/Camera.hpp"

using namespace engine;

namespace {

GameObject* Sphere(const std::string& name, Vector3 position, float radius = 1.0f) {
    auto* object = GameObject::Create(name);
    object->transform()->SetPosition(position);
    object->AddComponent<SphereCollider>()->radius = radius;
    return object;
}

// Screen pixels map to world x, y = pixels / 100; rays run along +z from z = 0.
std::optional<Ray> StraightAhead(const Vector3& screen) {
    return Ray(Vector3(screen.x / 100.0f, screen.y / 100.0f, 0.0f), Vector3(0, 0, 1));
}

class PhysicsTest : public ::testing::Test {
protected:
    void SetUp() override {
        Physics::Reset();
        MouseEvents::Reset();
    }
    void TearDown() override { MouseEvents::Reset(); }
    TestHarness harness;
};

}  // namespace

TEST_F(PhysicsTest, RayFromTheCameraHitsTheNearestOfThreeSpheres) {
    auto* cameraObject = GameObject::Create("Main Camera");
    cameraObject->SetTag("MainCamera");
    auto* camera = cameraObject->AddComponent<Camera>();
    cameraObject->transform()->SetPosition(Vector3(0, 0, -10));
    GameObject* far = Sphere("far", Vector3(0, 0, 20));
    GameObject* near = Sphere("near", Vector3(0, 0, 5));
    GameObject* middle = Sphere("middle", Vector3(0, 0, 12));
    harness.Step();

    Ray ray = camera->ScreenPointToRay(Vector3(camera->pixelWidth() / 2.0f, camera->pixelHeight() / 2.0f, 0));
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(ray, hit));
    EXPECT_EQ(hit.gameObject(), near);
    EXPECT_NEAR(hit.point.z, 4.0f, 1e-3f);
    EXPECT_NEAR(hit.normal.z, -1.0f, 1e-3f);
    EXPECT_NEAR(hit.distance, glm::length(hit.point - ray.origin), 1e-3f);

    // Switched off or deactivated, a sphere lets the ray through to the next one.
    near->GetComponent<SphereCollider>()->SetEnabled(false);
    ASSERT_TRUE(Physics::Raycast(ray, hit));
    EXPECT_EQ(hit.gameObject(), middle);
    middle->SetActive(false);
    ASSERT_TRUE(Physics::Raycast(ray, hit));
    EXPECT_EQ(hit.gameObject(), far);
    EXPECT_FALSE(Physics::Raycast(ray, hit, 25.0f)) << "farther than the limit";

    auto all = Physics::RaycastAll(ray);
    ASSERT_EQ(all.size(), 1u);
    near->GetComponent<SphereCollider>()->SetEnabled(true);
    middle->SetActive(true);
    all = Physics::RaycastAll(ray);
    ASSERT_EQ(all.size(), 3u);
    EXPECT_EQ(all[0].gameObject(), near);
    EXPECT_EQ(all[1].gameObject(), middle);
    EXPECT_EQ(all[2].gameObject(), far);
}

TEST_F(PhysicsTest, EveryShapeReportsDistanceAndNormal) {
    auto* box = GameObject::Create("box");
    box->transform()->SetPosition(Vector3(10, 0, 0));
    box->transform()->SetLocalScale(Vector3(2, 1, 1));
    box->AddComponent<BoxCollider>()->size = Vector3(1, 2, 2);  // 2 x 2 x 2 in the world

    auto* rotated = GameObject::Create("rotated box");
    rotated->transform()->SetPosition(Vector3(20, 0, 0));
    rotated->transform()->SetRotation(AngleAxis(45.0f, Vector3(0, 1, 0)));
    rotated->AddComponent<BoxCollider>();

    auto* capsule = GameObject::Create("capsule");
    capsule->transform()->SetPosition(Vector3(30, 0, 0));
    auto* capsuleCollider = capsule->AddComponent<CapsuleCollider>();
    capsuleCollider->radius = 0.5f;
    capsuleCollider->height = 4.0f;

    auto* mesh = GameObject::Create("mesh");
    mesh->transform()->SetPosition(Vector3(40, 0, 0));
    mesh->AddComponent<MeshCollider>()->SetMesh({{-1, -1, 0}, {1, -1, 0}, {-1, 1, 0}, {1, 1, 0}}, {0, 1, 2, 1, 3, 2, 7, 8, 9});

    struct Case {
        const char* what;
        Ray ray;
        GameObject* object;
        float distance;
        Vector3 normal;
    };
    std::vector<Case> cases = {
        {"box face", Ray(Vector3(10, 0, -5), Vector3(0, 0, 1)), box, 4.0f, Vector3(0, 0, -1)},
        {"scaled box side", Ray(Vector3(0, 0.5f, 0), Vector3(1, 0, 0)), box, 9.0f, Vector3(-1, 0, 0)},
        {"rotated box face", Ray(Vector3(20.2f, 0, -5), Vector3(0, 0, 1)), rotated, 5.0f - std::sqrt(0.5f) + 0.2f,
         Vector3(std::sqrt(0.5f), 0, -std::sqrt(0.5f))},
        {"capsule side", Ray(Vector3(30, 1.0f, -5), Vector3(0, 0, 1)), capsule, 4.5f, Vector3(0, 0, -1)},
        {"capsule cap", Ray(Vector3(30, 10, 0), Vector3(0, -1, 0)), capsule, 8.0f, Vector3(0, 1, 0)},
        {"mesh front", Ray(Vector3(40.5f, 0.5f, -3), Vector3(0, 0, 1)), mesh, 3.0f, Vector3(0, 0, -1)},
        {"mesh back", Ray(Vector3(40.5f, 0.5f, 3), Vector3(0, 0, -1)), mesh, 3.0f, Vector3(0, 0, 1)},
    };
    for (auto& c : cases) {
        RaycastHit hit;
        ASSERT_TRUE(Physics::Raycast(c.ray, hit)) << c.what;
        EXPECT_EQ(hit.gameObject(), c.object) << c.what;
        EXPECT_NEAR(hit.distance, c.distance, 1e-3f) << c.what;
        EXPECT_NEAR(glm::length(hit.normal - c.normal), 0.0f, 1e-3f) << c.what;
    }
    RaycastHit hit;
    EXPECT_FALSE(Physics::Raycast(Ray(Vector3(30, 3.0f, -5), Vector3(0, 0, 1)), hit)) << "past the capsule's end";
    EXPECT_FALSE(Physics::Raycast(Ray(Vector3(10, 0, 0), Vector3(0, 0, 1)), hit))
        << "from inside the box, hit " << (hit.gameObject() ? hit.gameObject()->name() : "");
    EXPECT_FALSE(Physics::Raycast(Ray(Vector3(0, 0, 0), Vector3(0, 0, 0)), hit)) << "no direction";
}

TEST_F(PhysicsTest, RaysFollowMovedCollidersFromFrameToFrameOrOnRequest) {
    GameObject* ball = Sphere("ball", Vector3(0, 0, 5));
    Ray ahead(Vector3(0, 0, 0), Vector3(0, 0, 1));
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(ahead, hit));
    ball->transform()->SetPosition(Vector3(0, 5, 5));
    harness.Step();
    EXPECT_FALSE(Physics::Raycast(ahead, hit)) << "moved away before this frame";

    ball->transform()->SetPosition(Vector3(0, 0, 8));
    ball->GetComponent<SphereCollider>()->radius = 2.0f;
    Physics::SyncTransforms();
    ASSERT_TRUE(Physics::Raycast(ahead, hit)) << "moved back in the same frame, synced";
    EXPECT_NEAR(hit.distance, 6.0f, 1e-4f);

    Physics::SetAutoSyncTransforms(true);
    ball->transform()->SetPosition(Vector3(0, 5, 5));
    EXPECT_FALSE(Physics::Raycast(ahead, hit)) << "automatic syncing sees every move";
    Physics::SetAutoSyncTransforms(false);

    ball->transform()->SetPosition(Vector3(0, 0, 8));
    harness.Step();
    ASSERT_TRUE(Physics::Raycast(ahead, hit));
    GameObject::DestroyImmediate(ball);
    EXPECT_FALSE(Physics::Raycast(ahead, hit)) << "a removed collider is gone at once";
}

TEST_F(PhysicsTest, ManyCollidersAgreeWithAPlainScan) {
    std::mt19937 random(11);
    std::uniform_real_distribution<float> place(-50.0f, 50.0f), size(0.2f, 1.5f), unit(-1.0f, 1.0f);
    std::vector<SphereCollider*> spheres;
    for (int i = 0; i < 5000; ++i) {
        auto* object = Sphere("s", Vector3(place(random), place(random), place(random)), size(random));
        spheres.push_back(object->GetComponent<SphereCollider>());
    }
    int hits = 0;
    for (int r = 0; r < 300; ++r) {
        Ray ray(Vector3(place(random), place(random), -80.0f), Vector3(unit(random) * 0.3f, unit(random) * 0.3f, 1.0f));
        RaycastHit expected, best;
        bool any = false;
        for (auto* sphere : spheres) {
            RaycastHit candidate;
            if (sphere->Raycast(ray, Physics::kInfinity, candidate) && (!any || candidate.distance < best.distance)) {
                best = candidate;
                any = true;
            }
        }
        RaycastHit hit;
        ASSERT_EQ(Physics::Raycast(ray, hit), any) << r;
        if (any) {
            ++hits;
            EXPECT_EQ(hit.collider, best.collider) << r;
            EXPECT_NEAR(hit.distance, best.distance, 1e-4f) << r;
        }
    }
    EXPECT_GT(hits, 30);
}

TEST_F(PhysicsTest, DraggedBodyOnASpringReturnsTowardItsAnchor) {
    auto* atom = Sphere("atom", Vector3(1, 2, 3));
    auto* body = atom->AddComponent<Rigidbody>();
    body->useGravity = false;
    body->interpolation = RigidbodyInterpolation::Interpolate;
    body->drag = 0.6f;
    atom->AddComponent<SpringJoint>()->spring = 5.0f;
    harness.Step(10);
    EXPECT_NEAR(glm::length(atom->transform()->position() - Vector3(1, 2, 3)), 0.0f, 1e-5f) << "at rest on its anchor";

    atom->transform()->SetPosition(Vector3(4, 2, 3));  // dragged 3 away
    float previous = 3.0f;
    for (int i = 0; i < 20; ++i) {
        harness.Step();
        float distance = glm::length(atom->transform()->position() - Vector3(1, 2, 3));
        EXPECT_LT(distance, previous + 1e-6f) << "frame " << i;
        previous = distance;
    }
    EXPECT_LT(previous, 3.0f);
    EXPECT_GT(glm::length(body->velocity), 0.1f);
    harness.StepSeconds(15.0);
    EXPECT_LT(glm::length(atom->transform()->position() - Vector3(1, 2, 3)), 0.1f) << "settled back by the drag";
}

TEST_F(PhysicsTest, GravityDragAndKinematicBodies) {
    auto* falling = GameObject::Create("falling");
    auto* fallingBody = falling->AddComponent<Rigidbody>();
    auto* slowed = GameObject::Create("slowed");
    auto* slowedBody = slowed->AddComponent<Rigidbody>();
    slowedBody->drag = 5.0f;
    auto* floating = GameObject::Create("floating");
    floating->AddComponent<Rigidbody>()->useGravity = false;
    auto* held = GameObject::Create("held");
    held->AddComponent<Rigidbody>()->isKinematic = true;

    harness.SetDeltaTime(0.02);
    harness.Step(50);  // one second of fixed steps
    EXPECT_NEAR(falling->transform()->position().y, -4.905f, 0.15f);
    EXPECT_NEAR(fallingBody->velocity.y, -9.81f, 0.05f);
    EXPECT_GT(slowed->transform()->position().y, falling->transform()->position().y + 1.0f);
    EXPECT_EQ(floating->transform()->position(), Vector3(0.0f));
    EXPECT_EQ(held->transform()->position(), Vector3(0.0f));

    fallingBody->velocity = Vector3(0.0f);
    fallingBody->useGravity = false;
    fallingBody->AddForce(Vector3(2, 0, 0), ForceMode::Impulse);
    EXPECT_FLOAT_EQ(fallingBody->velocity.x, 2.0f);
}

TEST_F(PhysicsTest, SpringBetweenTwoBodiesPullsBoth) {
    auto* a = GameObject::Create("a");
    auto* b = GameObject::Create("b");
    b->transform()->SetPosition(Vector3(1, 0, 0));
    for (auto* object : {a, b}) object->AddComponent<Rigidbody>()->useGravity = false;
    auto* joint = a->AddComponent<SpringJoint>();
    joint->spring = 20.0f;
    joint->SetConnectedBody(b->GetComponent<Rigidbody>());
    harness.Step();
    b->transform()->SetPosition(Vector3(3, 0, 0));  // stretch it
    harness.Step(10);
    EXPECT_GT(a->transform()->position().x, 0.01f);
    EXPECT_LT(b->transform()->position().x, 2.99f);
    // Equal and opposite forces: the centre of mass stays.
    EXPECT_NEAR(a->transform()->position().x + b->transform()->position().x, 3.0f, 1e-3f);
}

namespace {

// Records the pointer messages its object gets; a drag moves the object under the pointer.
class DragProbe : public Component {
public:
    int downs = 0, drags = 0, ups = 0, upsAsButton = 0;
    void Awake() override {
        RegisterMessage("OnMouseDown", [this] { ++downs; });
        RegisterMessage("OnMouseDrag", [this] {
            ++drags;
            Vector3 pointer = Input::mousePosition();
            transform()->SetPosition(Vector3(pointer.x / 100.0f, pointer.y / 100.0f, transform()->position().z));
        });
        RegisterMessage("OnMouseUp", [this] { ++ups; });
        RegisterMessage("OnMouseUpAsButton", [this] { ++upsAsButton; });
    }
};

}  // namespace

TEST_F(PhysicsTest, MouseUpAwayFromTheDraggedObjectStillReleasesIt) {
    MouseEvents::SetRaySource(StraightAhead);
    GameObject* atom = Sphere("atom", Vector3(0, 0, 10), 0.5f);
    GameObject* other = Sphere("other", Vector3(3, 0, 10), 0.5f);
    auto* probe = atom->AddComponent<DragProbe>();
    auto* otherProbe = other->AddComponent<DragProbe>();
    auto& input = harness.input();

    input.MoveMouse(Vector2(0, 0));
    input.PressMouse();
    harness.Step();
    EXPECT_EQ(probe->downs, 1);
    EXPECT_EQ(MouseEvents::captured(), atom);

    // Pulled off to the side, across the other sphere and beyond: drags stay with the atom.
    for (float x : {100.0f, 300.0f, 600.0f}) {
        input.MoveMouse(Vector2(x, 0));
        harness.Step();
    }
    EXPECT_EQ(probe->drags, 3);
    EXPECT_EQ(otherProbe->drags + otherProbe->downs, 0);
    EXPECT_NEAR(atom->transform()->position().x, 6.0f, 1e-4f);

    input.MoveMouse(Vector2(900, 0));  // release with nothing under the pointer
    input.ReleaseMouse();
    harness.Step();
    EXPECT_EQ(probe->ups, 1);
    EXPECT_EQ(probe->upsAsButton, 0);
    EXPECT_EQ(MouseEvents::captured(), nullptr);
    harness.Step(3);
    EXPECT_EQ(probe->drags, 3) << "no drags after the release";

    // A click on the same object is also a click "as button"; a press on empty space goes nowhere.
    input.MoveMouse(Vector2(300, 0));
    input.Click();
    harness.Step(2);
    EXPECT_EQ(otherProbe->downs, 1);
    EXPECT_EQ(otherProbe->ups, 1);
    EXPECT_EQ(otherProbe->upsAsButton, 1);
    input.MoveMouse(Vector2(-500, -500));
    input.Click();
    harness.Step(2);
    EXPECT_EQ(probe->downs + otherProbe->downs, 2);
}

TEST_F(PhysicsTest, AtomDraggedWithTheMouseSpringsBackAfterTheRelease) {
    MouseEvents::SetRaySource(StraightAhead);
    GameObject* atom = Sphere("atom", Vector3(0, 0, 10), 0.5f);
    auto* body = atom->AddComponent<Rigidbody>();
    body->useGravity = false;
    body->interpolation = RigidbodyInterpolation::Interpolate;
    body->drag = 0.6f;
    atom->AddComponent<SpringJoint>()->spring = 5.0f;
    atom->AddComponent<DragProbe>();
    auto& input = harness.input();
    input.MoveMouse(Vector2(0, 0));
    input.PressMouse();
    harness.Step();
    for (int x = 50; x <= 300; x += 50) {
        input.MoveMouse(Vector2(static_cast<float>(x), 0));
        harness.Step();
    }
    EXPECT_NEAR(atom->transform()->position().x, 3.0f, 1e-3f) << "held under the pointer while dragged";
    input.MoveMouse(Vector2(800, 400));
    input.ReleaseMouse();
    harness.Step();
    float released = glm::length(atom->transform()->position() - Vector3(0, 0, 10));
    harness.StepSeconds(1.0);
    EXPECT_LT(glm::length(atom->transform()->position() - Vector3(0, 0, 10)), released * 0.5f);
    harness.StepSeconds(15.0);
    EXPECT_LT(glm::length(atom->transform()->position() - Vector3(0, 0, 10)), 0.1f);
}

TEST_F(PhysicsTest, RightButtonDoesNotDragAndADestroyedCaptureIsDropped) {
    MouseEvents::SetRaySource(StraightAhead);
    GameObject* atom = Sphere("atom", Vector3(0, 0, 10), 0.5f);
    auto* probe = atom->AddComponent<DragProbe>();
    auto& input = harness.input();
    input.MoveMouse(Vector2(0, 0));
    input.PressMouse(1);
    harness.Step(3);
    input.ReleaseMouse(1);
    harness.Step();
    EXPECT_EQ(probe->downs + probe->drags + probe->ups, 0);

    input.PressMouse(0);
    harness.Step();
    ASSERT_EQ(MouseEvents::captured(), atom);
    GameObject::DestroyImmediate(atom);
    EXPECT_EQ(MouseEvents::captured(), nullptr);
    harness.Step(2);
    input.ReleaseMouse(0);
    harness.Step();  // nothing left to tell; must not crash
}
