/*
 * Turns the arm's tracker reports into the pose of the object that carries this component, and
 * draws a translucent box around the reachable space. Start makes the report buffers and the box;
 * Update then starts the device as soon as the manager is connected, reads position and velocity,
 * and eases box and picker towards their places in front of the "LoadBox" frame. Button events
 * only set the clutch state, which the next Update turns into an offset and a new scale. The
 * coefficients link the two halves: they scale both the reports and the box.
 */
#include "tools/VRPNPickerController.hpp"

#include <cmath>

#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Time.hpp"
#include "engine/core/Transform.hpp"
#include "engine/physics/Collider.hpp"
#include "engine/render/Material.hpp"
#include "engine/render/Primitives.hpp"
#include "engine/render/Renderer.hpp"

namespace {

// The quaternion is stored x, y, z, w, so a 1 in the last slot means no rotation. The caller owns
// the record.
VRPN::TrackerReport* RestingReport() {
    auto* report = new VRPN::TrackerReport{};
    report->quat[3] = 1.0;
    return report;
}

// The record is packed: its doubles are read by value, one member access at a time.
bool Finite(const VRPN::TrackerReport& r) {
    // One NaN would stay for good, because Update eases from the current position and would carry
    // it into each later frame.
    for (int i = 0; i < 3; ++i)
        if (!std::isfinite(r.pos[i])) return false;
    for (int i = 0; i < 4; ++i)
        if (!std::isfinite(r.quat[i])) return false;
    return true;
}

}  // namespace

VRPNPickerController::~VRPNPickerController() {
    // The vector holds plain pointers, so the records must be freed one by one.
    for (VRPNReport* report : reports_) delete report;
    delete velReport;
}

void VRPNPickerController::Start() {
    if (engine::GameObject* box = engine::GameObject::FindWithTag("LoadBox")) camGO = box->ref();
    // Only a starting value: setDeviceName can replace it until the device has started.
    deviceName = VRPNManager::HapticAddress;
    initializeReports();
    xCoef = yCoef = baseScale;
    zCoef = 2.0f * baseScale;
    engine::GameObject* box = engine::CreatePrimitive(engine::PrimitiveType::Cube);
    box->SetName("VRPN Workspace");
    if (auto* collider = box->GetComponent<engine::Collider>()) engine::DestroyImmediate(collider);
    auto material = engine::Material::Create("Transparent/Diffuse");
    material->SetColor("_Color", engine::Color(1.0f, 1.0f, 1.0f, 0.1f));
    box->GetComponent<engine::Renderer>()->SetMaterial(material);
    cube = box->ref();
    // Must come after cube is set, since the size is applied through it.
    computeWorkspaceCube();
}

void VRPNPickerController::initializeReports() {
    // A second call keeps the existing buffers. Update passes maxNumberOfReports as the capacity
    // of this array, so it must not grow afterwards.
    if (!reports_.empty()) return;
    for (int i = 0; i < maxNumberOfReports; ++i) reports_.push_back(RestingReport());
    velReport = RestingReport();
}

// Returning false is not final: Update asks again in the next frame, so the manager may connect
// later than this component starts.
bool VRPNPickerController::startDevice() {
    VRPNManager* m = manager.get();
    if (m == nullptr || !m->initialized || deviceName.empty()) return false;
    engine::Log::Info("VRPNTrackerStart");
    VRPN_CALL(VRPNTrackerStart)(deviceName.c_str(), 3, 20);
    initialized = true;
    return true;
}

// With coefficients 60, 60 and 120 the box measures about 26.3 by 18.2 by 25.5. Call this after
// each change of a coefficient, or the box no longer matches the scaled reports.
void VRPNPickerController::computeWorkspaceCube() {
    xMin = -0.2199153f * xCoef;
    xMax = 0.2178341f * xCoef;
    yMin = -0.09427144f * yCoef;
    yMax = 0.2086051f * yCoef;
    zMin = -0.09475995f * zCoef;
    zMax = 0.117646f * zCoef;
    if (engine::GameObject* box = cube.get()) box->transform()->SetLocalScale({xMax - xMin, yMax - yMin, zMax - zMin});
}

