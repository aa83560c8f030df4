// The world's registries, lifecycle dispatch, routine scheduler and frame step.
#include "engine/core/World.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/Input.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/SceneManager.hpp"
#include "engine/core/Transform.hpp"
#include "engine/core/WorldImpl.hpp"

namespace engine {

namespace detail {
// SceneManager.cpp
const SceneManager::Builder* FindSceneBuilder(std::string_view name);
void NotifySceneLoaded(const std::string& name);
}  // namespace detail

namespace {

// The world that Current() and the routine awaits work on. Operations that can run callbacks put
// their own world here with MakeCurrent and restore the previous one at the end, so work on one
// world can nest inside another's.
World* g_current = nullptr;

// Frame times are sums of float-ish steps; a due time within this of now counts as reached.
constexpr double kTimeSlack = 1e-6;

// The order matters: SuspendForEndOfFrame tests for a phase below kAtEndOfFrame to decide whether
// this frame's end-of-frame pass is still to come.
enum PhaseIndex { kBeforeFrame = 0, kInFrame = 1, kAtEndOfFrame = 2, kAfterEndOfFrame = 3 };

}  // namespace

// Builds a line such as: Exception in Door::Update of "Gate": message. The part Door::Update is
// also handed to Log::Error on its own. With a null component only the what text stands there, as
// for frame hooks.
void LogException(const Component* component, const char* what, const char* message) {
    std::string text = "Exception in ";
    std::string where;
    if (component) where = component->typeName() + "::";
    where += what;
    text += where;
    if (component && component->gameObject()) text += " of \"" + component->gameObject()->name() + "\"";
    text += ": ";
    text += message;
    Log::Error(text, where);
}

// ---------------------------------------------------------------------------------------------
// World

World::World() : World(std::make_unique<SystemClock>()) {}

World::World(std::unique_ptr<Clock> clock) : impl_(std::make_unique<Impl>()) {
    static std::uint64_t nextId = 1;
    impl_->self = this;
    impl_->id = nextId++;
    // A null clock falls back to the system one, so impl_->clock can be dereferenced everywhere
    // else without a test.
    impl_->clock = clock ? std::move(clock) : std::make_unique<SystemClock>();
    // Both marks take the same reading, so the first frame's delta is the time since construction.
    impl_->clockStart = impl_->lastClock = impl_->clock->Seconds();
}

World::~World() {
    World* previous = g_current;
    // Clear runs OnDisable and OnDestroy callbacks, and these must find this world through
    // Current() even when another one was current.
    g_current = this;
    Clear();
    // If this world was the current one, null is left behind instead of a pointer to a destroyed
    // object.
    g_current = previous == this ? nullptr : previous;
}

World& World::Current() {
    if (!g_current) {
        // Never freed: destroying it at exit would run components' callbacks after other
        // statics are gone. Programs that want an orderly end call Shutdown().
        static World* fallback = new World();
        // The static is built once, so if g_current is later set to null, the next call returns
        // this same world again.
        g_current = fallback;
    }
    return *g_current;
}

World* World::CurrentOrNull() { return g_current; }

World* World::MakeCurrent() {
    World* previous = g_current;
    g_current = this;
    return previous;
}

void World::SetCurrent(World* world) { g_current = world; }

bool World::inStep() const { return impl_->inStep; }
std::uint64_t World::id() const { return impl_->id; }

const TimeState& World::time() const { return impl_->time; }
TimeState& World::mutableTime() { return impl_->time; }
Clock& World::clock() { return *impl_->clock; }

void World::SetClock(std::unique_ptr<Clock> clock) {
    if (!clock) return;
    impl_->clock = std::move(clock);
    // Clocks may count from different origins. Resetting both marks keeps the switch from showing
    // up as a huge delta in the next frame; realtimeSinceStartup starts again from zero.
    impl_->clockStart = impl_->lastClock = impl_->clock->Seconds();
}

double World::realtimeSinceStartup() { return impl_->clock->Seconds() - impl_->clockStart; }

std::string World::activeSceneName() const { return impl_->activeScene; }
void World::SetActiveSceneName(std::string name) { impl_->activeScene = std::move(name); }

// During a frame the name is only stored, since loading at once would destroy objects the frame
// loops are still visiting. Step performs the load near its end, and if several requests arrive in
// one frame the last one wins.
void World::RequestSceneLoad(std::string name) {
    if (impl_->inStep) {
        impl_->pendingScene = std::move(name);
        impl_->scenePending = true;
    } else {
        World* previous = MakeCurrent();
        impl_->LoadSceneNow(name);
        impl_->Reap();
        SetCurrent(previous);
    }
}

int World::objectCount() const { return static_cast<int>(impl_->objects.live()); }

std::vector<GameObject*> World::rootObjects() const {
    // The result is a copy, so callers such as Clear and LoadSceneNow can destroy roots while
    // walking it.
    std::vector<GameObject*> found;
    for (auto* object : impl_->roots.items)
        if (object) found.push_back(object);
    return found;
}

std::vector<GameObject*> World::allObjects(bool includeInactive) const {
    std::vector<GameObject*> found;
    for (auto* object : impl_->objects.items)
        if (object && (includeInactive || object->activeInHierarchy())) found.push_back(object);
    return found;
}

int World::runningRoutineCount() const { return static_cast<int>(impl_->routines.live()); }

int World::pendingInvokeCount() const {
    int count = 0;
    // Entries with an empty target are spent and merely wait to be erased, so the size of the list
    // would count too many.
    for (auto& invocation : impl_->invocations)
        if (invocation.target) ++count;
    return count;
}

int World::AddFrameHook(FramePhase phase, std::function<void()> hook, int order) {
    int id = impl_->nextHookId++;
    impl_->hooks.push_back({id, phase, order, std::move(hook)});
    // The sort is stable, so hooks of equal order run in the order they were added: A with order
    // 5, then B and C with order 0, run as B, C, A.
    std::stable_sort(impl_->hooks.begin(), impl_->hooks.end(), [](const Impl::Hook& a, const Impl::Hook& b) {
        return a.order < b.order;
    });
    return id;
}

void World::RemoveFrameHook(int id) {
    std::erase_if(impl_->hooks, [id](const Impl::Hook& hook) { return hook.id == id; });
}

// OnApplicationQuit goes to active and enabled components before Clear destroys anything, so those
// callbacks can still reach other objects.
void World::Shutdown() {
    World* previous = MakeCurrent();
    auto& m = *impl_;
    for (auto* object : allObjects(false)) {
        Ref<GameObject> alive(object);
        for (auto* component : object->components()) {
            if (!alive) break;
            Ref<Component> target(component);
            if (target && component->isActiveAndEnabled())
                m.Call(component, "OnApplicationQuit", [&] { component->OnApplicationQuit(); });
        }
    }
    Clear();
    SetCurrent(previous);
}

void World::Clear() {
    World* previous = MakeCurrent();
    auto& m = *impl_;
    // OnDestroy callbacks may create new root objects, so the roots are listed again after each
    // round. The cap ends the loop when callbacks keep creating objects without end.
    for (int round = 0; round < 16; ++round) {
        auto roots = rootObjects();
        if (roots.empty()) break;
        for (auto* root : roots) m.DestroyObjectNow(root);
    }
    // Emptied after the objects are gone, because their callbacks may have queued more destroys,
    // invokes or starts.
    m.pendingDestroys.clear();
    m.invocations.clear();
    m.startQueue.clear();
    m.scenePending = false;
    for (auto* state : m.routines.items)
        if (state) m.StopRoutine(state);
    m.Reap();
    SetCurrent(previous);
}

void World::ClearScene() {
    World* previous = MakeCurrent();
    for (auto* root : rootObjects())
        if (!root->dontDestroyOnLoad()) impl_->DestroyObjectNow(root);
    impl_->Reap();
    SetCurrent(previous);
}

void World::Step(int frames) {
    for (int i = 0; i < frames; ++i) Step();
}

// Runs one frame in a fixed order: events, time, starts, updates, invokes, routines, late updates,
// rendering, GUI, end-of-frame routines, destroys and a requested scene load. While inStep is set,
// Reap does nothing, so an object destroyed on the way keeps its memory and the loops' raw
// pointers and list indices stay valid.
void World::Step() {
    auto& m = *impl_;
    // A nested frame would advance time and clear inStep beneath the outer loops, after which Reap
    // could free objects they still use.
    if (m.inStep) {
        Log::Error("World::Step called during a frame; ignored");
        return;
    }
    World* previous = MakeCurrent();
    m.inStep = true;
    m.phaseIndex = kBeforeFrame;

    m.RunHooks(FramePhase::PollEvents);

    m.clock->BeginFrame();
    double now = m.clock->Seconds();
    // A clock that steps backwards gives a delta of zero, so unscaledTime never decreases.
    double unscaled = std::max(0.0, now - m.lastClock);
    m.lastClock = now;
    auto& t = m.time;
    ++t.frameCount;
    t.unscaledDeltaTime = unscaled;
    t.unscaledTime += unscaled;
    // The cap applies before the scale: a 0.5 s hitch with a maximum of 0.1 and a timeScale of 2
    // advances time by 0.2, while unscaledTime still gains the full 0.5.
    t.deltaTime = std::min(unscaled, static_cast<double>(t.maximumDeltaTime)) * t.timeScale;
    t.time += t.deltaTime;
    Input::LatchFrame(static_cast<float>(unscaled));
    m.phaseIndex = kInFrame;

    m.RunHooks(FramePhase::EarlyUpdate);
    // Comes ahead of the update loop so that a component enabled before this point gets Start and
    // then its first Update in the same frame.
    m.RunStarts();

    // The count is fixed before the loop, so components that an Update adds at the end of the list
    // are not visited in this pass.
    std::size_t count = m.updates.items.size();
    for (std::size_t i = 0; i < count; ++i) {
        Component* c = m.updates.items[i];
        // A null entry belongs to a component unregistered since the last compaction. started_
        // holds back components whose Start has not run yet.
        if (c && c->started_ && c->wasActiveAndEnabled_) m.Call(c, "Update", [c] { c->Update(); });
    }
    m.RunHooks(FramePhase::AfterUpdate);
    m.RunInvokes();
    m.RunRoutines();

    count = m.lateUpdates.items.size();
    for (std::size_t i = 0; i < count; ++i) {
        Component* c = m.lateUpdates.items[i];
        // A component created during this frame's Update is already within count here, but
        // started_ is still false, so its first LateUpdate waits until Start has run in the next
        // frame.
        if (c && c->started_ && c->wasActiveAndEnabled_) m.Call(c, "LateUpdate", [c] { c->LateUpdate(); });
    }
    m.RunHooks(FramePhase::AfterLateUpdate);
    m.RunHooks(FramePhase::Render);

    m.RunHooks(FramePhase::GuiBegin);
    count = m.guis.items.size();
    for (std::size_t i = 0; i < count; ++i) {
        Component* c = m.guis.items[i];
        if (c && c->started_ && c->wasActiveAndEnabled_) m.Call(c, "OnGUI", [c] { c->OnGUI(); });
    }
    m.RunHooks(FramePhase::GuiEnd);

    m.phaseIndex = kAtEndOfFrame;
    m.RunEndOfFrameRoutines();
    m.RunHooks(FramePhase::EndOfFrame);
    m.phaseIndex = kAfterEndOfFrame;

    // Destruction waits until every phase has run, so an object with a queued destroy still takes
    // part in the rest of its last frame.
    m.RunDestroys();
    if (m.scenePending) {
        // Cleared before the load: inStep is still set, so a scene requested by the builder is
        // stored again and loaded at the end of the next frame.
        m.scenePending = false;
        std::string scene = std::move(m.pendingScene);
        m.LoadSceneNow(scene);
    }
    // From here Reap may free memory. The AfterFrame hooks run outside the step, so a scene they
    // request is loaded at once.
    m.inStep = false;
    m.Reap();
    m.RunHooks(FramePhase::AfterFrame);
    // Reap does nothing while a hook is running because callDepth is raised, so whatever the
    // AfterFrame hooks destroyed is freed here.
    m.Reap();
    SetCurrent(previous);
}

// ---------------------------------------------------------------------------------------------
// Registries

void World::Impl::Register(GameObject* object) {
    // Objects and components draw from one counter, so a higher serial means created later.
    // ComponentsOfType sorts by it.
    object->serial_ = nextSerial++;
    objects.Add(object, object->allSlot_);
    // New objects enter a plain list first and reach the byName map only when IndexNames moves
    // them, which keeps creation cheap for names that are never looked up.
    unindexedNames.Add(object, object->nameSlot_);
    byTag[object->tag_].Add(object, object->tagSlot_);
}

namespace {

// The field argument names the object member that stores its index in this list, nameSlot_ or
// tagSlot_, so that compaction can write the new index back to the right one.
void RemoveFrom(std::unordered_map<std::string, SlotList<GameObject>>& map, const std::string& key,
                std::size_t slot, std::size_t GameObject::*field) {
    auto it = map.find(key);
    if (it == map.end()) return;
    it->second.Remove(slot);
    // The key goes with its last object; otherwise a program that makes up new names would leave
    // an empty list behind for each.
    if (it->second.live() == 0) map.erase(it);
    else if (it->second.WantsCompaction())
        it->second.Compact([field](GameObject* o) -> std::size_t& { return o->*field; });
}

}  // namespace

void World::Impl::RenameObject(GameObject* object, const std::string& oldName) {
    if (!object->nameIndexed_) {
        // To the end, as the index would have it.
        unindexedNames.Remove(object->nameSlot_);
        unindexedNames.Add(object, object->nameSlot_);
        CompactUnindexedNames();
        return;
    }
    // The object already carries its new name, so the old one has to be passed in to find the list
    // it is still in.
    RemoveFrom(byName, oldName, object->nameSlot_, &GameObject::nameSlot_);
    byName[object->name_].Add(object, object->nameSlot_);
}

void World::Impl::CompactUnindexedNames() {
    if (unindexedNames.WantsCompaction())
        unindexedNames.Compact([](GameObject* o) -> std::size_t& { return o->nameSlot_; });
}

void World::Impl::IndexNames() {
    for (GameObject* object : unindexedNames.items) {
        if (!object) continue;
        // Add overwrites nameSlot_, which from now on is an index into the list for this name.
        // nameIndexed_ records which of the two lists the slot refers to, and removal depends on
        // it.
        byName[object->name_].Add(object, object->nameSlot_);
        object->nameIndexed_ = true;
    }
    unindexedNames.items.clear();
    // The items are cleared directly and not through Remove, so the count of holes has to be reset
    // by hand to match.
    unindexedNames.dead = 0;
    scansSinceIndexing = 0;
}

bool World::Impl::ScanUnindexedNames() {
    // A scan costs a string compare a name, the index a map entry (about a hundred times more):
    // the scans between two indexings stay well below what indexing costs, and a load's handful
    // of look-ups (the clear, the display) index nothing.
    constexpr std::size_t kScanFrom = 256;
    constexpr int kScansPerIndexing = 16;
    // With 300 waiting names the first 16 calls return true and the 17th returns false, until
    // IndexNames sets the count back to zero. With fewer than 256 the answer is false straight
    // away, as indexing so few costs little.
    if (unindexedNames.live() < kScanFrom || scansSinceIndexing >= kScansPerIndexing) return false;
    ++scansSinceIndexing;
    return true;
}

void World::Impl::RetagObject(GameObject* object, const std::string& oldTag) {
    RemoveFrom(byTag, oldTag, object->tagSlot_, &GameObject::tagSlot_);
    byTag[object->tag_].Add(object, object->tagSlot_);
}

void World::Impl::SetRoot(GameObject* object, bool root) {
    // A slot of all ones marks an object that is not in the roots list. This makes repeated calls
    // harmless, and DestroyObjectNow can call SetRoot for children as well as roots.
    bool isRoot = object->rootSlot_ != static_cast<std::size_t>(-1);
    if (root == isRoot) return;
    if (root) {
        roots.Add(object, object->rootSlot_);
    } else {
        roots.Remove(object->rootSlot_);
        object->rootSlot_ = static_cast<std::size_t>(-1);
    }
}

void World::Impl::RegisterComponent(Component* component) {
    component->serial_ = nextSerial++;
    std::type_index key(*component->exactType_);
    auto it = types.find(key);
    if (it == types.end()) {
        auto registry = std::make_unique<TypeRegistry>();
        registry->type = component->exactType_;
        // typeList holds raw pointers. They stay valid because the map owns each registry through
        // a unique_ptr, so a rehash does not move it, and UnregisterComponent leaves a registry in
        // place even when it is empty.
        typeList.push_back(registry.get());
        it = types.emplace(key, std::move(registry)).first;
    }
    it->second->items.Add(component, component->typeSlot_);
    // Only components with the matching flag enter a per-frame list, so the loops in Step spend
    // nothing on the others.
    if (component->hasUpdate_) updates.Add(component, component->updateSlot_);
    if (component->hasLateUpdate_) lateUpdates.Add(component, component->lateSlot_);
    if (component->hasOnGUI_) guis.Add(component, component->guiSlot_);
}

void World::Impl::UnregisterComponent(Component* component) {
    auto it = types.find(std::type_index(*component->exactType_));
    if (it != types.end()) {
        auto& items = it->second->items;
        items.Remove(component->typeSlot_);
        if (items.WantsCompaction()) items.Compact([](Component* c) -> std::size_t& { return c->typeSlot_; });
    }
    // These three lists only get a hole here. Step may be walking them by index, and closing the
    // hole would make it skip a component; CompactLists does it after the frame.
    if (component->hasUpdate_) updates.Remove(component->updateSlot_);
    if (component->hasLateUpdate_) lateUpdates.Remove(component->lateSlot_);
    if (component->hasOnGUI_) guis.Remove(component->guiSlot_);
}

namespace detail {

// Returns matches newest first. All components in a registry share one exact type, so a single
// live sample put to isA decides for the whole registry, and no test per component is needed.
std::vector<Component*> ComponentsOfType(const std::type_info& type, bool (*isA)(const Component*),
                                         bool includeInactive, bool firstOnly) {
    auto& m = World::Current().impl();
    std::type_index key(type);

    // Exact types matching the query; registries with no live member cannot be tested and
    // have nothing to give, so they are looked at again next time.
    std::vector<World::Impl::TypeRegistry*> matching;
    for (auto* registry : m.typeList) {
        if (*registry->type == type) {
            matching.push_back(registry);
            continue;
        }
        Component* sample = nullptr;
        for (auto* item : registry->items.items)
            if (item) {
                sample = item;
                break;
            }
        if (sample && isA(sample)) matching.push_back(registry);
    }

    std::vector<Component*> found;
    auto accept = [&](Component* c) {
        return c && (includeInactive || c->gameObject()->activeInHierarchy());
    };
    if (matching.size() == 1) {
        auto& items = matching.front()->items.items;
        // One registry is already in creation order, so walking it backwards gives newest first
        // without a sort, and firstOnly can stop at the first hit.
        for (auto it = items.rbegin(); it != items.rend(); ++it) {
            if (!accept(*it)) continue;
            found.push_back(*it);
            if (firstOnly) break;
        }
        return found;
    }
    for (auto* registry : matching)
        for (auto* item : registry->items.items)
            if (accept(item)) found.push_back(item);
    // Several registries interleave in time, so their members are merged by serial. firstOnly has
    // to wait for the sort, as the newest may sit in any of them.
    std::sort(found.begin(), found.end(), [](Component* a, Component* b) { return a->creationSerial() > b->creationSerial(); });
    if (firstOnly && found.size() > 1) found.resize(1);
    return found;
}

}  // namespace detail

// ---------------------------------------------------------------------------------------------
// Lifecycle

void World::Impl::RefreshComponent(Component* c) {
    // An object's own Transform takes no part in the lifecycle: it gets no Awake, OnEnable or
    // Start.
    if (c->destroyed_ || c == c->gameObject_->transform_) return;
    GameObject* object = c->gameObject_;
    if (object->activeInHierarchy_ && !c->awoken_) {
        // Set before the call, so that a refresh caused by Awake itself does not run Awake a
        // second time.
        c->awoken_ = true;
        Ref<Component> alive(c);
        Call(c, "Awake", [c] { c->Awake(); });
        if (!alive || c->destroyed_) return;
    }
    // Worked out only after Awake, which may have disabled the component or deactivated its
    // object; in that case OnEnable is not sent.
    bool now = object->activeInHierarchy_ && c->enabled_ && !c->destroyed_;
    // Compares with the state last reported to the component, so refreshing without a change sends
    // nothing and OnEnable and OnDisable alternate.
    if (now == c->wasActiveAndEnabled_) return;
    c->wasActiveAndEnabled_ = now;
    if (now) {
        // A component enabled, disabled and enabled again before the next RunStarts is queued
        // once, and its Start runs once.
        if (!c->started_ && !c->startQueued_) {
            c->startQueued_ = true;
            startQueue.push_back(Ref<Component>(c));
        }
        Call(c, "OnEnable", [c] { c->OnEnable(); });
    } else {
        Call(c, "OnDisable", [c] { c->OnDisable(); });
    }
}

namespace {

void CollectSubtree(GameObject* object, std::vector<Ref<GameObject>>& out) {
    // A parent is listed before its children, so the passes over the list in DestroyObjectNow go
    // from the top down.
    out.push_back(Ref<GameObject>(object));
    Transform* transform = object->transform();
    for (int i = 0, n = transform->childCount(); i < n; ++i)
        if (Transform* child = transform->GetChild(i)) CollectSubtree(child->gameObject(), out);
}

}  // namespace

void World::Impl::DestroyObjectNow(GameObject* object) {
    if (!object || object->destroyed_) return;
    // Holds off Reap until the function ends, because the passes below use raw pointers to objects
    // and components that callbacks may destroy.
    ++callDepth;
    std::vector<Ref<GameObject>> subtree;
    CollectSubtree(object, subtree);
    // The whole subtree is marked before any callback runs, so a callback that destroys one of
    // these objects again returns at the guard above.
    for (auto& ref : subtree)
        if (GameObject* o = ref.get()) o->destroyed_ = true;

    // Callbacks first, while every object and component can still be reached.
    for (auto& ref : subtree)
        if (GameObject* o = ref.get())
            for (auto& c : o->components_) StopRoutinesOf(c.get());
    for (auto& ref : subtree) {
        GameObject* o = ref.get();
        if (!o) continue;
        // Walked by index because a callback may add a component, and the growing vector would
        // invalidate iterators.
        for (std::size_t i = 0; i < o->components_.size(); ++i) {
            Component* c = o->components_[i].get();
            if (c->wasActiveAndEnabled_) {
                c->wasActiveAndEnabled_ = false;
                Call(c, "OnDisable", [c] { c->OnDisable(); });
            }
        }
    }
    // A separate pass, so every OnDisable in the subtree comes before the first OnDestroy. A
    // component that never had Awake, for example on an object that was never active, gets no
    // OnDestroy either.
    for (auto& ref : subtree) {
        GameObject* o = ref.get();
        if (!o) continue;
        for (std::size_t i = 0; i < o->components_.size(); ++i) {
            Component* c = o->components_[i].get();
            if (c->awoken_ && !c->destroyed_) Call(c, "OnDestroy", [c] { c->OnDestroy(); });
        }
    }

    // Children added by those callbacks go too.
    subtree.clear();
    CollectSubtree(object, subtree);

    Transform* parent = object->transform_->parent_;
    for (auto& ref : subtree) {
        GameObject* o = ref.get();
        if (!o) continue;
        o->destroyed_ = true;
        o->activeInHierarchy_ = false;
        for (auto& c : o->components_) {
            // Stops routines that the callbacks started after the first round of stopping.
            StopRoutinesOf(c.get());
            if (!c->destroyed_) {
                c->destroyed_ = true;
                c->wasActiveAndEnabled_ = false;
                UnregisterComponent(c.get());
                c->ReleaseHandle();
            }
        }
        objects.Remove(o->allSlot_);
        if (o->nameIndexed_)
            RemoveFrom(byName, o->name_, o->nameSlot_, &GameObject::nameSlot_);
        else {
            unindexedNames.Remove(o->nameSlot_);
            CompactUnindexedNames();
        }
        RemoveFrom(byTag, o->tag_, o->tagSlot_, &GameObject::tagSlot_);
        SetRoot(o, false);
        o->ReleaseHandle();
        // The object is only queued here; Reap deletes it once no frame or callback is running.
        deadObjects.push_back(o);
    }
    // Only the top object is taken out of its parent's list. The links below it join objects that
    // are all being destroyed together.
    if (parent && !parent->destroyed_) parent->RemoveChild(object->transform_);
    object->transform_->parent_ = nullptr;
    --callDepth;
}

void World::Impl::DestroyComponentNow(Component* c) {
    if (!c || c->destroyed_) return;
    GameObject* object = c->gameObject_;
    if (c == object->transform_) {
        Log::Error("A Transform cannot be destroyed on its own; destroy the object \"" + object->name_ + "\"");
        return;
    }
    ++callDepth;
    StopRoutinesOf(c);
    if (c->wasActiveAndEnabled_) {
        c->wasActiveAndEnabled_ = false;
        Call(c, "OnDisable", [c] { c->OnDisable(); });
    }
    if (c->awoken_ && !c->destroyed_) Call(c, "OnDestroy", [c] { c->OnDestroy(); });
    // Tested again because a callback may have destroyed the whole object, which has then already
    // unregistered this component.
    if (!c->destroyed_) {
        StopRoutinesOf(c);
        c->destroyed_ = true;
        UnregisterComponent(c);
        c->ReleaseHandle();
        auto& list = object->components_;
        for (auto it = list.begin(); it != list.end(); ++it) {
            if (it->get() == c) {
                // Ownership moves to deadComponents instead of ending here, so callers further up
                // the stack can still hold the pointer until Reap.
                deadComponents.push_back(std::move(*it));
                list.erase(it);
                break;
            }
        }
    }
    --callDepth;
}

void World::Impl::Reap() {
    if (callDepth > 0 || inStep) return;
    // Destructors may destroy further objects, which land in the emptied lists and are taken in
    // the next round. The cap keeps such a chain from running forever.
    for (int round = 0; round < 16 && (!deadObjects.empty() || !deadComponents.empty()); ++round) {
        // Moved to a local first, so that the vector being destroyed is not the one that
        // destructors may append to.
        auto components = std::move(deadComponents);
        deadComponents.clear();
        components.clear();
        auto dead = std::move(deadObjects);
        deadObjects.clear();
        for (auto* object : dead) delete object;
    }
    CompactLists();
}

void World::Impl::CompactLists() {
    // Compaction shifts entries and rewrites their slots, which would upset any loop that walks
    // these lists by index, so it waits until no frame or callback is active.
    if (callDepth > 0 || inStep) return;
    updates.Compact([](Component* c) -> std::size_t& { return c->updateSlot_; });
    lateUpdates.Compact([](Component* c) -> std::size_t& { return c->lateSlot_; });
    guis.Compact([](Component* c) -> std::size_t& { return c->guiSlot_; });
    if (objects.WantsCompaction()) objects.Compact([](GameObject* o) -> std::size_t& { return o->allSlot_; });
    if (roots.WantsCompaction()) roots.Compact([](GameObject* o) -> std::size_t& { return o->rootSlot_; });
    routines.Compact([](detail::RoutineState* s) -> std::size_t& { return s->slot; });
    std::erase_if(invocations, [](const Invocation& invocation) { return !invocation.target; });
}

void World::Impl::CallHook(Hook& hook) {
    ++callDepth;
    try {
        hook.run();
    } catch (const std::exception& e) {
        // Each way out lowers callDepth exactly once. If it stayed raised, Reap would return early
        // from then on and nothing destroyed would be freed.
        --callDepth;
        LogException(nullptr, "frame hook", e.what());
        return;
    } catch (...) {
        --callDepth;
        LogException(nullptr, "frame hook", "unknown exception");
        return;
    }
    --callDepth;
}

void World::Impl::RunHooks(FramePhase phase) {
    // Hooks run from a copy, so they may add or remove hooks meanwhile. One added now first runs
    // the next time this phase comes round.
    std::vector<Hook> due;
    for (auto& hook : hooks)
        if (hook.phase == phase) due.push_back(hook);
    for (auto& hook : due) {
        // A hook removed by an earlier one in the same phase is still in the copy, so its id is
        // looked up in the real list before the call.
        bool stillThere = std::any_of(hooks.begin(), hooks.end(), [&](const Hook& h) { return h.id == hook.id; });
        if (stillThere) CallHook(hook);
    }
}

void World::Impl::RunStarts() {
    // A Start may create components that need their own Start before this frame's updates; they
    // are handled in the next round. What is left after 64 rounds stays queued for the next frame.
    for (int round = 0; round < 64 && !startQueue.empty(); ++round) {
        auto queue = std::move(startQueue);
        startQueue.clear();
        for (auto& ref : queue) {
            Component* c = ref.get();
            if (!c) continue;
            // Cleared even when the component is skipped as inactive, so that RefreshComponent can
            // queue it again when it is next enabled.
            c->startQueued_ = false;
            if (c->started_ || !c->wasActiveAndEnabled_) continue;
            c->started_ = true;
            Call(c, "Start", [c] { c->Start(); });
        }
    }
}

void World::Impl::RunDestroys() {
    // Callbacks of one destroy may queue others that are due already. Further rounds carry these
    // out in the same frame, up to the cap.
    for (int round = 0; round < 16 && !pendingDestroys.empty(); ++round) {
        std::vector<PendingDestroy> due, later;
        for (auto& pending : pendingDestroys) {
            if (pending.time <= time.time + kTimeSlack) due.push_back(pending);
            else later.push_back(pending);
        }
        // The remaining entries are put back before anything is destroyed, so destroys queued by
        // callbacks are added to them and not lost.
        pendingDestroys = std::move(later);
        if (due.empty()) break;
        for (auto& pending : due) {
            if (GameObject* object = pending.object.get()) DestroyObjectNow(object);
            else if (Component* component = pending.component.get()) DestroyComponentNow(component);
        }
    }
}

void World::Impl::RunInvokes() {
    std::uint64_t limit = nextInvokeOrder;
    double now = time.time + kTimeSlack;
    // Indices and not pointers or references, because a called method may schedule another invoke
    // and make the vector reallocate.
    std::vector<std::size_t> due;
    for (std::size_t i = 0; i < invocations.size(); ++i)
        if (invocations[i].target && invocations[i].order < limit && invocations[i].due <= now) due.push_back(i);
    // Earliest due time first; equal times run in the order they were scheduled.
    std::sort(due.begin(), due.end(), [&](std::size_t a, std::size_t b) {
        if (invocations[a].due != invocations[b].due) return invocations[a].due < invocations[b].due;
        return invocations[a].order < invocations[b].order;
    });
    for (std::size_t index : due) {
        Component* target = invocations[index].target.get();
        if (!target) continue;
        std::string name = invocations[index].name;
        // The next time counts from the scheduled time and not from now, so repeats do not drift.
        // Each entry runs at most once a frame: due at 1.0 with a repeat of 0.1, at time 1.35 it
        // runs once, moves to 1.1 and catches up over the following frames. A negative repeat
        // marks a single call.
        if (invocations[index].repeat >= 0.0) invocations[index].due += invocations[index].repeat;
        else invocations[index].target.reset();
        Call(target, "Invoke", [&] {
            if (!target->ReceiveMessage(name))
                Log::Error("Invoke: \"" + name + "\" is not a registered method of " + target->typeName() +
                           " on \"" + target->name() + "\"");
        });
    }
    std::erase_if(invocations, [](const Invocation& invocation) { return !invocation.target; });
}

void World::Impl::LoadSceneNow(const std::string& name) {
    const SceneManager::Builder* builder = detail::FindSceneBuilder(name);
    // An unknown name returns before anything is destroyed, so the present scene stays as it was.
    if (!builder) {
        Log::Error("Scene \"" + name + "\" is not registered");
        return;
    }
    // Works on a copy, since callbacks below or the builder itself may register scenes and disturb
    // the stored one.
    SceneManager::Builder build = *builder;
    for (auto* root : self->rootObjects())
        if (!root->dontDestroyOnLoad()) DestroyObjectNow(root);
    // Drops entries whose target went with the old scene; delayed destroys of surviving objects
    // stay queued.
    pendingDestroys.erase(std::remove_if(pendingDestroys.begin(), pendingDestroys.end(),
                                         [](const PendingDestroy& p) { return !p.object && !p.component; }),
                          pendingDestroys.end());
    // Set before the builder runs, so components woken by it already see the new scene's name and
    // load time.
    activeScene = name;
    time.levelLoadTime = time.time;
    ++callDepth;
    try {
        // A builder that throws is logged and whatever it had made remains; the scene still counts
        // as active and the load is still announced.
        build();
    } catch (const std::exception& e) {
        LogException(nullptr, ("scene builder \"" + name + "\"").c_str(), e.what());
    } catch (...) {
        LogException(nullptr, ("scene builder \"" + name + "\"").c_str(), "unknown exception");
    }
    --callDepth;
    detail::NotifySceneLoaded(name);
}

// ---------------------------------------------------------------------------------------------
// Routines

Coroutine World::Impl::StartRoutine(Component* owner, Routine routine, std::string name,
                                    std::shared_ptr<void> keepAlive) {
    // Owned by the scheduler and deleted in FinishRoutine or StopRoutine, whichever comes first.
    auto* state = new detail::RoutineState();
    state->keepAlive = std::move(keepAlive);
    state->owner = owner;
    state->root = std::move(routine);
    state->leaf = state->root.handle();
    state->status = std::make_shared<detail::CoroutineStatus>();
    state->status->name = std::move(name);
    routines.Add(state, state->slot);
    owner->routines_.push_back(state);
    // Taken before Resume, which runs the routine up to its first wait at once. A routine that
    // never waits is finished by then and its state deleted, but the shared status lives on in the
    // handle.
    Coroutine handle(state->status);
    Resume(state);
    return handle;
}

void World::Impl::Resume(detail::RoutineState* state) {
    // While this is set StopRoutine only records the request, because destroying a coroutine's
    // frame while it is executing is undefined behaviour.
    state->running = true;
    // Reset so that the check after the resume can tell whether the routine named a new wait.
    state->wait = detail::WaitKind::None;
    state->condition = nullptr;
    // A routine may start another one, which resumes inside this call, so the outer routine has to
    // become current again afterwards.
    detail::RoutineState* previous = current;
    current = state;
    ++callDepth;
    state->leaf.resume();
    --callDepth;
    current = previous;
    state->running = false;
    // At most one of these branches runs, and each frees the state, so it must not be touched
    // after them. If none applies, the routine is waiting and stays in the list.
    if (state->root.done()) {
        FinishRoutine(state);
    } else if (state->stopRequested) {
        StopRoutine(state);
    } else if (state->wait == detail::WaitKind::None) {
        Log::Error("Routine \"" + state->status->name +
                   "\" awaited something the scheduler does not know; it is stopped");
        StopRoutine(state);
    }
}

void World::Impl::Unlink(detail::RoutineState* state) {
    if (state->owner) std::erase(state->owner->routines_, state);
    routines.Remove(state->slot);
}

void World::Impl::FinishRoutine(detail::RoutineState* state) {
    state->status->finished = true;
    if (auto error = state->root.exception()) {
        state->status->failed = true;
        std::string message = "unknown exception";
        // Rethrowing is the only way to get at the message inside an exception_ptr; anything not
        // derived from std::exception keeps the default text.
        try {
            std::rethrow_exception(error);
        } catch (const std::exception& e) {
            message = e.what();
        } catch (...) {
        }
        std::string what = "routine";
        if (!state->status->name.empty()) what += " \"" + state->status->name + "\"";
        LogException(state->owner, what.c_str(), message.c_str());
    }
    Unlink(state);
    ++callDepth;
    // Assigning an empty Routine destroys the coroutine frame and with it its locals. Their
    // destructors may run engine code, so callDepth is raised to hold off Reap.
    state->root = Routine();
    --callDepth;
    delete state;
}

void World::Impl::StopRoutine(detail::RoutineState* state) {
    if (state->running) {
        // Resume acts on this once the routine next suspends, so a routine that stops itself still
        // runs on to its next wait.
        state->stopRequested = true;
        return;
    }
    state->status->finished = true;
    state->status->stopped = true;
    // Unlinked before the frame is destroyed, so destructors of the routine's locals that look
    // through the owner's routines no longer find it.
    Unlink(state);
    ++callDepth;
    state->root = Routine();  // destroys the whole chain of nested frames
    --callDepth;
    delete state;
}

void World::Impl::StopRoutinesOf(Component* component) {
    if (component->routines_.empty()) return;
    // A copy, because each StopRoutine erases its entry from the component's own list.
    auto states = component->routines_;
    for (auto* state : states) StopRoutine(state);
}

void World::Impl::RunRoutines() {
    const std::int64_t frame = time.frameCount;
    const double now = time.time + kTimeSlack;
    const double realNow = time.unscaledTime + kTimeSlack;
    // Routines started while this loop runs have already gone up to their first wait and are not
    // visited in this pass.
    std::size_t count = routines.items.size();
    for (std::size_t i = 0; i < count; ++i) {
        detail::RoutineState* state = routines.items[i];
        if (!state || state->running) continue;
        bool due = false;
        switch (state->wait) {
            case detail::WaitKind::Frame: due = frame >= state->frame; break;
            // The frame test makes even a zero wait last until a later frame: awaited in frame 10,
            // it resumes in frame 11 at the earliest. Seconds follow scaled time and stand still
            // at a timeScale of 0, while RealSeconds run on.
            case detail::WaitKind::Seconds: due = frame > state->frame && now >= state->until; break;
            case detail::WaitKind::RealSeconds: due = frame > state->frame && realNow >= state->until; break;
            case detail::WaitKind::Condition:
                // The condition is first tested in the frame after the await and then once a
                // frame. One that throws stops its routine.
                if (frame > state->frame) {
                    ++callDepth;
                    try {
                        due = state->condition();
                    } catch (const std::exception& e) {
                        --callDepth;
                        LogException(state->owner, "routine condition", e.what());
                        StopRoutine(state);
                        continue;
                    } catch (...) {
                        --callDepth;
                        LogException(state->owner, "routine condition", "unknown exception");
                        StopRoutine(state);
                        continue;
                    }
                    --callDepth;
                }
                break;
            // End-of-frame waits land here and are left to RunEndOfFrameRoutines.
            default: break;
        }
        if (due) Resume(state);
    }
}

void World::Impl::RunEndOfFrameRoutines() {
    const std::int64_t frame = time.frameCount;
    std::size_t count = routines.items.size();
    for (std::size_t i = 0; i < count; ++i) {
        detail::RoutineState* state = routines.items[i];
        // A routine that awaits the end of frame again when resumed here gets the next frame's
        // number, so a loop around that await runs once a frame.
        if (state && !state->running && state->wait == detail::WaitKind::EndOfFrame && frame >= state->frame)
            Resume(state);
    }
}

namespace detail {

namespace {

// Gives null, after logging, when no routine is being resumed. The Suspend functions then return
// false, which for a bool await_suspend means the coroutine carries on without suspending.
RoutineState* Running(const char* what) {
    World* world = World::CurrentOrNull();
    RoutineState* state = world ? world->impl().current : nullptr;
    if (!state) Log::Error(std::string(what) + " awaited outside a routine; not waiting");
    return state;
}

}  // namespace

bool InRoutine() {
    World* world = World::CurrentOrNull();
    return world && world->impl().current;
}

bool SuspendForNextFrame(std::coroutine_handle<> handle) {
    RoutineState* state = Running("NextFrame");
    if (!state) return false;
    // The handle is the innermost coroutine, which may be nested several levels below the root;
    // Resume continues exactly there.
    state->leaf = handle;
    state->wait = WaitKind::Frame;
    // A routine started in an Update reaches this before RunRoutines of the same frame; without
    // the added 1 it would be resumed in that very frame.
    state->frame = World::Current().time().frameCount + 1;
    return true;
}

bool SuspendForSeconds(std::coroutine_handle<> handle, double seconds, bool realtime) {
    RoutineState* state = Running("WaitForSeconds");
    if (!state) return false;
    const TimeState& t = World::Current().time();
    state->leaf = handle;
    state->wait = realtime ? WaitKind::RealSeconds : WaitKind::Seconds;
    state->frame = t.frameCount;
    // Negative waits count as zero. The base must be the same clock that RunRoutines compares
    // with, unscaled time for realtime waits and scaled time otherwise.
    state->until = (realtime ? t.unscaledTime : t.time) + std::max(0.0, seconds);
    return true;
}

bool SuspendForEndOfFrame(std::coroutine_handle<> handle) {
    RoutineState* state = Running("EndOfFrame");
    if (!state) return false;
    auto& m = World::Current().impl();
    state->leaf = handle;
    state->wait = WaitKind::EndOfFrame;
    bool beforeEnd = m.inStep && m.phaseIndex < kAtEndOfFrame;
    // Awaited during Update of frame 10, this gives 10 and the routine resumes at that frame's
    // end. Awaited in the end-of-frame pass, or between steps, it gives 11.
    state->frame = m.time.frameCount + (beforeEnd ? 0 : 1);
    return true;
}

bool SuspendUntil(std::coroutine_handle<> handle, std::function<bool()> condition) {
    RoutineState* state = Running("WaitUntil");
    if (!state) return false;
    state->leaf = handle;
    state->wait = WaitKind::Condition;
    state->condition = std::move(condition);
    state->frame = World::Current().time().frameCount;
    return true;
}

}  // namespace detail

const std::string& Coroutine::name() const {
    // The function returns a reference, so a handle without a status needs a string that outlives
    // the call.
    static const std::string empty;
    return status_ ? status_->name : empty;
}

}  // namespace engine
