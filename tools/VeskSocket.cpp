/*
 * Keeps one TCP connection for the whole process and offers blocking sends and receives on it.
 * SocketConnection drops the previous connection, connects, sends the login command and a
 * greeting, and stores the verdict on the two-byte reply in UIData::loginSucess. The typed Send
 * and Receive calls convert their values and share two loops that wait with poll before each
 * transfer. The socket is non-blocking underneath, so the waiting happens in poll, where the
 * time-out applies.
 */
#include "tools/VeskSocket.hpp"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <random>
#include <vector>

#include "engine/core/Log.hpp"
#include "engine/core/Preferences.hpp"
#include "model/UIData.hpp"
#include "tools/TypeConvert.hpp"

namespace {

// -1 means no connection; the send and receive loops test for it.
int mSocket = -1;

// Reads errno, so call it directly after the failed call, before anything else can change it.
std::string Reason(const char* what) { return std::string(what) + ": " + std::strerror(errno); }

int TimeoutMs() {
    const auto ms = VeskSocket::timeout.count();
    // A negative time-out would make poll wait without end, so it counts as 0.
    return ms < 0 ? 0 : static_cast<int>(ms);
}

// Waits until the socket can be read or written; false on time-out or error.
bool WaitFor(int fd, short events) {
    pollfd entry{fd, events, 0};
    int ready;
    do {
        ready = poll(&entry, 1, TimeoutMs());
    } while (ready < 0 && errno == EINTR);
    // A hang-up counts as ready, so that the following recv can fetch the remaining bytes and then
    // see the end of the stream.
    return ready > 0 && (entry.revents & (events | POLLHUP)) != 0;
}

// Connects without blocking past the time-out; "" on success, else the reason.
std::string Connect(int fd, const sockaddr_in& address) {
    const int flags = fcntl(fd, F_GETFL, 0);
    // The flag stays set after connecting, which is why the loops below must expect EAGAIN.
    fcntl(fd, F_SETFL, flags | O_NONBLOCK);
    if (connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) != 0) {
        if (errno != EINPROGRESS) return Reason("connect");
        if (!WaitFor(fd, POLLOUT)) return "connect: no answer within the time-out";
        // A socket also becomes writable when the connection attempt fails; only SO_ERROR tells
        // the two apart.
        int error = 0;
        socklen_t length = sizeof(error);
        getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &length);
        if (error != 0) return std::string("connect: ") + std::strerror(error);
    }
    return {};
}

bool SendBytes(const void* data, std::size_t size) {
    if (mSocket < 0) return false;
    const auto* bytes = static_cast<const char*>(data);
    std::size_t sent = 0;
    // send may take only part of the data, so the loop goes on from the first unsent byte. The
    // time-out applies to each wait and starts afresh after each part.
    while (sent < size) {
        if (!WaitFor(mSocket, POLLOUT)) return false;
        // Without MSG_NOSIGNAL, writing to a connection the peer has closed would raise SIGPIPE,
        // which by default ends the process.
        const ssize_t n = send(mSocket, bytes + sent, size - sent, MSG_NOSIGNAL);
        if (n < 0 && (errno == EINTR || errno == EAGAIN)) continue;
        if (n <= 0) return false;
        sent += static_cast<std::size_t>(n);
    }
    return true;
}

// Reads until the buffer is full, the server closes or the time-out passes; what did not
// arrive stays 0. TCP may split a reply, so one read is not enough.
std::vector<std::uint8_t> ReceiveBytes(std::size_t size) {
    // If 2 of 4 bytes arrive, the last two stay 0, and the caller cannot tell them from zeros that
    // were sent.
    std::vector<std::uint8_t> buffer(size, 0);
    std::size_t got = 0;
    while (mSocket >= 0 && got < size) {
        if (!WaitFor(mSocket, POLLIN)) break;
        const ssize_t n = recv(mSocket, buffer.data() + got, size - got, 0);
        if (n < 0 && (errno == EINTR || errno == EAGAIN)) continue;
        if (n <= 0) break;
        got += static_cast<std::size_t>(n);
    }
    return buffer;
}

