// Pointer processing, UI ray casts and event dispatch.
#include "engine/ui/EventSystem.hpp"

#include <algorithm>
#include <map>

#include "engine/core/EngineContext.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Input.hpp"
#include "engine/core/Screen.hpp"
#include "engine/core/Time.hpp"
#include "engine/core/Transform.hpp"
#include "engine/core/World.hpp"
#include "engine/imgui/GUI.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/VRSettings.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/ExecuteEvents.hpp"
#include "engine/ui/Graphic.hpp"

namespace engine::ui {

namespace {

// Turns the pointer into events on UI objects. Process works out the pointer position, gathers
// hits from the canvases and the added raycasters, sorts them, and hands the first to hover
// handling and then to press and release. Objects remembered between frames are held as Ref,
// because a handler may destroy them; SyncPointers copies them into the raw pointers of pointer_
// that handlers read. Hover is settled before a press, so the object under the pointer has been
// entered by the time it is pressed.
struct RaycasterTable {
    std::map<int, EventSystem::Raycaster> raycasters;
};

// Looked up on each call instead of being cached, so the table follows the current engine context.
std::map<int, EventSystem::Raycaster>& Raycasters() { return EngineContext::Current().Get<RaycasterTable>().raycasters; }

// Overlays first (higher sorting order, then later drawn, then deeper); then the 3D hits: within
// one canvas the deeper element, otherwise higher sorting order, then nearer.
bool HitBefore(const RaycastResult& a, const RaycastResult& b) {
    if (a.overlay != b.overlay) return a.overlay;
    if (a.overlay) {
        if (a.sortingOrder != b.sortingOrder) return a.sortingOrder > b.sortingOrder;
        // Canvases with equal sorting order are told apart by their place in the drawing order.
        if (a.canvas != b.canvas) return a.canvasRank > b.canvasRank;
        return a.depth > b.depth;
    }
    // The null test keeps two collider hits, both without a canvas, from being compared by depth
    // instead of distance.
    if (a.canvas && a.canvas == b.canvas) return a.depth > b.depth;
    // Order outranks distance: a hit with order 1 at distance 8 comes before one with order 0 at
    // distance 3.
    if (a.sortingOrder != b.sortingOrder) return a.sortingOrder > b.sortingOrder;
    return a.distance < b.distance;
}

// Tries a and each of its ancestors against b and all of b's, so the first match is the nearest
// common one. It can be a or b itself, and is null when either is null or they share no ancestor.
GameObject* CommonRoot(GameObject* a, GameObject* b) {
    for (GameObject* x = a; x; x = x->parentObject()) {
        for (GameObject* y = b; y; y = y->parentObject()) {
            if (x == y) return x;
        }
    }
    return nullptr;
}

}  // namespace

Ray PointerRay(const Camera& camera, Vector2 screenPosition) {
    return camera.ScreenPointToRay(Vector3(screenPosition.x, screenPosition.y, 0.0f));
}

// UpdateAll lays the canvases out first, so the tests use this moment's rectangles. Hits are
// appended unsorted; RaycastAll puts them in order.
void RaycastCanvases(const PointerEventData& eventData, std::vector<RaycastResult>& results) {
    std::vector<Canvas*> canvases = Canvas::UpdateAll();
    for (size_t rank = 0; rank < canvases.size(); ++rank) {
        Canvas* canvas = canvases[rank];
        const bool overlay = canvas->effectiveRenderMode() == RenderMode::ScreenSpaceOverlay;
        Ray ray;
        if (overlay) {
            // Overlay canvases live in screen pixels: a ray straight into the screen.
            ray = Ray(Vector3(eventData.position.x, eventData.position.y, -1.0e4f), Vector3(0.0f, 0.0f, 1.0f));
        } else {
            Camera* camera = canvas->eventCamera();
            if (!camera) continue;
            ray = PointerRay(*camera, eventData.position);
        }
        for (Graphic* graphic : canvas->graphics()) {
            if (!graphic->raycastTarget || !graphic->isActiveAndEnabled()) continue;
            Transform* t = graphic->transform();
            const Vector3 normal = t->forward();
            // Positive when the ray runs along the element's forward axis. Values near zero mean
            // the ray is almost parallel to the plane, and they are dropped for overlays too
            // because the next step divides by this.
            const float facing = Dot(ray.direction, normal);
            // The front of a UI element faces away from its forward axis; its back is not hit.
            if (overlay ? std::abs(facing) < 1e-6f : facing <= 1e-6f) continue;
            // Intersects the ray with the element's plane: a plane 6 units away along the normal
            // with facing 0.5 is met at distance 12.
            const float distance = Dot(t->position() - ray.origin, normal) / facing;
            // Drops planes behind the ray's start. Overlays are exempt, as their ray starts at an
            // arbitrary depth.
            if (!overlay && distance < 0.0f) continue;
            const Vector3 hit = ray.GetPoint(distance);
            // In the element's own frame the hit lies in its plane, so x and y are enough for the
            // test below.
            const Vector3 local = t->InverseTransformPoint(hit);
            if (!graphic->IsRaycastLocationValid({local.x, local.y})) continue;
            RaycastResult result;
            result.gameObject = graphic->gameObject();
            result.canvas = canvas;
            result.distance = overlay ? 0.0f : distance;
            result.depth = graphic->depth();
            // Nested canvases compete with the sorting order of their root.
            result.sortingOrder = canvas->rootCanvas()->sortingOrder;
            result.canvasRank = static_cast<int>(rank);
            result.overlay = overlay;
            result.worldPosition = hit;
            result.screenPosition = eventData.position;
            results.push_back(result);
        }
    }
}

EventSystem* EventSystem::current() { return GameObject::FindObjectOfType<EventSystem>(); }

EventSystem* EventSystem::EnsureExists() {
    if (EventSystem* existing = current()) return existing;
    GameObject* object = GameObject::Create("EventSystem");
    return object->AddComponent<EventSystem>();
}

bool EventSystem::gazeActive() const {
    switch (pointerMode) {
        case PointerMode::Gaze: return true;
        case PointerMode::Mouse: return false;
        case PointerMode::Auto: break;
    }
    return VRSettings::enabled();
}

int EventSystem::AddRaycaster(Raycaster raycaster) {
    // The counter is shared by all contexts and only goes up, so a removed id is not handed out
    // again.
    static int lastId = 0;
    Raycasters()[++lastId] = std::move(raycaster);
    return lastId;
}

void EventSystem::RemoveRaycaster(int id) { Raycasters().erase(id); }

std::vector<RaycastResult> EventSystem::RaycastAll(const PointerEventData& eventData) const {
    std::vector<RaycastResult> results;
    RaycastCanvases(eventData, results);
    for (const auto& entry : Raycasters()) entry.second(eventData, results);
    // A stable sort leaves equal hits in the order they were gathered, canvases before added
    // raycasters.
    std::stable_sort(results.begin(), results.end(), HitBefore);
    return results;
}

void EventSystem::SetSelectedGameObject(GameObject* selected, BaseEventData* eventData) {
    if (selecting_) return;  // a select or deselect handler asked for another change: ignored
    if (selected_.get() == selected) return;
    // Raised before the first handler runs, so a nested call from OnDeselect or OnSelect returns
    // at the top.
    selecting_ = true;
    BaseEventData localData;
    BaseEventData& data = eventData ? *eventData : localData;
    // The old object is told while it is still the selected one; the new object is told after it
    // has been stored.
    if (GameObject* old = selected_.get()) ExecuteEvents::Execute<IDeselectHandler>(old, data, &IDeselectHandler::OnDeselect);
    selected_ = Ref<GameObject>(selected);
    pointer_.selectedObject = selected;
    if (selected) ExecuteEvents::Execute<ISelectHandler>(selected, data, &ISelectHandler::OnSelect);
    selecting_ = false;
}

// Refreshes the raw pointers from the references, leaving out hovered objects that no longer
// exist. It has to run again after each change to the references for handlers to see it.
void EventSystem::SyncPointers() {
    pointer_.pointerEnter = pointerEnter_.get();
    pointer_.pointerPress = pointerPress_.get();
    pointer_.rawPointerPress = rawPointerPress_.get();
    pointer_.lastPress = lastPress_.get();
    pointer_.hovered.clear();
    for (const Ref<GameObject>& object : hovered_) {
        if (GameObject* alive = object.get()) pointer_.hovered.push_back(alive);
    }
}

// Moves the previous press into lastPress_. Releasing with null therefore records the object just
// pressed, which ProcessPress compares for multiple clicks. The early return stops a second null
// call from wiping that record.
void EventSystem::SetPress(GameObject* pressed) {
    if (pointerPress_.get() == pressed) return;
    lastPress_ = pointerPress_;
    pointerPress_ = Ref<GameObject>(pressed);
}

// Sends exits up from the old object and enters up from the new one, both stopping at their common
// ancestor. Moving from one child of a panel to its sibling sends one exit and one enter, and the
// panel gets neither.
void EventSystem::HandleEnterAndExit(GameObject* newEnterObject) {
    Ref<GameObject> newEnter(newEnterObject);
    if (!newEnter || !pointerEnter_) {
        // Nothing entered before, or nothing now: every hovered object is left, inner ones first.
        std::vector<Ref<GameObject>> left = std::move(hovered_);
        // A moved-from vector has unspecified contents, so it is emptied explicitly before exit
        // handlers run.
        hovered_.clear();
        auto depthOf = [](const Ref<GameObject>& object) {
            int depth = 0;
            for (GameObject* o = object.get(); o; o = o->parentObject()) ++depth;
            return depth;
        };
        // Depth counts the object and its ancestors, so a child with 3 is left before its parent
        // with 2. Objects already gone count 0 and end up last.
        std::stable_sort(left.begin(), left.end(),
                         [&](const Ref<GameObject>& a, const Ref<GameObject>& b) { return depthOf(a) > depthOf(b); });
        SyncPointers();
        for (const Ref<GameObject>& object : left) {
            if (GameObject* alive = object.get())
                ExecuteEvents::Execute<IPointerExitHandler>(alive, pointer_, &IPointerExitHandler::OnPointerExit);
        }
        if (!newEnter) {
            pointerEnter_.reset();
            SyncPointers();
            return;
        }
    }
    if (pointerEnter_ && pointerEnter_ == newEnter) return;

    GameObject* commonRoot = CommonRoot(pointerEnter_.get(), newEnter.get());
    // Leave from the old innermost object up to (not including) the common ancestor.
    for (GameObject* t = pointerEnter_.get(); t && t != commonRoot;) {
        // The parent is read before the handler is called, since the handler may destroy or move
        // this object.
        Ref<GameObject> parent(t->parentObject());
        hovered_.erase(std::remove(hovered_.begin(), hovered_.end(), Ref<GameObject>(t)), hovered_.end());
        SyncPointers();
        ExecuteEvents::Execute<IPointerExitHandler>(t, pointer_, &IPointerExitHandler::OnPointerExit);
        t = parent.get();
    }
    // Changed between the two loops: exit handlers still see the old object, enter handlers the
    // new one.
    pointerEnter_ = newEnter;
    // Enter from the new innermost object up to (not including) the common ancestor.
    Ref<GameObject> stop(commonRoot);
    for (GameObject* t = newEnter.get(); t && t != stop.get();) {
        Ref<GameObject> parent(t->parentObject());
        hovered_.push_back(Ref<GameObject>(t));
        SyncPointers();
        ExecuteEvents::Execute<IPointerEnterHandler>(t, pointer_, &IPointerEnterHandler::OnPointerEnter);
        t = parent.get();
    }
    SyncPointers();
}

// The object is held as a Ref because the deselect and down handlers may destroy it before it is
// used again.
void EventSystem::ProcessPress(GameObject* currentOverObject) {
    Ref<GameObject> currentOver(currentOverObject);
    pointer_.eligibleForClick = true;
    pointer_.delta = {0.0f, 0.0f};
    pointer_.pressPosition = pointer_.position;
    pointer_.pointerPressRaycast = pointer_.pointerCurrentRaycast;
    pointer_.button = InputButton::Left;

    // Pressing what cannot take the selection drops it.
    if (ExecuteEvents::GetEventHandler<ISelectHandler>(currentOver.get()) != selected_.get())
        SetSelectedGameObject(nullptr, &pointer_);

    SyncPointers();
    GameObject* newPressed = ExecuteEvents::ExecuteHierarchy<IPointerDownHandler>(currentOver.get(), pointer_,
                                                                                 &IPointerDownHandler::OnPointerDown);
    // An object that handles only clicks still becomes the pressed one, otherwise its release
    // could not produce a click.
    if (!newPressed) newPressed = ExecuteEvents::GetEventHandler<IPointerClickHandler>(currentOver.get());

    // Unscaled time keeps multiple clicks working while game time is slowed or stopped.
    const float now = Time::unscaledTime();
    // With the default of 0.3, presses on one object at 1.0, 1.2 and 1.4 s count 1, 2, 3; another
    // at 1.8 s starts again at 1.
    if (newPressed && newPressed == lastPress_.get() && now - pointer_.clickTime < multiClickTime) {
        ++pointer_.clickCount;
    } else {
        pointer_.clickCount = 1;
    }
    pointer_.clickTime = now;
    SetPress(newPressed);
    rawPointerPress_ = currentOver;
    SyncPointers();
}

void EventSystem::ProcessRelease(GameObject* currentOverObject) {
    Ref<GameObject> currentOver(currentOverObject);
    Ref<GameObject> pressed = pointerPress_;
    SyncPointers();
    // The pressed object hears of the release even when the pointer has since moved off it.
    if (pressed) ExecuteEvents::Execute<IPointerUpHandler>(pressed.get(), pointer_, &IPointerUpHandler::OnPointerUp);
    // A click needs the handler under the pointer now to be the object that took the press, so
    // dragging off a button before letting go cancels it.
    GameObject* upHandler = ExecuteEvents::GetEventHandler<IPointerClickHandler>(currentOver.get());
    if (pressed && pressed.get() == upHandler && pointer_.eligibleForClick)
        ExecuteEvents::Execute<IPointerClickHandler>(pressed.get(), pointer_, &IPointerClickHandler::OnPointerClick);
    pointer_.eligibleForClick = false;
    SetPress(nullptr);
    rawPointerPress_.reset();
    SyncPointers();
}

void EventSystem::Process() {
    if (current() != this) return;  // one event system at a time: the newest
    Vector2 position{0.0f};
    bool havePointer = true;
    if (gazeActive()) {
        position = {static_cast<float>(Screen::width()) * 0.5f, static_cast<float>(Screen::height()) * 0.5f};
    } else {
        // A pointer working in an immediate-mode window is not over the UI behind it.
        havePointer = Input::mousePresent() && !gui::GUI::IsUsingPointer();
        Vector3 mouse = Input::mousePosition();
        position = {mouse.x, mouse.y};
    }
    pointer_.Reset();
    // Taken before the stored position is overwritten, as it is the movement since the last
    // processed frame.
    pointer_.delta = position - pointer_.position;
    pointer_.position = position;

    std::vector<RaycastResult> hits;
    // Without a usable pointer the hit list stays empty, and the hover step below then leaves
    // whatever was entered.
    if (havePointer) hits = RaycastAll(pointer_);
    pointer_.pointerCurrentRaycast = hits.empty() ? RaycastResult{} : hits.front();
    GameObject* over = pointer_.pointerCurrentRaycast.gameObject;
    // Collider hits carry no canvas and so do not count as being over the UI.
    overUi_ = over && pointer_.pointerCurrentRaycast.canvas;
    Ref<GameObject> overRef(over);

    HandleEnterAndExit(overRef.get());
    if (Input::GetMouseButtonDown(0)) {
        pressed_ = true;
        ProcessPress(overRef.get());
    }
    // A release counts only if its press was seen here. Both tests can pass in one frame, so a
    // quick tap still gives a full click.
    if (Input::GetMouseButtonUp(0) && pressed_) {
        pressed_ = false;
        ProcessRelease(overRef.get());
    }
}

void EventSystem::OnDisable() {
    // Switched off by game code during a frame, the hovered elements are left properly; when the
    // scene is torn down their objects may already be going, so the hover is only forgotten.
    World* w = world();
    // Sending exits runs handlers, so it is done only inside a world step and while this component
    // is not being destroyed.
    if (w && w->inStep() && !pendingDestroy()) {
        HandleEnterAndExit(nullptr);
    } else {
        hovered_.clear();
        pointerEnter_.reset();
    }
    // The press is dropped without an up event, and with pressed_ cleared a later button release
    // is ignored.
    SetPress(nullptr);
    pressed_ = false;
}

}  // namespace engine::ui
