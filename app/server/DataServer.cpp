// The embedded catalogue server on cpp-httplib.
#include "app/server/DataServer.hpp"

#include <httplib.h>

#include <fstream>
#include <mutex>
#include <nlohmann/json.hpp>
#include <sstream>
#include <thread>

#include "engine/core/Log.hpp"

namespace dataserver {

struct DataServer::State {
    DataServerOptions options;
    PdbCatalogue catalogue;
    std::string catalogueJson;
    std::string versionJson;
    httplib::Server server;
    std::thread thread;
    int port = 0;
    std::mutex rendererMutex;
    ThumbnailRenderer renderer;
    bool started = false;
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

void NotFound(httplib::Response& res) {
    res.status = 404;
    res.set_content("Not Found", "text/plain");
}

std::optional<std::string> ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream content;
    content << in.rdbuf();
    if (in.bad()) return std::nullopt;
    return std::move(content).str();
}

bool StillInside(const std::filesystem::path& root, const std::filesystem::path& file) {
    std::error_code error;
    auto real = std::filesystem::canonical(file, error);
    if (error) return false;
    auto rel = real.lexically_relative(root);
    return !rel.empty() && *rel.begin() != ".." && rel.is_relative();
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

bool DataServer::Start() {
    State& s = *state_;
    if (s.started) return running();
    s.started = true;
    s.catalogue = PdbCatalogue::Scan(s.options.folder);
    s.catalogueJson = s.catalogue.ToJson();
    s.versionJson = nlohmann::json{{"version", s.options.version},
                                   {"pathDownload", s.options.pathDownload},
                                   {"notas", s.options.notas}}
                        .dump();

    auto& server = s.server;
    server.new_task_queue = [] { return new httplib::ThreadPool(4); };
    // Stop waits for idle kept-alive connections; keep that wait short.
    server.set_keep_alive_timeout(1);
    // Not the library's default SO_REUSEPORT: a second server must not share a port in use.
    server.set_socket_options([](socket_t sock) {
        int yes = 1;
        setsockopt(sock, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    });
    server.set_exception_handler([](const httplib::Request&, httplib::Response& res, std::exception_ptr) {
        res.status = 500;
        res.set_content("Internal Server Error", "text/plain");
    });
    server.Get(kCataloguePath, [&s](const httplib::Request&, httplib::Response& res) {
        res.set_content(s.catalogueJson, "application/json");
    });
    server.Get(kVersionPath, [&s](const httplib::Request&, httplib::Response& res) {
        res.set_content(s.versionJson, "application/json");
    });
    // The id is only ever looked up in the catalogue, never joined to a path.
    server.Get(R"(/Brimvale/data/PDBs/([^/]+)\.ent)", [&s](const httplib::Request& req, httplib::Response& res) {
        const CatalogueEntry* entry = s.catalogue.Find(req.matches[1].str());
        if (!entry || !StillInside(s.catalogue.folder(), entry->file)) return NotFound(res);
        auto content = ReadFile(entry->file);
        if (!content) return NotFound(res);
        res.set_content(std::move(*content), "chemical/x-pdb");
    });
    server.Get(kThumbnailPath, [&s](const httplib::Request& req, httplib::Response& res) {
        std::string id = req.get_param_value("id");
        if (req.get_param_value("type") != "mine" || !EndsWith(id, "_BU")) return NotFound(res);
        id = Lower(id.substr(0, id.size() - 3));
        if (!s.catalogue.Find(id)) return NotFound(res);
        ThumbnailRenderer renderer;
        {
            std::lock_guard lock(s.rendererMutex);
            renderer = s.renderer;
        }
        std::optional<std::string> png = renderer ? renderer(id) : std::nullopt;
        if (!png) return NotFound(res);
        res.set_content(std::move(*png), "image/png");
    });

    const std::string host = "127.0.0.1";
    if (s.options.port == 0) {
        s.port = server.bind_to_any_port(host);
    } else {
        s.port = server.bind_to_port(host, s.options.port) ? s.options.port : -1;
    }
    if (s.port <= 0) {
        engine::Log::Error("DataServer: cannot listen on " + host + ":" + std::to_string(s.options.port));
        s.port = 0;
        return false;
    }
    s.thread = std::thread([&server] { server.listen_after_bind(); });
    for (int i = 0; i < 1000 && !server.is_running(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    engine::Log::Info("DataServer: " + std::to_string(s.catalogue.entries().size()) + " entries from " +
              s.catalogue.folder().string() + " at " + baseUrl());
    return true;
}

void DataServer::Stop() {
    if (!state_->thread.joinable()) return;
    state_->server.stop();
    state_->thread.join();
}

bool DataServer::running() const { return state_->thread.joinable() && state_->server.is_running(); }

int DataServer::port() const { return state_->port; }

std::string DataServer::baseUrl() const { return "http://127.0.0.1:" + std::to_string(state_->port); }

const PdbCatalogue& DataServer::catalogue() const { return state_->catalogue; }

void DataServer::SetThumbnailRenderer(ThumbnailRenderer renderer) {
    std::lock_guard lock(state_->rendererMutex);
    state_->renderer = std::move(renderer);
}

}  // namespace dataserver
