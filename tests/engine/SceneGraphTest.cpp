// Scene graph: look-ups by name, tag and type, generational handles and the kinds of destroy.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/TestHarness.hpp"
#include "engine/core/Transform.hpp"

using namespace engine;

namespace {

// Ball carries an int so a test can tell which instance a look-up returned. ShaderBall adds
// nothing but its own type, and Other is unrelated to both, so the tests can tell an exact match,
// a match through the base class and a miss apart. The default of 0 lets AddComponent<Ball>() be
// called without an argument.
struct Ball : Component {
    int atom = 0;
    explicit Ball(int atom_ = 0) : atom(atom_) {}
};
struct ShaderBall : Ball {
    using Ball::Ball;
};
struct Other : Component {};

// gtest builds a new fixture for each TEST_F, so every test here gets its own harness. Checks on
// totals, such as objectCount() being 1, rely on the world holding nothing but what the test
// itself created.
class SceneGraph : public ::testing::Test {
protected:
    TestHarness harness;
};

}  // namespace

TEST_F(SceneGraph, FindByNameSkipsInactiveObjectsAndPrefersTheNewest) {
    auto* older = GameObject::Create("LoadBox");
    auto* newer = GameObject::Create("LoadBox");
    EXPECT_EQ(GameObject::Find("LoadBox"), newer);
    // Switching the newer object off must uncover the older one, so an inactive match has to be
    // passed over rather than end the search.
    newer->SetActive(false);
    EXPECT_EQ(GameObject::Find("LoadBox"), older);
    older->SetActive(false);
    EXPECT_EQ(GameObject::Find("LoadBox"), nullptr);
    EXPECT_EQ(GameObject::Find("nothing"), nullptr);
}

TEST_F(SceneGraph, FindSkipsChildrenOfInactiveParentsAndFollowsPaths) {
    auto* root = GameObject::Create("root");
    auto* camera = GameObject::Create("Camera", root);
    GameObject::Create("Reticle", camera);
    EXPECT_EQ(GameObject::Find("Camera"), camera);
    EXPECT_EQ(GameObject::Find("root/Camera/Reticle")->name(), "Reticle");
    // A path finds the same object with or without the leading slash.
    EXPECT_EQ(GameObject::Find("/root/Camera"), camera);
    EXPECT_EQ(GameObject::Find("root/Nope"), nullptr);
    // Only the root is switched off. Camera's own flag stays on, so both misses below come from
    // the state of its ancestor, for the plain name and the path alike.
    root->SetActive(false);
    EXPECT_EQ(GameObject::Find("Camera"), nullptr);
    EXPECT_EQ(GameObject::Find("root/Camera"), nullptr);
}

TEST_F(SceneGraph, RenamedObjectsAreFoundUnderTheNewNameOnly) {
    auto* object = GameObject::Create("before");
    // A rename has to do two things: make the new name findable and stop the old one from
    // matching.
    object->SetName("after");
    EXPECT_EQ(GameObject::Find("before"), nullptr);
    EXPECT_EQ(GameObject::Find("after"), object);
}

