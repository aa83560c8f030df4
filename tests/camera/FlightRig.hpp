// The camera rig of the app scene for tests: "LoadBox" with the orbit camera and a stand-in
// for the main controller's message receivers, its child "Camera" with the flight components,
// a molecule root, and path nodes under a "SplineRoot".
#pragma once

#include "app/CamAnimPath.hpp"
#include "app/MouseLook.hpp"
#include "app/SplineController.hpp"
#include "app/SplineInterpolator.hpp"
#include "app/maxCamera.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/TestHarness.hpp"
#include "engine/core/Transform.hpp"
#include "engine/render/HeadTracking.hpp"
#include "model/GUIMoleculeController.hpp"
#include "model/UIData.hpp"

#include <cmath>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace camera_test {

// Counts the messages the main controller receives from the camera components.
class ControllerProbe : public engine::Component {
public:
    std::map<std::string, int> received;

    ControllerProbe() {
        for (const char* name : {"ZoomIn", "ZoomOut", "modoPlay", "modoNormal"}) {
            RegisterMessage(name, [this, key = std::string(name)] { ++received[key]; });
        }
    }
    int count(const std::string& name) const {
        auto it = received.find(name);
        return it == received.end() ? 0 : it->second;
    }
};

// The angle between two orientations in degrees, in double precision: float acos near 1
// cannot resolve the hundredths of a degree these tests compare.
inline double TurnDegrees(const engine::Quaternion& a, const engine::Quaternion& b) {
    const glm::dquat q = glm::conjugate(glm::dquat(a)) * glm::dquat(b);
    const double v = std::sqrt(q.x * q.x + q.y * q.y + q.z * q.z);
    return 2.0 * std::atan2(v, std::fabs(q.w)) * 180.0 / 3.14159265358979323846;
}

// A point on a gentle helix, so neighbouring nodes differ in every coordinate.
inline engine::Vector3 HelixPoint(int k) {
    const float a = 0.35f * static_cast<float>(k);
    return {8.0f * std::cos(a), 0.6f * static_cast<float>(k), 8.0f * std::sin(a)};
}

// Creates `count` path nodes under root the way the cartoon lays them out: each node looks
// towards the next one, the last keeps the identity rotation, names count up from 1. Nodes are
// created last-first and moved to the front, so creation order differs from hierarchy order;
// every node whose index is 4 mod 5 is nested under its predecessor, so only a depth-first
// walk yields them in index order. Returns the nodes in index order.
inline std::vector<engine::GameObject*> BuildPathNodes(
    engine::GameObject* root, int count,
    const std::function<engine::Vector3(int)>& at = HelixPoint) {
    std::vector<engine::GameObject*> nodes(static_cast<std::size_t>(count), nullptr);
    for (int k = count - 1; k >= 0; --k) {
        engine::GameObject* node = engine::GameObject::Create(std::to_string(k + 1), root);
        node->transform()->SetAsFirstSibling();
        nodes[static_cast<std::size_t>(k)] = node;
    }
    for (int k = 0; k < count; ++k) {
        engine::Transform* t = nodes[static_cast<std::size_t>(k)]->transform();
        const engine::Vector3 p = at(k);
        t->SetPosition(p);
        if (k + 1 < count) {
            t->SetRotation(engine::LookRotation(at(k + 1) - p, engine::kUp));
        }
        if (k % 5 == 4) t->SetParent(nodes[static_cast<std::size_t>(k - 1)]->transform(), true);
    }
    return nodes;
}

// An object named and tagged "SplineRoot" with `count` nodes under it.
inline engine::GameObject* CreateSplineRoot(int count, std::vector<engine::GameObject*>* nodes = nullptr) {
    engine::GameObject* root = engine::GameObject::Create("SplineRoot");
    root->SetTag("SplineRoot");
    auto built = BuildPathNodes(root, count);
    if (nodes) *nodes = std::move(built);
    return root;
}

struct FlightRig {
    engine::GameObject* loadBox = nullptr;
    engine::GameObject* camera = nullptr;
    engine::GameObject* molecule = nullptr;
    engine::GameObject* splineRoot = nullptr;
    maxCamera* orbit = nullptr;
    ControllerProbe* probe = nullptr;
    CamAnimPath* flight = nullptr;
    SplineController* controller = nullptr;
    SplineInterpolator* interp = nullptr;
    engine::HeadTracking* head = nullptr;
    MouseLook* look = nullptr;
    bool splineAniPlay = false;

    // Builds the objects with "LoadBox" inactive, sets the scene values, then activates it, so
    // every component wakes with its fields in place. The flight controller and interpolator
    // start switched off, as the flight expects. Leaves the rig one frame in.
    explicit FlightRig(engine::TestHarness& harness) {
        UI::UIData::ResetToDefaults();
        UI::GUIMoleculeController::Reset();
        maxCamera::ResetStatics();

        molecule = engine::GameObject::Create("MoleculeRoot");
        splineRoot = engine::GameObject::Create("SplineRoot");
        splineRoot->SetTag("SplineRoot");

        loadBox = engine::GameObject::Create("LoadBox");
        loadBox->SetTag("LoadBox");
        loadBox->SetActive(false);
        camera = engine::GameObject::Create("Camera", loadBox);
        camera->SetTag("MainCamera");

        probe = loadBox->AddComponent<ControllerProbe>();
        orbit = loadBox->AddComponent<maxCamera>();
        orbit->targetRoot = molecule;

        head = camera->AddComponent<engine::HeadTracking>();
        look = camera->AddComponent<MouseLook>();
        look->SetEnabled(false);
        flight = camera->AddComponent<CamAnimPath>();
        controller = camera->AddComponent<SplineController>();
        interp = camera->AddComponent<SplineInterpolator>();
        controller->SetEnabled(false);
        interp->SetEnabled(false);

        controller->SplineRoot = splineRoot;
        controller->mSplineInterp = interp;
        controller->AutoClose = false;  // as in the app scene: the flight ends at the last node
        controller->Duration = 0.5f;
        interp->Duracion = 0.5f;
        flight->RootSpline = splineRoot;
        flight->MaxCam = orbit;
        flight->headVR = head;
        flight->camControlPause = look;
        flight->SetSplineAniPlay = [this](bool on) { splineAniPlay = on; };

        loadBox->SetActive(true);
        harness.Step();
    }

    // What the main controller does for a double tap once a molecule is shown, minus its own
    // state: "SetAutoMove"(false), the fast speed, and the play toggle.
    void StartFlight(float secondsPerNode) {
        loadBox->SendMessage("SetAutoMove", false, engine::SendMessageOptions::DontRequireReceiver);
        controller->Duration = secondsPerNode;
        interp->Duracion = secondsPerNode;
        flight->PlayPathAnim();
    }

    // What the main controller's return to the menu does to the flight.
    void StopFlight() {
        flight->StatusPlay = false;
        flight->StopCamera();
    }
};

}  // namespace camera_test
