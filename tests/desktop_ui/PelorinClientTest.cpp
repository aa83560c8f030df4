// The molecular-dynamics client in the desktop viewer, through the real native library, against
// the fake IMD server: the window, the served frames moving the atoms, the energy chart, the
// hydrogen-bond button and the dragged force.
#include <algorithm>

#include "DesktopFixture.hpp"
#include "FakeImdServer.hpp"
#include "desktop_ui/MouseOverPelorinMolecule.hpp"
#include "desktop_ui/Pelorin.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/ObjectTemplate.hpp"
#include "engine/core/Transform.hpp"
#include "engine/render/Camera.hpp"
#include "representations/updaters/BallUpdate.hpp"
#include "tools/PlotManager.hpp"
#include "engine/system/Process.hpp"  // completes the billboard's tool handle
#include "tools/VARNABillboard.hpp"

namespace desktoptest {
namespace {

using pelorin::ImdType;
using pelorin::testing::FakeImdServer;
using pelorin::testing::ReceivedMessage;
using Molecule::Model::MoleculeModel;

// Id of the client's window. The presses and lookups below are confined to it, so an equal label
// in another window cannot answer for it.
constexpr int kWindow = 420;

// Adds to the desktop fixture a connection helper, test frames with predictable positions and a
// log capture. The tests read the log to see events that the window does not show.
class PelorinTest : public DesktopTest {
protected:
    void TearDown() override {
        // The library's client is one per process: leave it stopped for the next test.
        if (engine::GameObject* client = engine::GameObject::FindWithTag("Pelorin"))
            engine::GameObject::DestroyImmediate(client);
        // The client is destroyed before the base fixture tears down, while the scene it belongs
        // to still exists. The statics are reset last, so the host and port set by Connect do not
        // reach the next test.
        DesktopTest::TearDown();
        Pelorin::ResetStatics();
    }

    // The window's "Connect" against the server, until the window says "Connected".
    void Connect(FakeImdServer& server) {
        Pelorin::host = "127.0.0.1";
        // The port goes in as text because the window parses that field after drawing it. The two
        // frames that follow give it time to do so before "Connect" is pressed.
        Pelorin::portString = std::to_string(server.port());
        GUIMoleculeController::showPelorinMenu = true;
        harness->Step(2);
        PressIn(kWindow, "Connect");
        ASSERT_TRUE(server.Accept());
        ASSERT_TRUE(harness->StepUntilReal([&] { return ControlIn(kWindow, "Connected") != nullptr; }, 10));
    }

    // A frame of `n` particles where particle k sits at (k, 2k, -k) + shift.
    static std::vector<float> Frame(std::size_t n, float shift = 0) {
        // Coordinates lie flat as x, y, z per particle. Particle 2 with a shift of 0.5 fills
        // elements 6 to 8 with 2.5, 4.5 and -1.5.
        std::vector<float> xyz(3 * n);
        for (std::size_t k = 0; k < n; ++k) {
            xyz[3 * k] = static_cast<float>(k) + shift;
            xyz[3 * k + 1] = 2.0f * static_cast<float>(k) + shift;
            xyz[3 * k + 2] = -static_cast<float>(k) + shift;
        }
        return xyz;
    }

    // Mirrors the conversion the viewer applies to served positions: x changes sign, then the
    // model's offset is added. Particle 2 from above is expected at (-2.5, 4.5, -1.5) + Offset.
    static engine::Vector3 InScene(const std::vector<float>& xyz, std::size_t k) {
        return engine::Vector3(-xyz[3 * k], xyz[3 * k + 1], xyz[3 * k + 2]) + MoleculeModel::Offset;
    }

