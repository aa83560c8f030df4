// A small HTTP server on one address and port, answering GET routes on worker threads. Slow or
// idle clients are dropped after the read time-out, and there are enough workers that a few of
// them cannot keep the others waiting (each open connection holds one worker).
#pragma once

#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace engine {

struct HttpServerOptions {
    std::string host = "127.0.0.1";
    int port = 0;                       // 0: a free port chosen by the system
    int workers = 32;                   // connections answered at the same time
    double readTimeoutSeconds = 5.0;    // a client silent this long is dropped
    double writeTimeoutSeconds = 5.0;   // a client that takes no data this long is dropped
    double keepAliveSeconds = 1.0;      // an idle kept-alive connection is closed after this
    int keepAliveRequests = 100;        // requests on one connection before it is closed
    std::size_t maxRequestBodyBytes = 64 * 1024;
};

struct HttpServerRequest {
    std::string path;
    std::vector<std::string> matches;  // the route pattern's groups, [0] the whole path
    // Decoded query parameters, and for a POST the fields of a url-encoded form body.
    std::multimap<std::string, std::string> params;
    std::string body;

    // The first value of a query parameter, "" without one.
    std::string Param(const std::string& name) const;
};

struct HttpServerResponse {
    int status = 200;
    std::string body;
    std::string contentType = "text/plain";
};

class HttpServer {
public:
    // Runs on a worker thread, possibly several at once. An exception answers 500.
    using Handler = std::function<void(const HttpServerRequest&, HttpServerResponse&)>;

    explicit HttpServer(HttpServerOptions options = {});
    ~HttpServer();  // stops
    HttpServer(const HttpServer&) = delete;
    HttpServer& operator=(const HttpServer&) = delete;

    // A GET route: `pattern` is an ECMAScript regular expression the whole path must match.
    // Routes are added before Start. Paths no route matches get 404.
    void Get(const std::string& pattern, Handler handler);
    // A POST route, matched the same way.
    void Post(const std::string& pattern, Handler handler);

    // Binds and starts answering on a thread of its own; false when the port cannot be bound.
    bool Start();
    void Stop();
    bool running() const;
    int port() const;  // the bound port, 0 before Start or after a failed one

    struct State;

private:
    std::unique_ptr<State> state_;
};

}  // namespace engine
