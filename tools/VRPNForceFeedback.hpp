// The haptic arm's force output and the two force laws the atom tools use: a pull towards a
// point and a magnet towards the nearest atom, both expressed in the frame of "LoadBox".
#pragma once

#include "engine/core/Math.hpp"
#include "engine/core/Ref.hpp"
#include "tools/VRPNManager.hpp"

class VRPNForceFeedback : public VRPNRemote {
public:
    engine::Ref<VRPNManager> manager;
    float gaussianMean = 1.8f, gaussianDeviation = 0.8f, magnetFeedbackScale = 0.7f, linearForceFeedbackFactor = 6.0f;

    void Start() override;

    void setManager(VRPNManager* m);
    void setDeviceName(const std::string& dname);
    bool startDevice() override;
    bool startDeviceInLib() { return startDevice(); }
    void resetForce();
    static float Gaussian(float distance, float mean, float deviation);
    void setLinearForceForVector(const engine::Vector3& v);
    void setForceForAtomPosition(const engine::Vector3& atomPosition);

    // The force of each law before it is sent (the z mirrored on sending).
    engine::Vector3 LinearForce(const engine::Vector3& v) const;
    engine::Vector3 MagnetForce(const engine::Vector3& atomPosition) const;

protected:
    void initializeReports() override {}

private:
    void Send(const engine::Vector3& force);
};
