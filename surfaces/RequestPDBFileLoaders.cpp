// The field-line and OBJ loaders of RequestPDB, defined beside the readers they hand text to.
#include <chrono>
#include <sstream>
#include <thread>
#include <utility>

#include "engine/core/Files.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Numbers.hpp"
#include "engine/net/Http.hpp"
#include "model/MoleculeModel.hpp"
#include "model/RequestPDB.hpp"
#include "surfaces/OBJ.hpp"
#include "surfaces/ReadJson.hpp"

namespace ParseData::ParsePDB {

using Molecule::Model::MoleculeModel;

namespace {

// The lines of a field-line text, or why there are none.
std::string StoreFieldLines(const std::string& text, const engine::Vector3& offset) {
    ReadJson reader;
    auto lines = reader.ReadFile(text, offset);
    // The reader has already logged the exact line or element; this short reason is for the
    // caller's failure report.
    if (!lines) return "not a field-line file";
    if (lines->empty()) return "the file holds no field line";
    // Reached after both checks, so a refused or empty file leaves the model's current field lines
    // in place.
    MoleculeModel::FieldLineList = std::move(*lines);
    return {};
}

// Returns the result of Load, which the caller takes as a reason for failure unless it is empty.
// The stream is declared first and so outlives the builder.
std::string BuildObj(const std::string& text) {
    std::istringstream stream(text);
    OBJ builder(stream);
    return builder.Load();
}

}  // namespace

// The parameters are taken by value because the coroutine goes on after its caller has returned;
// references could dangle by then.
engine::Routine RequestPDB::LoadJsonWWW(std::string file_name, engine::Vector3 Offset) {
    // Taken before the wait and tested after it, since the loader may be destroyed while the
    // download runs. After the co_await the members are reached through this reference.
    const engine::Ref<RequestPDB> self = ref<RequestPDB>();
    std::optional<std::string> text = co_await DownloadText(file_name);
    if (!text || !self) co_return;
    if (std::string why = StoreFieldLines(*text, Offset); !why.empty()) {
        self->Fail("LoadJsonWWW", file_name, std::move(why));
        co_return;
    }
    self->isDone = true;
}

// The blocking counterpart of LoadJsonWWW: it returns when the lines are stored or the failure is
// recorded, with isDone set on success.
void RequestPDB::LoadJsonRequest(std::string file_name, engine::Vector3 Offset) {
    engine::HttpOptions options;
    options.timeoutSeconds = jsonRequestTimeoutSeconds;
    options.maxBodyBytes = maxStructureBytes;
    engine::HttpRequestPtr download = engine::Http::Get(file_name, options);
    // Clears what an earlier load left behind, so that callers do not see its progress, result or
    // failure.
    progress = 0.0f;
    isDone = false;
    failure.clear();
    // The frame waits here; the time-out bounds it even when the server never answers.
    const auto deadline = std::chrono::steady_clock::now() +
                          std::chrono::duration<double>(jsonRequestTimeoutSeconds + 1.0);
    // Tells this loop's own deadline from a time-out reported by the request. The deadline lies
    // one second later, so with a limit of 30 s the request has until 31 s to end by itself.
    bool gaveUp = false;
    while (!download->isDone()) {
        engine::Log::Info("*** PDB: " + engine::FormatFloat(download->downloadProgress()));
        progress = download->downloadProgress();
        if (std::chrono::steady_clock::now() > deadline) {
            gaveUp = true;
            engine::Http::Abort(download);
            break;
        }
        // This loop holds up the frame, so the transfer has to be driven from here.
        engine::Http::Poll();
        // Waits for up to 20 ms instead of spinning, and skips the wait if the poll has just
        // finished the request.
        if (!download->isDone()) engine::Http::transport().Wait(std::chrono::milliseconds(20));
    }
    // Read once more, because the loop may end after a poll that moved the progress on.
    progress = download->downloadProgress();
    if (!download->succeeded()) {
        std::string error = download->error().empty() ? std::string("request failed") : download->error();
        if (download->timedOut() || gaveUp) error += " (timed out)";
        return Fail("LoadJsonRequest", file_name, std::move(error));
    }
    if (std::string why = StoreFieldLines(download->text(), Offset); !why.empty())
        return Fail("LoadJsonRequest", file_name, std::move(why));
    isDone = true;
}

// Follows the same pattern as LoadJsonWWW, with the text going to BuildObj.
engine::Routine RequestPDB::LoadOBJWWW(std::string file_name) {
    const engine::Ref<RequestPDB> self = ref<RequestPDB>();
    std::optional<std::string> text = co_await DownloadText(file_name);
    if (!text || !self) co_return;
    if (std::string why = BuildObj(*text); !why.empty()) {
        self->Fail("LoadOBJWWW", file_name, std::move(why));
        co_return;
    }
    self->isDone = true;
}

// Takes a name without its extension. For "surf" it tries surf.obj first and otherwise the parts
// surf0.obj to surf5.obj.
void RequestPDB::LoadOBJRequest(std::string file_base_name) {
    engine::Log::Info("name:" + file_base_name + ".obj");
    engine::Log::Info("file complet :" + file_base_name + ".obj");
    const std::string whole = file_base_name + ".obj";
    if (engine::Files::Exists(whole)) {
        OBJ builder{std::filesystem::path(whole)};
        engine::Log::Info("Generate new OBJ from " + whole);
        builder.Load();
        // The whole file takes precedence; without this return, parts lying beside it would be
        // loaded as well.
        return;
    }
    for (int k = 0; k <= 5; ++k) {
        const std::string part = file_base_name + std::to_string(k) + ".obj";
        // A missing number is skipped and does not end the search, so parts 0 and 2 load even
        // without part 1.
        if (!engine::Files::Exists(part)) continue;
        OBJ builder{std::filesystem::path(part)};
        engine::Log::Info("new OBJ");
        builder.Load();
    }
}

}  // namespace ParseData::ParsePDB
