/*
 * Connects the viewer to a running molecular dynamics simulation through a native client library.
 * Start opens the session, and Update then copies the simulated positions into MoleculeModel
 * before it has the atom and bond managers take them up; OnDisable ends the session. Forces travel
 * the other way, from MouseOverPelorinMolecule through applyForces. The library handle, host and
 * port are shared by all instances, so instantiateClient stops and removes an old client before it
 * creates the next. RegisterTemplates has to run first, since it supplies the template that
 * instantiateClient names.
 */
#include "desktop_ui/Pelorin.hpp"

#include <algorithm>
#include <charconv>
#include <cstdlib>

#include "app/maxCamera.hpp"
#include "desktop_ui/MouseOverPelorinMolecule.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Input.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/ObjectTemplate.hpp"
#include "engine/core/Transform.hpp"
#include "engine/system/NativeLibrary.hpp"
#include "model/GUIMoleculeController.hpp"
#include "model/MoleculeModel.hpp"
#include "model/UIData.hpp"
#include "representations/DisplayMolecule.hpp"
#include "representations/managers/CubeBondManager.hpp"
#include "representations/managers/LineManager.hpp"
#include "representations/managers/TarnManager.hpp"
#include "representations/managers/VellqManager.hpp"
#include "tools/PlotManager.hpp"
#include "engine/system/Process.hpp"  // completes the billboard's tool handle
#include "tools/VARNABillboard.hpp"

// getEnergies receives a bare pointer and no size, so a struct of another size would let the
// library write past its end or leave fields unfilled.
static_assert(sizeof(Pelorin::IMDEnergies) == 40, "the library fills 40 bytes");

namespace {

using UI::GUIMoleculeController;
using UI::UIData;
using Molecule::Model::MoleculeModel;

// The entry points of the IMD client library; all are bound together or none.
struct Library {
    engine::NativeLibrary file{"Vesk_Pelorin"};
    void (*init)(const char*, std::int32_t) = nullptr;
    std::int32_t (*start)() = nullptr;
    std::int32_t (*stop)() = nullptr;
    std::int32_t (*isConnected)() = nullptr;
    std::int32_t (*getNbParticles)() = nullptr;
    std::int32_t (*getPositions)(float*, std::int32_t) = nullptr;
    void (*pause)() = nullptr;
    void (*play)() = nullptr;
    void (*setForces)(std::int32_t, const std::int32_t*, const float*) = nullptr;
    void (*resetForces)() = nullptr;
    void (*getEnergies)(Pelorin::IMDEnergies*) = nullptr;
    std::int32_t (*getStatus)(char*, std::int32_t) = nullptr;

    // A missing library or entry point ends the calling step; the next call tries again.
    Library& Bound() {
        using engine::NativeLibrary;
        // Testing one pointer is enough, because the entry points are bound together or not at
        // all.
        if (file.IsOpen() && init) return *this;
        if (!file.Bind({NativeLibrary::Entry("Pelorin_init", init), NativeLibrary::Entry("Pelorin_start", start),
                        NativeLibrary::Entry("Pelorin_stop", stop),
                        NativeLibrary::Entry("Pelorin_isConnected", isConnected),
                        NativeLibrary::Entry("Pelorin_getNbParticles", getNbParticles),
                        NativeLibrary::Entry("Pelorin_getPositions", getPositions),
                        NativeLibrary::Entry("Pelorin_pause", pause), NativeLibrary::Entry("Pelorin_play", play),
                        NativeLibrary::Entry("Pelorin_setForces", setForces),
                        NativeLibrary::Entry("Pelorin_resetForces", resetForces),
                        NativeLibrary::Entry("Pelorin_getEnergies", getEnergies),
                        NativeLibrary::Entry("Pelorin_getStatus", getStatus)}))
            throw std::runtime_error(file.error());
        return *this;
    }
};

// The library object is built on first use and shared by the static and instance methods here, so
// all of them talk to one session.
Library& Lib() {
    static Library library;
    return library;
}

// Does nothing when no object has the tag or the object lacks the manager, as can happen while
// that representation is not in the scene.
template <class Manager>
void ResetBondsOf(const char* tag) {
    if (engine::GameObject* object = engine::GameObject::FindWithTag(tag))
        if (auto* manager = object->GetComponent<Manager>()) manager->ResetPositions();
}

}  // namespace

void Pelorin::ResetStatics() {
    const char* setting = std::getenv("BRIMVALE_PELORIN_HOST");
    // An unset variable and an empty one both fall back to the local machine.
    host = setting && *setting ? setting : "localhost";
    portString = "3000";
    port = 3000;
    hb = false;
    MouseOverPelorinMolecule::stopCamera = false;
}

// Turns a failure to bind into the returned text, so a caller can show the status without handling
// exceptions; the other methods let that exception through.
std::string Pelorin::LibraryStatus() {
    try {
        Library& lib = Lib().Bound();
        char text[256];
        lib.getStatus(text, sizeof text);
        return text;
    } catch (const std::exception& e) {
        return e.what();
    }
}

bool Pelorin::LibraryConnected() { return Lib().Bound().isConnected() != 0; }

void Pelorin::initPelorin() {
    Library& lib = Lib().Bound();
    // A session left over from an earlier client is ended before the library is given the host and
    // port again.
    if (lib.isConnected()) lib.stop();
    lib.init(host.c_str(), port);
    engine::Log::Info("PLN start: " + std::to_string(lib.start()));
}

void Pelorin::Start() {
    initPelorin();
    if (PlotManager* plots = PlotManager::Instance())
        plots->PlotCreate("Total Energy", -50, 400, engine::Color(0, 0, 0, 1), 500, 100);
}

