/*
 * Runs the connection to the VRPN server and sets up the devices that use it. Start opens the
 * connection, Update pumps it and refreshes initialized each frame, and OnDestroy stops it; the
 * device window and the button controllers wait for that flag. addDevice lists a device and wires
 * its controllers to this manager, using the picker template registered here. CreateOnce makes the
 * shared manager object from the other template.
 */
#include "tools/VRPNManager.hpp"

#include <cstdlib>
#include <stdexcept>

#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/ObjectTemplate.hpp"
#include "engine/imgui/GUILayout.hpp"
#include "engine/physics/Collider.hpp"
#include "engine/render/Material.hpp"
#include "engine/render/Primitives.hpp"
#include "engine/render/Renderer.hpp"
#include "tools/Measuring.hpp"
#include "tools/VRPNAnalogController.hpp"
#include "tools/VRPNAtomSelector.hpp"
#include "tools/VRPNButtonController.hpp"
#include "tools/VRPNForceFeedback.hpp"
#include "tools/VRPNPickerController.hpp"

using engine::GameObject;
using engine::Log;
using engine::gui::GUIContent;
using engine::gui::GUILayout;

namespace {

// A private-network server address: the haptic and 3-D mouse servers of a lab stand on one
// machine of its own network.
constexpr const char* kDefaultServer = "192.168.1.10";
constexpr const char* kDefaultHaptic = "Omni@localhost:3884";
constexpr const char* kDefaultMouse = "device0@localhost";
constexpr std::size_t kMaxAddress = 255;

// An environment variable that is set but empty counts as unset, so the result is never empty
// while the fallback isn't.
std::string Setting(const char* variable, const char* fallback) {
    const char* value = std::getenv(variable);
    return value != nullptr && *value != '\0' ? value : fallback;
}

void ReadSettings() {
    VRPNManager::ServerAddress = Setting("BRIMVALE_VRPN_SERVER", kDefaultServer);
    VRPNManager::HapticAddress = Setting("BRIMVALE_VRPN_HAPTIC", kDefaultHaptic);
    VRPNManager::MouseAddress = Setting("BRIMVALE_VRPN_MOUSE", kDefaultMouse);
}

struct SettingsReader {
    SettingsReader() { ReadSettings(); }
};
// Constructing this object during static initialization fills the three addresses before main
// begins.
const SettingsReader readSettings;

}  // namespace

void VRPNManager::ResetStatics() {
    ReadSettings();
    omniConnected = mouseConnected = false;
    // With both references empty, the next CreateOnce builds a new manager instead of keeping the
    // old one.
    vrpnManager = {};
    vrpnManagerScript = {};
    deviceName = "Omni";
    type = VRPNDeviceType::Phantom;
    message.clear();
    VRPNButtonController::ResetStatics();
    VRPNAnalogController::ResetStatics();
}

// Accepts name@host of at most 255 characters, split at the first "@". "Omni@localhost:3884"
// passes; "Omni@" has its "@" at 4 and a size of 5, so it lacks a host. The reason is written only
// on failure, when why must point to a string.
bool VRPNManager::ValidAddress(const std::string& address, std::string* why) {
    const std::size_t at = address.find('@');
    if (address.size() > kMaxAddress) *why = "The device address is longer than 255 characters";
    else if (at == std::string::npos) *why = "The device address \"" + address + "\" has no \"@\"";
    else if (at == 0 || at + 1 == address.size()) *why = "The device address \"" + address + "\" lacks a name or a host";
    else return true;
    return false;
}

// A library that cannot be opened ends the step; the window shows why (the binder logs it).
void VRPNManager::Start() {
    // Connected only once the server says so, so that no device starts before.
    initialized = false;
    try {
        VRPN_CALL(VRPNServerStart)(nullptr, ServerAddress.c_str());
        initialized = VRPN_CALL(VRPNServerConnected)() != 0;
    } catch (const VRPN::LibraryError&) {
    }
}

