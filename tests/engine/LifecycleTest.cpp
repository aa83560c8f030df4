// Lifecycle order: Awake/OnEnable at once, Start once before the first Update, update order,
// late enabling, exceptions caught per callback.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/TestHarness.hpp"
#include "engine/core/Time.hpp"
#include "engine/core/Transform.hpp"

using namespace engine;

namespace {

// Shared by the recording components in this file, so its order is the true call order across
// objects.
std::vector<std::string> events;

// Writes "id.Callback" for each callback it receives. The id is passed in and needn't match the
// object's name, which lets one object carry several recorders that can be told apart.
struct Recorder : Component {
    std::string id;
    explicit Recorder(std::string id_) : id(std::move(id_)) {}
    void Awake() override { events.push_back(id + ".Awake"); }
    void OnEnable() override { events.push_back(id + ".OnEnable"); }
    void Start() override { events.push_back(id + ".Start"); }
    void Update() override { events.push_back(id + ".Update"); }
    void LateUpdate() override { events.push_back(id + ".LateUpdate"); }
    void OnGUI() override { events.push_back(id + ".OnGUI"); }
    void OnDisable() override { events.push_back(id + ".OnDisable"); }
    void OnDestroy() override { events.push_back(id + ".OnDestroy"); }
    void OnApplicationQuit() override { events.push_back(id + ".OnApplicationQuit"); }
};

class Lifecycle : public ::testing::Test {
protected:
    // The list is global, so anything left over from an earlier test would otherwise appear in
    // this one's events.
    void SetUp() override { events.clear(); }
    TestHarness harness;
};

// Hands over the events so far and starts afresh, so each check sees just what happened since the
// last call. The clear is needed because a moved-from vector has no guaranteed content.
std::vector<std::string> Take() {
    auto taken = std::move(events);
    events.clear();
    return taken;
}

using Events = std::vector<std::string>;

}  // namespace

TEST_F(Lifecycle, AwakeAndOnEnableRunAtOnceThenStartBeforeFirstUpdate) {
    auto* object = GameObject::Create("a");
    object->AddComponent<Recorder>("a");
    EXPECT_EQ(Take(), (Events{"a.Awake", "a.OnEnable"}));
    harness.Step();
    EXPECT_EQ(Take(), (Events{"a.Start", "a.Update", "a.LateUpdate", "a.OnGUI"}));
    harness.Step();
    EXPECT_EQ(Take(), (Events{"a.Update", "a.LateUpdate", "a.OnGUI"}));
}

// The order follows the creation of the components, not of the objects: y2 sits on the same object
// as y1 but comes after z, which was added in between. Each pass finishes for all the components
// before the next pass begins.
TEST_F(Lifecycle, UpdatesRunInCreationOrderAndLateUpdatesAfterAllUpdates) {
    GameObject::Create("x")->AddComponent<Recorder>("x");
    auto* y = GameObject::Create("y");
    y->AddComponent<Recorder>("y1");
    GameObject::Create("z", y)->AddComponent<Recorder>("z");
    y->AddComponent<Recorder>("y2");
    harness.Step();
    // Drops the Awake, OnEnable and Start events and the first frame, so that a plain frame is
    // compared.
    Take();
    harness.Step();
    EXPECT_EQ(Take(), (Events{"x.Update", "y1.Update", "z.Update", "y2.Update", "x.LateUpdate", "y1.LateUpdate",
                              "z.LateUpdate", "y2.LateUpdate", "x.OnGUI", "y1.OnGUI", "z.OnGUI", "y2.OnGUI"}));
}

// Adding a component to an inactive object calls nothing on it, not even Awake. Activation then
// runs Awake and OnEnable immediately, without waiting for a frame.
TEST_F(Lifecycle, InactiveObjectWaitsForActivationBeforeAwake) {
    auto* object = GameObject::Create("a");
    object->SetActive(false);
    object->AddComponent<Recorder>("a");
    harness.Step(2);
    EXPECT_TRUE(Take().empty());
    object->SetActive(true);
    EXPECT_EQ(Take(), (Events{"a.Awake", "a.OnEnable"}));
    harness.Step();
    EXPECT_EQ(Take(), (Events{"a.Start", "a.Update", "a.LateUpdate", "a.OnGUI"}));
}

