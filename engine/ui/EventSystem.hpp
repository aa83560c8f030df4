// Turns the pointer into UI events once per frame: ray casts against every canvas (and any
// ray caster added, such as one for colliders), then pointer enter and exit, down, up and click
// with the click count, and the selected object.
//
// The pointer is the mouse in mono mode and the screen centre (gaze) while the stereo mode is
// on; the primary button (or a tap) presses in both. Hover is hierarchical: every object from
// the hit one up to the root counts as entered, so moving from an element onto its own child
// sends the element no exit.
#pragma once

#include <functional>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Math.hpp"
#include "engine/core/Ref.hpp"
#include "engine/physics/Ray.hpp"
#include "engine/ui/EventData.hpp"

namespace engine {
class Camera;
}

namespace engine::ui {

class Graphic;

enum class PointerMode {
    Auto,   // gaze while the stereo mode is on, otherwise the mouse
    Mouse,
    Gaze,
};

class EventSystem final : public Component {
public:
    using Raycaster = std::function<void(const PointerEventData&, std::vector<RaycastResult>&)>;

    // The newest active event system, or nullptr.
    static EventSystem* current();
    // The current one, or a new object "EventSystem" carrying one.
    static EventSystem* EnsureExists();

    PointerMode pointerMode = PointerMode::Auto;
    // Presses on the same object closer together than this count up the click count.
    float multiClickTime = 0.3f;

    bool gazeActive() const;
    GameObject* currentSelectedGameObject() const { return selected_.get(); }
    // Sends deselect to the old object and select to the new one.
    void SetSelectedGameObject(GameObject* selected, BaseEventData* eventData = nullptr);
    // The pointer was over a UI element (a canvas hit) in the last processed frame.
    bool IsPointerOverGameObject() const { return overUi_; }
    const PointerEventData& pointerEventData() const { return pointer_; }

    // Hits along the pointer, nearest (top-most) first.
    std::vector<RaycastResult> RaycastAll(const PointerEventData& eventData) const;
    // Other hit sources of the engine context, for every event system. Returns an id for RemoveRaycaster.
    static int AddRaycaster(Raycaster raycaster);
    static void RemoveRaycaster(int id);

    // One frame of pointer processing; Update calls it.
    void Process();
    void Update() override { Process(); }
    void OnDisable() override;

private:
    void HandleEnterAndExit(GameObject* newEnter);
    void ProcessPress(GameObject* currentOver);
    void ProcessRelease(GameObject* currentOver);
    void SyncPointers();
    void SetPress(GameObject* pressed);

    PointerEventData pointer_;
    Ref<GameObject> pointerEnter_;
    std::vector<Ref<GameObject>> hovered_;
    Ref<GameObject> pointerPress_, rawPointerPress_, lastPress_;
    Ref<GameObject> selected_;
    bool overUi_ = false;
    bool pressed_ = false;
    bool selecting_ = false;
};

// Ray casts of the canvases alone (what EventSystem::RaycastAll adds the other sources to).
void RaycastCanvases(const PointerEventData& eventData, std::vector<RaycastResult>& results);
// The pointer ray of a camera for a screen position (pixels from the bottom left).
Ray PointerRay(const Camera& camera, Vector2 screenPosition);

}  // namespace engine::ui
