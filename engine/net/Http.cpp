// The HTTP client facade: requests, file:// reads and the per-frame poll.
#include "engine/net/Http.hpp"

#include "engine/core/EngineContext.hpp"
#include "engine/core/Files.hpp"

#include <future>
#include <vector>

#include "engine/net/CurlTransport.hpp"
#include "engine/net/UrlEncoding.hpp"
#include "engine/system/WorldHook.hpp"

namespace engine {
namespace {

struct FileRead {
    HttpRequestPtr request;
    std::future<std::optional<std::string>> content;
};

struct HttpState {
    std::unique_ptr<HttpTransport> transport;
    std::vector<FileRead> fileReads;
    // Early in the frame, so Update and the routines of that frame see finished requests.
    WorldHook frameHook{FramePhase::EarlyUpdate, [] { Http::Poll(); }, -100};
};

HttpState& State() { return EngineContext::Current().Get<HttpState>(); }

bool IsFileUrl(const std::string& url) {
    if (url.size() < 7) return false;
    std::string scheme = url.substr(0, 7);
    for (auto& c : scheme)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return scheme == "file://";
}

// "file:///a/b", "file://localhost/a/b" -> "/a/b"; nullopt for another host or a bad escape.
std::optional<std::string> FilePath(const std::string& url) {
    std::string rest = url.substr(7);
    // Drops the nine letters of "localhost" but keeps the slash, so "localhost/a/b" becomes
    // "/a/b". Another host, as in "server/a", then fails the check for a leading slash.
    if (rest.rfind("localhost/", 0) == 0) rest = rest.substr(9);
    if (rest.empty() || rest[0] != '/') return std::nullopt;
    return PercentDecode(rest);
}

// With block set it waits for the read of `only`, or for each read when that is null. Other reads
// are finished only if they are ready.
void FinishFileReads(bool block, const HttpRequest* only) {
    auto& reads = State().fileReads;
    for (std::size_t i = 0; i < reads.size();) {
        FileRead& read = reads[i];
        bool wanted = block && (!only || read.request.get() == only);
        if (!wanted && read.content.wait_for(std::chrono::seconds(0)) != std::future_status::ready) {
            ++i;
            continue;
        }
        std::optional<std::string> content = read.content.get();
        // The erase below destroys what `read` refers to, so the request is copied first. The
        // index stays put because the next entry slides into its place.
        HttpRequestPtr request = read.request;
        reads.erase(reads.begin() + static_cast<std::ptrdiff_t>(i));
        if (request->isDone()) continue;  // aborted meanwhile
        if (!content) {
            request->FinishNetworkError("Cannot read file " + request->url());
            continue;
        }
        // A file that was read looks like a 200 response, so callers can handle both kinds alike.
        request->SetStatus(200, {});
        request->AppendBody(content->data(), content->size());
        request->SetTransferred(content->size(), content->size());
        request->FinishResponse();
    }
}

}  // namespace

HttpTransport& Http::transport() {
    auto& state = State();
    if (!state.transport) state.transport = std::make_unique<CurlTransport>();
    return *state.transport;
}

// The previous transport is destroyed here; a CurlTransport aborts its running transfers as it
// goes.
void Http::SetTransport(std::unique_ptr<HttpTransport> transport) { State().transport = std::move(transport); }

void Http::Reset() {
    auto& state = State();
    for (auto& read : state.fileReads) {
        // A running read cannot be cancelled, so this blocks until the thread is through.
        read.content.wait();
        read.request->FinishNetworkError("Request aborted");
    }
    state.fileReads.clear();
    state.transport.reset();
}

HttpRequestPtr Http::Get(std::string url, HttpOptions options) {
    return Send(std::make_shared<HttpRequest>("GET", std::move(url), std::move(options)));
}

HttpRequestPtr Http::GetTexture(std::string url, HttpOptions options) {
    auto request = std::make_shared<HttpRequest>("GET", std::move(url), std::move(options));
    request->decodeImage = true;
    return Send(std::move(request));
}

HttpRequestPtr Http::PostForm(std::string url, const HttpFields& fields, HttpOptions options) {
    auto request = std::make_shared<HttpRequest>("POST", std::move(url), std::move(options));
    // Body and content type must be in place before Send, because a transport's Start reads them
    // straight away.
    request->body = EncodeForm(fields);
    request->contentType = "application/x-www-form-urlencoded";
    return Send(std::move(request));
}

HttpRequestPtr Http::Send(HttpRequestPtr request) {
    State().frameHook.Ensure();
    if (IsFileUrl(request->url())) {
        std::optional<std::string> path = FilePath(request->url());
        if (!path) {
            // Finished on the next poll like every other request.
            auto failed = std::promise<std::optional<std::string>>();
            failed.set_value(std::nullopt);
            State().fileReads.push_back({request, failed.get_future()});
        } else {
            // The async policy matters: a deferred task would never report ready to the
            // zero-length wait in FinishFileReads. The path is copied into the lambda, as it
            // outlives this scope.
            State().fileReads.push_back({request, std::async(std::launch::async, [file = *path] { return Files::ReadAllText(file); })});
        }
        return request;
    }
    transport().Start(request);
    return request;
}

// The request must have been sent, or nothing here would finish it. Polling serves other requests
// too, so they may finish during this call.
void Http::WaitFor(const HttpRequestPtr& request) {
    while (!request->isDone()) {
        FinishFileReads(true, request.get());
        if (request->isDone()) break;
        Poll();
        if (request->isDone()) break;
        // Waits for network activity for at most 50 ms, then the loop polls again.
        transport().Wait(std::chrono::milliseconds(50));
    }
}

HttpRequestPtr Http::GetBlocking(std::string url, HttpOptions options) {
    HttpRequestPtr request = Get(std::move(url), std::move(options));
    WaitFor(request);
    return request;
}

WaitUntil Http::Completion(HttpRequestPtr request) {
    // The lambda shares ownership, so the request lives as long as something waits on it.
    return WaitUntil{[request = std::move(request)] { return request->isDone(); }};
}

void Http::Abort(const HttpRequestPtr& request) {
    if (!request || request->isDone()) return;
    auto& reads = State().fileReads;
    for (auto& read : reads) {
        if (read.request == request) {
            // The entry stays in the list, since destroying its future would block until the read
            // ends. FinishFileReads drops it later, seeing the request done.
            request->FinishNetworkError("Request aborted");
            return;
        }
    }
    transport().Abort(request);
}

void Http::Poll() {
    FinishFileReads(false, nullptr);
    // Checks the pointer instead of calling transport(), so polling alone does not create a
    // CurlTransport.
    if (State().transport) State().transport->Poll();
}

}  // namespace engine
