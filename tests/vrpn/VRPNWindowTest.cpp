// The menu bar's "VRPN" and the window "VRPN Client" in the desktop viewer, on the logging
// stand-in of the device library.
#include "desktop_ui/DesktopFixture.hpp"
#include "engine/core/GameObject.hpp"
#include "tools/VRPNAnalogController.hpp"
#include "tools/VRPNAtomSelector.hpp"
#include "tools/VRPNManager.hpp"
#include "tools/VRPNPickerController.hpp"
#include "vrpn/FakeLibrary.hpp"
#include "vrpn/VRPNFixture.hpp"

namespace vrpn_test {
namespace {

using UI::GUIMoleculeController;
// The id under which the tests find the window's widgets and press its buttons.
constexpr int kWindow = 419;

class VRPNWindowTest : public desktoptest::DesktopTest {
protected:
    void SetUp() override {
        DesktopTest::SetUp();
        ResetVRPNStatics();
        FakeLibrary::Reset();
        table = FakeLibrary::Table();
        VRPN::Library::Override(&table);
        ASSERT_NO_FATAL_FAILURE(OpenMolecule());
    }
    void TearDown() override {
        DesktopTest::TearDown();
        ResetVRPNStatics();
    }
    std::vector<std::string> Labels() {
        std::vector<std::string> labels;
        for (const engine::gui::WidgetRecord* record : recorder().InWindow(kWindow)) labels.push_back(record->label);
        return labels;
    }
    // Compares whole labels, so "device0" is not found inside a longer message that quotes it.
    bool Shows(const std::string& label) {
        const auto labels = Labels();
        return std::find(labels.begin(), labels.end(), label) != labels.end();
    }
    VRPN::Api table;
};

// Follows one session through the window: opened without a server, the arm added, closed and
// reopened, then the mouse added and the server connected. The later steps rely on the state the
// earlier ones leave behind.
TEST_F(VRPNWindowTest, TheMenuMakesOneManagerAndEachDeviceCanBeAddedOnce) {
    Press("VRPN");
    ASSERT_TRUE(GUIMoleculeController::showVRPNMenu);
    harness->Step(2);
    EXPECT_EQ(engine::GameObject::FindObjectsOfType<VRPNManager>().size(), 1u);
    // The atom tools look for the simulation client; there is none yet.
    ASSERT_TRUE(VRPNAtomSelector::FindMDClient);
    EXPECT_EQ(VRPNAtomSelector::FindMDClient(), nullptr);
    // No server: only the title row, the two add buttons and the message.
    EXPECT_EQ(Labels(), (std::vector<std::string>{"VRPN Client", "X", VRPNManager::HapticAddress, VRPNManager::MouseAddress,
                                                  "No VRPN server at " + VRPNManager::ServerAddress}));

    PressIn(kWindow, VRPNManager::HapticAddress);
    harness->Step(2);
    EXPECT_TRUE(VRPNManager::omniConnected);
    EXPECT_EQ(engine::GameObject::FindObjectsOfType<VRPNPickerController>().size(), 1u);
    EXPECT_FALSE(Shows(VRPNManager::HapticAddress));
    // The log is not emptied after SetUp, so this counts every force initialisation in the test so
    // far.
    EXPECT_EQ(std::count(FakeLibrary::calls.begin(), FakeLibrary::calls.end(), "VRPNForceFeedbackInit"), 1);

    // Closed and opened again: still one manager, and the haptic button stays away.
    PressIn(kWindow, "X");
    EXPECT_FALSE(GUIMoleculeController::showVRPNMenu);
    Press("VRPN");
    harness->Step(2);
    EXPECT_EQ(engine::GameObject::FindObjectsOfType<VRPNManager>().size(), 1u);
    EXPECT_FALSE(Shows(VRPNManager::HapticAddress));
    EXPECT_EQ(engine::GameObject::FindObjectsOfType<VRPNPickerController>().size(), 1u);

    // Connected: the device rows and the 3-D mouse settings.
    PressIn(kWindow, VRPNManager::MouseAddress);
    FakeLibrary::connected = true;
    harness->Step(3);
    for (const std::string& label : {VRPNManager::HapticAddress, std::string("Connected"), VRPNManager::MouseAddress,
                                     std::string("Invert Axis"), std::string("X Speed"), std::string("2"),
                                     std::string("Rotation Speed"), std::string("200")})
        EXPECT_TRUE(Shows(label)) << label;
    // The controller is not created here: it is expected on the object tagged "LoadBox", and
    // adding the mouse must have linked it to the one manager.
    auto* analog = engine::GameObject::FindWithTag("LoadBox")->GetComponent<VRPNAnalogController>();
    ASSERT_NE(analog, nullptr);
    EXPECT_EQ(analog->manager.get(), VRPNManager::vrpnManagerScript.get());
    PressIn(kWindow, "Invert Axis");
    EXPECT_TRUE(analog->axisInverted);
}

TEST_F(VRPNWindowTest, ABadAddressIsRefusedWithAMessage) {
    Press("VRPN");
    // The button is labelled with the address, so the address is changed before the frames that
    // draw it and the press looks for the new text.
    VRPNManager::MouseAddress = "device0";
    harness->Step(2);
    PressIn(kWindow, "device0");
    harness->Step();
    EXPECT_FALSE(VRPNManager::mouseConnected);
    EXPECT_TRUE(Shows("The device address \"device0\" has no \"@\""));
    EXPECT_TRUE(Shows("device0")) << "the button stays for a corrected address";
    // A refused address must leave no trace in the manager: neither the connected flag nor an
    // entry in the device list.
    EXPECT_TRUE(VRPNManager::vrpnManagerScript.get()->devices.empty());
}

// Each case checks both the verdict and the exact message, and an accepted address must leave the
// message empty. The limit is tested at its edge: 245 letters plus the ten characters of
// "@localhost" make 255 and pass, while 500 plus ten make 510 and are refused for their length
// although name and host are both there.
TEST(VRPNAddressTest, OnlyNameAtHostOfASaneLengthIsTaken) {
    struct Case {
        std::string address;
        std::string why;  // empty: taken
    };
    const Case cases[] = {
        {"Omni@localhost:3884", ""},
        {"device0@192.168.1.10", ""},
        {std::string(245, 'o') + "@localhost", ""},
        {"Omni", "The device address \"Omni\" has no \"@\""},
        {"@localhost", "The device address \"@localhost\" lacks a name or a host"},
        {"Omni@", "The device address \"Omni@\" lacks a name or a host"},
        {std::string(500, 'o') + "@localhost", "The device address is longer than 255 characters"},
    };
    for (const Case& c : cases) {
        std::string why;
        EXPECT_EQ(VRPNManager::ValidAddress(c.address, &why), c.why.empty()) << c.address;
        EXPECT_EQ(why, c.why) << c.address;
    }
}

}  // namespace
}  // namespace vrpn_test