TEST_F(Lifecycle, StartRunsOnceAlsoWhenEnabledLate) {
    auto* object = GameObject::Create("a");
    auto* recorder = object->AddComponent<Recorder>("a");
    recorder->SetEnabled(false);
    // The component is enabled when it is added, so OnEnable has already run before
    // SetEnabled(false) adds OnDisable.
    EXPECT_EQ(Take(), (Events{"a.Awake", "a.OnEnable", "a.OnDisable"}));
    harness.Step(3);
    EXPECT_TRUE(Take().empty()) << "a disabled component neither starts nor updates";
    EXPECT_FALSE(recorder->started());

    recorder->SetEnabled(true);
    harness.Step();
    EXPECT_EQ(Take(), (Events{"a.OnEnable", "a.Start", "a.Update", "a.LateUpdate", "a.OnGUI"}));
    // Switching off and on between two frames sends both events at once, but doesn't bring Start
    // back.
    recorder->SetEnabled(false);
    recorder->SetEnabled(true);
    harness.Step();
    EXPECT_EQ(Take(), (Events{"a.OnDisable", "a.OnEnable", "a.Update", "a.LateUpdate", "a.OnGUI"}))
        << "Start runs only once";
}

TEST_F(Lifecycle, DisabledBeforeItsFirstFrameNeverStartsUntilEnabled) {
    auto* recorder = GameObject::Create("a")->AddComponent<Recorder>("a");
    harness.Step();
    Take();
    auto* late = GameObject::Create("b")->AddComponent<Recorder>("b");
    late->SetEnabled(false);
    harness.Step();
    Take();
    late->SetEnabled(true);
    (void)recorder;
    harness.Step();
    // b.Start comes before a.Update although a is older: pending Starts are finished before the
    // first Update of the frame.
    EXPECT_EQ(Take(), (Events{"b.OnEnable", "b.Start", "a.Update", "b.Update", "a.LateUpdate", "b.LateUpdate",
                              "a.OnGUI", "b.OnGUI"}));
}

namespace {

// Spawns in its first Update only; the counter keeps later frames from adding more children.
struct Spawner : Component {
    int spawned = 0;
    void Update() override {
        if (spawned++ == 0) {
            // Adding objects and components in the middle of the update pass is safe; the new
            // ones take part from the next frame, Start first.
            for (int i = 0; i < 50; ++i) GameObject::Create("child")->AddComponent<Recorder>("new");
        }
    }
};

}  // namespace

TEST_F(Lifecycle, ObjectsCreatedDuringUpdateStartInTheNextFrame) {
    GameObject::Create("spawner")->AddComponent<Spawner>();
    harness.Step();
    auto first = Take();
    // Awake has already run 50 times inside the spawning frame, while Start and Update wait.
    EXPECT_EQ(std::count(first.begin(), first.end(), "new.Awake"), 50);
    EXPECT_EQ(std::count(first.begin(), first.end(), "new.Update"), 0);
    EXPECT_EQ(std::count(first.begin(), first.end(), "new.Start"), 0);
    harness.Step();
    auto second = Take();
    ASSERT_GE(second.size(), 100u);
    EXPECT_EQ(second.front(), "new.Start");
    EXPECT_EQ(std::count(second.begin(), second.end(), "new.Start"), 50);
    EXPECT_EQ(std::count(second.begin(), second.end(), "new.Update"), 50);
    auto firstUpdate = std::find(second.begin(), second.end(), "new.Update");
    // Searching from the back finds the last Start, and base() turns it into the position just
    // after it. With 50 Starts at 0 to 49 this gives 50, and the first Update may not stand before
    // that: 50 <= 50 passes.
    auto lastStart = std::find(second.rbegin(), second.rend(), "new.Start").base();
    EXPECT_LE(lastStart, firstUpdate);
}

namespace {

// Counts before it throws, so updates shows how often the call was made, not how often it
// succeeded.
struct Thrower : Component {
    int updates = 0;
    void Start() override { throw std::runtime_error("start failed"); }
    void Update() override {
        ++updates;
        throw std::runtime_error("update failed");
    }
};

// Stands beside the throwing component to show that its neighbours still get their calls.
struct Counter : Component {
    int updates = 0, late = 0;
    void Update() override { ++updates; }
    void LateUpdate() override { ++late; }
};

}  // namespace

