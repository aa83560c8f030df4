// One key of the gaze keyboard: highlighted while gazed at, types its character once the gaze
// has rested on it for the dwell time, then waits for the gaze to leave and come back.
#pragma once

#include <string>

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"

class VRKeyboard;
namespace engine::ui {
class Image;
}

class VRKey : public engine::Component {
public:
    engine::Ref<engine::ui::Image> img;
    engine::Ref<VRKeyboard> VrKeyb;
    std::string miKey;
    float limTimePress = 1.5f;
    bool InitSeekey = false;
    float timeSee = 0.0f;
    bool KeyAdded = false;

    void Start() override;
    void Update() override;

    // Pointer enter (true) and exit (false).
    void SetKeyOn(bool status);
    // The key's click.
    void PressKeyUI();

private:
    void SendReticle(float percen);
};
