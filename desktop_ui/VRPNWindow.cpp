// The window "VRPN Client": the devices of a connected server and one button per device to add.
#include <exception>

#include "desktop_ui/Pelorin.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/imgui/GUI.hpp"
#include "engine/imgui/GUILayout.hpp"
#include "model/GUIMoleculeController.hpp"
#include "model/LoadTypeGUI.hpp"
#include "tools/VRPNAtomSelector.hpp"
#include "tools/VRPNManager.hpp"

namespace {

using engine::gui::GUI;
using engine::gui::GUIContent;
using engine::gui::GUILayout;

// Adds the device through the manager; what goes wrong is shown in the window, not thrown
// through the GUI pass.
bool Add(const std::string& address, VRPNDeviceType type) {
    // Filled by ValidAddress with the reason when it rejects the address; the window then shows
    // that text through message.
    std::string why;
    if (!VRPNManager::ValidAddress(address, &why)) {
        VRPNManager::message = why;
        return false;
    }
    // Looked up at each call, because the reference is empty when there is no manager.
    VRPNManager* manager = VRPNManager::vrpnManagerScript.get();
    if (manager == nullptr) {
        VRPNManager::message = "There is no VRPN manager";
        return false;
    }
    try {
        manager->addDevice(address, type);
    } catch (const std::exception& error) {
        VRPNManager::message = error.what();
        engine::Log::Error(std::string("VRPNManager > ") + error.what());
    }
    return true;
}

// The scene's simulation client as the haptic atom tools see it.
struct PelorinLink : VRPNAtomSelector::MDClient {
    // The client is looked up through this reference on each call, so forces are simply dropped
    // when there is none.
    engine::Ref<Pelorin> pelorin;
    void applyForces(const std::vector<int>& atoms, const std::vector<float>& forces) override {
        if (Pelorin* client = pelorin.get()) client->applyForces(atoms, forces);
    }
    void resetForces() override {
        if (Pelorin* client = pelorin.get()) client->resetForces();
    }
};

// Hands the selector one shared link, pointed at the client found by this call. The link is
// static, so the returned pointer stays valid after the function ends. Without a client the result
// is null.
VRPNAtomSelector::MDClient* FindPelorin() {
    static PelorinLink link;
    Pelorin* client = engine::GameObject::FindObjectOfType<Pelorin>();
    if (client == nullptr) return nullptr;
    link.pelorin = engine::MakeRef(client);
    return &link;
}

// Without an '@', find returns npos and adding 1 wraps to 0, so the whole string comes back.
// "arm@host" gives "host".
std::string HostPart(const std::string& address) { return address.substr(address.find('@') + 1); }
// Here npos serves as the length, so an address without '@' is returned whole; "arm@host" gives
// "arm".
std::string NamePart(const std::string& address) { return address.substr(0, address.find('@')); }

}  // namespace

void VRPNManager::CreateFromMenu() {
    CreateOnce();
    // Installs the lookup as a function pointer, so the atom selector can reach the simulation
    // client through the MDClient interface alone.
    VRPNAtomSelector::FindMDClient = &FindPelorin;
}

void VRPNManager::VRPNM(int) {
    UI::GUIMoleculeController::showVRPNMenu = UI::LoadTypeGUI::SetTitleExit("VRPN Client");
    VRPNManager* manager = vrpnManagerScript.get();
    if (manager != nullptr && manager->initialized) manager->renderDevicesGUI();
    GUILayout::Space(20);
    // The button is drawn only until its device is marked as connected, so one click can't be
    // repeated for the same device. The mouse button follows the same rule.
    if (!omniConnected && GUILayout::Button(GUIContent(HapticAddress, "Add the haptic arm"))) {
        engine::Log::Info("Adding device");
        if (Add(HapticAddress, VRPNDeviceType::Phantom)) {
            omniConnected = true;
            engine::Log::Info(NamePart(HapticAddress) + "@" + HostPart(HapticAddress) + " added");
        }
    }
    if (!mouseConnected && GUILayout::Button(GUIContent(MouseAddress, "Add the 3-D mouse"))) {
        engine::Log::Info("Adding device");
        if (Add(MouseAddress, VRPNDeviceType::Mouse3DConnexion)) {
            mouseConnected = true;
            engine::Log::Info(MouseAddress + " added");
        }
    }
    if (manager != nullptr && !manager->initialized)
        GUILayout::Label(GUIContent("No VRPN server at " + ServerAddress, "The devices start once the server answers"));
    // The library's last error and the manager's own message are separate texts, and both can show
    // at once.
    if (!VRPN::Library::lastError().empty()) GUILayout::Label(GUIContent(VRPN::Library::lastError()));
    if (!message.empty()) GUILayout::Label(GUIContent(message));
    GUI::SetEnabled(true);
    GUI::DragWindow();
}