// Names are indexed only when first looked up: renames and destroys before and after that, over
// enough objects that the waiting list is compacted, find the same objects, newest naming first.
TEST(SceneGraphNames, LookupsAgreeWhetherTheObjectsWereNamedBeforeOrAfterTheFirstLookup) {
    for (bool lookedUpFirst : {false, true}) {
        SCOPED_TRACE(lookedUpFirst);
        // The harness lives inside the loop, which is why this is a plain TEST without the
        // fixture: the second pass must not see objects or names left by the first.
        TestHarness world;
        if (lookedUpFirst) {
            // This look-up is the one difference between the passes. It finds nothing, as no
            // object exists yet, but it makes the first look-up come before all the naming instead
            // of after it.
            EXPECT_EQ(GameObject::Find("Spehere0"), nullptr);
        }
        std::vector<GameObject*> spheres;
        for (int i = 0; i < 300; ++i) {
            spheres.push_back(GameObject::Create("Sphere"));
            // Each sphere is named twice, "Sphere" at creation and then its numbered name, so 300
            // objects produce 600 namings, half of them out of date. The later search for "Sphere"
            // must match none of those.
            spheres.back()->SetName("Spehere" + std::to_string(i));
        }
        auto* first = GameObject::Create("LoadBox");
        auto* second = GameObject::Create("Box");
        second->SetName("LoadBox");  // renamed later: the newest of the name
        // Removes the even indices, 150 of the 300 spheres. Their pointers in the vector dangle
        // from here on, so the checks below dereference none of them and use odd entries such as
        // 299 and 3 for the hits.
        for (int i = 0; i < 300; i += 2) GameObject::DestroyImmediate(spheres[static_cast<std::size_t>(i)]);
        EXPECT_EQ(GameObject::Find("LoadBox"), second);
        // Going away to "Other" and back counts as a new naming, so first now beats second
        // although it was created earlier. Order follows the last naming, not creation.
        first->SetName("Other");
        first->SetName("LoadBox");
        EXPECT_EQ(GameObject::Find("LoadBox"), first);
        EXPECT_EQ(GameObject::Find("Spehere0"), nullptr);
        EXPECT_EQ(GameObject::Find("Spehere299"), spheres[299]);
        EXPECT_EQ(GameObject::Find("Sphere"), nullptr);
        GameObject::DestroyImmediate(first);
        EXPECT_EQ(GameObject::Find("LoadBox"), second);
        // Named, renamed and destroyed while nothing looks names up: the index catches up.
        auto* late = GameObject::Create("late");
        late->SetName("later");
        GameObject::DestroyImmediate(spheres[1]);
        EXPECT_EQ(GameObject::Find("later"), late);
        EXPECT_EQ(GameObject::Find("late"), nullptr);
        EXPECT_EQ(GameObject::Find("Spehere1"), nullptr);
        EXPECT_EQ(GameObject::Find("Spehere3"), spheres[3]);
    }
}

// A large build looked up before it is indexed: the first look-ups scan the waiting names, the
// later ones go through the index; both give the newest active object of each name, a path
// below it, and nothing for destroyed, inactive or renamed-away objects.
TEST(SceneGraphNames, ScannedAndIndexedLookupsOfALargeBuildAgree) {
    TestHarness world;
    // 2000 objects over 40 names give 50 objects a name. Object i is called "n" plus i % 40, so
    // indices 1960 to 1999 hold the newest of each name, and the one before it is always 40 lower.
    constexpr int kNames = 40;
    std::vector<GameObject*> objects;
    for (int i = 0; i < 2000; ++i) objects.push_back(GameObject::Create("n" + std::to_string(i % kNames)));
    auto* child = GameObject::Create("child");
    // Object 1999 is the newest "n39" (1999 % 40 = 39), so the path "n39/child" has to pick that
    // one among 50 namesakes to reach the child.
    child->transform()->SetParent(objects[1999]->transform(), false);
    // Expected: per name, the last object named so.
    std::vector<GameObject*> newest(kNames);
    // Updates the expected table for the new name alone. A caller that renames the newest holder
    // of a name must correct the old name's entry itself, as is done for "n4" below. Renaming
    // object 5 needs no such step, because object 1965 is still the newest "n5".
    const auto rename = [&](int i, int to) {
        objects[static_cast<std::size_t>(i)]->SetName("n" + std::to_string(to));
        newest[static_cast<std::size_t>(to)] = objects[static_cast<std::size_t>(i)];
    };
    for (int i = 1960; i < 2000; ++i)
        newest[static_cast<std::size_t>(i % kNames)] = objects[static_cast<std::size_t>(i)];
    rename(5, 7);                                  // an old object named last: found first
    // 1962 % 40 = 2, so the expected answer drops back by 40 to object 1922. The destroyed pointer
    // stays in objects but is not used again.
    GameObject::DestroyImmediate(objects[1962]);   // the newest "n2" gone: the one before it
    newest[2] = objects[1922];
    objects[1963]->SetActive(false);               // the newest "n3" off: the one before it
    newest[3] = objects[1923];
    // Object 1964 becomes the newest "n9" although 1969 was created after it, while "n4" falls
    // back to 1924.
    rename(1964, 9);                               // the newest "n4" renamed away
    newest[4] = objects[1924];
    // Each pass asks the same 43 questions, 129 look-ups in all, against a table that no longer
    // changes. An answer that differs between an early and a late look-up therefore fails, and the
    // trace names the pass.
    for (int pass = 0; pass < 3; ++pass) {
        SCOPED_TRACE(pass);
        for (int n = 0; n < kNames; ++n)
            EXPECT_EQ(GameObject::Find("n" + std::to_string(n)), newest[static_cast<std::size_t>(n)]) << n;
        EXPECT_EQ(GameObject::Find("n39/child"), child);
        // An object called "n38" does exist, so this miss comes from the second part of the path.
        // "n40" misses because the names end at "n39".
        EXPECT_EQ(GameObject::Find("n38/child"), nullptr);
        EXPECT_EQ(GameObject::Find("n40"), nullptr);
    }
}

