// What carries HTTP requests: libcurl in the app, an in-memory fake in unit tests.
#pragma once

#include <chrono>

#include "engine/net/HttpRequest.hpp"

namespace engine {

// Driven from the main thread only: Start hands over a request, Poll advances every transfer
// without blocking and finishes those that ended (through HttpRequest's Finish calls).
class HttpTransport {
public:
    virtual ~HttpTransport() = default;
    virtual void Start(const HttpRequestPtr& request) = 0;
    // Stops a transfer; the request ends as a network error "Request aborted".
    virtual void Abort(const HttpRequestPtr& request) = 0;
    virtual void Poll() = 0;
    // Sleeps until a transfer may have progressed or `limit` has passed (for blocking callers).
    virtual void Wait(std::chrono::milliseconds limit) = 0;
    virtual bool idle() const = 0;
};

}  // namespace engine