void VRPNManager::Update() {
    try {
        // The loop runs before the connection is queried, so the flag reflects what this frame's
        // pass has processed. A server that comes up late or drops out is noticed here without
        // another Start.
        VRPN_CALL(VRPNServerLoop)();
        initialized = VRPN_CALL(VRPNServerConnected)() != 0;
    } catch (const VRPN::LibraryError&) {
        // Without the library there is no connection, so a value left from an earlier frame must
        // not survive.
        initialized = false;
    }
}

void VRPNManager::OnDestroy() {
    // Cleared before the stop call, so the flag is false even when that call throws.
    initialized = false;
    try {
        VRPN_CALL(VRPNServerStop)();
    } catch (const VRPN::LibraryError&) {
    }
}

// Names are unique: a second add under the same name throws before anything is created. A 3-D
// mouse is attached to the controller already on "LoadBox", while a Phantom gets a new picker
// object of its own; other types are only listed.
bool VRPNManager::addDevice(const std::string& name, VRPNDeviceType deviceType) {
    Log::Info(name);
    if (devices.count(name) != 0) throw std::invalid_argument("the VRPN device " + name + " is already added");
    devices.emplace(name, VRPNDevice(name, deviceType));
    if (deviceType == VRPNDeviceType::Mouse3DConnexion) {
        GameObject* box = GameObject::FindWithTag("LoadBox");
        VRPNAnalogController* analog = box != nullptr ? box->GetComponent<VRPNAnalogController>() : nullptr;
        if (analog == nullptr) throw std::runtime_error("the object \"LoadBox\" carries no VRPNAnalogController");
        analog->manager = ref<VRPNManager>();
        return true;
    }
    if (deviceType != VRPNDeviceType::Phantom) return true;
    Log::Info("Instanciating VRPNPicker");
    // The picker template has to be registered before Instantiate can look it up by name.
    EnsureTemplates();
    GameObject* picker = engine::Instantiate(kPickerTemplate);
    if (picker == nullptr) return true;
    Log::Info("Configuring VRPNPickerController");
    if (auto* controller = picker->GetComponent<VRPNPickerController>()) {
        controller->manager = ref<VRPNManager>();
        // Once a controller has started, its name stays as it is, because the device was opened
        // under that name.
        if (!controller->initialized) controller->deviceName = name;
    }
    Log::Info("After pickercontroller");
    if (auto* buttons = picker->GetComponent<VRPNButtonController>()) {
        buttons->manager = ref<VRPNManager>();
        if (!buttons->initialized) buttons->deviceName = name;
    }
    if (auto* force = picker->GetComponent<VRPNForceFeedback>()) {
        force->setManager(this);
        force->setDeviceName(name);
        // Force feedback is started here directly, without waiting for the server connection. A
        // false result is only logged and the picker stays usable for its other controllers; a
        // LibraryError passes on to the caller.
        if (!force->startDevice()) Log::Info(":: VRPNManager :: Can't activate Force Feedback");
    }
    return true;
}

