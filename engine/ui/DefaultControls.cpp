// The element builders.
#include "engine/ui/DefaultControls.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/EventSystem.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/InputField.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"

namespace engine::ui {

// Assembles UI objects by adding components to a new GameObject and returning the component, or
// the bare object, for the caller to configure further. The element builders start from
// CreateUIObject, so a RectTransform is in place before it is sized or stretched; the canvas alone
// is created directly. The button and input field call CreateText for their children and then
// stretch those over the parent. No state is kept between calls.
Canvas* DefaultControls::CreateCanvas(const std::string& name, RenderMode mode, GameObject* parent) {
    GameObject* object = GameObject::Create(name, parent);
    auto* canvas = object->AddComponent<Canvas>();
    canvas->renderMode = mode;
    // Returns the current event system if there is one, so several canvases share it.
    EventSystem::EnsureExists();
    return canvas;
}

GameObject* DefaultControls::CreateUIObject(const std::string& name, GameObject* parent) {
    GameObject* object = GameObject::Create(name, parent);
    object->AddComponent<RectTransform>();
    return object;
}

Image* DefaultControls::CreatePanel(GameObject* parent, const std::string& name, const Color& color) {
    GameObject* object = CreateUIObject(name, parent);
    object->GetComponent<RectTransform>()->StretchToParent();
    auto* image = object->AddComponent<Image>();
    image->color = color;
    return image;
}

Image* DefaultControls::CreateImage(GameObject* parent, const std::string& name, Vector2 size) {
    GameObject* object = CreateUIObject(name, parent);
    object->GetComponent<RectTransform>()->sizeDelta = size;
    return object->AddComponent<Image>();
}

Text* DefaultControls::CreateText(GameObject* parent, const std::string& name, const std::string& text, Vector2 size) {
    GameObject* object = CreateUIObject(name, parent);
    object->GetComponent<RectTransform>()->sizeDelta = size;
    auto* label = object->AddComponent<Text>();
    label->text = text;
    return label;
}

Button* DefaultControls::CreateButton(GameObject* parent, const std::string& name, const std::string& label,
                                      Vector2 size) {
    GameObject* object = CreateUIObject(name, parent);
    object->GetComponent<RectTransform>()->sizeDelta = size;
    // This image is the surface the pointer hits, since the label is taken out of ray casts below.
    object->AddComponent<Image>();
    auto* button = object->AddComponent<Button>();
    Text* text = CreateText(object, "Text", label, size);
    text->GetComponent<RectTransform>()->StretchToParent();
    text->alignment = TextAnchor::MiddleCenter;
    // The label covers the button, so as a target it would be hit in its place. RaycastCanvases
    // skips it and reports the button's own object.
    text->raycastTarget = false;
    return button;
}

InputField* DefaultControls::CreateInputField(GameObject* parent, const std::string& name, Vector2 size,
                                              const std::string& placeholder) {
    GameObject* object = CreateUIObject(name, parent);
    object->GetComponent<RectTransform>()->sizeDelta = size;
    object->AddComponent<Image>();
    auto* field = object->AddComponent<InputField>();
    Text* hint = CreateText(object, "Placeholder", placeholder, size);
    hint->GetComponent<RectTransform>()->StretchToParent();
    hint->alignment = TextAnchor::MiddleLeft;
    hint->color = Color(0.196f, 0.196f, 0.196f, 0.5f);
    // Neither child is a ray-cast target, so a press reaches the field's own object through its
    // image.
    hint->raycastTarget = false;
    Text* shown = CreateText(object, "Text", "", size);
    shown->GetComponent<RectTransform>()->StretchToParent();
    shown->alignment = TextAnchor::MiddleLeft;
    shown->raycastTarget = false;
    // The field works on its children through these references, so both texts have to be created
    // first.
    field->textComponent = Ref<Text>(shown);
    field->placeholder = Ref<Graphic>(hint);
    return field;
}

}  // namespace engine::ui
