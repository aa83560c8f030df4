// The loaders of RequestPDB for the demo and animation scenes: PDB text by HTTP, from a resource
// or a local file, and the whole-file reader on a worker. The field-line and OBJ loaders are
// defined with their readers in surfaces/.
#include <utility>

#include "engine/core/Files.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Numbers.hpp"
#include "engine/net/Http.hpp"
#include "model/AsyncRead.hpp"
#include "model/ControlMolecule.hpp"
#include "model/RequestPDB.hpp"

namespace ParseData::ParsePDB {

// Feeds the molecule builder from a web download, a text resource or a local file. The web path
// runs through DownloadText, which publishes progress and hands back text or nothing, and then
// awaits the builder's creation. Errors on the web and resource paths go through Fail, which logs,
// stores the reason and sets isDone, so a waiting caller must read failure to tell an error from a
// success. Handles to the component are tested again after each wait.
void RequestPDB::Fail(std::string_view loader, std::string_view address, std::string why) {
    engine::Log::Error("RequestPDB::" + std::string(loader) + " > " + std::string(address) + ": " + why);
    failure = std::move(why);
    isDone = true;
}

// Yields the text, or nothing in two cases: the component has gone, or Fail has already recorded
// why. On success isDone stays false, since the caller still has to build from the text.
engine::RoutineOf<std::optional<std::string>> RequestPDB::DownloadText(std::string file_name) {
    const engine::Ref<RequestPDB> self = ref<RequestPDB>();
    engine::HttpOptions options;
    options.timeoutSeconds = downloadTimeoutSeconds;
    options.maxBodyBytes = maxStructureBytes;
    engine::HttpRequestPtr download = engine::Http::Get(file_name, options);
    progress = 0.0f;
    isDone = false;
    failure.clear();
    while (!download->isDone()) {
        if (!self) co_return std::nullopt;
        engine::Log::Info("*** PDB: " + engine::FormatFloat(download->downloadProgress()));
        self->progress = download->downloadProgress();
        co_await engine::EndOfFrame{};
    }
    if (!self) co_return std::nullopt;
    // The loop copies progress only while the request is running, so the final value needs this
    // extra copy.
    self->progress = download->downloadProgress();
    if (!download->succeeded()) {
        std::string error = download->error().empty() ? std::string("request failed") : download->error();
        if (download->timedOut()) error += " (timed out)";
        self->Fail("Download", file_name, std::move(error));
        co_return std::nullopt;
    }
    // A transfer can succeed and still carry only white space, which is treated as a failure
    // before the reader sees it.
    if (engine::Trim(download->text()).empty()) {
        self->Fail("Download", file_name, "the download is empty");
        co_return std::nullopt;
    }
    co_return download->text();
}

engine::Routine RequestPDB::LoadPDBWWW(std::string file_name) {
    const engine::Ref<RequestPDB> self = ref<RequestPDB>();
    // Held from before the wait, as CtrlMol may not be reachable afterwards.
    const engine::Ref<Molecule::Control::ControlMolecule> builder = CtrlMol;
    std::optional<std::string> text = co_await DownloadText(file_name);
    // No second Fail here: either DownloadText has reported the reason or there is no component
    // left to hold it.
    if (!text || !self) co_return;
    if (!builder) {
        self->Fail("LoadPDBWWW", file_name, "no molecule builder in the scene");
        co_return;
    }
    engine::Log::Info("read");
    const bool built = co_await builder->CreateMolecule(std::move(*text), file_name);
    if (!self) co_return;
    if (!built) {
        // The reader keeps its line and message in failure.
        self->Fail("LoadPDBWWW", file_name, self->failure.empty() ? "the file gave no molecule" : self->failure);
        co_return;
    }
    self->isDone = true;
}

void RequestPDB::LoadPDBResource(std::string resource_name) {
    isDone = false;
    failure.clear();
    auto text = engine::Resources::LoadText(resource_name);
    // Both checks come before the coroutine starts, so the creation begins only with a text and a
    // builder; Fail also sets isDone, which ends a caller's wait.
    if (!text) return Fail("LoadPDBResource", resource_name, "no such text resource");
    if (!CtrlMol) return Fail("LoadPDBResource", resource_name, "no molecule builder in the scene");
    StartCoroutine(CtrlMol->CreateMolecule(std::move(*text), resource_name), "LoadPDBResource");
}

// Reads the file in place, without yielding. A missing file gives only a warning, and isDone and
// failure are not touched; base name "walk" opens "walk.pdb".
void RequestPDB::LoadPDBAnim(std::string file_base_name) {
    const std::string path = file_base_name + ".pdb";
    auto text = engine::Files::ReadAllText(path);
    if (!text) {
        engine::Log::Warning("RequestPDB::LoadPDBAnim > cannot open " + path);
        return;
    }
    if (CtrlMol) CtrlMol->CreateAnimComp(*text);
}

// Not a coroutine itself: it returns the reader's routine directly for the caller to await.
engine::RoutineOf<std::string> RequestPDB::ReadTextFileInBackgroundThread(std::string filePath) {
    return Molecule::Model::AsyncRead::ReadTextFileInBackgroundThread(std::move(filePath));
}

}  // namespace ParseData::ParsePDB
