/*
 * Plays the server side of one IMD connection, with the test's thread writing and a second thread
 * reading. The constructor opens the listening socket, and Accept takes one client, sends the
 * chosen greeting and starts ReadLoop, so it has to succeed before anything is sent. ReadLoop
 * turns incoming bytes into ReceivedMessage records under mutex_ and signals changed_, on which
 * WaitFor sleeps. Message headers are big-endian in both directions, while payload values, and the
 * version in the handshake, follow swapped_.
 */
#include "FakeImdServer.hpp"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <stdexcept>

namespace pelorin::testing {

namespace {

// TCP may deliver a message in pieces, so this loops until size bytes are in. An end of stream or
// an error gives false, even when some bytes had already arrived.
bool ReadExactly(int fd, unsigned char* out, size_t size) {
    while (size > 0) {
        ssize_t r = recv(fd, out, size, 0);
        if (r < 0 && errno == EINTR) continue;
        if (r <= 0) return false;
        out += r;
        size -= static_cast<size_t>(r);
    }
    return true;
}

}  // namespace

FakeImdServer::FakeImdServer(bool swapped, Greeting greeting) : swapped_(swapped), greeting_(greeting) {
    listen_ = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the system pick a free port; getsockname below reads back which one it was.
    address.sin_port = 0;
    if (listen_ < 0 || bind(listen_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        listen(listen_, 1) != 0)
        throw std::runtime_error("fake IMD server cannot listen");
    socklen_t size = sizeof address;
    getsockname(listen_, reinterpret_cast<sockaddr*>(&address), &size);
    port_ = ntohs(address.sin_port);
}

FakeImdServer::~FakeImdServer() {
    // The order matters: shutdown wakes a reader blocked in recv, join waits for it to leave, and
    // only then is the descriptor closed, so the thread can't touch a closed or reused number.
    if (client_ >= 0) shutdown(client_, SHUT_RDWR);
    if (reader_.joinable()) reader_.join();
    if (client_ >= 0) close(client_);
    close(listen_);
}

bool FakeImdServer::Accept(std::chrono::milliseconds limit) {
    pollfd p{listen_, POLLIN, 0};
    if (poll(&p, 1, static_cast<int>(limit.count())) != 1) return false;
    client_ = accept4(listen_, nullptr, nullptr, SOCK_CLOEXEC);
    if (client_ < 0) return false;
    switch (greeting_) {
    case Greeting::CloseAtOnce: {
        // Only the four type bytes go out, so the client sees the stream end inside the header.
        unsigned char half[4];
        StoreRaw32(half, ToBig(static_cast<uint32_t>(ImdType::Handshake)));
        Write(half, sizeof half);
        shutdown(client_, SHUT_RDWR);
        break;
    }
    case Greeting::Silence:
        break;
    case Greeting::Handshake:
    case Greeting::WrongVersion: {
        unsigned char header[kHeaderSize];
        StoreRaw32(header, ToBig(static_cast<uint32_t>(ImdType::Handshake)));
        uint32_t version = greeting_ == Greeting::WrongVersion ? 3u : static_cast<uint32_t>(kImdVersion);
        // The version is not put in big-endian order like the type: it travels in the server's own
        // order, which lets a client tell that order from the value. A version of 2 sent swapped
        // reads as 33554432.
        StoreRaw32(header + 4, swapped_ ? Swap32(version) : version);
        Write(header, sizeof header);
        break;
    }
    }
    reader_ = std::thread(&FakeImdServer::ReadLoop, this);
    return true;
}

void FakeImdServer::Write(const unsigned char* data, size_t size) {
    while (size > 0) {
        // MSG_NOSIGNAL turns a write to a closed connection into an error return; otherwise
        // SIGPIPE would end the test process.
        ssize_t w = send(client_, data, size, MSG_NOSIGNAL);
        if (w < 0 && errno == EINTR) continue;
        if (w <= 0) return;
        data += w;
        size -= static_cast<size_t>(w);
    }
}

void FakeImdServer::SendHeader(ImdType type, int32_t length) {
    unsigned char header[kHeaderSize];
    WriteHeader(header, type, length);
    Write(header, sizeof header);
}

void FakeImdServer::SendBytes(const std::vector<unsigned char>& bytes) { Write(bytes.data(), bytes.size()); }

void FakeImdServer::SendEnergies(const IMDEnergies& e) {
    std::vector<unsigned char> message(kHeaderSize + kEnergiesSize);
    WriteHeader(message.data(), ImdType::Energies, 1);
    StorePeerInt(message.data() + kHeaderSize, e.tstep, swapped_);
    const float* fields = &e.T;
    for (int k = 0; k < 9; ++k) StorePeerFloat(message.data() + kHeaderSize + 4 + 4 * k, fields[k], swapped_);
    SendBytes(message);
}

void FakeImdServer::SendCoordinates(const std::vector<float>& xyz) {
    std::vector<unsigned char> message(kHeaderSize + 4 * xyz.size());
    // The header counts particles, not floats: six floats announce 2. The list length must be a
    // multiple of three, or the surplus would be read as the next header.
    WriteHeader(message.data(), ImdType::Fcoords, static_cast<int32_t>(xyz.size() / 3));
    for (size_t k = 0; k < xyz.size(); ++k) StorePeerFloat(message.data() + kHeaderSize + 4 * k, xyz[k], swapped_);
    SendBytes(message);
}

void FakeImdServer::Close() {
    // The descriptor stays open because ReadLoop may still be using it; the destructor closes it.
    if (client_ >= 0) shutdown(client_, SHUT_RDWR);
}

void FakeImdServer::ReadLoop() {
    unsigned char header[kHeaderSize];
    while (ReadExactly(client_, header, sizeof header)) {
        ReceivedMessage m;
        m.type = static_cast<int32_t>(FromBig(LoadRaw32(header)));
        m.length = static_cast<int32_t>(FromBig(LoadRaw32(header + 4)));
        if (m.type == static_cast<int32_t>(ImdType::Mdcomm)) {
            // The length is checked before it sizes a buffer. Each atom takes 16 bytes, 4 for its
            // index and 12 for its force, with all indices first: for 2 atoms the indices are at 0
            // and 4, the forces at 8 and 20.
            if (m.length < 0 || m.length > 1'000'000) break;
            std::vector<unsigned char> payload(16 * static_cast<size_t>(m.length));
            if (!ReadExactly(client_, payload.data(), payload.size())) break;
            for (int32_t k = 0; k < m.length; ++k) m.atoms.push_back(PeerInt(payload.data() + 4 * k, swapped_));
            const unsigned char* values = payload.data() + 4 * m.length;
            for (int32_t k = 0; k < m.length; ++k)
                m.forces.push_back({PeerFloat(values + 12 * k, swapped_), PeerFloat(values + 12 * k + 4, swapped_),
                                    PeerFloat(values + 12 * k + 8, swapped_)});
        }
        std::lock_guard lock(mutex_);
        received_.push_back(std::move(m));
        changed_.notify_all();
    }
    std::lock_guard lock(mutex_);
    // Reached on every way out of the loop, so a bad MDCOMM length or the server's own Close sets
    // it too.
    clientClosed_ = true;
    changed_.notify_all();
}

bool FakeImdServer::WaitFor(const std::function<bool(const std::vector<ReceivedMessage>&)>& pred,
                            std::chrono::milliseconds limit) {
    std::unique_lock lock(mutex_);
    // The predicate is tested before the first wait, so messages already recorded count. It runs
    // with mutex_ held and must not call Received or ClientClosed, which lock the same mutex.
    return changed_.wait_for(lock, limit, [&] { return pred(received_); });
}

std::vector<ReceivedMessage> FakeImdServer::Received() {
    std::lock_guard lock(mutex_);
    return received_;
}

bool FakeImdServer::ClientClosed() {
    std::lock_guard lock(mutex_);
    return clientClosed_;
}

bool Eventually(const std::function<bool()>& pred, std::chrono::milliseconds limit) {
    auto deadline = std::chrono::steady_clock::now() + limit;
    // The predicate is tried at least once, even with a zero limit. It is called again every 2 ms,
    // so it should be cheap and free of side effects.
    while (!pred()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
}

}  // namespace pelorin::testing
