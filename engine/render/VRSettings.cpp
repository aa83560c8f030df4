// Stereo mode switch and device loading.
#include "engine/render/VRSettings.hpp"

#include "engine/core/Log.hpp"

namespace engine {

namespace {
// Empty means no device. The functions below keep stereoEnabled false whenever this is empty, so
// enabled() needs no check of its own.
std::string loadedDevice;
bool stereoEnabled = false;
}  // namespace

std::vector<std::string> VRSettings::supportedDevices() { return {"cardboard", "None"}; }

// "None" and an empty name unload the device, switch stereo off and count as success. An unknown
// name returns false and leaves an earlier device and the switch as they were.
bool VRSettings::LoadDeviceByName(std::string_view name) {
    if (name == "None" || name.empty()) {
        loadedDevice.clear();
        stereoEnabled = false;
        return true;
    }
    if (name != "cardboard") {
        Log::Warning("VRSettings: unknown VR device \"" + std::string(name) + "\"");
        return false;
    }
    // Does not switch stereo on; that takes a SetEnabled(true) after this call.
    loadedDevice = "cardboard";
    return true;
}

const std::string& VRSettings::loadedDeviceName() { return loadedDevice; }

bool VRSettings::isDeviceActive() { return !loadedDevice.empty(); }

bool VRSettings::enabled() { return stereoEnabled; }

void VRSettings::SetEnabled(bool enabled) {
    if (enabled && loadedDevice.empty()) {
        Log::Warning("VRSettings: no VR device loaded; stereo stays off");
        stereoEnabled = false;
        return;
    }
    stereoEnabled = enabled;
}

void VRSettings::Reset() {
    loadedDevice.clear();
    stereoEnabled = false;
}

bool VRDevice::isPresent() { return !loadedDevice.empty(); }

std::string VRDevice::model() { return loadedDevice; }

}  // namespace engine
