// The haptic arm's buttons: every event read is handed to each subscriber of one shared event.
#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Ref.hpp"
#include "tools/VRPNManager.hpp"

// A multicast event of button reports: subscribers are called in the order they subscribed.
// Subscribing swaps in a new list with a compare-and-swap, so it is safe from any thread.
class VRPNButtonEvent {
public:
    using ButtonAction = std::function<void(VRPN::ButtonReport)>;
    void Subscribe(ButtonAction action);
    bool HasSubscribers() const;
    void Invoke(const VRPN::ButtonReport& report) const;
    void Clear();

private:
    using List = std::vector<ButtonAction>;
    std::atomic<std::shared_ptr<const List>> list_{std::make_shared<const List>()};
};

class VRPNButtonController : public VRPNRemote {
public:
    using VRPNButtonReport = VRPN::ButtonReport;
    using ButtonAction = VRPNButtonEvent::ButtonAction;
    using Event = VRPNButtonEvent;

    static inline Event OnButton;

    engine::Ref<VRPNManager> manager;

    ~VRPNButtonController() override;
    void Start() override;
    void Update() override;

    void setManager(VRPNManager* m) { manager = engine::MakeRef(m); }
    void setDeviceName(const std::string& dname) {
        if (!initialized) deviceName = dname;
    }
    static void ResetStatics() { OnButton.Clear(); }

protected:
    void initializeReports() override;
    bool startDevice() override;

private:
    std::vector<VRPNButtonReport*> reports_;
};