void Pelorin::Update() {
    Library& lib = Lib().Bound();
    // Without a connection the method ends here, so the atoms keep the last positions received.
    if (!lib.isConnected()) {
        engine::Log::Info("Not connected...");
        return;
    }
    IMDEnergies energies{};
    lib.getEnergies(&energies);
    if (PlotManager* plots = PlotManager::Instance()) plots->PlotAdd("Total Energy", energies.Etot);

    if (engine::Input::GetKeyDown(engine::KeyCode::A)) lib.pause();
    if (engine::Input::GetKeyDown(engine::KeyCode::Z)) lib.play();

    const int n = lib.getNbParticles();
    // Positions are read only when the buffer already fits the particle count. After a change, say
    // from 0 to 100 particles, this call just allocates 300 floats and the next one reads into
    // them. The max keeps a negative count from becoming a huge unsigned size.
    if (n == nbParticles && pos2.size() == 3 * static_cast<std::size_t>(std::max(n, 0))) {
        // The returned count is forced into 0 to n, so an error code below zero gives an empty
        // list and the loop cannot run past the buffer.
        const int m = std::clamp(lib.getPositions(pos2.data(), n), 0, std::max(n, 0));
        // Served in the simulation's frame; atoms live mirrored in x and shifted by the offset.
        auto& list = MoleculeModel::atomsPelorinLocationlist;
        // With an offset of (10, 0, 0), a served position of (1, 2, 3) becomes (-1 + 10, 2, 3) =
        // (9, 2, 3).
        const engine::Vector3 offset = MoleculeModel::Offset;
        list.resize(static_cast<std::size_t>(m));
        for (int k = 0; k < m; ++k)
            list[k] = engine::Vector3(-pos2[3 * k], pos2[3 * k + 1], pos2[3 * k + 2]) + offset;
    } else {
        engine::Log::Info("readParticles: " + std::to_string(n));
        nbParticles = n;
        pos2.assign(n > 0 ? 3 * static_cast<std::size_t>(n) : 0, 0.0f);
    }

    const auto managers = Molecule::View::DisplayMolecule::GetManagers();
    // Has to follow the update of the location list above, which holds the positions received from
    // the simulation.
    if (!managers.empty() && managers.front()) managers.front()->ResetPelorinPositions();

    // Only the manager of the bond type on display is reset; other bond types need nothing here.
    switch (UIData::bondtype) {
    case UIData::BondType::line: ResetBondsOf<Molecule::View::LineManager>("LineManager"); break;
    case UIData::BondType::cube: ResetBondsOf<Molecule::View::CubeBondManager>("CubeBondManager"); break;
    case UIData::BondType::velloq: ResetBondsOf<Molecule::View::VellqManager>("VellqManager"); break;
    default: break;
    }
}

void Pelorin::OnDisable() {
    GUIMoleculeController::toggle_PELORIN = false;
    engine::Log::Info("Exiting sim Disable");
    engine::Log::Info("Stop: " + std::to_string(Lib().Bound().stop()));
}

void Pelorin::applyForces(const std::vector<int>& atoms, const std::vector<float>& forces) {
    // Three floats per atom; a shorter force list sends only the atoms it covers.
    const std::size_t n = std::min(atoms.size(), forces.size() / 3);
    // Copied into the exact integer type the library expects. With two atoms and five floats, n is
    // 5 / 3 = 1, so only the first atom is sent.
    std::vector<std::int32_t> indices(atoms.begin(), atoms.begin() + static_cast<long>(n));
    Lib().Bound().setForces(static_cast<std::int32_t>(n), indices.data(), forces.data());
}

void Pelorin::resetForces() { Lib().Bound().resetForces(); }

void Pelorin::instantiateClient() {
    if (engine::GameObject* old = engine::GameObject::FindWithTag("Pelorin")) {
        Lib().Bound().stop();
        // At once: the old client's disable step must not stop the new one later in the frame.
        engine::GameObject::DestroyImmediate(old);
        GUIMoleculeController::toggle_PELORIN = false;
    }
    engine::Instantiate("Pelorin/Pelorin");
    // Set last, because destroying the old client runs its OnDisable, which clears the same flag.
    GUIMoleculeController::toggle_PELORIN = true;
}

// Turns the typed text into the port: "8080" gives 8080, empty text gives 3000, "-5" gives 0 and
// "123456" gives 99999.
void Pelorin::ParsePort() {
    if (portString.empty()) {
        port = 3000;
        return;
    }
    int value = 0;
    const char* first = portString.data();
    const char* last = first + portString.size();
    auto [end, error] = std::from_chars(first, last, value);
    // On overflow from_chars leaves the value untouched, so the sign alone decides which end of
    // the range is used.
    if (error == std::errc::result_out_of_range) {
        port = portString[0] == '-' ? 0 : 99999;
        return;
    }
    // Text without a leading number, or with something after it such as "30a", keeps the previous
    // port.
    if (error != std::errc() || end != last) return;
    port = std::clamp(value, 0, 99999);
}

void Pelorin::RegisterTemplates() {
    engine::Templates::Register("Pelorin/Pelorin", [] {
        engine::GameObject* object = engine::GameObject::Create("Pelorin");
        // instantiateClient finds the running client by this tag; without it, the old client would
        // not be stopped and removed.
        object->SetTag("Pelorin");
        object->AddComponent<Pelorin>();
        return object;
    });
    VARNABillboard::RegisterTemplate();
    // TarnManager calls this hook with a ball object, which then gets the component that lets it
    // be pulled with the mouse.
    Molecule::View::TarnManager::attachMouseOverPelorin = [](engine::GameObject* ball) {
        ball->AddComponent<MouseOverPelorinMolecule>();
    };
}