TEST_F(Lifecycle, ThrowingCallbackIsLoggedAtErrorAndTheFrameGoesOn) {
    LogCapture log;
    Log::SetEcho(false);
    auto* thrower = GameObject::Create("bad")->AddComponent<Thrower>();
    auto* counter = GameObject::Create("good")->AddComponent<Counter>();
    harness.Step(3);
    Log::SetEcho(true);
    // Neither the failed Start nor an earlier failed Update stops later Updates: three frames give
    // three calls, and three log lines below.
    EXPECT_EQ(thrower->updates, 3);
    EXPECT_EQ(counter->updates, 3);
    EXPECT_EQ(counter->late, 3);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "start failed"));
    EXPECT_EQ(log.Count("update failed"), 3);
    // The logged text names the component type, the callback and the object, which is what leads
    // from a log line to its source.
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Thrower::Update of \"bad\""));
}

TEST_F(Lifecycle, DeactivatingAParentDisablesTheSubtreeAndReactivatingEnablesIt) {
    auto* parent = GameObject::Create("p");
    parent->AddComponent<Recorder>("p");
    auto* child = GameObject::Create("c", parent);
    child->AddComponent<Recorder>("c");
    auto* hidden = GameObject::Create("h", parent);
    // Switched off before its recorder is added, so that recorder has not woken and must stay
    // silent when the parent changes.
    hidden->SetActive(false);
    hidden->AddComponent<Recorder>("h");
    Take();
    parent->SetActive(false);
    EXPECT_EQ(Take(), (Events{"p.OnDisable", "c.OnDisable"}));
    // activeSelf is the object's own switch and isn't touched by the parent; activeInHierarchy
    // also takes the ancestors into account. That is how the child returns with its parent while
    // the hidden one doesn't.
    EXPECT_TRUE(child->activeSelf());
    EXPECT_FALSE(child->activeInHierarchy());
    parent->SetActive(true);
    EXPECT_EQ(Take(), (Events{"p.OnEnable", "c.OnEnable"})) << "the inactive child stays asleep";
    EXPECT_FALSE(hidden->activeInHierarchy());
}

// The change of parent sends the events itself: no frame runs between SetParent and the checks. A
// null parent moves the object back to the top level.
TEST_F(Lifecycle, ReparentingUnderAnInactiveObjectDeactivates) {
    auto* off = GameObject::Create("off");
    off->SetActive(false);
    auto* object = GameObject::Create("o");
    object->AddComponent<Recorder>("o");
    Take();
    object->transform()->SetParent(off->transform());
    EXPECT_FALSE(object->activeInHierarchy());
    EXPECT_EQ(Take(), (Events{"o.OnDisable"}));
    object->transform()->SetParent(nullptr);
    EXPECT_TRUE(object->activeInHierarchy());
    EXPECT_EQ(Take(), (Events{"o.OnEnable"}));
}

// Destroy only marks the subtree. Both objects still go through the whole next frame, then
// OnDisable runs for all of them before the first OnDestroy, so no component is destroyed while
// another is still being disabled.
TEST_F(Lifecycle, DestroyRunsOnDisableThenOnDestroyForTheWholeSubtree) {
    auto* parent = GameObject::Create("p");
    parent->AddComponent<Recorder>("p");
    GameObject::Create("c", parent)->AddComponent<Recorder>("c");
    harness.Step();
    Take();
    GameObject::Destroy(parent);
    EXPECT_TRUE(Take().empty()) << "nothing happens before the end of the frame";
    harness.Step();
    EXPECT_EQ(Take(), (Events{"p.Update", "c.Update", "p.LateUpdate", "c.LateUpdate", "p.OnGUI", "c.OnGUI",
                              "p.OnDisable", "c.OnDisable", "p.OnDestroy", "c.OnDestroy"}));
    harness.Step();
    EXPECT_TRUE(Take().empty());
    EXPECT_EQ(harness.world().objectCount(), 0);
}

TEST_F(Lifecycle, ShutdownSendsApplicationQuitThenDestroysEverything) {
    GameObject::Create("a")->AddComponent<Recorder>("a");
    auto* off = GameObject::Create("off");
    off->AddComponent<Recorder>("off");
    // Deactivated after its recorder has woken. It therefore gets neither OnApplicationQuit nor a
    // second OnDisable at shutdown, but it still gets OnDestroy.
    off->SetActive(false);
    Take();
    harness.world().Shutdown();
    EXPECT_EQ(Take(), (Events{"a.OnApplicationQuit", "a.OnDisable", "a.OnDestroy", "off.OnDestroy"}));
    EXPECT_EQ(harness.world().objectCount(), 0);
}