std::string Login(const std::string& ip, int port) {
    sockaddr_in address{};
    address.sin_family = AF_INET;
    // Checked before the narrowing cast, which would turn 70000 into 4464.
    if (port < 1 || port > 65535) return "the port " + std::to_string(port) + " is not between 1 and 65535";
    address.sin_port = htons(static_cast<std::uint16_t>(port));
    if (inet_pton(AF_INET, ip.c_str(), &address.sin_addr) != 1) return "'" + ip + "' is not a numeric IPv4 address";
    mSocket = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (mSocket < 0) return Reason("socket");
    if (auto error = Connect(mSocket, address); !error.empty()) return error;

    static std::mt19937 generator{std::random_device{}()};
    // The range always yields six digits, so together with the four-character tag the greeting is
    // exactly 10 bytes.
    const int number = std::uniform_int_distribution<int>(100000, 999998)(generator);
    engine::Log::Debug(std::to_string(number));
    if (!VeskSocket::Send(static_cast<std::int32_t>(CommandID::LOGIN))) return "the login command could not be sent";
    std::string tag = engine::Preferences::GetString(VeskSocket::kClientTagKey, VeskSocket::kDefaultClientTag);
    // Pads or cuts to four characters: "AB" gains two spaces, "ABCDE" becomes "ABCD".
    tag.resize(4, ' ');
    if (!VeskSocket::Send(tag + std::to_string(number))) return "the greeting could not be sent";
    const std::string reply = VeskSocket::ReceiveString(2);
    engine::Log::Debug(reply);
    // A refusal is not an error here: the function still returns an empty reason, and only this
    // flag shows it. A partial reply keeps its zero bytes and so cannot equal "OK".
    UI::UIData::loginSucess = reply == "OK";
    engine::Log::Debug(reply);
    return {};
}

}  // namespace

void VeskSocket::SocketConnection(const std::string& LocalIP, int LocalPort) {
    // Login overwrites mSocket, so an open descriptor must be closed first or it would leak.
    Close();
    UI::UIData::loginSucess = false;
    if (auto error = Login(LocalIP, LocalPort); !error.empty()) {
        engine::Log::Debug("VeskSocket: " + error);
        UI::UIData::loginSucess = false;
    }
}

void VeskSocket::SocketConnection() {
    SocketConnection(engine::Preferences::GetString(kAddressKey, kDefaultAddress),
                     engine::Preferences::GetInt(kPortKey, kDefaultPort));
}

void VeskSocket::Close() {
    if (mSocket >= 0) close(mSocket);
    // Makes a second Close harmless and later sends fail at once.
    mSocket = -1;
}

// True from the moment Login creates the socket until Close, whatever the server does meanwhile.
bool VeskSocket::IsConnected() { return mSocket >= 0; }

bool VeskSocket::Send(std::int16_t data) {
    const auto bytes = TypeConvert::getBytes(data, false);
    return SendBytes(bytes.data(), bytes.size());
}
bool VeskSocket::Send(std::int32_t data) {
    const auto bytes = TypeConvert::getBytes(data, false);
    return SendBytes(bytes.data(), bytes.size());
}
bool VeskSocket::Send(std::int64_t data) {
    const auto bytes = TypeConvert::getBytes(data, false);
    return SendBytes(bytes.data(), bytes.size());
}
// Sends the bare bytes, with neither length nor terminator, so the receiver must know the size.
bool VeskSocket::Send(const std::string& data) { return SendBytes(data.data(), data.size()); }

// A length of 0 or less gives an empty string without reading; otherwise the result has exactly
// that length, zero bytes included.
std::string VeskSocket::ReceiveString(int length) {
    const auto bytes = ReceiveBytes(length > 0 ? static_cast<std::size_t>(length) : 0);
    return std::string(bytes.begin(), bytes.end());
}
// With no connection the buffer is all zeros, so this and the two calls below return 0, just as
// for a 0 that was sent.
std::int16_t VeskSocket::ReceiveShort() { return TypeConvert::getShort(ReceiveBytes(2), true); }
std::int32_t VeskSocket::ReceiveInt() { return TypeConvert::getInt(ReceiveBytes(4), true); }
std::int64_t VeskSocket::ReceiveLong() { return TypeConvert::getLong(ReceiveBytes(8), true); }
