// The stereo ("cardboard") mode: a device loaded by name and a switch; while on, every camera
// that draws to the screen renders two eye views side by side.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace engine {

class VRSettings {
public:
    // The devices this platform offers: "cardboard" (side-by-side stereo) and "None".
    static std::vector<std::string> supportedDevices();
    // Loads a supported device; an unknown name logs a warning and loads nothing.
    static bool LoadDeviceByName(std::string_view name);
    // "" until a device is loaded.
    static const std::string& loadedDeviceName();
    // True while a stereo device is loaded.
    static bool isDeviceActive();
    static bool enabled();
    // Switching on without a loaded stereo device logs a warning and stays off.
    static void SetEnabled(bool enabled);
    // No device, off.
    static void Reset();
};

// What the VR device reports.
class VRDevice {
public:
    // A stereo device is loaded (no head-mounted display is needed for side-by-side stereo).
    static bool isPresent();
    static std::string model();
};

}  // namespace engine
