// The C entry points of the library: one client per process, bound by name by the viewer.
#include <algorithm>
#include <cstring>

#include "ImdClient.hpp"

#define PELORIN_EXPORT extern "C" __attribute__((visibility("default")))

namespace {

pelorin::ImdClient& Client() {
    static pelorin::ImdClient client;
    return client;
}

}  // namespace

PELORIN_EXPORT void Pelorin_init(const char* host, int32_t port) { Client().Init(host ? host : "", port); }
PELORIN_EXPORT int32_t Pelorin_start() { return Client().Start(); }
PELORIN_EXPORT int32_t Pelorin_stop() { return Client().Stop(); }
PELORIN_EXPORT int32_t Pelorin_isConnected() { return Client().IsConnected() ? 1 : 0; }
PELORIN_EXPORT int32_t Pelorin_getNbParticles() { return Client().NbParticles(); }
PELORIN_EXPORT int32_t Pelorin_getPositions(float* buffer, int32_t n) { return Client().GetPositions(buffer, n); }
PELORIN_EXPORT void Pelorin_pause() { Client().Pause(); }
PELORIN_EXPORT void Pelorin_play() { Client().Play(); }
PELORIN_EXPORT void Pelorin_setForces(int32_t n, const int32_t* atoms, const float* forces) {
    Client().SetForces(n, atoms, forces);
}
PELORIN_EXPORT void Pelorin_resetForces() { Client().ResetForces(); }
PELORIN_EXPORT void Pelorin_getEnergies(pelorin::IMDEnergies* energies) {
    if (energies) *energies = Client().Energies();
}
// What the client is doing or what last went wrong, NUL-terminated and cut to `size` bytes;
// returns the full length.
PELORIN_EXPORT int32_t Pelorin_getStatus(char* buffer, int32_t size) {
    std::string status = Client().Status();
    if (buffer && size > 0) {
        size_t n = std::min(status.size(), static_cast<size_t>(size - 1));
        std::memcpy(buffer, status.data(), n);
        buffer[n] = '\0';
    }
    return static_cast<int32_t>(status.size());
}
