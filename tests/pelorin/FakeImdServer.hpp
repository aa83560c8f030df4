// An IMD v2 server on 127.0.0.1 for the client's tests: it does exactly what the test tells it,
// in the byte order the test chooses, and records every message the client sends.
#pragma once

#include <array>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "ImdProtocol.hpp"

namespace pelorin::testing {

struct ReceivedMessage {
    int32_t type;
    int32_t length;
    std::vector<int32_t> atoms;                // MDCOMM
    std::vector<std::array<float, 3>> forces;  // MDCOMM
};

enum class Greeting { Handshake, CloseAtOnce, Silence, WrongVersion };

class FakeImdServer {
public:
    // `swapped`: the server's payloads are in the byte order opposite to this machine's.
    explicit FakeImdServer(bool swapped = false, Greeting greeting = Greeting::Handshake);
    ~FakeImdServer();

    int port() const { return port_; }
    // Waits for the client to connect and greets it; false when nobody came in time.
    bool Accept(std::chrono::milliseconds limit = std::chrono::seconds(10));

    void SendEnergies(const IMDEnergies& e);
    void SendCoordinates(const std::vector<float>& xyz);
    void SendHeader(ImdType type, int32_t length);
    void SendBytes(const std::vector<unsigned char>& bytes);
    // Closes the connection to the client.
    void Close();

    // Waits until `pred` holds over the messages received so far (read on the server's thread).
    bool WaitFor(const std::function<bool(const std::vector<ReceivedMessage>&)>& pred,
                 std::chrono::milliseconds limit = std::chrono::seconds(10));
    std::vector<ReceivedMessage> Received();
    // True once the client has closed its side.
    bool ClientClosed();

private:
    void ReadLoop();
    void Write(const unsigned char* data, size_t size);

    const bool swapped_;
    const Greeting greeting_;
    int listen_ = -1;
    int client_ = -1;
    int port_ = 0;
    std::thread reader_;
    std::mutex mutex_;
    std::condition_variable changed_;
    std::vector<ReceivedMessage> received_;
    bool clientClosed_ = false;
};

// Polls `pred` until it holds or the limit passes.
bool Eventually(const std::function<bool()>& pred, std::chrono::milliseconds limit = std::chrono::seconds(10));

}  // namespace pelorin::testing
