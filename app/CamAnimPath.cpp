// Starts, pauses and stops the camera flight and switches what goes with it.
#include "app/CamAnimPath.hpp"

#include "app/maxCamera.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/SceneManager.hpp"
#include "engine/core/Transform.hpp"
#include "engine/ui/Text.hpp"
#include "model/UIData.hpp"

#include <random>

namespace {

// A reference that gives null is skipped, so a scene lacking one of the buttons or cameras still
// gets all the other switches.
void SetActiveIfSet(const engine::Ref<engine::GameObject>& object, bool active) {
    if (engine::GameObject* o = object.get()) o->SetActive(active);
}

template <class T>
void SetEnabledIfSet(const engine::Ref<T>& component, bool enabled) {
    if (T* c = component.get()) c->SetEnabled(enabled);
}

}  // namespace

CamAnimPath::CamAnimPath() = default;

void CamAnimPath::Start() {
    ActScene = engine::SceneManager::activeSceneName();
    if (engine::GameObject* root = RootSpline.get()) {
        // Stays unset when the root has no parent.
        if (engine::Transform* parent = root->transform()->parent()) ParentRootSpline = parent->gameObject();
    }
    // A reference filled in beforehand is kept; only an empty one is looked up on this object.
    if (!SC) SC = GetComponent<SplineController>();
    if (!SI) SI = GetComponent<SplineInterpolator>();
    if (engine::Transform* parent = transform()->parent()) {
        MaxCameSc = parent->gameObject()->GetComponent<maxCamera>();
    }
    // Both must be off at rest, because enabling the controller is what launches a flight.
    SetEnabledIfSet(SC, false);
    SetEnabledIfSet(SI, false);
    StatusPlay = false;
}

// The flag flips first and is put back if playbtn refuses. That early return also skips the label,
// so after a refused start StatusPlay is false again and the button keeps its old text.
void CamAnimPath::PlayPathAnim(engine::GameObject* btn) {
    const bool wasPlaying = StatusPlay;
    StatusPlay = !StatusPlay;
    if (!wasPlaying) {
        if (!playbtn()) {
            StatusPlay = false;
            return;
        }
    } else {
        stopBTN();
    }
    if (btn) {
        // The label names what the next press will do: a press that starts the flight (wasPlaying
        // false) writes "Stop".
        if (auto* label = btn->GetComponentInChildren<engine::ui::Text>(true)) label->text = wasPlaying ? "Play" : "Stop";
    }
}

bool CamAnimPath::playbtn() {
    engine::Log::Info("Pulso Play");
    // Nodes hidden by an earlier flight leave their list in the interpolator, which flies it again.
    SplineController* controller = SC.get();
    SplineInterpolator* interpolator = SI.get();
    const bool kept = interpolator && !interpolator->mNodes.empty();
    // The controller is needed in either case, but its node list may be empty if the interpolator
    // still holds nodes: 0 transforms with 12 kept nodes flies, 0 with 0 does not. The test comes
    // before any switching, so a refusal leaves camera, buttons and UI state untouched.
    if (!controller || (controller->GetTransforms().empty() && !kept)) {
        engine::Log::Warning("CamAnimPath::playbtn > no flight path for this molecule; the flight does not start");
        if (engine::GameObject* box = ControllerObject())
            box->SendMessage("normalMSG", std::string(kNoPathText), engine::SendMessageOptions::DontRequireReceiver);
        return false;
    }
    ResetHeadVR();
    // The molecule root is set upright at the origin before the controller collects its nodes. Its
    // earlier pose is not stored, so stopBTN does not bring it back.
    if (engine::Transform* root = UI::UIData::RootPrinc.get()) {
        root->SetRotation(engine::QuaternionIdentity());
        root->SetPosition(engine::kZero);
    }
    // Must be read before the two lines that zero the transform. The saved pose goes to the
    // overview camera below; stopBTN sends this camera to the origin, not back here.
    SaveCamPosition = transform()->position();
    SaveCamQuaternion = transform()->rotation();
    transform()->SetPosition(engine::kZero);
    transform()->SetRotation(engine::QuaternionIdentity());
    if (SetSplineAniPlay) SetSplineAniPlay(true);
    // Enabling the controller collects the nodes and starts the path at once.
    SetEnabledIfSet(SI, true);
    SetEnabledIfSet(SC, true);
    if (SplineInterpolator* si = SI.get()) si->mState = "";
    SetActiveIfSet(btndec, true);
    SetActiveIfSet(btnInc, true);
    SetEnabledIfSet(MaxCameSc, false);
    SendToController("modoPlay");
    // The overview camera takes the viewpoint held just before the flight, and is placed before it
    // is shown.
    if (engine::GameObject* map = camMap.get()) {
        map->transform()->SetPosition(SaveCamPosition);
        map->transform()->SetRotation(SaveCamQuaternion);
        map->SetActive(true);
    }
    SetActiveIfSet(pauseBtn, true);
    SetActiveIfSet(MapBtn, true);
    SetEnabledIfSet(MaxCam, false);
    playMode = true;
    return true;
}

