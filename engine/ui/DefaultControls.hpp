// Builders of the usual UI elements with their children: canvas, panel, image, text, button
// with its label, input field with its text and placeholder.
#pragma once

#include <string>

#include "engine/core/Math.hpp"
#include "engine/ui/Canvas.hpp"

namespace engine {
class GameObject;
}

namespace engine::ui {

class Button;
class Image;
class InputField;
class Text;

class DefaultControls {
public:
    // A canvas object; an event system is made too when there is none.
    static Canvas* CreateCanvas(const std::string& name, RenderMode mode, GameObject* parent = nullptr);
    // An object with a RectTransform under parent.
    static GameObject* CreateUIObject(const std::string& name, GameObject* parent);
    // A translucent image stretched over its parent.
    static Image* CreatePanel(GameObject* parent, const std::string& name = "Panel",
                              const Color& color = Color(1.0f, 1.0f, 1.0f, 0.392f));
    static Image* CreateImage(GameObject* parent, const std::string& name, Vector2 size);
    static Text* CreateText(GameObject* parent, const std::string& name, const std::string& text, Vector2 size);
    // A button with a child "Text" label stretched over it.
    static Button* CreateButton(GameObject* parent, const std::string& name, const std::string& label, Vector2 size);
    // An input field with the children "Placeholder" and "Text".
    static InputField* CreateInputField(GameObject* parent, const std::string& name, Vector2 size,
                                        const std::string& placeholder = "Enter text...");
};

}  // namespace engine::ui
