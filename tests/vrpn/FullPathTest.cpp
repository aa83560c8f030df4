// The whole path on the real library and a real server: the manager connects, the picker
// follows the tracker, the buttons select and pull an atom, the 3-D mouse pans, and the forces
// the components send arrive at the server with their values.
#include <stdlib.h>

#include "model/MoleculeModel.hpp"
#include "representations/updaters/BallUpdate.hpp"
#include "vrpn/DeviceServers.hpp"
#include "vrpn/VRPNFixture.hpp"

namespace vrpn_test {
namespace {

using Molecule::Model::MoleculeModel;
using namespace std::chrono_literals;

// The real entry points, with the force call logged on its way.
struct ForwardingLibrary {
    static inline void (*realSetForce)(float, float, float) = nullptr;
    static inline std::vector<std::array<float, 3>> sent;

    static VRPN::Api Bind() {
        VRPN::Library::Override(nullptr);
        VRPN::Api api;
#define BIND(entry) api.entry = VRPN::Library::Entry(&VRPN::Api::entry, #entry)
        BIND(VRPNServerStart);
        BIND(VRPNServerStop);
        BIND(VRPNServerLoop);
        BIND(VRPNServerConnected);
        BIND(VRPNAnalogStart);
        BIND(VRPNAnalogNumReports);
        BIND(VRPNAnalogReports);
        BIND(VRPNButtonStart);
        BIND(VRPNButtonReports);
        BIND(VRPNButtonNumReports);
        BIND(VRPNForceFeedbackInit);
        BIND(VRPNTrackerStart);
        BIND(VRPNTrackerPosReport);
        BIND(VRPNTrackerNumPosReports);
        BIND(VRPNTrackerPosReports);
        BIND(VRPNTrackerVelReport);
#undef BIND
        realSetForce = VRPN::Library::Entry(&VRPN::Api::VRPNForceFeedbackSetForce, "VRPNForceFeedbackSetForce");
        sent.clear();
        api.VRPNForceFeedbackSetForce = [](float x, float y, float z) {
            sent.push_back({x, y, z});
            realSetForce(x, y, z);
        };
        return api;
    }
};

class FullPathTest : public VRPNTest {
protected:
    void SetUp() override {
        VRPNTest::SetUp();
        const std::string library = BRIMVALE_VESKVRPN;
        ::setenv("BRIMVALE_NATIVE_DIR", library.substr(0, library.rfind('/')).c_str(), 1);
        MoleculeModel::Reset();
        server.Start();
        VRPNManager::ServerAddress = server.Host();
        VRPNManager::HapticAddress = server.Address("Omni");
        VRPNManager::MouseAddress = server.Address("device0");
        ASSERT_NO_FATAL_FAILURE(forwarding = ForwardingLibrary::Bind());
        VRPN::Library::Override(&forwarding);
        VRPNAtomSelector::Now = [this] { return now; };
        VRPNAtomSelector::recordPath = std::filesystem::path(BRIMVALE_TEST_DATA_DIR) / "FullPath.txt";
    }
    void TearDown() override {
        if (GameObject* manager = VRPNManager::vrpnManager.get()) engine::DestroyImmediate(manager);
        MoleculeModel::Reset();
        VRPNTest::TearDown();
    }
    bool StepUntil(const std::function<bool()>& condition) { return harness->StepUntilReal(condition, 10.0); }
    // Frames for a while of wall-clock time.
    void StepFor(double seconds) { harness->StepUntilReal([] { return false; }, seconds); }

