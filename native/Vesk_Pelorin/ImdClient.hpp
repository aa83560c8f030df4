// Client of an interactive molecular dynamics (IMD v2) server. The network runs on a thread of
// the client; every public call only takes a mutex and copies, so the caller's frame never waits
// on the network.
#pragma once

#include <array>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "ImdProtocol.hpp"

namespace pelorin {

struct ImdClientOptions {
    // How long connection attempts are repeated while the server is not yet listening.
    std::chrono::milliseconds connectWindow{30000};
    // How long the server may take to send its handshake once connected.
    std::chrono::milliseconds handshakeTimeout{5000};
    // Particle counts above this are taken for a broken stream.
    int32_t maxParticles = 10'000'000;
};

class ImdClient {
public:
    explicit ImdClient(ImdClientOptions options = {});
    ~ImdClient();
    ImdClient(const ImdClient&) = delete;
    ImdClient& operator=(const ImdClient&) = delete;

    void Init(std::string host, int port);
    // 0 when the network thread started; -1 when the port or host is refused (see Status).
    int Start();
    // Sends DISCONNECT when connected, closes and joins the thread. 0 when a client was running,
    // 1 when there was nothing to stop.
    int Stop();

    bool IsConnected() const;
    int NbParticles() const;
    // Copies x, y, z of the first min(n, NbParticles()) particles; returns that count.
    int GetPositions(float* out, int n) const;
    IMDEnergies Energies() const;

    // PAUSE toggles the server's state, so it is sent only when the state changes.
    void Pause();
    void Play();
    bool Paused() const;

    // Merges into the force map (a zero vector releases the atom) and sends the whole map.
    // Indices outside the particle count and forces that are not finite are never sent.
    void SetForces(int n, const int32_t* atoms, const float* forces);
    void ResetForces();
    std::map<int32_t, std::array<float, 3>> Forces() const;

    // What the client is doing or what last went wrong, for the user.
    std::string Status() const;

private:
    void Run(std::string host, int port, int wake);
    int Connect(const std::string& host, int port, int wake);
    bool Handshake(int fd, int wake);
    bool Serve(int fd, int wake);
    // Parses the complete messages at the front of `input`; false ends the session.
    bool Parse(std::vector<unsigned char>& input, size_t& consumed);
    void QueueForcesLocked(const std::vector<int32_t>& released);
    void QueueLocked(const unsigned char* bytes, size_t size);
    void SetStatus(std::string text);
    void Wake();

    const ImdClientOptions options_;
    std::string host_ = "127.0.0.1";
    int port_ = 3000;

    mutable std::mutex mutex_;
    std::thread thread_;
    int wake_ = -1;
    std::atomic<bool> stopping_{false};
    std::atomic<bool> connected_{false};
    bool swapped_ = false;  // the server's payload byte order differs from ours
    bool paused_ = false;
    std::vector<float> positions_;
    std::vector<float> incoming_;  // the network thread's frame before it is published
    IMDEnergies energies_{};
    std::map<int32_t, std::array<float, 3>> forces_;
    std::vector<unsigned char> outbox_;
    std::string status_ = "Not started";
};

}  // namespace pelorin
