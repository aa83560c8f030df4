// The embedded catalogue server: serves a folder of PDB files over HTTP on 127.0.0.1 in the
// layout the app asks for (catalogue, structure files, version file, thumbnails).
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/server/PdbCatalogue.hpp"

namespace dataserver {

struct DataServerOptions {
    std::filesystem::path folder;  // the PDB files
    int port = 0;                  // 0: a free port chosen by the system
    // What the version file announces.
    float version = 1.0f;
    std::string pathDownload;
    std::string notas;
    // Folders the demo scenes' files are served from ("Scenes/<path>"), looked up in order.
    std::vector<std::filesystem::path> sceneFolders = {};
};

class DataServer {
public:
    static constexpr const char* kCataloguePath = "/Brimvale/data/data.json";
    static constexpr const char* kStructurePath = "/Brimvale/data/PDBs/";  // + lower-case id + ".ent"
    static constexpr const char* kVersionPath = "/wp-content/uploads/2017/03/dravikversion.txt";
    static constexpr const char* kThumbnailPath = "/rest/molmil-renderer";  // ?type=mine&id=<id>_BU
    // Demo paths: a form POST with the field "pdbID" makes that entry readable as
    // "/pdb_files/<id>.pdb"; the demo scenes' files are under "/Scenes/".
    static constexpr const char* kFetchPath = "/FetchPDB.php";
    static constexpr const char* kFetchedPath = "/pdb_files/";
    static constexpr const char* kScenesPath = "/Scenes/";

    // PNG bytes of an entry's thumbnail (lower-case id), or nullopt for none. Called on a server
    // thread, possibly several at once: marshal to the main thread for rendering.
    using ThumbnailRenderer = std::function<std::optional<std::string>(const std::string& id)>;

    explicit DataServer(DataServerOptions options);
    ~DataServer();  // stops
    DataServer(const DataServer&) = delete;
    DataServer& operator=(const DataServer&) = delete;

    // Scans the folder and starts answering; false (logged) when the port cannot be bound. A
    // server starts once: after Stop, make a new one.
    bool Start();
    void Stop();
    bool running() const;

    int port() const;
    // "http://127.0.0.1:<port>"
    std::string baseUrl() const;
    const PdbCatalogue& catalogue() const;

    // Until one is set (or while it answers nullopt) the thumbnail route answers 404.
    void SetThumbnailRenderer(ThumbnailRenderer renderer);

    // The project's data folder when it exists, else empty.
    static std::filesystem::path DefaultFolder();
    // The shared demo-scene entries and the files the demoscenes tool writes beside the app's
    // data folder ("share/Scenes"), those that exist.
    static std::vector<std::filesystem::path> DefaultSceneFolders();

    struct State;

private:
    std::unique_ptr<State> state_;
};

}  // namespace dataserver