TEST_F(SceneGraph, TagLookupsReturnActiveObjectsNewestFirst) {
    auto* a = GameObject::Create("a");
    auto* b = GameObject::Create("b");
    auto* c = GameObject::Create("c");
    auto* hidden = GameObject::Create("hidden");
    for (auto* o : {a, b, c, hidden}) o->SetTag("Club");
    // Hidden was tagged last, so it would be the first answer if inactive objects were not
    // skipped.
    hidden->SetActive(false);
    EXPECT_EQ(a->tag(), "Club");
    EXPECT_EQ(GameObject::Create("plain")->tag(), "Untagged");
    EXPECT_EQ(GameObject::FindWithTag("Club"), c);
    EXPECT_EQ(GameObject::FindGameObjectsWithTag("Club"), (std::vector<GameObject*>{c, b, a}));
    // Takes b out of the middle of the list; c and a must keep their order around the gap.
    b->SetTag("RibbonObj");
    EXPECT_EQ(GameObject::FindGameObjectsWithTag("Club"), (std::vector<GameObject*>{c, a}));
    EXPECT_EQ(GameObject::FindWithTag("RibbonObj"), b);
    EXPECT_TRUE(GameObject::FindGameObjectsWithTag("none").empty());
}

TEST_F(SceneGraph, TypeRegistryReturnsComponentsNewestFirstIncludingSubclasses) {
    std::vector<Ball*> created;
    for (int i = 0; i < 5; ++i) {
        auto* object = GameObject::Create("atom" + std::to_string(i));
        // Odd numbers get a ShaderBall (1 and 3), even ones a plain Ball (0, 2 and 4). The
        // conditional compiles because ShaderBall* converts to Ball*.
        created.push_back(i % 2 ? object->AddComponent<ShaderBall>(i) : object->AddComponent<Ball>(i));
        object->AddComponent<Other>();
    }
    auto balls = GameObject::FindObjectsOfType<Ball>();
    ASSERT_EQ(balls.size(), 5u);
    // Ball of atom k is entry count - 1 - k.
    for (int k = 0; k < 5; ++k) EXPECT_EQ(balls[4 - k]->atom, k);
    EXPECT_EQ(GameObject::FindObjectsOfType<ShaderBall>().size(), 2u);
    EXPECT_EQ(GameObject::FindObjectOfType<Ball>(), created[4]);
    // The 2 ShaderBalls are among the 5 balls. The transforms count too, since each object has one
    // without asking for it.
    EXPECT_EQ(GameObject::FindObjectsOfType<Component>().size(), 15u) << "5 balls, 5 others, 5 transforms";

    created[4]->gameObject()->SetActive(false);
    EXPECT_EQ(GameObject::FindObjectsOfType<Ball>().size(), 4u);
    EXPECT_EQ(GameObject::FindObjectsOfType<Ball>(true).size(), 5u);
    // Destroys the component, not its object. Atom 3 was a ShaderBall, which leaves one of that
    // type. With atom 4 inactive and atom 3 gone, the newest Ball that can be found is atom 2.
    GameObject::DestroyImmediate(created[3]);
    EXPECT_EQ(GameObject::FindObjectsOfType<ShaderBall>().size(), 1u);
    EXPECT_EQ(GameObject::FindObjectOfType<Ball>(), created[2]);
}

TEST_F(SceneGraph, TypeRegistryStaysCorrectThroughManyDestroys) {
    std::vector<GameObject*> objects;
    for (int i = 0; i < 300; ++i) {
        objects.push_back(GameObject::Create("o"));
        objects.back()->AddComponent<Ball>(i);
    }
    // Every third object goes, 100 of 300, so holes are spread evenly through the registry and 200
    // balls remain.
    for (int i = 0; i < 300; i += 3) GameObject::DestroyImmediate(objects[i]);
    auto balls = GameObject::FindObjectsOfType<Ball>();
    ASSERT_EQ(balls.size(), 200u);
    // Starts above any atom so that the first ball passes. The strict comparison then proves both
    // newest-first order and that no ball is returned twice.
    int previous = 1 << 30;
    for (auto* ball : balls) {
        EXPECT_NE(ball->atom % 3, 0);
        EXPECT_LT(ball->atom, previous);
        previous = ball->atom;
    }
}

