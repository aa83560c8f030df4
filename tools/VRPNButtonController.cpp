/*
 * Polls the arm's button reports on each Update and passes them to the subscribers of the shared
 * event. A published subscriber list is never modified: Subscribe and Clear put another list in
 * its place, while Invoke walks the one it loaded.
 */
#include "tools/VRPNButtonController.hpp"

void VRPNButtonEvent::Subscribe(ButtonAction action) {
    std::shared_ptr<const List> current = list_.load();
    std::shared_ptr<const List> next;
    do {
        auto grown = std::make_shared<List>(*current);
        grown->push_back(action);
        // A failed exchange reloads current, so the loop copies the newer list and appends again;
        // two threads subscribing at once both end up in it.
        next = std::move(grown);
    } while (!list_.compare_exchange_weak(current, next));
}

bool VRPNButtonEvent::HasSubscribers() const { return !list_.load()->empty(); }

void VRPNButtonEvent::Invoke(const VRPN::ButtonReport& report) const {
    // The shared pointer keeps this list alive during the calls, so a callback that subscribes or
    // clears affects only later Invokes.
    const std::shared_ptr<const List> list = list_.load();
    for (const ButtonAction& action : *list) action(report);
}

void VRPNButtonEvent::Clear() { list_.store(std::make_shared<const List>()); }

VRPNButtonController::~VRPNButtonController() {
    for (VRPNButtonReport* report : reports_) delete report;
}

void VRPNButtonController::Start() {
    deviceName = VRPNManager::HapticAddress;
    initializeReports();
}

void VRPNButtonController::initializeReports() {
    if (!reports_.empty()) return;
    for (int i = 0; i < maxNumberOfReports; ++i) reports_.push_back(new VRPNButtonReport{});
}

bool VRPNButtonController::startDevice() {
    VRPNManager* m = manager.get();
    if (m == nullptr || !m->initialized || deviceName.empty()) return false;
    VRPN_CALL(VRPNButtonStart)(deviceName.c_str(), 20);
    initialized = true;
    return true;
}

void VRPNButtonController::Update() {
    if (!EnsureStarted()) return;
    if (VRPN_CALL(VRPNButtonNumReports)(deviceName.c_str()) <= 0) return;
    // Passed in as the room in reports_ and read back as the number filled, clamped below before
    // it is used as an index bound.
    std::int32_t c = maxNumberOfReports;
    VRPN_CALL(VRPNButtonReports)(deviceName.c_str(), reports_.data(), &c, nullptr, -1, 1);
    c = std::min<std::int32_t>(c, maxNumberOfReports);
    for (std::int32_t i = 0; i < c; ++i) {
        const VRPNButtonReport report = *reports_[i];
        if (OnButton.HasSubscribers()) OnButton.Invoke(report);
    }
}
