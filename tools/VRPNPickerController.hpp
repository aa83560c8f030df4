// The haptic arm as a 3-D picker: its tracked pose scaled into a workspace box 20 units in
// front of "LoadBox", and button 1 to clutch (the box follows the hand, a twist scales it).
#pragma once

#include <vector>

#include "engine/core/Math.hpp"
#include "engine/core/Ref.hpp"
#include "tools/VRPNButtonController.hpp"
#include "tools/VRPNManager.hpp"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

class VRPNPickerController : public VRPNRemote {
public:
    using VRPNReport = VRPN::TrackerReport;

    static inline float baseScale = 60.0f;
    VRPNReport* velReport = nullptr;
    engine::Vector3 trackerPos{0.0f};
    engine::Quaternion trackerQuat = engine::QuaternionIdentity();
    engine::Vector3 trackerVelocity{0.0f};
    engine::Ref<VRPNManager> manager;
    engine::Ref<engine::GameObject> camGO;
    engine::Ref<engine::GameObject> cube;
    float xCoef = 60.0f, yCoef = 60.0f, zCoef = 120.0f;
    engine::Vector3 clutchingOffset{0.0f};
    engine::Vector3 currentClutchingPos{0.0f};
    float xMin = 0, xMax = 0, yMin = 0, yMax = 0, zMin = 0, zMax = 0;
    bool listen = false;
    bool moveWorkspace = false;
    float currentScale = 60.0f;
    float currentScaleFactor = 0.0f;

    ~VRPNPickerController() override;
    void Start() override;
    void Update() override;

    void computeWorkspaceCube();
    void OnVRPNButtonEvent(const VRPNButtonController::VRPNButtonReport& report);
    engine::Vector3 getTrackerVelocity() const { return trackerVelocity; }
    engine::Quaternion getTrackerRotation() const;
    engine::Transform* getTransform() const;
    void setManager(VRPNManager* m) { manager = engine::MakeRef(m); }
    void setDeviceName(const std::string& dname) {
        if (!initialized) deviceName = dname;
    }
    // The arm's scaled position as last reported, before the clutch offset.
    const engine::Vector3& reportedPosition() const { return reportedPos_; }

protected:
    void initializeReports() override;
    bool startDevice() override;

private:
    std::vector<VRPNReport*> reports_;
    engine::Vector3 reportedPos_{0.0f};
};
