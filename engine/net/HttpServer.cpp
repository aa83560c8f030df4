// The server on cpp-httplib: a thread pool of `workers` threads, its time-outs set from the
// options.
#include "engine/net/HttpServer.hpp"

#include <httplib.h>
#include <netinet/tcp.h>

#include <chrono>
#include <cmath>
#include <thread>

namespace engine {

// Runs an HTTP server behind an interface that keeps cpp-httplib out of the header. The
// constructor configures the library, Get and Post register handlers wrapped by Adapt, and Start
// binds the port and then listens on a thread of its own. For each request the wrapper copies the
// library's data into the engine's types, calls the handler and copies the answer back. The
// library server, its thread and the port live together in this state, which must outlive the
// thread; Stop, also called by the destructor, joins it.
struct HttpServer::State {
    HttpServerOptions options;
    httplib::Server server;
    std::thread thread;
    int port = 0;
    bool started = false;
};

namespace {

std::chrono::microseconds Micro(double seconds) {
    // Negative times count as 0; 0.25 seconds becomes 250000 microseconds.
    return std::chrono::microseconds(static_cast<long long>(std::llround(std::max(0.0, seconds) * 1e6)));
}

}  // namespace

std::string HttpServerRequest::Param(const std::string& name) const {
    auto found = params.find(name);
    return found == params.end() ? std::string() : found->second;
}

HttpServer::HttpServer(HttpServerOptions options) : state_(std::make_unique<State>()) {
    state_->options = std::move(options);
    auto& server = state_->server;
    const HttpServerOptions& o = state_->options;
    const int workers = std::max(1, o.workers);
    // The library calls this factory later, when it starts listening, so the count is captured by
    // value; it takes ownership of the pool returned.
    server.new_task_queue = [workers] { return new httplib::ThreadPool(static_cast<std::size_t>(workers)); };
    server.set_read_timeout(Micro(o.readTimeoutSeconds));
    server.set_write_timeout(Micro(o.writeTimeoutSeconds));
    // Stop waits for idle kept-alive connections too.
    server.set_keep_alive_timeout(static_cast<time_t>(std::max(1.0, std::ceil(o.keepAliveSeconds))));
    server.set_keep_alive_max_count(static_cast<std::size_t>(std::max(1, o.keepAliveRequests)));
    server.set_payload_max_length(o.maxRequestBodyBytes);
    // Not the library's default SO_REUSEPORT: a second server must not share a port in use.
    // No delay: a response's header and body go out in separate writes, and waiting for the
    // client's delayed acknowledgement between them costs each kept-alive request 40 ms.
    server.set_socket_options([](socket_t sock) {
        int yes = 1;
        setsockopt(sock, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
        setsockopt(sock, IPPROTO_TCP, TCP_NODELAY, &yes, sizeof yes);
    });
    server.set_exception_handler([](const httplib::Request&, httplib::Response& res, std::exception_ptr) {
        res.status = 500;
        res.set_content("Internal Server Error", "text/plain");
    });
    server.set_error_handler([](const httplib::Request&, httplib::Response& res) {
        // A body the route wrote itself for an error status is kept; only an empty one gets a
        // standard text.
        if (res.body.empty()) res.set_content(res.status == 404 ? "Not Found" : "Error", "text/plain");
    });
}

HttpServer::~HttpServer() { Stop(); }

namespace {

httplib::Server::Handler Adapt(HttpServer::Handler handler) {
    return [handler = std::move(handler)](const httplib::Request& req, httplib::Response& res) {
        HttpServerRequest request;
        request.path = req.path;
        request.body = req.body;
        for (const auto& match : req.matches) request.matches.push_back(match.str());
        for (const auto& [key, value] : req.params) request.params.emplace(key, value);
        HttpServerResponse response;
        // If the handler throws, the lines below are skipped and the exception handler set in the
        // constructor answers.
        handler(request, response);
        res.status = response.status;
        res.set_content(std::move(response.body), response.contentType.c_str());
    };
}

}  // namespace

void HttpServer::Get(const std::string& pattern, Handler handler) { state_->server.Get(pattern, Adapt(std::move(handler))); }

void HttpServer::Post(const std::string& pattern, Handler handler) {
    state_->server.Post(pattern, Adapt(std::move(handler)));
}

bool HttpServer::Start() {
    State& s = *state_;
    // The flag stays set after a failed bind or a Stop, so a server starts at most once; later
    // calls only report whether it is running.
    if (s.started) return running();
    s.started = true;
    auto& server = s.server;
    // Binding happens on the caller's thread, so the chosen port and a failure are known before
    // Start returns.
    if (s.options.port == 0) {
        s.port = server.bind_to_any_port(s.options.host);
    } else {
        s.port = server.bind_to_port(s.options.host, s.options.port) ? s.options.port : -1;
    }
    if (s.port <= 0) {
        s.port = 0;
        return false;
    }
    s.thread = std::thread([&server] { server.listen_after_bind(); });
    // Waits up to 1000 sleeps of 1 ms for the listening loop, so running() is normally true once
    // Start returns.
    for (int i = 0; i < 1000 && !server.is_running(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return true;
}

void HttpServer::Stop() {
    // Not joinable means never started, failed to bind or already stopped, which lets the
    // destructor call Stop again after an explicit one.
    if (!state_->thread.joinable()) return;
    state_->server.stop();
    state_->thread.join();
}

bool HttpServer::running() const { return state_->thread.joinable() && state_->server.is_running(); }

int HttpServer::port() const { return state_->port; }

}  // namespace engine
