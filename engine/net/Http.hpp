// The HTTP client: asynchronous GET (text, bytes, images), form POST, file:// addresses and a
// blocking variant, over a replaceable transport. Main thread only; the current world polls it
// once per frame (early, before Update).
#pragma once

#include <memory>
#include <string>

#include "engine/core/Routine.hpp"
#include "engine/net/HttpRequest.hpp"
#include "engine/net/HttpTransport.hpp"

namespace engine {

class Http {
public:
    // Each returns at once with the request in progress; it finishes on a later Poll (the engine
    // polls once per frame), never inside the call.
    static HttpRequestPtr Get(std::string url, HttpOptions options = {});
    // On success texture() holds the decoded picture (PNG, JPG); an undecodable body is a
    // DataProcessingError.
    static HttpRequestPtr GetTexture(std::string url, HttpOptions options = {});
    // Fields sent url-encoded.
    static HttpRequestPtr PostForm(std::string url, const HttpFields& fields, HttpOptions options = {});
    // Sends a request made by the caller. "file://" addresses are read from disk on a worker.
    static HttpRequestPtr Send(HttpRequestPtr request);

    // For routines: `co_await Http::Completion(request);` resumes in the first frame in which
    // the request is done.
    static WaitUntil Completion(HttpRequestPtr request);

    // Blocks until the request is done, advancing every transfer meanwhile.
    static void WaitFor(const HttpRequestPtr& request);
    static HttpRequestPtr GetBlocking(std::string url, HttpOptions options = {});

    static void Abort(const HttpRequestPtr& request);

    // Advances every transfer and finishes those that ended.
    static void Poll();
    // Replaces the transport (aborting what the old one carried); nullptr restores libcurl.
    static void SetTransport(std::unique_ptr<HttpTransport> transport);
    static HttpTransport& transport();
    // Aborts everything and restores libcurl.
    static void Reset();
};

}  // namespace engine
