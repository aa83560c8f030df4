// The 3-D mouse on the object "LoadBox": its six analog channels pan, zoom and turn the view
// around the world origin once a connected manager is linked.
#pragma once

#include <vector>

#include "engine/core/Math.hpp"
#include "engine/core/Ref.hpp"
#include "tools/VRPNManager.hpp"

namespace engine {
class Transform;
}

class VRPNAnalogController : public VRPNRemote {
public:
    using VRPNAnalogReport = VRPN::AnalogReport;
    static constexpr int MAX_ANALOG_CHANNELS = VRPN::MAX_ANALOG_CHANNELS;

    // Static, so one controller's flip changes the directions for all of them, and it lasts beyond
    // the object until ResetStatics.
    static inline engine::Vector3 invertionVector{-1.0f, 1.0f, -1.0f};
    // The second flag holds the state last applied; Update compares the two to notice a change.
    bool axisInverted = false, previousAxisInverted = false;
    engine::Ref<VRPNManager> manager;
    // `distance` and the offsets are running totals that Update adds to, not values read afresh
    // from the device.
    float rotationSpeed = 200.0f, distance = 50.0f, xoffset = 0.0f, yoffset = 0.0f;
    float xspeed = 2.0f, yspeed = 2.0f, zspeed = 2.0f, deadCenterThreshold = 0.25f;
    engine::Transform* target = nullptr;
    engine::Vector3 rot{0.0f};

    ~VRPNAnalogController() override;
    void Start() override;
    void Update() override;
    void LateUpdate() override;

    void setManager(VRPNManager* m) { manager = engine::MakeRef(m); }
    // Ignored once started, because the device was opened under the old name and Update polls by
    // name.
    void setDeviceName(const std::string& dname) {
        if (!initialized) deviceName = dname;
    }
    // Flips all three signs, so calling it twice restores the vector.
    static void invertAxis() { invertionVector *= -1.0f; }
    static void ResetStatics() { invertionVector = {-1.0f, 1.0f, -1.0f}; }

    const std::vector<VRPNAnalogReport*>& reports() const { return reports_; }

protected:
    void initializeReports() override;
    bool startDevice() override;

private:
    // Owned here: initializeReports allocates them and the destructor deletes them. Raw pointers,
    // because the native call takes an array of them.
    std::vector<VRPNAnalogReport*> reports_;
};
