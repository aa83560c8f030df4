// World: the one live scene — its objects, registries, routines and the frame step.
//
// One frame (Step):
//   PollEvents hooks (platform event pump), then the clock and Input latch the frame's state;
//   EarlyUpdate hooks; Start of every component that is active and enabled and not started
//   (also those enabled late); Update of started components in creation order; AfterUpdate
//   hooks; due Invokes; routines waiting for a frame, seconds, a condition or a background
//   task; LateUpdate in creation order; AfterLateUpdate hooks; Render hooks; the GUI pass
//   (GuiBegin hooks, OnGUI in creation order, GuiEnd hooks); routines waiting for the end of
//   the frame; EndOfFrame hooks; then the end-of-frame and due delayed destroys, a pending
//   scene load, and the release of destroyed objects; AfterFrame hooks.
// Components created during a frame take part from the next frame on, Start first.
// An exception from any callback, hook or routine step is logged at error level; the frame
// goes on.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Time.hpp"

namespace engine {

class GameObject;
class Component;

enum class FramePhase {
    PollEvents,
    EarlyUpdate,
    AfterUpdate,
    AfterLateUpdate,
    Render,
    GuiBegin,
    GuiEnd,
    EndOfFrame,
    AfterFrame,
};

struct TimeState {
    double time = 0.0;
    double unscaledTime = 0.0;
    double deltaTime = 0.0;
    double unscaledDeltaTime = 0.0;
    double levelLoadTime = 0.0;
    std::int64_t frameCount = 0;
    float timeScale = 1.0f;
    float maximumDeltaTime = 1.0f / 3.0f;
};

class World {
public:
    // A world on the system clock, or on the given one.
    World();
    explicit World(std::unique_ptr<Clock> clock);
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    // The world new objects go to. A default world is made on first use; a TestHarness makes
    // its own current for its lifetime.
    static World& Current();
    static World* CurrentOrNull();
    // Makes this world current; returns the previous one.
    World* MakeCurrent();
    static void SetCurrent(World* world);

    // Unique per world for the process run (addresses may be reused by a later world).
    std::uint64_t id() const;

    void Step();
    void Step(int frames);
    bool inStep() const;

    // Hooks for the subsystems the core does not know (platform, renderer, UI). Within a phase
    // lower order runs first, then earlier registration. Returns an id for RemoveFrameHook.
    int AddFrameHook(FramePhase phase, std::function<void()> hook, int order = 0);
    void RemoveFrameHook(int id);

    const TimeState& time() const;
    TimeState& mutableTime();
    Clock& clock();
    void SetClock(std::unique_ptr<Clock> clock);
    // Real seconds since the world was made, read now.
    double realtimeSinceStartup();

    // Every component's OnApplicationQuit, then every object destroyed.
    void Shutdown();
    // Destroys every object at once (no quit callbacks); routines and invokes stop.
    void Clear();
    // Destroys every root object not marked DontDestroyOnLoad.
    void ClearScene();

    std::string activeSceneName() const;
    void SetActiveSceneName(std::string name);
    // Loads at the end of the current frame when called during a step, else at once.
    void RequestSceneLoad(std::string name);

    // Live objects (pending destroys included).
    int objectCount() const;
    std::vector<GameObject*> rootObjects() const;
    std::vector<GameObject*> allObjects(bool includeInactive = true) const;
    int runningRoutineCount() const;
    int pendingInvokeCount() const;

    struct Impl;
    Impl& impl() { return *impl_; }

private:
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine
