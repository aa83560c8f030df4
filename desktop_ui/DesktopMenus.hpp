// The host of the desktop GUI pass, on the controller object of the desktop viewer: in every pass
// the menu bar and colour picker, the open window, every window registrar, the open file
// browsers, the help overlay and the camera-stop test, in that order. It also measures the frame
// rate the information label shows.
#pragma once

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"

class Molecule3D;

class DesktopMenus : public engine::Component {
public:
    engine::Ref<Molecule3D> controller;

    void Awake() override;
    void Update() override;
    void OnGUI() override;

    // One pass of the desktop menus (tests call it inside a pass of their own).
    static void Pass(Molecule3D& controller);

    // Hands the menus and the chooser to the desktop scenes "Molecule" and "MainMenu".
    static void HandInSceneParts();

private:
    float fpsTime_ = 0.0f;
    int fpsFrames_ = 0;
};