// Reverses the switches made by playbtn. Every step tolerates an unset reference and sets a fixed
// state instead of flipping one, so it can also run when no flight is on.
void CamAnimPath::stopBTN() {
    engine::Log::Info("Pulso Stop");
    RestoreHeadVR();
    if (SplineInterpolator* si = SI.get()) si->InitPath();
    transform()->SetPosition(engine::kZero);
    transform()->SetRotation(engine::QuaternionIdentity());
    if (SetSplineAniPlay) SetSplineAniPlay(false);
    // Switching the orbit camera on re-initialises it.
    SetEnabledIfSet(MaxCameSc, true);
    SetEnabledIfSet(SI, false);
    SetEnabledIfSet(SC, false);
    // A flight stopped while paused would otherwise leave the flag set for the next one.
    if (SplineInterpolator* si = SI.get()) si->paused = false;
    SetActiveIfSet(btndec, false);
    SetActiveIfSet(btnInc, false);
    SetActiveIfSet(RootSpline, true);
    SendToController("modoNormal");
    SetActiveIfSet(camMap, false);
    SetActiveIfSet(pauseBtn, false);
    SetActiveIfSet(MapBtn, false);
    SetEnabledIfSet(camControlPause, false);
    SetEnabledIfSet(MaxCam, true);
    playMode = false;
}

// Halts the interpolator with StopAnim, then lets stopBTN do the full switch back. The steps they
// share run twice with the same values, so a function connected to SetSplineAniPlay hears false
// twice.
void CamAnimPath::StopCamera() {
    engine::Log::Info("StopCamera");
    if (SplineInterpolator* si = SI.get()) si->StopAnim();
    SetEnabledIfSet(SI, false);
    SetEnabledIfSet(SC, false);
    if (SplineInterpolator* si = SI.get()) si->paused = false;
    SetActiveIfSet(RootSpline, true);
    if (SetSplineAniPlay) SetSplineAniPlay(false);
    SetEnabledIfSet(camControlPause, false);
    stopBTN();
}

void CamAnimPath::PauseCamera() {
    engine::Log::Info("PauseCamera");
    if (SplineInterpolator* si = SI.get()) si->PauseAnim();
    // Mouse look flips from its own state, not from the interpolator's paused flag. The two agree
    // because stopBTN clears both, so keep those resets together.
    if (engine::Component* look = camControlPause.get()) look->SetEnabled(!look->enabled());
}

void CamAnimPath::SwitchMAP() {
    if (engine::GameObject* map = camMap.get()) map->SetActive(!map->activeSelf());
}

// Makes a random path of ten nodes named "0" to "9", with whole-number coordinates from -100 to
// 99, both ends included.
void CamAnimPath::CreaNube() {
    std::random_device seed;
    std::mt19937 generator(seed());
    std::uniform_int_distribution<int> coordinate(-100, 99);
    engine::GameObject* root = RootSpline.get();
    for (int i = 0; i < 10; ++i) {
        engine::GameObject* node = engine::GameObject::Create(std::to_string(i));
        const float x = static_cast<float>(coordinate(generator));
        const float y = static_cast<float>(coordinate(generator));
        const float z = static_cast<float>(coordinate(generator));
        node->transform()->SetPosition(engine::Vector3(x, y, z));
        if (root) node->transform()->SetParent(root->transform(), true);
    }
    // Comes after the loop, since enabling the controller collects the nodes that exist at that
    // moment.
    SetEnabledIfSet(SI, true);
    SetEnabledIfSet(SC, true);
}

// Switches head tracking off; it does not recentre the view. RestoreHeadVR is its counterpart when
// the flight stops.
void CamAnimPath::ResetHeadVR() { SetEnabledIfSet(headVR, false); }

void CamAnimPath::RestoreHeadVR() { SetEnabledIfSet(headVR, true); }

// Null when Mole3D is unset and the camera has no parent; the callers then send nothing.
engine::GameObject* CamAnimPath::ControllerObject() const {
    if (engine::GameObject* controller = Mole3D.get()) return controller;
    engine::Transform* parent = transform()->parent();
    return parent ? parent->gameObject() : nullptr;
}

void CamAnimPath::SendToController(const char* message) const {
    if (engine::GameObject* controller = ControllerObject()) controller->SendMessage(message);
}
