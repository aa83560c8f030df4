// One key of the gaze keyboard.
#include "app/VRKey.hpp"

#include "app/VRKeyboard.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Time.hpp"
#include "engine/core/Transform.hpp"
#include "engine/ui/Image.hpp"

// Turns a resting gaze into a key press. SetKeyOn starts or cancels the timer, Update measures it
// and reports progress through SendReticle, and PressKeyUI hands miKey to the keyboard found on
// the parent object.
void VRKey::Start() {
    KeyAdded = false;
    img = GetComponent<engine::ui::Image>();
    if (engine::Transform* parent = transform()->parent()) VrKeyb = parent->gameObject()->GetComponent<VRKeyboard>();
}

void VRKey::SetKeyOn(bool status) {
    if (engine::ui::Image* image = img.get()) image->SetEnabled(status);
    if (status) {
        // A repeated enter during a dwell must not restart timeSee, or the key might never fire.
        if (KeyAdded) return;
        InitSeekey = true;
        KeyAdded = true;
        timeSee = engine::Time::time();
        return;
    }
    KeyAdded = false;
    InitSeekey = false;
    SendReticle(0.0f);
}

void VRKey::PressKeyUI() {
    if (VRKeyboard* keyboard = VrKeyb.get()) keyboard->AddKeyTo(miKey);
}

void VRKey::Update() {
    if (!InitSeekey) return;
    const float elapsed = engine::Time::time() - timeSee;
    if (elapsed > limTimePress) {
        engine::Log::Info("Contando");
        PressKeyUI();
        // Disarms the timer, so one dwell types one character; another SetKeyOn(true) is needed to
        // start again.
        SetKeyOn(false);
        InitSeekey = false;
        SendReticle(0.0f);
    } else {
        // With the 1.5 second limit, 0.75 seconds of gaze sends 0.5.
        SendReticle(elapsed / limTimePress);
    }
}

void VRKey::SendReticle(float percen) {
    engine::GameObject* camera = engine::GameObject::FindWithTag("MainCamera");
    if (camera)
        camera->BroadcastMessage("percenImageOpen", percen, engine::SendMessageOptions::DontRequireReceiver);
}
