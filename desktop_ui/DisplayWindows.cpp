// The display window (42) with the background colour and the sky box switch, the sky box
// chooser (43), and the manipulator pad (42 as well), on screen whenever "Display" is closed.
#include "model/LoadTypeGUI.hpp"

#include "app/maxCamera.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/imgui/GUI.hpp"
#include "engine/imgui/GUILayout.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/Skybox.hpp"
#include "engine/render/TextureLibrary.hpp"
#include "model/MoleculeModel.hpp"
#include "model/UIData.hpp"

namespace UI {

using engine::GameObject;
using engine::gui::GUI;
using engine::gui::GUIContent;
using engine::gui::GUILayout;

namespace {

using C = GUIMoleculeController;

// Fills three windows with immediate-mode controls: a button call draws the button and reports its
// press in the same pass, so a change made by one row is already in force for the rows below it.
// The sky box switch goes from the toggles into UIData and on to the camera's clear flags, while
// Display writes the plain colour to the main camera in every pass. Each window ends by publishing
// the current tooltip and making itself draggable.
void CopyTooltip() { Molecule::Model::MoleculeModel::newtooltip = GUI::tooltip(); }

// The lookup by name runs on each call and no pointer is kept. The result is null when the object
// or its camera component is absent, so the caller tests it.
engine::Camera* SceneCamera() {
    GameObject* object = GameObject::Find("Camera");
    return object ? object->GetComponent<engine::Camera>() : nullptr;
}

// The camera clears to its sky box while one is switched on, to the background colour otherwise.
void UseSkybox(bool on) {
    if (engine::Camera* camera = SceneCamera())
        camera->clearFlags = on ? engine::CameraClearFlags::Skybox : engine::CameraClearFlags::SolidColor;
}

}  // namespace

void LoadTypeGUI::Display(int) {
    static const GUIContent background("BackGround", "Toggle the use of a skybox on/off");
    static const GUIContent yes("Yes", "Toggle the use of a skybox to ON");
    static const GUIContent no("No", "Toggle the use of a skybox to OFF");
    static const GUIContent white("White", "Set background to plain white");
    static const GUIContent grey("Grey", "Set background color to grey");
    static const GUIContent black("Black", "Set background color to plain black");
    static const GUIContent picker("Background Color", "Choose the background color");
    static const GUIContent effects("Effects", "Toggle what kind of special effect to apply to the scene");
    static const GUIContent infos("Infos", "Show/Hide the FPS, atom count and bond count");
    showManipulatorMenu = SetTitleExit("Display");

    // The screenshot row: empty in this viewer.
    GUILayout::BeginHorizontal();
    GUILayout::EndHorizontal();
    CopyTooltip();

    // Kept from before the toggles, so that the clear flags are touched only in a pass where the
    // switch really moves.
    const bool skyboxBefore = UIData::backGroundIs;
    GUILayout::BeginHorizontal();
    GUILayout::Label(background, {GUILayout::MaxWidth(120)});
    UIData::backGroundIs = GUILayout::Toggle(UIData::backGroundIs, yes);
    // The toggles work as a pair of opposites. With the sky box on, a press on No finds
    // backGroundNo false, its toggle returns true, and the last assignment turns backGroundIs off.
    // Pressing the toggle that is already on also flips the pair.
    UIData::backGroundNo = !UIData::backGroundIs;
    UIData::backGroundNo = GUILayout::Toggle(UIData::backGroundNo, no);
    UIData::backGroundIs = !UIData::backGroundNo;
    GUILayout::EndHorizontal();
    showBackgroundType = UIData::backGroundIs;
    if (UIData::backGroundIs != skyboxBefore) UseSkybox(UIData::backGroundIs);
    CopyTooltip();

    // The colour buttons are disabled while a sky box covers the background. The state holds for
    // the controls that follow, so it is set back to true before Effects and Infos.
    if (showBackgroundType) GUI::SetEnabled(false);
    if (engine::Camera* camera = engine::Camera::main())
        camera->backgroundColor = engine::Color(colorRed, colorGreen, colorBlue, 1.0f);
    GUILayout::BeginHorizontal();
    // The presets write into the shared colour object and do not replace it, so other holders of
    // that object see the new colour.
    if (GUILayout::Button(white)) BackgroundColor->color = engine::Color::white();
    if (GUILayout::Button(grey)) BackgroundColor->color = engine::Color(0.5f, 0.5f, 0.5f, 1.0f);
    if (GUILayout::Button(black)) BackgroundColor->color = engine::Color::black();
    GUILayout::EndHorizontal();
    CopyTooltip();
    GUILayout::BeginHorizontal();
    // The picker receives the same colour object; nullopt means that no atoms are recoloured.
    if (GUILayout::Button(picker)) CreateColorPicker(BackgroundColor, "Background Color", std::nullopt, "All", "All");
    GUILayout::EndHorizontal();
    GUI::SetEnabled(true);

    if (GUILayout::Button(effects)) showEffectType = !showEffectType;
    if (GUILayout::Button(infos)) toggle_INFOS = !toggle_INFOS;
    CopyTooltip();
    GUI::DragWindow();
}

void LoadTypeGUI::Background(int) {
    struct Box {
        GUIContent button;
        const char* resource;
    };
    // Thirteen boxes in a grid of sixteen cells; a null resource marks an empty cell, which the
    // loop below skips without drawing a button.
    static const Box rows[4][4] = {
        {{{"1", "Lerpz background"}, "skybox/skyBoxLerpzMaterial"},
         {{"2", "HotDesert background"}, "skybox/skyBoxHotDesert"},
         {{"3", "Molecule background"}, "skybox/skyBoxmolecularMaterial"},
         {{"4", "Snow background"}, "skybox/skyBoxSnow"}},
        {{{"5", "DawnDusk Skybox"}, "skybox/DawnDusk Skybox"},
         {{"6", "Eerie Skybox"}, "skybox/Eerie Skybox"},
         {{"7", "MoonShine Skybox"}, "skybox/MoonShine Skybox"},
         {{"8", "Overcast1 Skybox"}, "skybox/Overcast1 Skybox"}},
        {{{"9", "Overcast2 Skybox"}, "skybox/Overcast2 Skybox"},
         {{"10", "StarryNight Skybox"}, "skybox/StarryNight Skybox"},
         {{"11", "Sunny1 Skybox"}, "skybox/Sunny1 Skybox"},
         {{}, nullptr}},
        {{{"12", "Sunny2 Skybox"}, "skybox/Sunny2 Skybox"},
         {{"13", "Sunny3 Skybox"}, "skybox/Sunny3 Skybox"},
         {{}, nullptr},
         {{}, nullptr}},
    };
    showBackgroundType = SetTitleExit("Background");
    for (const auto& row : rows) {
        GUILayout::BeginHorizontal();
        for (const Box& box : row) {
            if (!box.resource || !GUILayout::Button(box.button)) continue;
            GameObject* camera = GameObject::Find("Camera");
            if (!camera) continue;
            // An existing sky box component is reused, so another choice swaps its material and
            // does not add a second component.
            auto* sky = camera->GetComponent<engine::Skybox>();
            if (!sky) sky = camera->AddComponent<engine::Skybox>();
            sky->material = engine::TextureLibrary::LoadMaterial(box.resource);
            UseSkybox(true);
        }
        GUILayout::EndHorizontal();
    }
    CopyTooltip();
    GUI::DragWindow();
}

void LoadTypeGUI::Manipulator(int) {
    struct Nudge {
        GUIContent button;
        void (maxCamera::*call)();
    };
    static const Nudge rows[4][2] = {
        {{{"Up", "Move Up"}, &maxCamera::upyDeg}, {{}, nullptr}},
        {{{"Left", "Move Left"}, &maxCamera::downxDeg}, {{"Right", "Move Right"}, &maxCamera::upxDeg}},
        {{{"Down", "Move Down"}, &maxCamera::downyDeg}, {{}, nullptr}},
        {{{"Rot Left", "Rotate Left"}, &maxCamera::upzDeg}, {{"Rot Right", "Rotate Right"}, &maxCamera::downzDeg}},
    };
    SetTitle("Molecule Manipulator");
    GameObject* controller = scenecontroller.get();
    maxCamera* orbit = controller ? controller->GetComponent<maxCamera>() : nullptr;
    for (const auto& row : rows) {
        GUILayout::BeginHorizontal();
        // The camera test comes last on purpose: the buttons are drawn even without an orbit
        // camera, and a press then does nothing. A held repeat button calls its step again in each
        // pass.
        for (const Nudge& nudge : row)
            if (nudge.call && GUILayout::RepeatButton(nudge.button) && orbit) (orbit->*nudge.call)();
        GUILayout::EndHorizontal();
    }
    CopyTooltip();
    GUI::DragWindow();
}

}  // namespace UI
