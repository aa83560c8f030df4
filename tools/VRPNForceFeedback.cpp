/*
 * Turns a vector or an atom position into a force and sends it to the arm. LinearForce and
 * MagnetForce only compute; the two setters and resetForce send through Send, and do nothing until
 * startDevice has set initialized.
 */
#include "tools/VRPNForceFeedback.hpp"

#include <cmath>

#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Transform.hpp"
#include "tools/VRPNPickerController.hpp"

namespace {

const char* TrueFalse(bool value) { return value ? "True" : "False"; }

// Into the frame of "LoadBox", its scale included; unchanged without one.
engine::Vector3 IntoLoadBox(const engine::Vector3& v) {
    engine::GameObject* box = engine::GameObject::FindWithTag("LoadBox");
    return box != nullptr ? engine::MultiplyVector(box->transform()->worldToLocalMatrix(), v) : v;
}

}  // namespace

void VRPNForceFeedback::Start() { deviceName = VRPNManager::HapticAddress; }

void VRPNForceFeedback::setManager(VRPNManager* m) {
    engine::Log::Info("::VRPNForceFeedback:: Setting Manager");
    manager = engine::MakeRef(m);
}

void VRPNForceFeedback::setDeviceName(const std::string& dname) {
    engine::Log::Info("::VRPNForceFeedback:: Setting device name");
    if (!initialized) deviceName = dname;
}

bool VRPNForceFeedback::startDevice() {
    VRPNManager* m = manager.get();
    engine::Log::Info(TrueFalse(m != nullptr));
    engine::Log::Info(TrueFalse(m != nullptr && m->initialized));
    engine::Log::Info(TrueFalse(!deviceName.empty()));
    // A missing manager or an empty name stops the start; the manager's own connection state is
    // only logged above, not required.
    if (m == nullptr || deviceName.empty()) return false;
    engine::Log::Info("::VRPNForceFeedback:: Initializing");
    VRPN_CALL(VRPNForceFeedbackInit)(deviceName.c_str());
    initialized = true;
    return true;
}

void VRPNForceFeedback::Send(const engine::Vector3& force) {
    // Every force leaves through here, so the z mirroring happens once: (1, 2, 3) goes out as (1,
    // 2, -3).
    VRPN_CALL(VRPNForceFeedbackSetForce)(force.x, force.y, -force.z);
}

void VRPNForceFeedback::resetForce() {
    if (initialized) Send(engine::kZero);
}

// Bell curve with peak 1 at the mean; deviation must not be zero. With mean 1.8 and deviation 0.8,
// a distance of 2.6 gives z = 1 and about 0.61.
float VRPNForceFeedback::Gaussian(float distance, float mean, float deviation) {
    const float z = (distance - mean) / deviation;
    return std::exp(-0.5f * z * z);
}

engine::Vector3 VRPNForceFeedback::LinearForce(const engine::Vector3& v) const {
    const engine::Vector3 L = IntoLoadBox(v);
    const float d = glm::length(L);
    // Near zero length there is no usable direction, so the force becomes zero instead of a
    // division by almost nothing.
    const engine::Vector3 u = d < 1e-5f ? engine::kZero : L / d;
    // The pull grows with distance and levels off at linearForceFeedbackFactor. With the factor 6,
    // d = 4 makes logistic 2 and the force 6 / 4 = 1.5.
    const float logistic = 1.0f + std::exp(-(d - 4.0f));
    return u * linearForceFeedbackFactor / (logistic * logistic);
}

engine::Vector3 VRPNForceFeedback::MagnetForce(const engine::Vector3& atomPosition) const {
    const engine::Vector3 v = atomPosition - transform()->position();
    const float d = glm::length(v);
    const float g = Gaussian(d, gaussianMean, gaussianDeviation);
    const VRPNPickerController* picker = GetComponent<VRPNPickerController>();
    const engine::Vector3 s = picker != nullptr ? picker->trackerVelocity : engine::kOne;
    const engine::Vector3 toward = d > 0.0f ? v / d : engine::kZero;
    // Only the pull is taken into the box frame; the tracker velocity is subtracted afterwards,
    // unconverted. Before that conversion the pull is strongest at d = gaussianMean, where g is 1
    // and its length is magnetFeedbackScale.
    return IntoLoadBox(toward * g * magnetFeedbackScale) - s;
}

void VRPNForceFeedback::setLinearForceForVector(const engine::Vector3& v) {
    if (initialized) Send(LinearForce(v));
}

void VRPNForceFeedback::setForceForAtomPosition(const engine::Vector3& atomPosition) {
    if (initialized) Send(MagnetForce(atomPosition));
}