TEST_F(SceneGraph, ComponentLookupsOnObjectParentsAndChildren) {
    auto* root = GameObject::Create("root");
    auto* mid = GameObject::Create("mid", root);
    auto* leaf = GameObject::Create("leaf", mid);
    auto* off = GameObject::Create("off", root);
    auto* rootBall = root->AddComponent<Ball>(1);
    auto* leafBall = leaf->AddComponent<ShaderBall>(2);
    auto* offBall = off->AddComponent<Ball>(3);
    off->SetActive(false);

    EXPECT_EQ(leaf->GetComponent<Ball>(), leafBall);
    EXPECT_EQ(leaf->GetComponent<Other>(), nullptr);
    EXPECT_EQ(leaf->GetComponent<Transform>(), leaf->transform());
    // Mid has no Ball of its own, so the search climbs to root. On leaf, the next line shows that
    // the search starts at the object itself and stops at the first match.
    EXPECT_EQ(mid->GetComponentInParent<Ball>(), rootBall);
    EXPECT_EQ(leaf->GetComponentInParent<Ball>(), leafBall);
    EXPECT_EQ(mid->GetComponentInChildren<Ball>(), leafBall);
    EXPECT_EQ(root->GetComponentInChildren<Ball>(), rootBall);
    // The parent's component comes before those of its descendants. The ball on the inactive
    // object is left out unless true is passed.
    EXPECT_EQ(root->GetComponentsInChildren<Ball>(), (std::vector<Ball*>{rootBall, leafBall}));
    EXPECT_EQ(root->GetComponentsInChildren<Ball>(true), (std::vector<Ball*>{rootBall, leafBall, offBall}));
    // Off is itself inactive, so even its own component is skipped without the flag.
    EXPECT_EQ(off->GetComponentInChildren<Ball>(), nullptr);
    EXPECT_EQ(off->GetComponentInChildren<Ball>(true), offBall);
    // The same search can start from a component. RootBall is a plain Ball, so it does not satisfy
    // a search for the subclass.
    EXPECT_EQ(rootBall->GetComponentInChildren<ShaderBall>(), leafBall);
}

TEST_F(SceneGraph, HandleToADestroyedObjectReadsAbsent) {
    auto* object = GameObject::Create("gone");
    auto* ball = object->AddComponent<Ball>();
    Ref<GameObject> objectRef = object->ref();
    Ref<Ball> ballRef = ball;
    Ref<Transform> transformRef = object->transform();
    EXPECT_TRUE(objectRef);
    EXPECT_EQ(ballRef.get(), ball);
    // From here on the raw pointers object and ball dangle; only the handles may be asked.
    // Destroying the object must also empty the handles to its component and its transform.
    GameObject::DestroyImmediate(object);
    EXPECT_FALSE(objectRef);
    EXPECT_EQ(ballRef.get(), nullptr);
    EXPECT_EQ(transformRef.get(), nullptr);
    EXPECT_TRUE(ballRef == nullptr);

    // Slots are reused, but an old handle never reads the new tenant.
    for (int i = 0; i < 10; ++i) GameObject::Create("new")->AddComponent<Ball>();
    EXPECT_EQ(objectRef.get(), nullptr);
    EXPECT_EQ(ballRef.get(), nullptr);
}

TEST_F(SceneGraph, DestroyedComponentLeavesItsObject) {
    auto* object = GameObject::Create("o");
    auto* ball = object->AddComponent<Ball>();
    Ref<Ball> ref = ball;
    GameObject::Destroy(ball);
    EXPECT_EQ(object->GetComponent<Ball>(), ball) << "still there until the end of the frame";
    EXPECT_TRUE(ball->pendingDestroy());
    // The step ends the frame, and that carries out the destroy. The object itself stays alive, as
    // its own handle shows.
    harness.Step();
    EXPECT_FALSE(ref);
    EXPECT_EQ(object->GetComponent<Ball>(), nullptr);
    EXPECT_TRUE(object->ref());
}

