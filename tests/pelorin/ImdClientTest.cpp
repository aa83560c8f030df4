// The IMD client against the in-tree fake server: handshake, frames, commands, the force map and
// every way a server can go wrong.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "FakeImdServer.hpp"
#include "ImdClient.hpp"

namespace pelorin::testing {
namespace {

using namespace std::chrono_literals;

// ReceivedMessage keeps its type as a plain number, so the enum has to be converted before
// comparing.
constexpr auto kType = [](ImdType t) { return static_cast<int32_t>(t); };

// A client connected to a fake server, with the handshake done.
struct Session {
    explicit Session(bool swapped = false, ImdClientOptions options = {}) : server(swapped), client(options) {
        client.Init("127.0.0.1", server.port());
        // Start has to return before the handshake, because this same thread accepts and greets
        // the client only afterwards. The connection is therefore waited for separately.
        EXPECT_EQ(client.Start(), 0);
        EXPECT_TRUE(server.Accept());
        EXPECT_TRUE(Eventually([&] { return client.IsConnected(); }));
    }
    // Sends a frame of `n` particles and waits until the client holds it.
    void Frame(int n, float base = 0) {
        std::vector<float> xyz(3 * static_cast<size_t>(n));
        // Coordinate k holds base + k, so particle i starts at base + 3 * i and a test can predict
        // any value.
        for (size_t k = 0; k < xyz.size(); ++k) xyz[k] = base + static_cast<float>(k);
        server.SendCoordinates(xyz);
        // A frame is recognised by its count and its first coordinate. Two frames in a row with
        // the same count need different bases, or the wait would be satisfied by the old one. A
        // failed ASSERT leaves only this method, not the calling test.
        ASSERT_TRUE(Eventually([&] {
            float first[3];
            return client.NbParticles() == n && (n == 0 || (client.GetPositions(first, 1) == 1 && first[0] == base));
        }));
    }
    // Leaves out GO, PAUSE and the like, so index 0 is the first force message whatever came
    // before it.
    std::vector<ReceivedMessage> Mdcomms() {
        std::vector<ReceivedMessage> out;
        for (auto& m : server.Received())
            if (m.type == kType(ImdType::Mdcomm)) out.push_back(m);
        return out;
    }
    bool WaitForMdcomms(size_t count) {
        // Counts in the list handed to the predicate: calling Mdcomms here would lock the server's
        // mutex a second time.
        return server.WaitFor([&](const std::vector<ReceivedMessage>& all) {
            size_t n = 0;
            for (auto& m : all) n += m.type == kType(ImdType::Mdcomm);
            return n >= count;
        });
    }
    // Declared before the client so that it is destroyed after it: the client shuts down while its
    // server still exists.
    FakeImdServer server;
    ImdClient client;
};

TEST(ImdClient, HandshakeInEitherByteOrderIsAnsweredWithGoAndFramesAreRead) {
    for (bool swapped : {false, true}) {
        SCOPED_TRACE(swapped ? "server of the other byte order" : "server of our byte order");
        Session s(swapped);
        // GO is sent from the client's side at its own pace, and front() on an empty list would be
        // undefined, so the first message is awaited.
        ASSERT_TRUE(s.server.WaitFor([](auto& all) { return !all.empty(); }));
        auto first = s.server.Received().front();
        EXPECT_EQ(first.type, kType(ImdType::Go));
        EXPECT_EQ(first.length, 0);

        // Every value is a multiple of a quarter and exact in float, so the checks can demand
        // equality. Nine different numbers also reveal two fields that change places.
        IMDEnergies sent{1234, 300.5f, -2500.25f, -3100.0f, -400.5f, -2900.0f, 120.0f, 310.0f, 150.0f, 12.5f};
        s.server.SendEnergies(sent);
        s.server.SendCoordinates({1.5f, -2.0f, 3.25f, 4.0f, 5.0f, -6.5f});
        // Energies and coordinates are separate messages, so both must have arrived before either
        // is checked.
        ASSERT_TRUE(Eventually([&] { return s.client.NbParticles() == 2 && s.client.Energies().tstep == 1234; }));
        IMDEnergies got = s.client.Energies();
        EXPECT_EQ(got.T, 300.5f);
        EXPECT_EQ(got.Etot, -2500.25f);
        EXPECT_EQ(got.Epot, -3100.0f);
        EXPECT_EQ(got.Evdw, -400.5f);
        EXPECT_EQ(got.Eelec, -2900.0f);
        EXPECT_EQ(got.Ebond, 120.0f);
        EXPECT_EQ(got.Eangle, 310.0f);
        EXPECT_EQ(got.Edihe, 150.0f);
        EXPECT_EQ(got.Eimpr, 12.5f);
        float xyz[6] = {};
        ASSERT_EQ(s.client.GetPositions(xyz, 2), 2);
        EXPECT_EQ(std::vector<float>(xyz, xyz + 6), (std::vector<float>{1.5f, -2.0f, 3.25f, 4.0f, 5.0f, -6.5f}));
    }
}

TEST(ImdClient, GetPositionsCopiesAtMostTheAskedCountAndTheLatestFrame) {
    Session s;
    s.Frame(4);
    // Room for 10 particles, filled with -1, a value the first frame (0 to 11) never contains, so
    // untouched entries can be recognised.
    std::vector<float> buffer(30, -1.0f);
    // Two particles are six floats: indices 0 to 5 are written and 6 must keep its -1.
    EXPECT_EQ(s.client.GetPositions(buffer.data(), 2), 2);
    EXPECT_EQ(buffer[5], 5.0f);
    EXPECT_EQ(buffer[6], -1.0f) << "nothing past the asked count is written";
    // Asking for more than there is yields the frame's own count: 4 particles, 12 floats, with
    // index 12 left alone.
    EXPECT_EQ(s.client.GetPositions(buffer.data(), 10), 4);
    EXPECT_EQ(buffer[11], 11.0f);
    EXPECT_EQ(buffer[12], -1.0f);
    EXPECT_EQ(s.client.GetPositions(buffer.data(), 0), 0);
    EXPECT_EQ(s.client.GetPositions(nullptr, 4), 0);
    // A smaller frame replaces the larger one entirely, so the count falls from 4 to 3.
    s.Frame(3, 100.0f);
    EXPECT_EQ(s.client.GetPositions(buffer.data(), 10), 3);
    EXPECT_EQ(buffer[0], 100.0f);
}

TEST(ImdClient, ServerDisconnectingEndsTheSession) {
    Session s;
    s.Frame(2);
    s.server.SendHeader(ImdType::Disconnect, 0);
    ASSERT_TRUE(Eventually([&] { return !s.client.IsConnected(); }));
    EXPECT_EQ(s.client.Status(), "The server ended the session");
    // A session ended by the server still has to be stopped by the caller: the first Stop returns
    // 0 and only the next one reports 1.
    EXPECT_EQ(s.client.Stop(), 0);
    EXPECT_EQ(s.client.Stop(), 1) << "a second stop has nothing to stop";

    Session closed;
    // Dropping the connection without a DISCONNECT message ends the session as well, but under a
    // different status text.
    closed.server.Close();
    ASSERT_TRUE(Eventually([&] { return !closed.client.IsConnected(); }));
    EXPECT_EQ(closed.client.Status(), "The server closed the connection");
}

TEST(ImdClient, StopSendsDisconnectAndCloses) {
    Session s;
    EXPECT_EQ(s.client.Stop(), 0);
    EXPECT_FALSE(s.client.IsConnected());
    // The fake server sets this flag after its reader has recorded the last message, so the list
    // copied below is complete.
    ASSERT_TRUE(Eventually([&] { return s.server.ClientClosed(); }));
    auto all = s.server.Received();
    ASSERT_FALSE(all.empty());
    EXPECT_EQ(all.back().type, kType(ImdType::Disconnect));
}

TEST(ImdClient, PauseAndPlaySendPauseOnlyWhenTheStateChanges) {
    Session s;
    s.client.Pause();
    s.client.Pause();
    EXPECT_TRUE(s.client.Paused());
    s.client.Play();
    s.client.Play();
    EXPECT_FALSE(s.client.Paused());
    s.client.Pause();
    s.client.Stop();
    ASSERT_TRUE(Eventually([&] { return s.server.ClientClosed(); }));
    std::vector<int32_t> types;
    for (auto& m : s.server.Received()) types.push_back(m.type);
    // Six calls change the state three times (pause, play, pause), giving three PAUSE messages.
    // Play has no message type of its own; it sends PAUSE again.
    EXPECT_EQ(types, (std::vector<int32_t>{kType(ImdType::Go), kType(ImdType::Pause), kType(ImdType::Pause),
                                           kType(ImdType::Pause), kType(ImdType::Disconnect)}));
}

TEST(ImdClient, EachForceSendCarriesTheWholeMapAndAZeroReleasesAnAtom) {
    for (bool swapped : {false, true}) {
        SCOPED_TRACE(swapped ? "server of the other byte order" : "server of our byte order");
        Session s(swapped);
        // Ten particles make atoms 3 and 7 valid; without a frame the forces would be refused.
        s.Frame(10);
        int32_t a[] = {3};
        float fa[] = {1.0f, 2.0f, 3.0f};
        s.client.SetForces(1, a, fa);
        // Given as 7, 3 but expected as 3, 7 below: the message lists atoms in rising order, not
        // in call order.
        int32_t b[] = {7, 3};
        float fb[] = {-4.0f, 0.5f, 0.0f, 6.0f, 6.0f, 6.0f};
        s.client.SetForces(2, b, fb);
        float zero[] = {0, 0, 0};
        s.client.SetForces(1, a, zero);
        s.client.ResetForces();
        // The four calls are made without pausing, and each must still produce its own message;
        // they may not be merged into the latest state.
        ASSERT_TRUE(s.WaitForMdcomms(4));
        auto sends = s.Mdcomms();
        ASSERT_EQ(sends.size(), 4u);

        EXPECT_EQ(sends[0].atoms, (std::vector<int32_t>{3}));
        EXPECT_EQ(sends[0].forces, (std::vector<std::array<float, 3>>{{1, 2, 3}}));
        // Atom 3 is replaced, atom 7 joins: both go out.
        EXPECT_EQ(sends[1].length, 2);
        EXPECT_EQ(sends[1].atoms, (std::vector<int32_t>{3, 7}));
        EXPECT_EQ(sends[1].forces, (std::vector<std::array<float, 3>>{{6, 6, 6}, {-4, 0.5f, 0}}));
        // Releasing 3 sends it once with a zero force, beside what is still held.
        EXPECT_EQ(sends[2].atoms, (std::vector<int32_t>{3, 7}));
        EXPECT_EQ(sends[2].forces, (std::vector<std::array<float, 3>>{{0, 0, 0}, {-4, 0.5f, 0}}));
        // The reset releases everything left.
        EXPECT_EQ(sends[3].atoms, (std::vector<int32_t>{7}));
        EXPECT_EQ(sends[3].forces, (std::vector<std::array<float, 3>>{{0, 0, 0}}));
        EXPECT_TRUE(s.client.Forces().empty());
    }
}

TEST(ImdClient, ForcesOnAtomsOutsideTheSimulationOrNotFiniteAreNeverSent) {
    Session s;
    s.Frame(5);
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // With 5 particles the valid indices are 0 to 4. So -1, 5 and 1 << 30 are out of range, 4 is
    // in range but carries a NaN, and only atom 2 is left with its force 4, 4, 4.
    int32_t atoms[] = {-1, 5, 1 << 30, 2, 4};
    float forces[] = {1, 1, 1, 2, 2, 2, 3, 3, 3, 4, 4, 4, nan, 0, 0};
    s.client.SetForces(5, atoms, forces);
    ASSERT_TRUE(s.WaitForMdcomms(1));
    auto sends = s.Mdcomms();
    ASSERT_EQ(sends.size(), 1u);
    EXPECT_EQ(sends[0].atoms, (std::vector<int32_t>{2}));
    EXPECT_EQ(sends[0].forces, (std::vector<std::array<float, 3>>{{4, 4, 4}}));
    // The refused entries must not stay in the map either, or a later send would carry them.
    EXPECT_EQ(s.client.Forces().size(), 1u);
    EXPECT_NE(s.client.Status().find("not sent"), std::string::npos);

    // Nothing valid and nothing released: no message at all. The PAUSE marks how far the
    // server has read.
    s.client.SetForces(2, atoms, forces);
    s.client.Pause();
    // back() is fine here because GO and the first MDCOMM are already in the list.
    ASSERT_TRUE(s.server.WaitFor([](auto& all) { return all.back().type == kType(ImdType::Pause); }));
    EXPECT_EQ(s.Mdcomms().size(), 1u);
}

TEST(ImdClient, ForcesBeforeAnyFrameOrWithoutAConnectionAreNotSent) {
    Session s;
    int32_t atom[] = {0};
    float force[] = {1, 0, 0};
    s.client.SetForces(1, atom, force);  // no frame yet: the simulation has no particle 0 known
    s.Frame(1);
    s.client.SetForces(1, atom, force);
    ASSERT_TRUE(s.WaitForMdcomms(1));
    EXPECT_EQ(s.Mdcomms()[0].length, 1);
    EXPECT_EQ(s.Mdcomms()[0].atoms.size(), 1u);

    // A client that was never started ignores both calls: no force is kept, and Pause leaves it
    // unpaused.
    ImdClient idle;
    idle.SetForces(1, atom, force);
    idle.Pause();
    EXPECT_TRUE(idle.Forces().empty());
    EXPECT_FALSE(idle.Paused());
}

TEST(ImdClient, PortsOutsideTheTcpRangeAreRefused) {
    // 0 and 65536 are the nearest values outside the range on either side.
    for (int port : {0, -5, 65536, 99999}) {
        SCOPED_TRACE(port);
        ImdClient client;
        client.Init("127.0.0.1", port);
        EXPECT_EQ(client.Start(), -1);
        EXPECT_EQ(client.Status(), "Port " + std::to_string(port) + " is outside 1..65535");
        EXPECT_FALSE(client.IsConnected());
        // A refused Start leaves nothing running, so Stop answers 1 as it does for a client that
        // was never started.
        EXPECT_EQ(client.Stop(), 1);
    }
}

TEST(ImdClient, AServerThatIsNotYetListeningIsWaitedFor) {
    // Take a free port, then listen on it only after the client has started.
    int port;
    {
        // The probe's destructor closes the listening socket at the end of this block, so
        // connecting to the port is refused from then on.
        FakeImdServer probe;
        port = probe.port();
    }
    ImdClient client;
    client.Init("127.0.0.1", port);
    ASSERT_EQ(client.Start(), 0);
    // rfind with position 0 can match only at the start, which makes this a prefix test.
    ASSERT_TRUE(Eventually([&] { return client.Status().rfind("Waiting for", 0) == 0; }));
    EXPECT_FALSE(client.IsConnected());
    // Stop has to end the waiting too, and counts it as a running session by returning 0.
    EXPECT_EQ(client.Stop(), 0);
}

// Bytes a server might send after its handshake that end the session.
struct BadStream {
    const char* name;
    // Runs on a connected session that already holds a good frame.
    std::function<void(FakeImdServer&)> send;
    const char* status;
};

// Returns the header as bytes instead of sending it, so that a test can add to it or cut the
// message anywhere.
std::vector<unsigned char> Header(ImdType type, int32_t length) {
    std::vector<unsigned char> h(kHeaderSize);
    WriteHeader(h.data(), type, length);
    return h;
}

TEST(ImdClient, BrokenStreamsEndTheSessionWithAMessageAndKeepTheLastGoodFrame) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // The length cases send a header alone, so the client has to refuse on the number itself.
    // 2000000000 fits in an int32_t but would announce 24 GB of coordinates. In the NaN case the
    // bad value is float 4, the y of particle 1.
    const BadStream cases[] = {
        {"energies of a wrong length", [](FakeImdServer& s) { s.SendHeader(ImdType::Energies, 5); },
         "Energies message with length 5"},
        {"negative particle count", [](FakeImdServer& s) { s.SendHeader(ImdType::Fcoords, -3); },
         "Coordinates message with -3 particles"},
        {"huge particle count", [](FakeImdServer& s) { s.SendHeader(ImdType::Fcoords, 2'000'000'000); },
         "Coordinates message with 2000000000 particles"},
        {"NaN coordinates", [&](FakeImdServer& s) { s.SendCoordinates({0, 0, 0, 1, nan, 1}); },
         "Coordinates of particle 1 are not finite"},
        {"unknown type", [](FakeImdServer& s) { s.SendHeader(static_cast<ImdType>(77), 0); },
         "Unexpected message type 77 from the server"},
        {"closed in the middle of a frame",
         [](FakeImdServer& s) {
             // The header promises 100 particles, 1200 bytes, but only 50 bytes follow before the
             // connection closes.
             auto bytes = Header(ImdType::Fcoords, 100);
             bytes.resize(bytes.size() + 50, 0);
             s.SendBytes(bytes);
             s.Close();
         },
         "The server closed the connection in the middle of a message"},
        {"kill", [](FakeImdServer& s) { s.SendHeader(ImdType::Kill, 0); }, "The server ended the session"},
        {"I/O error", [](FakeImdServer& s) { s.SendHeader(ImdType::IoError, 0); },
         "The server reported an I/O error"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case ends its session, so each needs a fresh one.
        Session s;
        // The base of 7 marks the good frame. The NaN case also sends two particles, so the count
        // alone could not show which frame is held, but its first coordinate is 0.
        s.Frame(2, 7.0f);
        c.send(s.server);
        ASSERT_TRUE(Eventually([&] { return !s.client.IsConnected(); }));
        EXPECT_EQ(s.client.Status(), c.status);
        float xyz[6];
        ASSERT_EQ(s.client.GetPositions(xyz, 2), 2);
        EXPECT_EQ(xyz[0], 7.0f);
        EXPECT_EQ(s.client.Stop(), 0);
    }
}

TEST(ImdClient, BadGreetingsNeverConnect) {
    struct Case {
        Greeting greeting;
        const char* status;
    };
    // The wrong version is 3 in the server's own order. On a little-endian machine those are the
    // bytes 03 00 00 00, which read as big-endian give 0x03000000, or 50331648.
    const Case cases[] = {
        {Greeting::CloseAtOnce, "The server closed the connection during the handshake"},
        {Greeting::Silence, "The server sent no handshake"},
        {Greeting::WrongVersion, "The server speaks IMD version 50331648, not 2"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.status);
        FakeImdServer server(false, c.greeting);
        ImdClientOptions options;
        // The silent server is only noticed when this runs out, so it is kept far below the ten
        // seconds Eventually allows.
        options.handshakeTimeout = 300ms;
        ImdClient client(options);
        client.Init("127.0.0.1", server.port());
        // Start succeeds for a bad greeting as well, since the handshake comes later; the failure
        // shows only in Status.
        ASSERT_EQ(client.Start(), 0);
        ASSERT_TRUE(server.Accept());
        ASSERT_TRUE(Eventually([&] { return client.Status() == c.status; })) << client.Status();
        EXPECT_FALSE(client.IsConnected());
        EXPECT_EQ(client.Stop(), 0);
        auto got = server.Received();
        EXPECT_TRUE(got.empty()) << "no GO after a bad greeting";
    }
}

TEST(ImdClient, ASlowServerLeavesThePreviousFrameInPlaceUntilTheNextIsWhole) {
    Session s;
    s.Frame(2, 1.0f);
    std::vector<unsigned char> message = Header(ImdType::Fcoords, 2);
    for (int k = 0; k < 6; ++k) {
        unsigned char word[4];
        // The last argument matches the session, whose server is not swapped; true here would
        // garble the floats.
        StorePeerFloat(word, 50.0f + static_cast<float>(k), false);
        message.insert(message.end(), word, word + 4);
    }
    // The whole message is 32 bytes, 8 of header and 24 of coordinates. Cutting at 13 leaves one
    // complete float and a single byte of the second, so the break falls inside a number.
    s.server.SendBytes({message.begin(), message.begin() + 13});
    // The half frame has reached the client's thread once a later message sent by the client
    // has made the round trip; until the rest arrives the old frame stays.
    s.client.Pause();
    // GO is the first message and PAUSE the second.
    ASSERT_TRUE(s.server.WaitFor([](auto& all) { return all.size() >= 2; }));
    float xyz[6];
    ASSERT_EQ(s.client.GetPositions(xyz, 2), 2);
    EXPECT_EQ(xyz[0], 1.0f);
    EXPECT_TRUE(s.client.IsConnected());
    s.server.SendBytes({message.begin() + 13, message.end()});
    // The first coordinate moves from 1 to 50 only when the new frame takes over, and the last one
    // must then be 50 + 5.
    ASSERT_TRUE(Eventually([&] { return s.client.GetPositions(xyz, 2) == 2 && xyz[0] == 50.0f; }));
    EXPECT_EQ(xyz[5], 55.0f);
}

// The shared library exports exactly the C entry points the viewer binds by name, and they
// drive one client.
TEST(VeskPelorinLibrary, EntryPointsDriveAClientAgainstTheServer) {
    // RTLD_NOW resolves the undefined functions while loading, so a missing one fails here and not
    // in the middle of a call. RTLD_LOCAL keeps the library's symbols from serving libraries
    // loaded later.
    void* library = dlopen(VESK_PELORIN_LIBRARY, RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(library, nullptr) << dlerror();
    // Uses EXPECT because ASSERT returns without a value and can't be used in a lambda that
    // returns one.
    auto bind = [&](const char* name) {
        void* symbol = dlsym(library, name);
        EXPECT_NE(symbol, nullptr) << name;
        return symbol;
    };
    // dlsym knows nothing of types, so these signatures have to be kept equal to the library's by
    // hand; a mismatch would compile and fail only when called.
    auto init = reinterpret_cast<void (*)(const char*, int32_t)>(bind("Pelorin_init"));
    auto start = reinterpret_cast<int32_t (*)()>(bind("Pelorin_start"));
    auto stop = reinterpret_cast<int32_t (*)()>(bind("Pelorin_stop"));
    auto isConnected = reinterpret_cast<int32_t (*)()>(bind("Pelorin_isConnected"));
    auto getNbParticles = reinterpret_cast<int32_t (*)()>(bind("Pelorin_getNbParticles"));
    auto getPositions = reinterpret_cast<int32_t (*)(float*, int32_t)>(bind("Pelorin_getPositions"));
    auto pause = reinterpret_cast<void (*)()>(bind("Pelorin_pause"));
    auto play = reinterpret_cast<void (*)()>(bind("Pelorin_play"));
    auto setForces = reinterpret_cast<void (*)(int32_t, const int32_t*, const float*)>(bind("Pelorin_setForces"));
    auto resetForces = reinterpret_cast<void (*)()>(bind("Pelorin_resetForces"));
    auto getEnergies = reinterpret_cast<void (*)(IMDEnergies*)>(bind("Pelorin_getEnergies"));
    auto getStatus = reinterpret_cast<int32_t (*)(char*, int32_t)>(bind("Pelorin_getStatus"));
    // Stops the test if any name was missing, before a null function pointer could be called.
    ASSERT_FALSE(::testing::Test::HasFailure());
    EXPECT_EQ(dlsym(library, "_ZN7pelorin9ImdClient5StartEv"), nullptr) << "the C++ client stays hidden";

    FakeImdServer server;
    init("127.0.0.1", server.port());
    EXPECT_EQ(start(), 0);
    ASSERT_TRUE(server.Accept());
    ASSERT_TRUE(Eventually([&] { return isConnected() != 0; }));
    server.SendEnergies({5, 1, 42.5f, 0, 0, 0, 0, 0, 0, 0});
    server.SendCoordinates({1, 2, 3, 4, 5, 6, 7, 8, 9});
    ASSERT_TRUE(Eventually([&] { return getNbParticles() == 3; }));
    float xyz[6];
    EXPECT_EQ(getPositions(xyz, 2), 2);
    EXPECT_EQ(xyz[3], 4.0f);
    IMDEnergies e{};
    ASSERT_TRUE(Eventually([&] {
        getEnergies(&e);
        return e.tstep == 5;
    }));
    EXPECT_EQ(e.Etot, 42.5f);
    pause();
    play();
    int32_t atom[] = {1};
    float force[] = {0.5f, 0, 0};
    setForces(1, atom, force);
    resetForces();
    // Too small on purpose: 8 bytes hold seven characters and the terminator, "Connect". The
    // return value is still the length of the full text, 23 characters plus the digits of the
    // port, so a caller can tell that it was cut.
    char status[8];
    EXPECT_EQ(getStatus(status, sizeof status), static_cast<int32_t>(std::string("Connected to 127.0.0.1:").size() +
                                                                     std::to_string(server.port()).size()));
    EXPECT_STREQ(status, "Connect");
    EXPECT_EQ(stop(), 0);
    EXPECT_EQ(isConnected(), 0);
    // stop has returned, but the server's thread may still be reading; the list is complete only
    // after this.
    ASSERT_TRUE(Eventually([&] { return server.ClientClosed(); }));
    std::vector<int32_t> types;
    for (auto& m : server.Received()) types.push_back(m.type);
    // In call order: GO is 3, pause and play send 7 each, setForces and resetForces send 6 each,
    // and stop sends 0.
    EXPECT_EQ(types, (std::vector<int32_t>{3, 7, 7, 6, 6, 0}));
    // Comes last because the function pointers bound above are invalid once the library is
    // unloaded.
    dlclose(library);
}

}  // namespace
}  // namespace pelorin::testing
