// The embedded catalogue server on the engine's HTTP server.
#include "app/server/DataServer.hpp"

#include <mutex>
#include <set>
#include <nlohmann/json.hpp>

#include "engine/core/Files.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Numbers.hpp"
#include "engine/net/UrlEncoding.hpp"
#include "engine/net/HttpServer.hpp"

namespace dataserver {

// Answers HTTP requests for a folder of PDB files, their catalogue, thumbnails and demo scenes
// through handlers registered in Start. Start first scans the folder and prepares the two JSON
// answers as strings; the handlers then read these and the options without a lock, because they do
// not change again. The thumbnail renderer and the set of fetched ids do change while requests
// run, so each has its own mutex. Structure files are read from disk per request, after an id
// lookup and a fresh check of where the file really lies. The handlers hold a reference to this
// state, so it has to outlive the running server.
struct DataServer::State {
    DataServerOptions options;
    PdbCatalogue catalogue;
    std::string catalogueJson;
    std::string versionJson;
    std::unique_ptr<engine::HttpServer> server;
    int port = 0;
    std::mutex rendererMutex;
    ThumbnailRenderer renderer;
    bool started = false;
    std::mutex fetchedMutex;
    std::set<std::string> fetched;  // lower-case ids asked for through the form
};

namespace {

std::string Lower(std::string text) {
    for (auto& c : text)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return text;
}

bool EndsWith(std::string_view text, std::string_view end) {
    return text.size() >= end.size() && text.substr(text.size() - end.size()) == end;
}

void NotFound(engine::HttpServerResponse& res) {
    res.status = 404;
    res.body = "Not Found";
    res.contentType = "text/plain";
}

void Content(engine::HttpServerResponse& res, std::string body, const char* type) {
    res.body = std::move(body);
    res.contentType = type;
}

// Resolves links again at request time, since a file may have been replaced after the scan. The
// comparison is lexical, so root has to be canonical already: with root "/d", "/d/a.ent" gives
// "a.ent", while "/e/a.ent" gives "../e/a.ent" and is refused. A file that no longer exists makes
// canonical fail and counts as outside.
bool StillInside(const std::filesystem::path& root, const std::filesystem::path& file) {
    std::error_code error;
    auto real = std::filesystem::canonical(file, error);
    if (error) return false;
    auto rel = real.lexically_relative(root);
    return !rel.empty() && *rel.begin() != ".." && rel.is_relative();
}

void Refuse(engine::HttpServerResponse& res, int status, std::string why) {
    res.status = status;
    res.body = std::move(why);
    res.contentType = "text/plain";
}

// The field of a url-encoded form body ("pdbID=1ubq&x=y").
std::optional<std::string> FormField(const engine::HttpServerRequest& req, std::string_view name) {
    // Parsed parameters take precedence over the body, and the first match is returned.
    for (const auto& [key, value] : req.params)
        if (key == name) return value;
    for (const std::string& pair : engine::Split(req.body, '&', true)) {
        const std::size_t equals = pair.find('=');
        if (equals == std::string::npos || std::string_view(pair).substr(0, equals) != name) continue;
        // Plus signs become blanks before the percent decoding, so that an encoded plus survives:
        // "a%2Bb+c" gives "a+b c".
        return engine::PercentDecode(engine::Replace(std::string_view(pair).substr(equals + 1), "+", " "));
    }
    return std::nullopt;
}

// Four letters or digits, as the chooser's field takes them.
bool IsEntryCode(std::string_view id) {
    if (id.size() != 4) return false;
    for (const char c : id)
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'))) return false;
    return true;
}

}  // namespace

DataServer::DataServer(DataServerOptions options) : state_(std::make_unique<State>()) {
    state_->options = std::move(options);
}

DataServer::~DataServer() { Stop(); }

std::filesystem::path DataServer::DefaultFolder() {
    std::filesystem::path folder = std::filesystem::path(BRIMVALE_SOURCE_DIR) / ".." / "shared" / "data" / "pdb";
    std::error_code error;
    if (!std::filesystem::is_directory(folder, error)) return {};
    return std::filesystem::canonical(folder, error);
}

std::vector<std::filesystem::path> DataServer::DefaultSceneFolders() {
    std::vector<std::filesystem::path> folders;
    const std::filesystem::path candidates[] = {
        std::filesystem::path(BRIMVALE_SOURCE_DIR) / ".." / "shared" / "data" / "scenes",
        engine::Files::dataPath() / ".." / "share" / "Scenes"};
    for (const auto& folder : candidates) {
        std::error_code error;
        // StillInside compares these folders lexically with resolved files, so they are stored in
        // canonical form.
        if (std::filesystem::is_directory(folder, error)) folders.push_back(std::filesystem::canonical(folder, error));
    }
    return folders;
}

bool DataServer::Start() {
    State& s = *state_;
    // A second call neither scans nor binds again; it reports whether the server is running now.
    if (s.started) return running();
    s.started = true;
    s.catalogue = PdbCatalogue::Scan(s.options.folder);
    s.catalogueJson = s.catalogue.ToJson();
    s.versionJson = nlohmann::json{{"version", s.options.version},
                                   {"pathDownload", s.options.pathDownload},
                                   {"notas", s.options.notas}}
                        .dump();

    engine::HttpServerOptions http;
    http.port = s.options.port;
    s.server = std::make_unique<engine::HttpServer>(http);
    auto& server = *s.server;
    server.Get(kCataloguePath, [&s](const engine::HttpServerRequest&, engine::HttpServerResponse& res) {
        Content(res, s.catalogueJson, "application/json");
    });
    server.Get(kVersionPath, [&s](const engine::HttpServerRequest&, engine::HttpServerResponse& res) {
        Content(res, s.versionJson, "application/json");
    });
    // The id is only ever looked up in the catalogue, never joined to a path.
    server.Get(R"(/Brimvale/data/PDBs/([^/]+)\.ent)", [&s](const engine::HttpServerRequest& req,
                                                          engine::HttpServerResponse& res) {
        // Find gives null for an unknown id, so that test has to come before the entry's file is
        // used.
        const CatalogueEntry* entry = s.catalogue.Find(req.matches.at(1));
        if (!entry || !StillInside(s.catalogue.folder(), entry->file)) return NotFound(res);
        auto content = engine::Files::ReadAllText(entry->file);
        if (!content) return NotFound(res);
        Content(res, std::move(*content), "chemical/x-pdb");
    });
    server.Get(kThumbnailPath, [&s](const engine::HttpServerRequest& req, engine::HttpServerResponse& res) {
        std::string id = req.Param("id");
        if (req.Param("type") != "mine" || !EndsWith(id, "_BU")) return NotFound(res);
        // The suffix is three characters long, so "6LU7_BU" becomes "6lu7", the lower-case form
        // the renderer is promised.
        id = Lower(id.substr(0, id.size() - 3));
        if (!s.catalogue.Find(id)) return NotFound(res);
        ThumbnailRenderer renderer;
        {
            // Just the copy is made under the lock. Drawing can take long, and holding the mutex
            // through it would block other thumbnail requests and SetThumbnailRenderer.
            std::lock_guard lock(s.rendererMutex);
            renderer = s.renderer;
        }
        std::optional<std::string> png = renderer ? renderer(id) : std::nullopt;
        if (!png) return NotFound(res);
        Content(res, std::move(*png), "image/png");
    });

    // The entry code is only ever looked up in the catalogue, never joined to a path.
    server.Post(kFetchPath, [&s](const engine::HttpServerRequest& req, engine::HttpServerResponse& res) {
        // A missing field or a malformed code answers 400, a well-formed code without an entry
        // 404. Codes have to pass these checks before they enter the set, so it cannot outgrow the
        // catalogue.
        const std::optional<std::string> id = FormField(req, "pdbID");
        if (!id) return Refuse(res, 400, "No field pdbID in the form");
        if (!IsEntryCode(*id)) return Refuse(res, 400, "Not an entry code: \"" + *id + "\" (four letters or digits)");
        if (!s.catalogue.Find(Lower(*id))) return Refuse(res, 404, "Unknown entry code " + *id);
        {
            std::lock_guard lock(s.fetchedMutex);
            // Stored in lower case, as the /pdb_files/ route looks it up: posting "1UBQ" opens
            // both "1ubq.pdb" and "1UBQ.pdb". Posting a code twice changes nothing.
            s.fetched.insert(Lower(*id));
        }
        Content(res, "OK " + Lower(*id), "text/plain");
    });
    server.Get(R"(/pdb_files/([^/]*)\.pdb)", [&s](const engine::HttpServerRequest& req, engine::HttpServerResponse& res) {
        const std::string id = Lower(req.matches.at(1));
        bool fetched = false;
        {
            std::lock_guard lock(s.fetchedMutex);
            fetched = s.fetched.count(id) > 0;
        }
        // An id that was not posted gets the same answer as one the catalogue does not know.
        const CatalogueEntry* entry = fetched ? s.catalogue.Find(id) : nullptr;
        if (!entry || !StillInside(s.catalogue.folder(), entry->file))
            return Refuse(res, 404, "No fetched entry \"" + id + "\": post its code to FetchPDB.php first");
        auto content = engine::Files::ReadAllText(entry->file);
        if (!content) return NotFound(res);
        Content(res, std::move(*content), "chemical/x-pdb");
    });
    // Resolve refuses absolute paths, ".." and links leading out of the folder.
    server.Get(R"(/Scenes/(.+))", [&s](const engine::HttpServerRequest& req, engine::HttpServerResponse& res) {
        // The first folder that yields a readable file wins. A folder that fails a test is passed
        // over, so 404 comes only after the last one.
        for (const auto& folder : s.options.sceneFolders) {
            const auto file = engine::Files::Resolve(folder, req.matches.at(1));
            if (!file || !std::filesystem::is_regular_file(*file) || !StillInside(folder, *file)) continue;
            auto content = engine::Files::ReadAllText(*file);
            if (!content) continue;
            const char* type = EndsWith(file->string(), ".json") ? "application/json" : "text/plain";
            return Content(res, std::move(*content), type);
        }
        NotFound(res);
    });

    if (!server.Start()) {
        engine::Log::Error("DataServer: cannot listen on " + http.host + ":" + std::to_string(s.options.port));
        s.port = 0;
        return false;
    }
    // The port is read back from the server because option 0 leaves the choice to the system.
    // baseUrl, used in the log line below, depends on this value.
    s.port = server.port();
    engine::Log::Info("DataServer: " + std::to_string(s.catalogue.entries().size()) + " entries from " +
              s.catalogue.folder().string() + " at " + baseUrl());
    return true;
}

void DataServer::Stop() {
    // Before Start there is no server object, so the destructor of a server that was never started
    // does nothing here.
    if (state_->server) state_->server->Stop();
}

bool DataServer::running() const { return state_->server && state_->server->running(); }

int DataServer::port() const { return state_->port; }

std::string DataServer::baseUrl() const { return "http://127.0.0.1:" + std::to_string(state_->port); }

const PdbCatalogue& DataServer::catalogue() const { return state_->catalogue; }

void DataServer::SetThumbnailRenderer(ThumbnailRenderer renderer) {
    // May be called while requests run; a request that has already copied the previous renderer
    // finishes with that one.
    std::lock_guard lock(state_->rendererMutex);
    state_->renderer = std::move(renderer);
}

}  // namespace dataserver
