// Thumbnails of the embedded data server drawn by our own renderer: the entry's cartoon coloured
// by chain (spheres coloured by chain when it has no protein backbone) as a PNG, cached in memory
// and on disk. The server asks on its own threads; the pictures are drawn on the main thread,
// between frames, in the window's context, and handed back.
#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "app/server/DataServer.hpp"
#include "meshing/MeshData.hpp"

namespace engine {
class World;
}

class ThumbnailRenderer {
public:
    struct Options {
        int size = 256;                    // pixels, square
        std::filesystem::path cacheFolder;  // "" for no disk cache
        double waitSeconds = 30.0;         // how long a server thread waits for the main thread
        int rendersPerFrame = 1;           // pictures drawn between two frames at most
    };

    // The entries it may draw: lower-case id -> PDB file.
    ThumbnailRenderer(std::map<std::string, std::filesystem::path> files, Options options);
    // Every entry of the server's catalogue.
    ThumbnailRenderer(const dataserver::PdbCatalogue& catalogue, Options options);
    ~ThumbnailRenderer();  // Shutdown, Uninstall
    ThumbnailRenderer(const ThumbnailRenderer&) = delete;
    ThumbnailRenderer& operator=(const ThumbnailRenderer&) = delete;

    // What DataServer::SetThumbnailRenderer takes; stays safe to call after this object is gone
    // (it then answers nothing).
    dataserver::DataServer::ThumbnailRenderer Handler() const;
    // Any thread: the PNG of a lower-case id, waiting for the main thread when it must be drawn;
    // nullopt for an unknown id, a failed drawing, a wait that ran out or after Shutdown.
    std::optional<std::string> Serve(const std::string& id) const;

    // Main thread: draws the waiting pictures after each frame of the world.
    void Install(engine::World& world);
    void Uninstall();
    // Main thread: draws up to `maxRenders` waiting pictures now; returns how many were drawn.
    int Pump(int maxRenders);
    // Answers every waiting request with nothing, and every later one at once.
    void Shutdown();

    int pendingCount() const;
    int renderedCount() const;

    // Main thread, with a graphics context: the picture of the PDB text, or nullopt with the reason.
    static std::optional<std::string> Render(std::string_view pdbText, int size, std::string* error = nullptr);
    // Any thread: the cartoon the picture shows, in the file's frame; empty when the text does
    // not read or holds no protein backbone. Reads none of the app's cartoon settings.
    static MeshData Cartoon(std::string_view pdbText);

    struct State;

private:
    std::shared_ptr<State> state_;
    engine::World* world_ = nullptr;
    int hook_ = 0;
};
