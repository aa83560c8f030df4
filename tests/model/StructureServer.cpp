// The test structure server on cpp-httplib.
#include "StructureServer.hpp"

#include <atomic>
#include <chrono>
#include <mutex>
#include <thread>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <httplib.h>

// Runs a small HTTP server on the loopback address for tests that download structures. The
// constructor returns only when the server is accepting requests, and the destructor stops it and
// waits for its thread. The requested file name picks the answer: a good structure, a broken one,
// one held back until shutdown, or status 404.
std::string FixtureTextForServer();

namespace model_test {

struct StructureServer::Impl {
    httplib::Server server;
    std::thread thread;
    int port = 0;
    // Atomic, because request threads write these two while the test thread reads or sets them.
    std::atomic<int> hits{0};
    std::atomic<bool> stopping{false};
    mutable std::mutex mutex;
    std::string lastPath;
};

StructureServer::StructureServer() : impl_(std::make_unique<Impl>()) {
    Impl& s = *impl_;
    s.server.Get(R"(/Brimvale/data/PDBs/([^/]+))", [&s](const httplib::Request& request, httplib::Response& response) {
        // Counted before the answer is chosen, so held-back and 404 requests count too.
        ++s.hits;
        {
            std::lock_guard lock(s.mutex);
            s.lastPath = request.path;
        }
        const std::string file = request.matches[1];
        if (file == "test.ent") {
            response.set_content(FixtureTextForServer(), "text/plain");
        } else if (file == "broken.ent") {
            // Sent with a success status, so the failure has to come from parsing the y
            // coordinate.
            response.set_content("ATOM      1  CA  ALA A   1      1.000   2.0xx   3.000\n", "text/plain");
        } else if (file == "slow.ent") {
            while (!s.stopping) std::this_thread::sleep_for(std::chrono::milliseconds(5));
            response.set_content(FixtureTextForServer(), "text/plain");
        } else {
            response.status = 404;
        }
    });
    // One request per connection, so that stopping does not wait for idle keep-alive clients.
    s.server.set_keep_alive_max_count(1);
    // The system picks a free port. Binding before the thread starts means the number is known by
    // then.
    s.port = s.server.bind_to_any_port("127.0.0.1");
    // Listening blocks, so it gets its own thread.
    s.thread = std::thread([&s] { s.server.listen_after_bind(); });
    while (!s.server.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

StructureServer::~StructureServer() {
    // Set first, or a request for slow.ent would never return and the join below would hang.
    impl_->stopping = true;
    impl_->server.stop();
    impl_->thread.join();
}

std::string StructureServer::base() const {
    return "http://127.0.0.1:" + std::to_string(impl_->port) + "/Brimvale/data/PDBs/";
}

int StructureServer::hits() const { return impl_->hits; }

std::string StructureServer::lastPath() const {
    std::lock_guard lock(impl_->mutex);
    // The copy is made while the lock is still held.
    return impl_->lastPath;
}

int StructureServer::ClosedPort() {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 asks the system for a free one, and getsockname then reports which.
    address.sin_port = 0;
    socklen_t length = sizeof address;
    ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
    ::close(fd);  // bound, never listening, now closed
    return ntohs(address.sin_port);
}

}  // namespace model_test
