// What pointer events carry: the ray-cast hit, positions, the pressed and entered objects, the
// click count.
#pragma once

#include <vector>

#include "engine/core/Math.hpp"

namespace engine {
class GameObject;
}

namespace engine::ui {

class Canvas;

struct RaycastResult {
    GameObject* gameObject = nullptr;
    Canvas* canvas = nullptr;  // nullptr for hits of other ray casters (colliders)
    float distance = 0;        // along the ray; 0 for screen-space canvases
    int depth = 0;             // drawing order within its canvas
    int sortingOrder = 0;
    int canvasRank = 0;        // drawing order of its canvas among all canvases
    bool overlay = false;      // a screen-space canvas, drawn over everything
    Vector3 worldPosition{0.0f};
    Vector2 screenPosition{0.0f};
    bool isValid() const { return gameObject != nullptr; }
};

class BaseEventData {
public:
    virtual ~BaseEventData() = default;
    bool used() const { return used_; }
    void Use() { used_ = true; }
    void Reset() { used_ = false; }
    GameObject* selectedObject = nullptr;

private:
    bool used_ = false;
};

enum class InputButton { Left = 0, Right = 1, Middle = 2 };

class PointerEventData : public BaseEventData {
public:
    int pointerId = -1;
    InputButton button = InputButton::Left;
    // Screen pixels from the bottom left: the mouse in mono mode, the screen centre (gaze) in stereo.
    Vector2 position{0.0f};
    Vector2 delta{0.0f};
    Vector2 pressPosition{0.0f};
    RaycastResult pointerCurrentRaycast;
    RaycastResult pointerPressRaycast;
    GameObject* pointerEnter = nullptr;   // the object the pointer is over (innermost entered)
    GameObject* pointerPress = nullptr;   // the object that took the press
    GameObject* rawPointerPress = nullptr;
    GameObject* lastPress = nullptr;
    std::vector<GameObject*> hovered;     // every object entered, innermost first
    bool eligibleForClick = false;
    int clickCount = 0;                   // 1 single click, 2 double click, ...
    float clickTime = 0;                  // unscaled time of the last press
    bool dragging = false;
};

}  // namespace engine::ui