namespace {

struct SelfDestroyer : Component {
    // Points to a variable in the test, so the outcome can be read after the component is gone. It
    // must be set before the first Update, which writes through it.
    bool* destroyedFlag = nullptr;
    void Update() override {
        GameObject::DestroyImmediate(gameObject());
        // Still safe to touch this component: memory is released after the frame.
        *destroyedFlag = !alive();
    }
};

}  // namespace

TEST_F(Lifecycle, DestroyImmediateOfItsOwnObjectInsideUpdateIsSafe) {
    bool destroyed = false;
    GameObject::Create("a")->AddComponent<SelfDestroyer>()->destroyedFlag = &destroyed;
    auto* counter = GameObject::Create("b")->AddComponent<Counter>();
    harness.Step(2);
    EXPECT_TRUE(destroyed);
    // The object after the destroyed one is updated in both frames, so removing an entry during
    // the pass doesn't make the loop skip its neighbour.
    EXPECT_EQ(counter->updates, 2);
    EXPECT_EQ(GameObject::Find("a"), nullptr);
}

namespace {

// Destroys up to two victims from inside its own Update, one at once and one at the end of the
// frame. std::exchange clears each pointer as it is used, so a later Update can't destroy the same
// object again.
struct Killer : Component {
    GameObject* now = nullptr;
    GameObject* later = nullptr;
    void Update() override {
        events.push_back("killer.Update");
        if (now) GameObject::DestroyImmediate(std::exchange(now, nullptr));
        if (later) GameObject::Destroy(std::exchange(later, nullptr));
    }
};

// Destroys the component itself, not its object, while Start is still running.
struct StartSuicide : Component {
    void Start() override {
        events.push_back("suicide.Start");
        GameObject::Destroy(this);
    }
    void Update() override { events.push_back("suicide.Update"); }
    void OnDestroy() override { events.push_back("suicide.OnDestroy"); }
};

}  // namespace

TEST_F(Lifecycle, ADestroyDuringTheUpdatePassSkipsOrKeepsTheVictimsUpdate) {
    // Created before its victims, so its Update comes before theirs; the test depends on this
    // order.
    auto* killer = GameObject::Create("k")->AddComponent<Killer>();
    auto* immediate = GameObject::Create("i");
    immediate->AddComponent<Recorder>("i");
    auto* deferred = GameObject::Create("d");
    deferred->AddComponent<Recorder>("d");
    harness.Step();
    Take();
    killer->now = immediate;
    killer->later = deferred;
    harness.Step();
    // The immediate victim gets OnDisable and OnDestroy within the pass and misses its Update. The
    // deferred one finishes Update, LateUpdate and OnGUI before it is taken down.
    EXPECT_EQ(Take(), (Events{"killer.Update", "i.OnDisable", "i.OnDestroy", "d.Update", "d.LateUpdate",
                              "d.OnGUI", "d.OnDisable", "d.OnDestroy"}));
}

TEST_F(Lifecycle, AComponentThatDestroysItselfInStartStillFinishesThatFrame) {
    GameObject::Create("s")->AddComponent<StartSuicide>();
    harness.Step(2);
    // Two frames yield a single Update, so the component is gone before the second one.
    EXPECT_EQ(Take(), (Events{"suicide.Start", "suicide.Update", "suicide.OnDestroy"}));
}

// The counterpart to spawning inside Update: an object made in the EarlyUpdate phase of frame 2 is
// ready before the Start pass, so it goes from Awake to OnGUI within that same frame.
TEST_F(Lifecycle, AComponentAddedBeforeTheUpdatePassTakesPartInThatFrame) {
    harness.world().AddFrameHook(FramePhase::EarlyUpdate, [] {
        if (Time::frameCount() == 2) GameObject::Create("early")->AddComponent<Recorder>("e");
    });
    harness.Step(2);
    EXPECT_EQ(Take(), (Events{"e.Awake", "e.OnEnable", "e.Start", "e.Update", "e.LateUpdate", "e.OnGUI"}));
}

// An inactive object's component hasn't had Awake, so it has nothing to undo and OnDestroy is left
// out.
TEST_F(Lifecycle, OnDestroyIsNotCalledForAComponentThatNeverWoke) {
    auto* sleeping = GameObject::Create("z");
    sleeping->SetActive(false);
    sleeping->AddComponent<Recorder>("z");
    GameObject::DestroyImmediate(sleeping);
    EXPECT_TRUE(Take().empty());
}
