// The orbit camera: turns the molecule root and forwards zoom gestures to the main controller.
#include "app/maxCamera.hpp"

#include "app/Molecule3D.hpp"
#include "engine/core/Input.hpp"
#include "engine/core/Screen.hpp"
#include "engine/core/Time.hpp"
#include "engine/core/Transform.hpp"
#include "model/GUIMoleculeController.hpp"
#include "model/MoleculeModel.hpp"
#include "model/UIData.hpp"

#include <algorithm>

namespace {

// Normalised blend that takes the short way: the root's read-back orientation may sit in the
// other hemisphere from the accumulated one, and a blend across it would pass through zero.
engine::Quaternion BlendTowards(const engine::Quaternion& from, engine::Quaternion to, float t) {
    if (engine::Dot(from, to) < 0.0f) to = -to;
    const engine::Quaternion mixed(from.w + (to.w - from.w) * t, from.x + (to.x - from.x) * t,
                                   from.y + (to.y - from.y) * t, from.z + (to.z - from.z) * t);
    return engine::Normalize(mixed);
}

}  // namespace

maxCamera::maxCamera() {
    RegisterMessage("SetAutoMove", [this](const engine::MessageArg& arg) { SetAutoMove(arg.AsBool()); });
}

void maxCamera::OnEnable() { Init(); }

void maxCamera::Init() {
    LoadBox = engine::GameObject::Find("LoadBox");
    Molecule3DComp = LoadBox ? LoadBox->GetComponent<Molecule3D>() : nullptr;
    LocCamera = engine::GameObject::Find("Camera");
    // While "LoadBox" itself is being switched on its children are not active yet, so a scene
    // search misses the camera; it is the controller's child of that name.
    if (!LocCamera) {
        if (engine::Transform* child = transform()->Find("Camera")) LocCamera = child->gameObject();
    }
    if (!target) target = engine::GameObject::Create("Cam Target");

    engine::Transform* self = transform();
    distance = engine::Distance(self->position(), target->transform()->position());
    currentDistance = distance;
    desiredDistance = distance;

    position = self->position();
    rotation = self->rotation();
    currentRotation = rotation;
    desiredRotation = rotation;

    xDeg = engine::Angle(engine::kRight, self->right());
    yDeg = engine::Angle(engine::kUp, self->up());

    UI::UIData::RootPrinc = targetRoot ? targetRoot->transform() : nullptr;
}

void maxCamera::SetAutoMove(bool value) {
    // The automatic turn drives RotHor; switching it off must end that turn too, or the
    // molecule would go on turning with automove false.
    if (automove && !value) {
        RotHor = 0;
        RotVer = 0;
    }
    automove = value;
    UI::GUIMoleculeController::toggle_NA_AUTOMOVE = value;
}

