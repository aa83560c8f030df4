/*
 * Reads a six-channel analog device and moves its own object around the world origin. Update
 * averages the waiting reports into a turn for this frame and adds the pan and zoom to running
 * offsets; LateUpdate then applies the turn and places the object from those offsets. Both do
 * nothing until EnsureStarted succeeds, which needs a linked, initialized manager and a device
 * name.
 */
#include "tools/VRPNAnalogController.hpp"

#include <cmath>

#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Time.hpp"
#include "engine/core/Transform.hpp"

namespace {

float DeadZone(float value, float threshold) { return -threshold < value && value < threshold ? 0.0f : value; }

}  // namespace

VRPNAnalogController::~VRPNAnalogController() {
    for (VRPNAnalogReport* report : reports_) delete report;
}

void VRPNAnalogController::Start() {
    if (target == nullptr) target = engine::GameObject::Create("VRPN Cam Target")->transform();
    deviceName = VRPNManager::MouseAddress;
    initializeReports();
}

void VRPNAnalogController::initializeReports() {
    // A second call keeps the existing buffers, which would leak if the list were filled again.
    if (!reports_.empty()) return;
    reports_.reserve(maxNumberOfReports);
    for (int i = 0; i < maxNumberOfReports; ++i) {
        auto* report = new VRPNAnalogReport{};
        report->num_channel = MAX_ANALOG_CHANNELS;
        reports_.push_back(report);
    }
}

bool VRPNAnalogController::startDevice() {
    VRPNManager* m = manager.get();
    if (m == nullptr || !m->initialized || deviceName.empty()) return false;
    VRPN_CALL(VRPNAnalogStart)(deviceName.c_str(), 1000);
    engine::Log::Info("VRPNAnalogController initialized");
    initialized = true;
    return true;
}

void VRPNAnalogController::Update() {
    if (!EnsureStarted()) return;
    // The flip happens once per change of the switch, not in each frame it is on.
    if (axisInverted != previousAxisInverted) {
        invertAxis();
        previousAxisInverted = axisInverted;
    }
    // Cleared before the early returns, so a frame without reports doesn't go on turning with the
    // last value.
    rot = engine::Vector3(0.0f);
    if (VRPN_CALL(VRPNAnalogNumReports)(deviceName.c_str()) <= 0) return;
    std::int32_t n = maxNumberOfReports;
    VRPN_CALL(VRPNAnalogReports)(deviceName.c_str(), reports_.data(), &n, nullptr, 1);
    // Keeps the loop within the buffers allocated, whatever count the call writes back.
    n = std::min<std::int32_t>(n, maxNumberOfReports);
    if (n <= 0) return;
    engine::Vector3 sum(0.0f), turn(0.0f);
    for (std::int32_t i = 0; i < n; ++i) {
        const VRPNAnalogReport& r = *reports_[i];
        if (r.num_channel != 6) continue;
        float c[6];
        for (int j = 0; j < 6; ++j) c[j] = static_cast<float>(r.channel[j]);
        // One NaN or infinity would stay in the accumulated offsets for good, so such a report is
        // left out of the sums.
        if (!std::all_of(c, c + 6, [](float v) { return std::isfinite(v); })) continue;
        // Channels 1 and 2 swap to become z and y. A single report with 0.5 on channel 0 gives T.x
        // = -0.5 under the default inversion, and xoffset changes by -1 at speed 2.
        sum += engine::Vector3(c[0], c[2], c[1]);
        turn += engine::Vector3(-c[3], c[5], c[4]);
    }
    const float count = static_cast<float>(n);
    const engine::Vector3 T = sum / count * invertionVector;
    rot = -(turn / count);
    xoffset += DeadZone(T.x, deadCenterThreshold) * xspeed;
    yoffset += DeadZone(T.y, deadCenterThreshold) * yspeed;
    distance += DeadZone(T.z, deadCenterThreshold) * zspeed;
}

void VRPNAnalogController::LateUpdate() {
    if (!EnsureStarted()) return;
    const float dt = engine::Time::deltaTime();
    engine::Transform* t = transform();
    t->Rotate(rot * rotationSpeed * dt);
    const engine::Quaternion R = t->rotation();
    // A linear blend of two quaternions is not of unit length, hence the Normalize.
    t->SetRotation(engine::Normalize(engine::Lerp(R, R * engine::Euler(rot), engine::Clamp01(dt))));
    const engine::Quaternion turned = t->rotation();
    // Uses the rotation after both turns. With zero offsets the origin lies `distance` straight
    // ahead; the offsets slide the object along its own x and y axes.
    t->SetPosition(-(turned * engine::kForward) * distance + turned * engine::Vector3(xoffset, yoffset, 0.0f));
}
