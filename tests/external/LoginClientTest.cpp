// The login client against a loopback server that answers in the ways a real one can: at once,
// in two segments, cut short, or not at all; and the byte-order table it stands on.
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <functional>
#include <thread>

#include "engine/core/Preferences.hpp"
#include "engine/core/TestHarness.hpp"
#include "model/UIData.hpp"
#include "tools/TypeConvert.hpp"
#include "tools/VeskSocket.hpp"

namespace {

using Bytes = std::vector<std::uint8_t>;

// One connection accepted on a free loopback port, handled by `serve` on its own thread.
class LoopbackServer {
public:
    // The socket is listening and its port known before the constructor returns, so a client may
    // connect at once: the kernel queues the connection until the thread reaches accept.
    explicit LoopbackServer(std::function<void(int client)> serve) {
        listener_ = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        // Port 0 lets the kernel pick a free port, which getsockname reads back below.
        address.sin_port = 0;
        EXPECT_EQ(bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof(address)), 0);
        EXPECT_EQ(listen(listener_, 1), 0);
        socklen_t length = sizeof(address);
        getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length);
        port_ = ntohs(address.sin_port);
        thread_ = std::thread([this, serve = std::move(serve)] {
            const int client = accept(listener_, nullptr, nullptr);
            if (client < 0) return;
            serve(client);
            close(client);
        });
    }
    ~LoopbackServer() {
        // On Linux, closing a listening socket does not wake a thread blocked in accept, but
        // shutting it down does. Without this, a test in which no client connects would hang in
        // join.
        shutdown(listener_, SHUT_RDWR);
        close(listener_);
        thread_.join();
    }
    int port() const { return port_; }

private:
    int listener_ = -1;
    int port_ = 0;
    std::thread thread_;
};

// Reads exactly n bytes (or what came before the client closed).
Bytes ReadExactly(int fd, std::size_t n) {
    Bytes bytes(n);
    std::size_t got = 0;
    while (got < n) {
        // recv may deliver fewer bytes than asked for, hence the loop. Zero means the peer closed
        // and a negative value an error; both end it and leave a shorter result.
        const ssize_t r = recv(fd, bytes.data() + got, n - got, 0);
        if (r <= 0) break;
        got += static_cast<std::size_t>(r);
    }
    bytes.resize(got);
    return bytes;
}

// Without MSG_NOSIGNAL, writing to a connection the client has already closed would raise SIGPIPE
// and end the whole test process.
void SendText(int fd, const std::string& text) { send(fd, text.data(), text.size(), MSG_NOSIGNAL); }

class LoginClient : public ::testing::Test {
protected:
    void SetUp() override {
        // The timeout is static and outlives the fixture, so TearDown puts 5000 ms back. Half a
        // second keeps the silent case short.
        VeskSocket::timeout = std::chrono::milliseconds(500);
        UI::UIData::loginSucess = true;  // every case must write it
    }
    void TearDown() override {
        VeskSocket::Close();
        VeskSocket::timeout = std::chrono::milliseconds(5000);
    }
    engine::TestHarness harness;
};

}  // namespace

TEST(TypeConvertTable, BytesInBothOrdersAndBack) {
    // 1001 is 0x03E9. The flag means opposite things in the two directions: true gives big-endian
    // here, but reads little-endian in getInt and its siblings, so a round trip passes false and
    // then true.
    EXPECT_EQ(TypeConvert::getBytes(std::int32_t{1001}, false), (Bytes{0xE9, 0x03, 0x00, 0x00}));
    EXPECT_EQ(TypeConvert::getBytes(std::int32_t{1001}, true), (Bytes{0x00, 0x00, 0x03, 0xE9}));
    EXPECT_EQ(TypeConvert::getBytes(std::int16_t{-2}, false), (Bytes{0xFE, 0xFF}));
    EXPECT_EQ(TypeConvert::getBytes(std::int64_t{0x0102030405060708}, false),
              (Bytes{0x08, 0x07, 0x06, 0x05, 0x04, 0x03, 0x02, 0x01}));

    const Bytes e9 = {0xE9, 0x03, 0x00, 0x00};
    EXPECT_EQ(TypeConvert::getInt(e9, true), 1001);
    // Read in the other order the top bit is set, so the result is a negative int, hence the cast
    // from unsigned.
    EXPECT_EQ(TypeConvert::getInt(e9, false), static_cast<std::int32_t>(0xE9030000u));
    EXPECT_EQ(TypeConvert::getInt(Bytes{}, true), 0);
    // A longer buffer keeps the low bytes of what was shifted in.
    EXPECT_EQ(TypeConvert::getShort(Bytes{0x01, 0x02, 0x03}, false), 0x0203);
    EXPECT_EQ(TypeConvert::getShort(Bytes{0xFF, 0xFF}, true), -1);  // bytes are taken unsigned
    for (std::int64_t v : {std::int64_t{0}, std::int64_t{-1}, std::int64_t{1} << 62, std::int64_t{-123456789012345}})
        EXPECT_EQ(TypeConvert::getLong(TypeConvert::getBytes(v, false), true), v) << v;
}

