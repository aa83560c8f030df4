// A structure server on 127.0.0.1 (ephemeral port) for the download tests: "test.ent" is the
// fixture, "broken.ent" a malformed file, "slow.ent" never answers until the server stops, the
// rest is 404. Kept apart from the model headers: the HTTP library's TLS headers declare a
// global type named like the UI namespace.
#pragma once

#include <memory>
#include <string>

namespace model_test {

class StructureServer {
public:
    StructureServer();
    ~StructureServer();
    StructureServer(const StructureServer&) = delete;
    StructureServer& operator=(const StructureServer&) = delete;

    // "http://127.0.0.1:<port>/Brimvale/data/PDBs/"
    std::string base() const;
    int hits() const;
    std::string lastPath() const;

    // A port that nothing listens on: taken from the system, then closed again.
    static int ClosedPort();

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace model_test