void VRPNManager::renderDevicesGUI() {
    // Nothing is drawn until the server reports a connection, although devices may already be
    // listed.
    if (!initialized) return;
    for (auto& [key, device] : devices) {
        GUILayout::Space(10);
        GUILayout::BeginHorizontal();
        GUILayout::Label(GUIContent(device.name, "A VRPN device of the server"));
        GUILayout::EndHorizontal();
        if (device.type == VRPNDeviceType::Phantom) {
            GUILayout::BeginHorizontal();
            GUILayout::Label(GUIContent("Connected", "The haptic arm is connected"));
            GUILayout::EndHorizontal();
            continue;
        }
        if (device.type != VRPNDeviceType::Mouse3DConnexion) continue;
        // Looked up again on each draw, so no pointer to the controller is kept between frames;
        // without a box or controller the mouse shows only its name.
        GameObject* box = GameObject::FindWithTag("LoadBox");
        VRPNAnalogController* analog = box != nullptr ? box->GetComponent<VRPNAnalogController>() : nullptr;
        if (analog == nullptr) continue;
        GUILayout::BeginHorizontal();
        analog->axisInverted =
            GUILayout::Toggle(analog->axisInverted, GUIContent("Invert Axis", "Invert the translation axes of the 3-D mouse"));
        GUILayout::EndHorizontal();
        // Each row points straight at a field of the controller, so moving a slider changes the
        // speed at once. Dragging "Zoom Speed" to 2.5 stores 2.5 in zspeed.
        struct Row {
            const char* caption;
            const char* tooltip;
            float* value;
            float low, high;
        };
        const Row rows[] = {
            {"X Speed", "Speed of the sideways pan", &analog->xspeed, 0, 4},
            {"Y Speed", "Speed of the vertical pan", &analog->yspeed, 0, 4},
            {"Zoom Speed", "Speed of the zoom", &analog->zspeed, 0, 4},
            {"Rotation Speed", "Speed of the rotation", &analog->rotationSpeed, 120, 280},
        };
        for (const Row& row : rows) {
            GUILayout::BeginHorizontal();
            GUILayout::Label(GUIContent(row.caption, row.tooltip));
            // Printed before the slider below runs, so the number is the value the row had on
            // entry to this pass.
            GUILayout::Label(GUIContent(Measuring::FormatGeneral(*row.value), row.tooltip));
            GUILayout::EndHorizontal();
            GUILayout::BeginHorizontal();
            *row.value = GUILayout::HorizontalSlider(*row.value, row.low, row.high);
            GUILayout::EndHorizontal();
        }
    }
}

void VRPNManager::CreateOnce() {
    if (vrpnManager.get() != nullptr) return;
    Log::Info("Creating VRPN Manager");
    EnsureTemplates();
    GameObject* object = engine::Instantiate(kManagerTemplate);
    // If the template yields no object, both references stay empty and a later CreateOnce tries
    // again.
    vrpnManager = object != nullptr ? object->ref() : engine::Ref<GameObject>{};
    vrpnManagerScript = object != nullptr ? engine::MakeRef(object->GetComponent<VRPNManager>()) : engine::Ref<VRPNManager>{};
}

void VRPNManager::EnsureTemplates() {
    // Each template is checked separately, so repeated calls from CreateOnce and addDevice
    // register neither of them twice.
    if (!engine::Templates::Find(kManagerTemplate))
        engine::Templates::Register(kManagerTemplate, [] {
            GameObject* object = GameObject::Create("VRPNManager");
            object->AddComponent<VRPNManager>();
            return object;
        });
    if (!engine::Templates::Find(kPickerTemplate))
        engine::Templates::Register(kPickerTemplate, [] {
            // A small white sphere: the selector colours it red while an atom is highlighted.
            GameObject* picker = engine::CreatePrimitive(engine::PrimitiveType::Sphere);
            picker->SetName("VRPNPicker");
            picker->transform()->SetLocalScale(engine::Vector3(0.6f));
            // Removed immediately rather than later, so the picker is already without a collider
            // when the template returns it.
            if (auto* collider = picker->GetComponent<engine::Collider>()) engine::DestroyImmediate(collider);
            auto material = engine::Material::Create("Standard");
            material->SetColor("_Color", engine::Color(1, 1, 1, 1));
            picker->GetComponent<engine::Renderer>()->SetMaterial(material);
            // These components belong on one object: addDevice fetches the controllers from the
            // picker it instantiates, and MagnetForce reads the tracker velocity from the
            // VRPNPickerController beside it.
            picker->AddComponent<VRPNPickerController>();
            picker->AddComponent<VRPNButtonController>();
            picker->AddComponent<VRPNForceFeedback>();
            picker->AddComponent<VRPNAtomSelector>();
            return picker;
        });
}
