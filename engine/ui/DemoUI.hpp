// The UI part of the engine demo: a screen-space panel with a text and a button, a world-space
// card with an image, a text and a load button, and an immediate-mode window.
#pragma once

namespace engine {
class GameObject;
}

namespace engine::ui {

class Button;
class Canvas;
class Text;

struct DemoUI {
    Canvas* screenCanvas = nullptr;
    Text* status = nullptr;
    Button* button = nullptr;
    Canvas* card = nullptr;
    Button* loadButton = nullptr;
    GameObject* guiHost = nullptr;  // carries the immediate-mode window
};

// Builds it in the current world; the card stands 6 units in front of the main camera (or at
// z = 6 without one). Installs the event system and the immediate-mode GUI.
DemoUI BuildDemoUI();

}  // namespace engine::ui
