// The interactive molecular-dynamics client: connects through the native IMD client library,
// plots the simulation's total energy, moves the drawn atoms to the served positions, and sends
// the forces the user drags onto atoms. Its window "Pelorin Client" configures and starts it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Component.hpp"

class Pelorin : public engine::Component {
public:
    // The energies record of the IMD protocol, filled by the library (40 bytes, no padding).
    struct IMDEnergies {
        std::int32_t tstep;
        float T, Etot, Epot, Evdw, Eelec, Ebond, Eangle, Edihe, Eimpr;
    };

    // The server; the host is a setting (BRIMVALE_PELORIN_HOST), the local machine by default.
    static inline std::string host = "localhost";
    static inline std::string portString = "3000";
    static inline int port = 3000;
    static inline bool hb = false;

    int nbParticles = -1;
    std::vector<float> pos2;

    void Start() override;
    void Update() override;
    void OnDisable() override;

    void initPelorin();
    void applyForces(const std::vector<int>& atoms, const std::vector<float>& forces);
    void resetForces();

    static void instantiateClient();
    // The window "Pelorin Client" (id 420).
    static void PelorinM(int id);
    // The port as typed: a number clamped to 0..99999, empty for 3000, else the port stays.
    static void ParsePort();

    // Registers the template "Pelorin/Pelorin" and the per-atom drag component of the managers.
    static void RegisterTemplates();
    static void ResetStatics();

    // The library's own account of its state, for the window ("" when it cannot be asked).
    static std::string LibraryStatus();
    static bool LibraryConnected();
};