TEST_F(SceneGraph, EndOfFrameDestroyStillCountsAsAChildUntilTheFrameEnds) {
    auto* parent = GameObject::Create("parent");
    auto* child = GameObject::Create("child", parent);
    auto* other = GameObject::Create("other", parent);

    // Sits on the parent and samples its child count twice a frame: in Update straight after the
    // destroy request, and again in LateUpdate.
    struct Probe : Component {
        GameObject* victim = nullptr;
        std::vector<int> counts;
        void Update() override {
            if (victim) {
                GameObject::Destroy(victim);
                // Cleared so that the next frame does not pass a pointer to an object that is gone
                // by then.
                victim = nullptr;
            }
            counts.push_back(transform()->childCount());
        }
        void LateUpdate() override { counts.push_back(transform()->childCount()); }
    };
    auto* probe = parent->AddComponent<Probe>();
    probe->victim = child;
    harness.Step();
    // Both samples of the first frame still see 2 children; the count drops to 1 once the step has
    // returned, and the second frame adds 1, 1.
    EXPECT_EQ(probe->counts, (std::vector<int>{2, 2}));
    EXPECT_EQ(parent->transform()->childCount(), 1);
    EXPECT_EQ(parent->transform()->GetChild(0), other->transform());
    harness.Step();
    EXPECT_EQ(probe->counts, (std::vector<int>{2, 2, 1, 1}));
}

TEST_F(SceneGraph, DestroyImmediateLeavesTheParentAtOnce) {
    auto* parent = GameObject::Create("parent");
    std::vector<GameObject*> children;
    for (int i = 0; i < 5; ++i) children.push_back(GameObject::Create("c" + std::to_string(i), parent));
    // No step follows, so the parent's list must close up within the call: c4 moves from index 4
    // to index 2.
    GameObject::DestroyImmediate(children[1]);
    GameObject::DestroyImmediate(children[3]);
    ASSERT_EQ(parent->transform()->childCount(), 3);
    EXPECT_EQ(parent->transform()->GetChild(0)->gameObject()->name(), "c0");
    EXPECT_EQ(parent->transform()->GetChild(1)->gameObject()->name(), "c2");
    EXPECT_EQ(parent->transform()->GetChild(2)->gameObject()->name(), "c4");
    EXPECT_EQ(children[4]->transform()->GetSiblingIndex(), 2);
}

TEST_F(SceneGraph, DestroyingAnObjectDestroysItsDescendants) {
    auto* root = GameObject::Create("root");
    auto* mid = GameObject::Create("mid", root);
    auto* leaf = GameObject::Create("leaf", mid);
    Ref<GameObject> midRef = mid, leafRef = leaf;
    auto* survivor = GameObject::Create("survivor");
    // Only root is named in the request; mid and leaf must go with it, leaving survivor as the one
    // object and the one root.
    GameObject::Destroy(root);
    harness.Step();
    EXPECT_FALSE(midRef);
    EXPECT_FALSE(leafRef);
    EXPECT_EQ(GameObject::Find("leaf"), nullptr);
    EXPECT_EQ(harness.world().objectCount(), 1);
    EXPECT_EQ(harness.world().rootObjects(), (std::vector<GameObject*>{survivor}));
}

TEST_F(SceneGraph, DelayedDestroyWaitsForItsGameTime) {
    // 0.25 is exact in binary, so four steps add up to 1.0 without rounding and the destroy falls
    // on the fourth step. While it waits, the object is alive but already reports pendingDestroy.
    harness.SetDeltaTime(0.25);
    auto* object = GameObject::Create("timed");
    Ref<GameObject> ref = object;
    GameObject::Destroy(object, 1.0f);
    harness.Step(3);  // t = 0.75
    EXPECT_TRUE(ref);
    EXPECT_TRUE(object->pendingDestroy());
    harness.Step();  // t = 1.0
    EXPECT_FALSE(ref);
}

TEST_F(SceneGraph, DelayedDestroyFollowsTimeScale) {
    harness.SetDeltaTime(0.5);
    Ref<GameObject> ref = GameObject::Create("timed");
    GameObject::Destroy(ref.get(), 1.0f);
    Time::SetTimeScale(0.0f);
    // Ten steps of 0.5 would be 5 seconds of unscaled time, well past the 1 second delay. Once the
    // scale is 1 again, two steps supply the full second.
    harness.Step(10);
    EXPECT_TRUE(ref) << "game time stands still";
    Time::SetTimeScale(1.0f);
    harness.Step(2);
    EXPECT_FALSE(ref);
}