    engine::LogCapture log;
};

// Serves a full frame and then one with two particles fewer, following each from the log through
// the location list. The first is also followed to the drawn atoms.
TEST_F(PelorinTest, ServedFramesMoveTheAtomsAndFillTheEnergyChart) {
    OpenMolecule();
    const std::size_t n = MoleculeModel::atomsLocationlist.size();
    ASSERT_GT(n, 600u);
    FakeImdServer server;
    Connect(server);
    EXPECT_TRUE(log.Contains("PLN start: 0"));
    EXPECT_TRUE(GUIMoleculeController::toggle_PELORIN);
    PlotManager* plots = PlotManager::Instance();
    ASSERT_NE(plots, nullptr);
    PlotManager::Plotter* chart = plots->Find("Total Energy");
    ASSERT_NE(chart, nullptr);
    EXPECT_EQ(chart->minValue, -50.0f);
    EXPECT_EQ(chart->maxValue, 400.0f);

    const auto first = Frame(n, 0.5f);
    server.SendEnergies({1, 300, 120.0f, 0, 0, 0, 0, 0, 0, 0});
    server.SendCoordinates(first);
    ASSERT_TRUE(harness->StepUntilReal([&] { return log.Contains("readParticles: " + std::to_string(n)); }, 10));
    ASSERT_TRUE(harness->StepUntilReal([&] { return MoleculeModel::atomsPelorinLocationlist.size() == n; }, 10));
    // First, second, middle and last particle: a wrong stride or a shifted start that leaves the
    // first particle right would show in the others.
    for (std::size_t k : {std::size_t{0}, std::size_t{1}, n / 2, n - 1}) {
        SCOPED_TRACE(k);
        EXPECT_NEAR(engine::Distance(MoleculeModel::atomsPelorinLocationlist[k], InScene(first, k)), 0.0f, 1e-4f);
    }
    EXPECT_TRUE(chart->HasValues());
    // The drawn atoms stand where the server put them.
    auto balls = engine::GameObject::FindObjectsOfType<Molecule::View::BallUpdate>();
    ASSERT_FALSE(balls.empty());
    for (auto* ball : {balls.front(), balls.back()}) {
        // The ball's number is used as an index into the served frame, so its range is checked
        // before InScene reads with it.
        ASSERT_LT(static_cast<std::size_t>(ball->number), n);
        EXPECT_NEAR(engine::Distance(ball->transform()->localPosition(),
                                     InScene(first, static_cast<std::size_t>(ball->number))),
                    0.0f, 1e-4f);
    }

    // A smaller simulation: one frame without positions while the buffer is remade, then its
    // positions.
    const auto smaller = Frame(n - 2, 3.0f);
    server.SendCoordinates(smaller);
    // Stepping stops in the very frame that logs the new count. That is why the next line can
    // still see the old list of n positions; an extra step here would miss that moment.
    ASSERT_TRUE(harness->StepUntilReal([&] { return log.Contains("readParticles: " + std::to_string(n - 2)); }, 10));
    EXPECT_EQ(MoleculeModel::atomsPelorinLocationlist.size(), n) << "no positions in the frame of the change";
    ASSERT_TRUE(harness->StepUntilReal([&] { return MoleculeModel::atomsPelorinLocationlist.size() == n - 2; }, 10));
    EXPECT_NEAR(engine::Distance(MoleculeModel::atomsPelorinLocationlist[5], InScene(smaller, 5)), 0.0f, 1e-4f);
    // 0 before the first frame, then each count once.
    EXPECT_EQ(log.Count("readParticles: "), 3);
    EXPECT_TRUE(log.Contains("readParticles: 0"));
}

TEST_F(PelorinTest, ThePortTextBecomesAPortInTheTcpRangeOrKeepsTheLastOne) {
    struct Case {
        const char* text;
        int before;
        int port;
    };
    // Numbers are limited to 0 to 99999: "-5" gives 0, and "99999999999", too large for a 32-bit
    // int, gives 99999. Empty text gives 3000 whatever was there before. Text that is not wholly a
    // number keeps the old port, so "12a" leaves 17 and does not become 12.
    const Case cases[] = {
        {"123456", 3000, 99999}, {"-5", 3000, 0},  {"", 4000, 3000},   {"abc", 4242, 4242},
        {"8888", 3000, 8888},    {"12a", 17, 17}, {"99999999999", 1, 99999},
    };
    OpenViewer();
    GUIMoleculeController::showPelorinMenu = true;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        Pelorin::port = c.before;
        Pelorin::portString = c.text;
        harness->Step();  // the window parses the field after drawing it
        EXPECT_EQ(Pelorin::port, c.port);
    }
}

// Each press adds a billboard under the main camera, while the chart is shared: the second press
// must not add another plot named "NHBonds".
TEST_F(PelorinTest, HydrogenBondsTwiceMakesTwoBillboardsAndOneChart) {
    OpenMolecule();
    // A plain stand-in: the real billboard starts the RNA drawing tool.
    engine::Templates::Register("VARNABillboard", [] { return engine::GameObject::Create("VARNABillboard"); });
    FakeImdServer server;
    Connect(server);
    PressIn(kWindow, "Hydrogen bonds");
    PressIn(kWindow, "Hydrogen bonds");
    ASSERT_NE(engine::Camera::main(), nullptr);
    engine::GameObject* camera = engine::Camera::main()->gameObject();
    int billboards = 0;
    // Matches by the start of the name, so a suffix added to a created copy does not matter.
    for (int k = 0; k < camera->transform()->childCount(); ++k)
        billboards += camera->transform()->GetChild(k)->gameObject()->name().rfind("VARNABillboard", 0) == 0;
    EXPECT_EQ(billboards, 2);
    const auto& all = PlotManager::Instance()->plots();
    EXPECT_EQ(std::count_if(all.begin(), all.end(), [](auto& p) { return p->name == "NHBonds"; }), 1);
    EXPECT_FALSE(Pelorin::hb);
    VARNABillboard::RegisterTemplate();
}

// Calls Drag and Release directly on a component added to one ball, then compares what the server
// received with a pull worked out independently from the camera.
TEST_F(PelorinTest, DraggingAnAtomPullsItAndReleasingSendsOneZeroForce) {
    OpenMolecule();
    const std::size_t n = MoleculeModel::atomsLocationlist.size();
    FakeImdServer server;
    Connect(server);
    server.SendCoordinates(Frame(n));
    ASSERT_TRUE(harness->StepUntilReal([&] { return MoleculeModel::atomsPelorinLocationlist.size() == n; }, 10));

    auto balls = engine::GameObject::FindObjectsOfType<Molecule::View::BallUpdate>();
    ASSERT_FALSE(balls.empty());
    Molecule::View::BallUpdate* ball = balls[balls.size() / 2];
    auto* drag = ball->gameObject()->AddComponent<MouseOverPelorinMolecule>();
    engine::Camera* camera = engine::Camera::main();
    ASSERT_NE(camera, nullptr);
    // The z of the screen point is the atom's depth. It is reused below to bring the pointer back
    // into the world at that same depth, so the pull lies in the plane through the atom facing the
    // camera.
    const engine::Vector3 onScreen = camera->WorldToScreenPoint(ball->transform()->position());
    harness->input().MoveMouse({onScreen.x + 80, onScreen.y + 40});
    harness->input().PressMouse(0);
    harness->Step();
    drag->Drag();
    EXPECT_TRUE(maxCamera::cameraStop);
    EXPECT_TRUE(MouseOverPelorinMolecule::stopCamera);
    ASSERT_NE(drag->arrowParent.get(), nullptr);
    EXPECT_EQ(drag->arrowParent.get()->transform()->parent(), ball->transform());

    // The pull from the atom to the pointer at the atom's depth, in the simulation's frame.
    const engine::Vector3 atom = ball->transform()->position();
    const engine::Vector3 pointer = camera->ScreenToWorldPoint({onScreen.x + 80, onScreen.y + 40, onScreen.z});
    // Transformed as a vector and not as a point, so the parent's position does not enter the
    // pull, only its rotation and scale.
    const engine::Vector3 local = ball->transform()->parent()->InverseTransformVector(pointer - atom);
    // Message type 6 is Mdcomm, which carries atom indices and forces. The wait is needed because
    // the message reaches the server over a socket, some time after Drag returns.
    ASSERT_TRUE(server.WaitFor([](auto& all) {
        return std::count_if(all.begin(), all.end(), [](auto& m) { return m.type == 6; }) >= 1;
    }));
    auto mdcomm = [&] {
        std::vector<ReceivedMessage> out;
        for (auto& m : server.Received())
            if (m.type == static_cast<int32_t>(ImdType::Mdcomm)) out.push_back(m);
        return out;
    };
    auto pulled = mdcomm();
    ASSERT_EQ(pulled.size(), 1u);
    ASSERT_EQ(pulled[0].atoms, std::vector<int32_t>{static_cast<int32_t>(ball->number)});
    // x changes sign on the way out, as it does for positions on the way in: a local pull of (2,
    // 1, 0) is sent as (-2, 1, 0).
    EXPECT_NEAR(pulled[0].forces[0][0], -local.x, 1e-3f);
    EXPECT_NEAR(pulled[0].forces[0][1], local.y, 1e-3f);
    EXPECT_NEAR(pulled[0].forces[0][2], local.z, 1e-3f);
    // Makes sure the pointer offset gave a real pull; with a pull near zero the three comparisons
    // above would prove little.
    EXPECT_GT(engine::Magnitude(local), 0.1f);

    harness->input().ReleaseMouse(0);
    harness->Step();
    drag->Release();
    EXPECT_FALSE(maxCamera::cameraStop);
    EXPECT_FALSE(MouseOverPelorinMolecule::stopCamera);
    EXPECT_EQ(drag->arrowParent.get(), nullptr);
    ASSERT_TRUE(server.WaitFor([](auto& all) {
        return std::count_if(all.begin(), all.end(), [](auto& m) { return m.type == 6; }) >= 2;
    }));
    auto released = mdcomm();
    // The wait accepts two or more messages, and this demands exactly two: one pull and one zero
    // force for the same atom.
    ASSERT_EQ(released.size(), 2u);
    EXPECT_EQ(released[1].atoms, std::vector<int32_t>{static_cast<int32_t>(ball->number)});
    EXPECT_EQ(released[1].forces, (std::vector<std::array<float, 3>>{{0, 0, 0}}));
}

TEST_F(PelorinTest, AServerThatGoesAwayShowsNotConnectedWithTheReason) {
    OpenMolecule();
    FakeImdServer server;
    Connect(server);
    server.Close();
    ASSERT_TRUE(harness->StepUntilReal([&] { return ControlIn(kWindow, "Not connected") != nullptr; }, 10));
    EXPECT_NE(ControlIn(kWindow, "The server closed the connection"), nullptr);
    EXPECT_NE(ControlIn(kWindow, "Connect"), nullptr);
    harness->Step(2);
    // At least two entries show that the message repeats while the client stays disconnected, not
    // just once at the moment of the loss.
    EXPECT_GE(log.Count("Not connected..."), 2);
}

TEST_F(PelorinTest, ConnectReplacesTheClientAndARemovedClientStopsTheLibrary) {
    OpenMolecule();
    FakeImdServer first;
    Connect(first);
    engine::GameObject* old = engine::GameObject::FindWithTag("Pelorin");
    ASSERT_NE(old, nullptr);
    // The window offers "Connect" again once the connection is lost, and the second Connect needs
    // that button.
    first.Close();
    ASSERT_TRUE(harness->StepUntilReal([&] { return ControlIn(kWindow, "Not connected") != nullptr; }, 10));

    FakeImdServer second;
    // Cleared so that the shutdown entries checked below can come only from replacing the first
    // client.
    log.Clear();
    Connect(second);
    EXPECT_TRUE(log.Contains("Exiting sim Disable"));
    EXPECT_TRUE(log.Contains("Stop: "));
    EXPECT_EQ(engine::GameObject::FindGameObjectsWithTag("Pelorin").size(), 1u);
    EXPECT_TRUE(GUIMoleculeController::toggle_PELORIN);

    // Removes the client without using the window. Its teardown alone has to lower the flag and
    // make the library send its closing message, type 0, as the last thing the server receives.
    engine::GameObject::DestroyImmediate(engine::GameObject::FindWithTag("Pelorin"));
    EXPECT_FALSE(GUIMoleculeController::toggle_PELORIN);
    ASSERT_TRUE(second.WaitFor([](auto& all) { return !all.empty() && all.back().type == 0; }))
        << "the library said DISCONNECT";
}

}  // namespace
}  // namespace desktoptest
