// Haptic atom selection and pulling on the picker object: the nearest atom within 8 units is
// highlighted, a short click of button 0 selects or deselects it, holding it for 1 s pulls the
// selected atoms in a running simulation while the arm pulls the hand back.
#pragma once

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Math.hpp"
#include "engine/core/Ref.hpp"
#include "tools/VRPNButtonController.hpp"

namespace engine {
class GameObject;
}
class VRPNForceFeedback;

class VRPNAtomSelector : public engine::Component {
public:
    using Clock = std::chrono::system_clock;

    // The simulation client the selected atoms are pulled in.
    class MDClient {
    public:
        virtual ~MDClient() = default;
        virtual void applyForces(const std::vector<int>& atoms, const std::vector<float>& forces) = 0;
        virtual void resetForces() = 0;
    };
    // How the tool finds the scene's simulation client (nullptr when there is none); the client
    // sets it. Asked every frame once found, so a client that went away is never called.
    static inline std::function<MDClient*()> FindMDClient;
    // The wall clock; tests put their own.
    static inline std::function<Clock::time_point()> Now = [] { return Clock::now(); };
    // The record of the pull-apart force and the atoms' distance, one line per frame.
    static inline std::filesystem::path recordPath = "qlmr_2K96_data.txt";

    float HALO_SELECTED_ALPHA = 0.3f;
    float HALO_UNSELECTED_ALPHA = 0.2f;
    std::vector<engine::Ref<engine::GameObject>> atomList, haloList, arrowList;
    std::vector<int> atomNumberList;
    bool selectCurrentAtom = false;
    engine::Ref<engine::GameObject> currentAtom, currentHalo;
    float distance = 12.0f;
    bool listen = false;
    VRPNForceFeedback* ffScript = nullptr;
    Clock::time_point lastPressedTime{};
    bool applyForce = false, forceApplied = false, checkTime = false;
    MDClient* pelorinScript = nullptr;

    void Start() override;
    void Update() override;
    void OnDisable() override;

    void OnVRPNButtonEvent(const VRPNButtonController::VRPNButtonReport& report);
    void Set(engine::GameObject* atom);
    void Reset();
    void Select();
    bool isAtomSelected(const engine::GameObject* atom) const;
    engine::GameObject* CreateHaloWithParent(engine::GameObject* atom);
    engine::GameObject* CastRayFromPicker(float maxDistance) const;
    void ClearSelection();

    static void ResetStatics();

protected:
    // The zero force sent to the arm when the highlight is dropped.
    virtual void SendZeroForce();

private:
    MDClient* CurrentMDClient();
    int IndexOf(const engine::GameObject* atom) const;
    void PaintPicker(const engine::Color& color);
    std::vector<float> AtomForces(const engine::Vector3& each) const;
    bool warnedRecord_ = false;
    bool pelorinKnown_ = false;
};

// The same tool; its zero force goes through the force feedback's own reset.
class AFMLikeExp : public VRPNAtomSelector {
protected:
    void SendZeroForce() override;
};
