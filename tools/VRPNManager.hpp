// The VRPN device manager: the server connection's life cycle, the table of added devices and
// the wiring of each device's components, and the base of those components.
#pragma once

#include <array>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "tools/VRPNLibrary.hpp"

namespace engine {
class GameObject;
}

enum class VRPNDeviceType : std::int32_t { Phantom = 0, Mouse3DConnexion = 1 };

struct VRPNDevice {
    VRPNDevice(std::string name, VRPNDeviceType type) : name(std::move(name)), type(type) {}
    const std::string& getName() const { return name; }
    VRPNDeviceType getType() const { return type; }

    std::string name;
    VRPNDeviceType type;
    bool pick = false;
};

class VRPNManager;

// A device component: started in the library once its manager is connected, reading its
// reports into buffers made once and reused by every read.
class VRPNRemote : public engine::Component {
public:
    bool initialized = false;
    std::string deviceName;  // empty: not set
    int maxNumberOfReports = 20;

protected:
    virtual void initializeReports() = 0;
    virtual bool startDevice() = 0;
    // Started now or before; false while the device cannot start.
    bool EnsureStarted() { return initialized || startDevice(); }
};

class VRPNManager : public engine::Component {
public:
    using TimeVal = VRPN::TimeVal;

    bool initialized = false;
    std::unordered_map<std::string, VRPNDevice> devices;
    std::array<std::string, 2> availableDevices{"Omni", "device0"};
    std::vector<engine::Ref<engine::GameObject>> tools;

    // Settings: where the server is, and the two device addresses ("name@host[:port]").
    // BRIMVALE_VRPN_SERVER, BRIMVALE_VRPN_HAPTIC and BRIMVALE_VRPN_MOUSE replace the defaults.
    static inline std::string ServerAddress;
    static inline std::string HapticAddress;
    static inline std::string MouseAddress;
    static inline bool omniConnected = false, mouseConnected = false;
    static inline engine::Ref<engine::GameObject> vrpnManager;
    static inline engine::Ref<VRPNManager> vrpnManagerScript;
    static inline std::string deviceName = "Omni";
    static inline VRPNDeviceType type = VRPNDeviceType::Phantom;
    // What the window shows below its buttons: the last failure, empty when none.
    static inline std::string message;

    static constexpr const char* kManagerTemplate = "VRPN/VRPNManager";
    static constexpr const char* kPickerTemplate = "VRPN/VRPNPicker";

    void Start() override;
    void Update() override;
    void OnDestroy() override;

    // Records the device and wires its components; a device address already added throws.
    bool addDevice(const std::string& deviceName, VRPNDeviceType type);
    void renderDevicesGUI();
    bool isInitialized() const { return initialized; }
    // The window "VRPN Client" (drawn by the desktop frame).
    static void VRPNM(int a);

    // Creates the manager unless one exists.
    static void CreateOnce();
    // The menu's "VRPN": the manager, and the atom tools linked to the simulation client
    // (drawn by the desktop frame).
    static void CreateFromMenu();
    // Registers the two templates unless the app's resources registered their own.
    static void EnsureTemplates();
    // An address the library can use: "name@host", of a sane length. `why` says what is wrong.
    static bool ValidAddress(const std::string& address, std::string* why);
    // Statics back to their defaults (the settings read again from the environment).
    static void ResetStatics();
};
