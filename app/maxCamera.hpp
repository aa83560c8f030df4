// The orbit camera: turns the molecule root by drags, held keys, the rotation arrows and an
// automatic turn, and turns zoom gestures into "ZoomIn" / "ZoomOut" for the main controller.
#pragma once

#include "engine/core/Component.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Math.hpp"
#include "engine/core/Ref.hpp"

#include <functional>
#include <string>

class Molecule3D;

class maxCamera : public engine::Component {
public:
    // Freezes the whole input step (atom dragging and the desktop menus set it).
    static inline bool cameraStop = false;

    bool automove = false;
    engine::Ref<engine::GameObject> target;
    engine::Ref<engine::GameObject> targetRoot;
    engine::Vector3 targetOffset{0.0f};
    float distance = 20.0f;
    float maxDistance = 1000.0f;
    float minDistance = -1000.0f;
    float xSpeed = 400.0f;
    float ySpeed = 400.0f;
    int yMinLimit = -80;
    int yMaxLimit = 80;
    int zoomRate = 200;
    float panSpeed = 2.0f;
    float zoomDampening = 20.0f;
    float rotationFactor = 50.0f;
    float strength = 0.5f;
    int reslim = 192;
    engine::Vector3 originalCamPosition{0.0f};
    bool centerChanged = false;
    engine::Vector3 newposition{0.0f};
    engine::Vector3 cameraLocalPositionSave{0.0f};
    bool cameraTranslation = false;
    float weight = 0.0f;
    float joypadDeadzone = 0.01f;
    float xDeg = 0.0f;
    float yDeg = 0.0f;
    float zDeg = 0.0f;
    int RotVer = 0;
    int RotHor = 0;
    static inline float currentDistance = 0.0f;
    static inline float desiredDistance = 0.0f;
    engine::Quaternion currentRotation{1.0f, 0.0f, 0.0f, 0.0f};
    engine::Quaternion desiredRotation{1.0f, 0.0f, 0.0f, 0.0f};
    engine::Quaternion rotation{1.0f, 0.0f, 0.0f, 0.0f};
    engine::Vector3 position{0.0f};
    bool guiControl = false;
    engine::Ref<engine::GameObject> LoadBox;
    static inline engine::Ref<engine::GameObject> LocCamera;
    // The main controller on "LoadBox", taken by Init.
    engine::Ref<Molecule3D> Molecule3DComp;
    // Guided navigation state read by the input step (the guided tour sets it).
    bool reset_panoramic = false;
    bool zoomEnabled = true;

    // Seam for Molecule3D::ToParticle, run before a drag while UIData::switchmode is set; the
    // main controller connects it.
    std::function<void()> ToParticle;

    maxCamera();

    void OnEnable() override;
    void LateUpdate() override;

    void Init();
    void SetAutoMove(bool value);
    void ToCenter();

    // Desktop manipulator buttons: one increment in the next input step.
    void upxDeg();
    void downxDeg();
    void upyDeg();
    void downyDeg();
    void upzDeg();
    void downzDeg();

    static float ClampAngle(float angle, float min, float max);

    // Every static back to its default (tests and a fresh start).
    static void ResetStatics();
};
