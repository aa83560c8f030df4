// Starts, pauses and stops the camera flight along the path nodes, and switches what goes with
// it: the orbit camera, head tracking, the flight buttons, the overview camera, the UI state.
#pragma once

#include "app/SplineController.hpp"
#include "app/SplineInterpolator.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Math.hpp"
#include "engine/core/Ref.hpp"
#include "engine/render/HeadTracking.hpp"

#include <functional>
#include <string>

class maxCamera;

class CamAnimPath : public engine::Component {
public:
    // On the board when "Play" finds no path nodes (a molecule without a cartoon).
    static constexpr const char* kNoPathText = "No flight path for this molecule";

    // The main controller's object: "modoPlay" and "modoNormal" go there. When unset, the
    // camera's parent ("LoadBox") is used.
    engine::Ref<engine::GameObject> Mole3D;
    // Seam for Molecule3D::SplineAniPlay (true while flying); the controller connects it.
    std::function<void(bool)> SetSplineAniPlay;

    engine::Ref<engine::GameObject> RootSpline;
    engine::Ref<engine::GameObject> ParentRootSpline;
    engine::Ref<SplineController> SC;
    engine::Ref<SplineInterpolator> SI;
    bool StatusPlay = false;
    engine::Vector3 SaveCamPosition{0.0f};
    engine::Quaternion SaveCamQuaternion{1.0f, 0.0f, 0.0f, 0.0f};
    engine::Ref<maxCamera> MaxCameSc;
    engine::Ref<engine::GameObject> btnInc;
    engine::Ref<engine::GameObject> btndec;
    // Off during a flight, so the gyroscope does not fight the path's orientation.
    engine::Ref<engine::HeadTracking> headVR;
    // The overview camera's object.
    engine::Ref<engine::GameObject> camMap;
    engine::Ref<engine::GameObject> playBtn;
    engine::Ref<engine::GameObject> pauseBtn;
    engine::Ref<engine::GameObject> MapBtn;
    // Mouse-look component, on only while a flight is paused.
    engine::Ref<engine::Component> camControlPause;
    engine::Ref<maxCamera> MaxCam;
    std::string ActScene;
    bool playMode = false;

    CamAnimPath();

    void Start() override;

    // Play/stop toggle; a passed button gets the label "Stop" or "Play".
    void PlayPathAnim(engine::GameObject* btn = nullptr);
    // Starts the flight; false (and a word on the board) when there is no path to fly.
    bool playbtn();
    void stopBTN();
    void StopCamera();
    void PauseCamera();
    void SwitchMAP();
    void CreaNube();
    void ResetHeadVR();
    void RestoreHeadVR();

private:
    engine::GameObject* ControllerObject() const;
    void SendToController(const char* message) const;
};
