// Structure download and the read routine of RequestPDB.
#include "model/RequestPDB.hpp"

#include <algorithm>
#include <utility>

#include "engine/core/Log.hpp"
#include "engine/core/Numbers.hpp"
#include "engine/net/Http.hpp"
#include "engine/net/UrlEncoding.hpp"
#include "model/ControlMolecule.hpp"
#include "model/PdbReader.hpp"

namespace ParseData::ParsePDB {

bool RequestPDB::IsValidEntryId(std::string_view id) {
    if (id.empty() || id.size() > 16) return false;
    for (const char c : id) {
        const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
        if (!ok) return false;
    }
    return true;
}

std::vector<int> RequestPDB::sortResIndex(const std::vector<std::string>& resChainList) {
    return PdbReader::SortResIndex(resChainList);
}

std::string RequestPDB::ReadPDBText(std::string_view text, std::string_view source) {
    engine::Log::Debug("Empezamos a procesar el fichero ");
    PdbReadResult result;
    if (auto error = PdbReader::Read(text, PdbReadOptions::FromUIData(), result)) {
        std::string message = std::string(source) + ": " + PdbReader::Describe(*error);
        engine::Log::Error("RequestPDB::ReadPDB > " + message);
        return message;
    }
    const int lines = result.linesRead;
    mustSplitDictList = PdbReader::Commit(std::move(result));
    engine::Log::Debug("FINALIZO EL READPDB : numero de lineas leidas : " + std::to_string(lines));
    return {};
}

engine::RoutineOf<bool> RequestPDB::ReadPDB(std::string text, std::string source) {
    isDone = false;
    const std::string message = ReadPDBText(text, source);
    const bool ok = message.empty();
    // The reader's line and message, without the source the caller knows already.
    if (!ok) failure = message.substr(std::min(message.size(), source.size() + 2));
    co_await engine::NextFrame{};
    // Nothing of this component is touched after the wait: it may be gone by now.
    co_return ok;
}

engine::Routine RequestPDB::FetchPDB_VeskWebRequest(std::string url, std::string id,
                                                    Molecule::Control::ControlMolecule* ctml) {
    (void)ctml;
    // The routine may run nested in another component's routine: reach this one only through
    // a handle after each wait.
    const engine::Ref<RequestPDB> self = ref<RequestPDB>();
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
    if (!built || !self) {
        if (self && self->failure.empty()) self->failure = "the file gave no molecule";
        co_await engine::NextFrame{};
        co_return;
    }
    engine::Log::Info("Creada");
    self->isDone = true;
    co_await engine::NextFrame{};
}

}  // namespace ParseData::ParsePDB
