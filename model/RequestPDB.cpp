// The structure download of RequestPDB (the reading itself is in RequestPDBRead.cpp, which links
// no networking).
#include "model/RequestPDB.hpp"

#include <utility>

#include "engine/core/Log.hpp"
#include "engine/core/Numbers.hpp"
#include "engine/net/Http.hpp"
#include "engine/net/UrlEncoding.hpp"
#include "model/ControlMolecule.hpp"

namespace ParseData::ParsePDB {

// Downloads one structure text over HTTP and passes it to the molecule builder. The id is checked
// before any request goes out, then the routine polls once a frame until the download ends, and
// finally awaits the builder's creation. Failures reach the log and, while the component still
// exists, failure; isDone is set here on success alone, so a failed load leaves it false.
engine::Routine RequestPDB::FetchPDB_VeskWebRequest(std::string url, std::string id,
                                                    Molecule::Control::ControlMolecule* ctml) {
    (void)ctml;
    // The routine may run nested in another component's routine: reach this one only through
    // a handle after each wait.
    const engine::Ref<RequestPDB> self = ref<RequestPDB>();
    // Taken before the first wait, because CtrlMol belongs to a component that may be gone when
    // the routine resumes.
    const engine::Ref<Molecule::Control::ControlMolecule> builder = CtrlMol;
    isDone = false;
    failure.clear();

    if (!IsValidEntryId(id)) {
        failure = "not an entry id";
        engine::Log::Error("RequestPDB::FetchPDB_VeskWebRequest > refused entry id \"" + id +
                           "\": only letters, digits, \"_\" and \"-\", 1 to 16 characters");
        co_await engine::NextFrame{};
        co_return;
    }
    // The url is used as given, so it must bring its own trailing separator: id "1ABC" adds
    // "1abc.ent" directly after it.
    const std::string address = url + engine::EncodePathSegment(engine::ToLower(id)) + ".ent";
    engine::HttpOptions options;
    options.timeoutSeconds = downloadTimeoutSeconds;
    options.maxBodyBytes = maxStructureBytes;
    engine::HttpRequestPtr download = engine::Http::Get(address, options);
    while (!download->isDone()) {
        // Harmless when the frame loop polls as well.
        engine::Http::Poll();
        co_await engine::NextFrame{};
    }
    if (!download->succeeded()) {
        std::string error = download->error().empty() ? std::string("request failed") : download->error();
        if (download->timedOut()) error += " (timed out)";
        engine::Log::Error("RequestPDB::FetchPDB_VeskWebRequest > " + address + ": " + error);
        if (self) self->failure = error;
        co_await engine::NextFrame{};
        co_return;
    }
    if (!builder) {
        engine::Log::Error("RequestPDB::FetchPDB_VeskWebRequest > no ControlMolecule linked to read " + address);
        if (self) self->failure = "no molecule builder in the scene";
        co_await engine::NextFrame{};
        co_return;
    }
    const bool built = co_await builder->CreateMolecule(download->text(), address);
    // A reason already in failure is more exact than the general one, so it is kept.
    if (!built || !self) {
        if (self && self->failure.empty()) self->failure = "the file gave no molecule";
        co_await engine::NextFrame{};
        co_return;
    }
    engine::Log::Info("Creada");
    // Set only after the creation has returned true, so whoever waits on isDone never sees a
    // half-built molecule.
    self->isDone = true;
    co_await engine::NextFrame{};
}

}  // namespace ParseData::ParsePDB
