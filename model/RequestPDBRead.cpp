// The reading members of RequestPDB: the read of PDB text into the store and the entry-id check.
// Kept apart from the download, so what reads files (the builder, the tools) links no networking.
#include <algorithm>
#include <utility>

#include "engine/core/Log.hpp"
#include "model/PdbReader.hpp"
#include "model/RequestPDB.hpp"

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

}  // namespace ParseData::ParsePDB