// A press of button 1 records the position, scale and twist that Update measures from. Any other
// report, including one from another button, ends the clutch.
void VRPNPickerController::OnVRPNButtonEvent(const VRPNButtonController::VRPNButtonReport& report) {
    if (report.button == 1 && report.state == 1) {
        moveWorkspace = true;
        currentClutchingPos = trackerPos;
        currentScale = xCoef;
        currentScaleFactor = trackerQuat.z;
    } else {
        moveWorkspace = false;
    }
}

engine::Quaternion VRPNPickerController::getTrackerRotation() const { return transform()->rotation(); }
engine::Transform* VRPNPickerController::getTransform() const { return transform(); }

void VRPNPickerController::Update() {
    if (!EnsureStarted()) return;
    if (!listen && GetComponent<VRPNButtonController>() != nullptr) {
        // Nothing here unsubscribes, so the handler captures a Ref and tests it at each event
        // instead of holding this.
        engine::Ref<VRPNPickerController> self = ref<VRPNPickerController>();
        VRPNButtonController::OnButton.Subscribe([self](VRPNButtonController::VRPNButtonReport report) {
            if (VRPNPickerController* picker = self.get()) picker->OnVRPNButtonEvent(report);
        });
        listen = true;
    }
    const float dt = engine::Time::deltaTime();
    std::int32_t n = maxNumberOfReports;
    if (VRPN_CALL(VRPNTrackerNumPosReports)(deviceName.c_str()) > 0) {
        VRPN_CALL(VRPNTrackerPosReports)(deviceName.c_str(), reports_.data(), &n);
        // Only the first report of a batch is used.
        const VRPNReport first = *reports_[0];
        if (Finite(first)) {
            // Negating z in the position and x and y in the quaternion is one and the same
            // mirroring, so the two must change together. With coefficients 60, 60, 120, a report
            // of (0.1, 0.05, 0.02) becomes (6, 3, -2.4).
            reportedPos_ = {xCoef * static_cast<float>(first.pos[0]), yCoef * static_cast<float>(first.pos[1]),
                            -(zCoef * static_cast<float>(first.pos[2]))};
            // glm's order is (w, x, y, z).
            trackerQuat = engine::Quaternion(static_cast<float>(first.quat[3]), -static_cast<float>(first.quat[0]),
                                             -static_cast<float>(first.quat[1]), static_cast<float>(first.quat[2]));
        }
    }
    VRPN_CALL(VRPNTrackerVelReport)(deviceName.c_str(), velReport, nullptr, 0);
    const VRPNReport velocity = *velReport;
    // Mirrored like the position but not multiplied by the coefficients, so it stays in the
    // device's units.
    if (Finite(velocity))
        trackerVelocity = {static_cast<float>(velocity.pos[0]), static_cast<float>(velocity.pos[1]),
                           -static_cast<float>(velocity.pos[2])};

    engine::Quaternion R = engine::QuaternionIdentity();
    engine::Vector3 P = engine::kZero, f = engine::kForward;
    if (engine::GameObject* frame = camGO.get()) {
        R = frame->transform()->rotation();
        P = frame->transform()->position();
        f = frame->transform()->forward();
    }
    if (moveWorkspace) {
        // This cancels the hand's movement for the picker: clutched at x = 6 with the hand now at
        // 4, the offset is 2 and the sum below is 6 again. The offset remains after release.
        clutchingOffset = currentClutchingPos - reportedPos_;
        // Measured from the scale at the press, so it does not compound from frame to frame. From
        // 60, a twist from 0.1 to 0.35 gives 60 * 1.25 = 75, and 150 for z.
        const float s = currentScale * (trackerQuat.z - currentScaleFactor + 1.0f);
        xCoef = yCoef = s;
        zCoef = 2.0f * s;
        computeWorkspaceCube();
    }
    // About 0.13 at 60 frames per second. The clamp makes frames of 0.125 s or longer land on the
    // target instead of overshooting it.
    const float t = engine::Clamp01(8.0f * dt);
    if (engine::GameObject* box = cube.get()) {
        engine::Transform* b = box->transform();
        b->SetPosition(engine::Lerp(b->position(), P + 20.0f * f + R * clutchingOffset, t));
        b->SetRotation(R);
    }
    // The offset is added to the reported position, not to last frame's result: a frame
    // without a report leaves the picker where it is.
    trackerPos = reportedPos_ + clutchingOffset;
    engine::Transform* self = transform();
    self->SetRotation(R * trackerQuat);
    self->SetPosition(engine::Lerp(self->position(), P + 20.0f * f + R * trackerPos, t));
}