void maxCamera::LateUpdate() {
    const float dt = engine::Time::deltaTime();
    // A nudge of the manipulator pad arrives while its held button stops the pointer's turning.
    if (cameraStop && !guiControl) {
        GuidedSteps(dt);
        return;
    }
    using engine::Input;
    using engine::KeyCode;

    if (UI::UIData::guided) {
        GuidedKeys();
    } else if (Input::GetKey(KeyCode::RightArrow) || Input::GetKey(KeyCode::Z)) {
        xDeg = 1.0f;
        guiControl = true;
    }
    if (!UI::UIData::guided) {
        if (Input::GetKey(KeyCode::LeftArrow) || Input::GetKey(KeyCode::X)) {
            xDeg = -1.0f;
            guiControl = true;
        }
        if (Input::GetKey(KeyCode::UpArrow) || Input::GetKey(KeyCode::E)) {
            yDeg = -1.0f;
            guiControl = true;
        }
        if (Input::GetKey(KeyCode::DownArrow) || Input::GetKey(KeyCode::Q)) {
            yDeg = 1.0f;
            guiControl = true;
        }
    }

    if (!UI::UIData::guided) {
        // The wheel zooms too: forward brings the camera nearer (the routine named "ZoomOut"
        // lowers its distance), back takes it away; the zoom stops when the wheel rests.
        const float wheel = Input::GetAxis("Mouse ScrollWheel");
        if (wheel > 0.0f) {
            SendMessage("ZoomOut");
        } else if (wheel < 0.0f) {
            SendMessage("ZoomIn");
        }
        if (Input::GetMouseButton(1)) {
            if (UI::UIData::switchmode && ToParticle) ToParticle();
            desiredDistance -= Input::GetAxis("Mouse Y") * dt * static_cast<float>(zoomRate);
            if (desiredDistance > 0.0f) {
                SendMessage("ZoomOut");
            } else if (desiredDistance < 0.0f) {
                SendMessage("ZoomIn");
            }
        } else if (Input::GetMouseButtonUp(1)) {
            desiredDistance = 0.0f;
        } else if (Input::GetMouseButton(0) && !guiControl) {
            if (UI::UIData::switchmode && ToParticle) ToParticle();
            const engine::Vector2 pointer = Input::mousePosition();
            const float w = static_cast<float>(engine::Screen::width());
            const float h = static_cast<float>(engine::Screen::height());
            const float axisX = Input::GetAxis("Mouse X");
            const float axisY = Input::GetAxis("Mouse Y");
            if (pointer.x < 0.85f * w && pointer.y > 0.15f * h && pointer.y < 0.85f * h) {
                xDeg = axisX * xSpeed * 0.02f;
                yDeg = axisY * ySpeed * -0.02f;
            } else if (pointer.x > 0.85f * w) {
                xDeg = 0.0f;
                yDeg = axisY * xSpeed * -0.02f;
            } else if (pointer.y > 0.85f * h) {
                xDeg = axisX * xSpeed * 0.02f;
                yDeg = 0.0f;
            } else {
                zDeg = axisX * ySpeed * 0.02f;
                yDeg = 0.0f;
            }
        }
    }

    if (Input::touchCount() == 2 && zoomEnabled) {
        const engine::Touch first = Input::GetTouch(0);
        const engine::Touch second = Input::GetTouch(1);
        const float before = engine::Distance(first.position - first.deltaPosition,
                                              second.position - second.deltaPosition);
        const float now = engine::Distance(first.position, second.position);
        if (before - now > 0.0f) {
            SendMessage("ZoomOut");
        } else {
            SendMessage("ZoomIn");
        }
    }

    if (engine::GameObject* root = targetRoot.get()) {
        if (automove) {
            RotVer = 0;
            RotHor = 1;
        }
        const float step = engine::Lerp(0.0f, 100.0f, dt * 0.8f);
        if (RotHor == 1) {
            xDeg += step;
            yDeg = 0.0f;
        } else if (RotHor == -1) {
            xDeg -= step;
            yDeg = 0.0f;
        }
        if (RotVer == 1) {
            xDeg = 0.0f;
            yDeg += step;
        } else if (RotVer == -1) {
            xDeg = 0.0f;
            yDeg -= step;
        }
        desiredRotation = desiredRotation * engine::Euler(yDeg, xDeg, zDeg);
        engine::Transform* rootTransform = root->transform();
        currentRotation = rootTransform->rotation();
        rotation = BlendTowards(currentRotation, desiredRotation, std::min(dt * zoomDampening, 1.0f));
        const bool guidedTurn = UI::UIData::guided && (RotHor != 0 || RotVer != 0) && !reset_panoramic;
        if (!guidedTurn) rootTransform->SetRotation(rotation);
    }

    xDeg = 0.0f;
    yDeg = 0.0f;
    zDeg = 0.0f;
    guiControl = false;
    GuidedSteps(dt);
}

void maxCamera::ToCenter() {
    if (engine::GameObject* camera = LocCamera.get()) camera->transform()->SetLocalPosition(engine::kZero);
    if (engine::GameObject* pivot = target.get()) pivot->transform()->SetLocalPosition(engine::kZero);
    transform()->SetPosition(engine::Vector3(0.0f, 0.0f, Molecule::Model::MoleculeModel::cameraLocation.z));
    // The rig first, then its camera: in the other order the camera would keep the inverse of
    // the rig's old turn.
    transform()->SetRotation(engine::QuaternionIdentity());
    if (engine::GameObject* camera = LocCamera.get()) {
        camera->transform()->SetRotation(engine::QuaternionIdentity());
    }
    centerChanged = false;
    weight = 0.0f;
    Init();
}

void maxCamera::upxDeg() {
    xDeg = 1.0f;
    guiControl = true;
}
void maxCamera::downxDeg() {
    xDeg = -1.0f;
    guiControl = true;
}
void maxCamera::upyDeg() {
    yDeg = -1.0f;
    guiControl = true;
}
void maxCamera::downyDeg() {
    yDeg = 1.0f;
    guiControl = true;
}
void maxCamera::upzDeg() {
    zDeg = -1.0f;
    guiControl = true;
}
void maxCamera::downzDeg() {
    zDeg = 1.0f;
    guiControl = true;
}

float maxCamera::ClampAngle(float angle, float min, float max) {
    if (angle < -360.0f) angle += 360.0f;
    if (angle > 360.0f) angle -= 360.0f;
    if (angle < min) return min;
    if (angle > max) return max;
    return angle;
}

void maxCamera::ResetStatics() {
    cameraStop = false;
    currentDistance = 0.0f;
    desiredDistance = 0.0f;
    LocCamera = nullptr;
}