    TestServer server;
    VRPN::Api forwarding;
    VRPNAtomSelector::Clock::time_point now = VRPNAtomSelector::Clock::time_point{} + 1000h;
};

TEST_F(FullPathTest, ReportsArriveAnAtomIsPickedAndPulledAndTheForcesReachTheServer) {
    // Atoms in front of "LoadBox", where the arm's origin puts the picker.
    for (const Vector3& place : {Vector3(0, 0, 26), Vector3(3, 0, 26), Vector3(0, 3, 20)}) {
        GameObject* atom = GameObject::Create("atom");
        atom->transform()->SetPosition(place);
        atom->AddComponent<Molecule::View::BallUpdate>()->number = static_cast<std::int64_t>(MoleculeModel::atoms.size());
        MoleculeModel::atoms.push_back(atom->ref());
    }
    VRPNManager* manager = AddManager();
    ASSERT_NE(manager, nullptr);
    GameObject* picker = AddHaptic(*manager);
    ASSERT_NE(picker, nullptr);
    auto* controller = picker->GetComponent<VRPNPickerController>();
    auto* selector = picker->GetComponent<VRPNAtomSelector>();
    ASSERT_TRUE(StepUntil([&] { return manager->initialized && controller->initialized; }));
    ASSERT_TRUE(server.process.WaitForLine("client", 5s));
    // The remotes announce themselves over the connection first.
    StepFor(0.3);
    // Forces sent before (the arm's force output starts when it is added) had no connection.
    const std::size_t connectedAt = ForwardingLibrary::sent.size();
    EXPECT_EQ(selector->atomNumberList, (std::vector<int>{0}));

    // The arm moves to the second atom; the picker follows and highlights it.
    server.process.Send("pose 0 0.05 0 -0.05 0 0 0 1");  // (3, 0, 6) in the workspace
    server.process.Send("velocity 0 0.01 0 0");
    ASSERT_TRUE(StepUntil([&] { return glm::distance(picker->transform()->position(), Vector3(3, 0, 26)) < 0.01f; }));
    EXPECT_EQ(selector->currentAtom.get(), MoleculeModel::atoms[1].get());
    ExpectNear(controller->trackerVelocity, {0.01f, 0, 0});
    // A click selects it.
    server.process.Send("button 0 1");
    server.process.Send("button 0 0");
    ASSERT_TRUE(StepUntil([&] { return selector->atomNumberList.size() == 2; }));
    EXPECT_EQ(selector->atomNumberList, (std::vector<int>{0, 1}));

    // A hold pulls: the arm is pulled back towards the midpoint of the two atoms.
    server.process.Send("button 0 1");
    ASSERT_TRUE(StepUntil([&] { return selector->checkTime; }));
    now += 1s;
    ASSERT_TRUE(StepUntil([&] { return selector->applyForce; }));
    harness->Step(3);
    const std::size_t pulling = ForwardingLibrary::sent.size();
    server.process.Send("button 0 0");
    ASSERT_TRUE(StepUntil([&] { return !selector->applyForce; }));

    // The 3-D mouse, added last (it moves "LoadBox" and with it the workspace), pans the view.
    manager->addDevice(VRPNManager::MouseAddress, VRPNDeviceType::Mouse3DConnexion);
    ASSERT_TRUE(StepUntil([&] { return analog->initialized; }));
    StepFor(0.3);
    server.process.Send("analog 1 0 0 0 0 0");
    ASSERT_TRUE(StepUntil([&] { return analog->xoffset != 0.0f; }));
    EXPECT_FLOAT_EQ(analog->xoffset, -2.0f);

    // The forces reach the server with the values sent, in order: every one sent once the
    // connection stood, and none that was not sent.
    ASSERT_GT(pulling, 3u);
    harness->Step(5);
    const std::vector<std::array<float, 3>> sent = ForwardingLibrary::sent;
    std::vector<std::array<float, 3>> received;
    const auto allSinceConnection = [&] {
        return received.size() >= sent.size() - connectedAt &&
               std::equal(sent.begin() + static_cast<std::ptrdiff_t>(connectedAt), sent.end(),
                          received.end() - static_cast<std::ptrdiff_t>(sent.size() - connectedAt));
    };
    // Packed forces leave on the library's next loop.
    EXPECT_TRUE(PumpUntil(VRPN::Library::Entry(&VRPN::Api::VRPNServerLoop, "VRPNServerLoop"), [&] {
        received = server.Forces();
        return allSinceConnection();
    })) << received.size() << " received, " << sent.size() << " sent, " << connectedAt << " before the connection";
    std::size_t next = 0;
    for (const auto& force : received) {
        while (next < sent.size() && sent[next] != force) ++next;
        ASSERT_LT(next, sent.size()) << "a force arrived that was not sent, or out of order";
        ++next;
    }
    // The last force before the release is the pull: from the picker towards the midpoint
    // (1.5, 0, 26) of the two atoms, 1.5 units along -x.
    const Vector3 pull = picker->GetComponent<VRPNForceFeedback>()->LinearForce({-1.5f, 0, 0});
    EXPECT_NEAR(sent[pulling - 1][0], pull.x, 1e-3f);
    EXPECT_NEAR(sent[pulling - 1][1], 0.0f, 1e-3f);
    EXPECT_NEAR(sent[pulling - 1][2], 0.0f, 1e-3f);
    EXPECT_LT(pull.x, 0.0f);
}

}  // namespace
}  // namespace vrpn_test