TEST_F(LoginClient, TheGreetingCarriesTheCommandTheTagAndANumberAndOKLogsIn) {
    engine::Preferences::SetString(VeskSocket::kClientTagKey, "QWTZ");
    // The server thread fills both. They are checked after the inner block, whose end joins that
    // thread; reading them earlier would be a data race.
    Bytes command, greeting;
    {
        LoopbackServer server([&](int client) {
            command = ReadExactly(client, 4);
            // Four characters of tag and six digits make up the ten bytes.
            greeting = ReadExactly(client, 10);
            SendText(client, "OK");
            // Later traffic on the same connection, little-endian both ways.
            Bytes back = ReadExactly(client, 2);
            // The two bytes go back untouched, so -300 returns only if sending and receiving agree
            // on the byte order.
            send(client, back.data(), back.size(), MSG_NOSIGNAL);
        });
        VeskSocket::SocketConnection("127.0.0.1", server.port());
        EXPECT_TRUE(UI::UIData::loginSucess);
        EXPECT_TRUE(VeskSocket::Send(std::int16_t{-300}));
        EXPECT_EQ(VeskSocket::ReceiveShort(), -300);
    }
    EXPECT_EQ(command, (Bytes{0xE9, 0x03, 0x00, 0x00}));
    ASSERT_EQ(greeting.size(), 10u);
    const std::string text(greeting.begin(), greeting.end());
    EXPECT_EQ(text.substr(0, 4), "QWTZ");
    const int number = std::stoi(text.substr(4));
    EXPECT_GE(number, 100000);
    EXPECT_LE(number, 999998);
}

TEST_F(LoginClient, TheReplyIsOnlyOKWhenBothLettersArriveEvenInTwoSegments) {
    struct Case {
        const char* name;
        std::function<void(int)> reply;
        bool loggedIn;
    };
    const std::vector<Case> cases = {
        {"O then K", [](int c) { SendText(c, "O"); std::this_thread::sleep_for(std::chrono::milliseconds(50)); SendText(c, "K"); }, true},
        {"O then close", [](int c) { SendText(c, "O"); }, false},
        {"NO", [](int c) { SendText(c, "NO"); }, false},
        {"closed at once", [](int) {}, false},
        {"silent", [](int c) { ReadExactly(c, 14); std::this_thread::sleep_for(std::chrono::milliseconds(800)); }, false},
    };
    for (const auto& c : cases) {
        // Starting from the opposite of the expected result makes a case fail if the client does
        // not write the flag at all.
        UI::UIData::loginSucess = !c.loggedIn;
        {
            LoopbackServer server([&](int client) {
                // The greeting is 4 + 10 bytes. Closing a socket with unread input resets the
                // connection on Linux, which could cost the client a reply already sent.
                ReadExactly(client, 14);
                c.reply(client);
            });
            VeskSocket::SocketConnection("127.0.0.1", server.port());
            EXPECT_EQ(UI::UIData::loginSucess, c.loggedIn) << c.name;
            // This must come before the server goes out of scope: the silent case is still waiting
            // for more bytes, and a connection left open would keep its thread, and so the join,
            // from ending.
            VeskSocket::Close();
        }
    }
}

TEST_F(LoginClient, AddressesThatAreNotANumericServerFail) {
    // A free port nobody listens on: bound, then closed.
    int probe = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // sin_port is still 0 from the initialisation, so here too the kernel chooses the port.
    bind(probe, reinterpret_cast<sockaddr*>(&address), sizeof(address));
    socklen_t length = sizeof(address);
    getsockname(probe, reinterpret_cast<sockaddr*>(&address), &length);
    const int closedPort = ntohs(address.sin_port);
    close(probe);

    struct Case {
        std::string ip;
        int port;
    };
    // The address must be numeric, so a host name fails as well. 70000 does not fit in 16 bits;
    // cut down unchecked it would become port 4464.
    for (const Case& c : {Case{"localhost", 5000}, Case{"127.0.0.1", closedPort}, Case{"127.0.0.1", 0},
                          Case{"127.0.0.1", 70000}, Case{"", 5000}}) {
        UI::UIData::loginSucess = true;
        VeskSocket::SocketConnection(c.ip, c.port);
        EXPECT_FALSE(UI::UIData::loginSucess) << c.ip << ":" << c.port;
    }
    EXPECT_FALSE(VeskSocket::Send(std::int32_t{1}));
    // Without a connection a receive returns 0, which the value alone does not tell apart from a
    // zero that was sent.
    EXPECT_EQ(VeskSocket::ReceiveInt(), 0);
}

TEST_F(LoginClient, TheSettingsNameTheServer) {
    LoopbackServer server([](int client) {
        ReadExactly(client, 14);
        SendText(client, "OK");
    });
    engine::Preferences::SetString(VeskSocket::kAddressKey, "127.0.0.1");
    engine::Preferences::SetInt(VeskSocket::kPortKey, server.port());
    // Without arguments the address and port come from the preferences, so both must be stored
    // before this call.
    VeskSocket::SocketConnection();
    EXPECT_TRUE(UI::UIData::loginSucess);
}