TEST_F(SceneGraph, DestroyingTheTransformIsRefused) {
    LogCapture log;
    // Echo is off because the errors are expected; the capture still records them. Destroy and
    // DestroyImmediate must each log one.
    Log::SetEcho(false);
    auto* object = GameObject::Create("o");
    GameObject::Destroy(object->transform());
    GameObject::DestroyImmediate(object->transform());
    // Gives a deferred destroy the chance to happen, so the object being alive afterwards covers
    // both calls.
    harness.Step();
    Log::SetEcho(true);
    EXPECT_TRUE(object->ref());
    EXPECT_EQ(log.Count("A Transform cannot be destroyed"), 2);
}

TEST_F(SceneGraph, ManyChildrenDestroyedOneByOneStayInOrder) {
    auto* parent = GameObject::Create("parent");
    std::vector<GameObject*> children;
    for (int i = 0; i < 2000; ++i) children.push_back(GameObject::Create(std::to_string(i), parent));
    // All 1000 even children are requested in one frame and leave together in the step. The odd
    // ones remain, so child i is named 2 * i + 1, up to "1999" at index 999.
    for (int i = 0; i < 2000; i += 2) GameObject::Destroy(children[i]);
    harness.Step();
    ASSERT_EQ(parent->transform()->childCount(), 1000);
    for (int i = 0; i < 1000; ++i)
        EXPECT_EQ(parent->transform()->GetChild(i)->gameObject()->name(), std::to_string(2 * i + 1));
}

TEST_F(SceneGraph, ActiveInHierarchyFollowsEveryAncestor) {
    auto* a = GameObject::Create("a");
    auto* b = GameObject::Create("b", a);
    auto* c = GameObject::Create("c", b);
    b->SetActive(false);
    EXPECT_TRUE(a->activeInHierarchy());
    EXPECT_FALSE(c->activeInHierarchy());
    EXPECT_TRUE(c->activeSelf());
    // The parent goes off before b comes back on, so c has to stay inactive because of a alone.
    // C's own flag is not touched anywhere in this test.
    a->SetActive(false);
    b->SetActive(true);
    EXPECT_FALSE(c->activeInHierarchy());
    a->SetActive(true);
    EXPECT_TRUE(c->activeInHierarchy());
    // Created after the toggling, so it must both start with the right state and follow later
    // changes two levels up.
    auto* lateChild = GameObject::Create("late", c);
    EXPECT_TRUE(lateChild->activeInHierarchy());
    b->SetActive(false);
    EXPECT_FALSE(lateChild->activeInHierarchy());
}

TEST_F(SceneGraph, RemovingChildrenFromEitherEndKeepsOrderAndIndices) {
    auto* parent = GameObject::Create("parent");
    Transform* p = parent->transform();
    for (int i = 0; i < 100; ++i) GameObject::Create(std::to_string(i), parent);
    // Index 0 is a new child each time, as the rest move down. After this loop the names run from
    // "40" to "99", and after the next from "40" to "89".
    for (int i = 0; i < 40; ++i) GameObject::DestroyImmediate(p->GetChild(0)->gameObject());
    for (int i = 0; i < 10; ++i) GameObject::DestroyImmediate(p->GetChild(p->childCount() - 1)->gameObject());
    // Index 5 holds "45" here. Its removal leaves 49 children, with "46" at index 5 and "89" at
    // index 48.
    GameObject::DestroyImmediate(p->GetChild(5)->gameObject());  // a hole in the middle
    ASSERT_EQ(p->childCount(), 49);
    EXPECT_EQ(p->GetChild(0)->gameObject()->name(), "40");
    EXPECT_EQ(p->GetChild(5)->gameObject()->name(), "46");
    EXPECT_EQ(p->GetChild(48)->gameObject()->name(), "89");
    // Checks both directions: the child found at an index must report that same index.
    for (int i = 0; i < p->childCount(); ++i) EXPECT_EQ(p->GetChild(i)->GetSiblingIndex(), i);
    auto* added = GameObject::Create("added", parent);
    EXPECT_EQ(added->transform()->GetSiblingIndex(), 49);
    added->transform()->SetAsFirstSibling();
    EXPECT_EQ(p->GetChild(0), added->transform());
    while (p->childCount() > 0) GameObject::DestroyImmediate(p->GetChild(0)->gameObject());
    EXPECT_EQ(harness.world().objectCount(), 1);
    // A parent that has been emptied hands out indices from 0 again.
    EXPECT_EQ(GameObject::Create("again", parent)->transform()->GetSiblingIndex(), 0);
}
