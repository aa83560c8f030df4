// HTTP over libcurl's multi interface, driven from the main thread.
#include "engine/net/CurlTransport.hpp"

#include <curl/curl.h>

#include <cmath>
#include <mutex>
#include <string_view>

namespace engine {

// Runs HTTP transfers on a libcurl multi handle without threads of its own. Start configures an
// easy handle and files its Transfer in transfers_ under that handle; Poll lets curl work, during
// which the callbacks below feed status, headers, body and progress into the request, and then
// finishes what is done. Curl holds raw pointers to the Transfer, so it must stay at one address
// until its handle is removed. The map has no lock, so calls belong on one thread.
struct CurlTransport::Transfer {
    HttpRequestPtr request;
    CURL* easy = nullptr;
    // Curl does not copy this list, so it must live as long as the transfer and is freed by hand
    // wherever one ends.
    curl_slist* headers = nullptr;
    // Curl writes its detailed message here. It starts zeroed, so an empty first byte tells Poll
    // to fall back to the general text for the code.
    char errorBuffer[CURL_ERROR_SIZE] = {};
};

namespace {

std::string_view TrimLine(std::string_view line) {
    while (!line.empty() && (line.back() == '\r' || line.back() == '\n' || line.back() == ' ')) line.remove_suffix(1);
    while (!line.empty() && line.front() == ' ') line.remove_prefix(1);
    return line;
}

size_t OnBody(char* data, size_t size, size_t count, void* user) {
    auto* transfer = static_cast<CurlTransport::Transfer*>(user);
    if (transfer->request->isDone()) return 0;
    // Returning less than given makes curl stop the transfer.
    if (!transfer->request->AppendBody(data, size * count)) return 0;
    return size * count;
}

// Curl calls this once per header line, without a terminating zero. The empty line that ends the
// headers has no colon and falls through both branches.
size_t OnHeader(char* data, size_t size, size_t count, void* user) {
    auto* transfer = static_cast<CurlTransport::Transfer*>(user);
    std::string_view line = TrimLine(std::string_view(data, size * count));
    if (line.rfind("HTTP/", 0) == 0) {
        // A new response begins (after a redirect or an interim 100).
        transfer->request->ClearResponse();
        long code = 0;
        auto blank = line.find(' ');
        if (blank != std::string_view::npos) {
            // Reads digits up to the next non-digit: "HTTP/1.1 200 OK" gives 200. Without a blank
            // the code stays 0.
            for (std::size_t i = blank + 1; i < line.size() && line[i] >= '0' && line[i] <= '9'; ++i)
                code = code * 10 + (line[i] - '0');
        }
        transfer->request->SetStatus(code, std::string(line));
    } else if (auto colon = line.find(':'); colon != std::string_view::npos) {
        transfer->request->AddResponseHeader(std::string(TrimLine(line.substr(0, colon))),
                                             std::string(TrimLine(line.substr(colon + 1))));
    }
    return size * count;
}

// Curl gives a total of 0 while the length is unknown. A return value other than 0 would normally
// abort the transfer.
int OnProgress(void* user, curl_off_t downloadTotal, curl_off_t downloaded, curl_off_t, curl_off_t) {
    auto* transfer = static_cast<CurlTransport::Transfer*>(user);
    transfer->request->SetTransferred(static_cast<std::size_t>(downloaded), static_cast<std::size_t>(downloadTotal));
    return 0;
}

// Global set-up belongs to the process, not to one transport, so later transports skip it.
void InitCurlOnce() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

}  // namespace

CurlTransport::CurlTransport() {
    InitCurlOnce();
    multi_ = curl_multi_init();
}

CurlTransport::~CurlTransport() {
    while (!transfers_.empty()) Abort(transfers_.begin()->second->request);
    curl_multi_cleanup(static_cast<CURLM*>(multi_));
}

// A request that cannot be started is finished with an error before this returns, and never enters
// transfers_.
void CurlTransport::Start(const HttpRequestPtr& request) {
    auto transfer = std::make_unique<Transfer>();
    transfer->request = request;
    CURL* easy = curl_easy_init();
    if (!easy) {
        request->FinishNetworkError("Cannot start the request");
        return;
    }
    transfer->easy = easy;
    const HttpOptions& options = request->options();
    curl_easy_setopt(easy, CURLOPT_URL, request->url().c_str());
    // Together with the next option this keeps both the first address and redirects to HTTP, so a
    // redirect cannot lead to a local file.
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(easy, CURLOPT_MAXREDIRS, 10L);
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_USERAGENT, "Brimvale/" BRIMVALE_VERSION);
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, transfer->errorBuffer);
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, OnBody);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, transfer.get());
    curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, OnHeader);
    curl_easy_setopt(easy, CURLOPT_HEADERDATA, transfer.get());
    curl_easy_setopt(easy, CURLOPT_XFERINFOFUNCTION, OnProgress);
    curl_easy_setopt(easy, CURLOPT_XFERINFODATA, transfer.get());
    // Curl leaves progress reporting off by default; OnProgress would not be called without this.
    curl_easy_setopt(easy, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(easy, CURLOPT_PRIVATE, transfer.get());
    // Rounds up because curl reads 0 as no limit: 0.0004 seconds becomes 1 ms rather than 0.
    if (options.timeoutSeconds > 0)
        curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, static_cast<long>(std::ceil(options.timeoutSeconds * 1000.0)));
    if (options.maxBodyBytes > 0)
        curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(options.maxBodyBytes));
    // Gives up when the speed stays below 1 byte per second for this long, rounded up to whole
    // seconds (2.3 becomes 3). Curl reports it as a time-out, just like the overall limit.
    if (options.stallSeconds > 0) {
        curl_easy_setopt(easy, CURLOPT_LOW_SPEED_LIMIT, 1L);
        curl_easy_setopt(easy, CURLOPT_LOW_SPEED_TIME, static_cast<long>(std::ceil(options.stallSeconds)));
    }
    if (request->method() == "POST") {
        // The size must be set before the copy, or curl would measure the body up to its first
        // zero byte.
        curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request->body.size()));
        curl_easy_setopt(easy, CURLOPT_COPYPOSTFIELDS, request->body.c_str());
    } else if (request->method() != "GET") {
        // This replaces only the method word; a body, if present, is still sent through the POST
        // options.
        curl_easy_setopt(easy, CURLOPT_CUSTOMREQUEST, request->method().c_str());
        if (!request->body.empty()) {
            curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request->body.size()));
            curl_easy_setopt(easy, CURLOPT_COPYPOSTFIELDS, request->body.c_str());
        }
    }
    if (!request->contentType.empty())
        transfer->headers = curl_slist_append(transfer->headers, ("Content-Type: " + request->contentType).c_str());
    for (auto& [name, value] : options.headers)
        transfer->headers = curl_slist_append(transfer->headers, (name + ": " + value).c_str());
    // libcurl would otherwise wait a second for "100 Continue" on larger posts.
    transfer->headers = curl_slist_append(transfer->headers, "Expect:");
    curl_easy_setopt(easy, CURLOPT_HTTPHEADER, transfer->headers);

    // Transfer has no destructor that frees the curl objects, so this path releases them itself.
    if (curl_multi_add_handle(static_cast<CURLM*>(multi_), easy) != CURLM_OK) {
        curl_slist_free_all(transfer->headers);
        curl_easy_cleanup(easy);
        request->FinishNetworkError("Cannot start the request");
        return;
    }
    // Moving the unique_ptr leaves the Transfer at its address, so the pointers given to curl stay
    // valid.
    transfers_.emplace(easy, std::move(transfer));
}

void CurlTransport::Abort(const HttpRequestPtr& request) {
    for (auto it = transfers_.begin(); it != transfers_.end(); ++it) {
        if (it->second->request != request) continue;
        // The argument may refer to the pointer inside this very Transfer, as in the destructor,
        // so the local owner keeps it alive after the erase.
        std::unique_ptr<Transfer> transfer = std::move(it->second);
        transfers_.erase(it);
        curl_multi_remove_handle(static_cast<CURLM*>(multi_), transfer->easy);
        curl_easy_cleanup(transfer->easy);
        curl_slist_free_all(transfer->headers);
        transfer->request->FinishNetworkError("Request aborted");
        return;
    }
}

void CurlTransport::Poll() {
    if (transfers_.empty()) return;
    auto* multi = static_cast<CURLM*>(multi_);
    int running = 0;
    // Does what is possible now without waiting; the callbacks run inside this call.
    curl_multi_perform(multi, &running);
    int left = 0;
    while (CURLMsg* message = curl_multi_info_read(multi, &left)) {
        if (message->msg != CURLMSG_DONE) continue;
        // Removing the handle invalidates the message, so handle and result are copied first.
        CURL* easy = message->easy_handle;
        CURLcode code = message->data.result;
        auto found = transfers_.find(easy);
        if (found == transfers_.end()) continue;
        // Taken out of the map before finishing, so code run by the finish can start or abort
        // requests without disturbing this entry.
        std::unique_ptr<Transfer> transfer = std::move(found->second);
        transfers_.erase(found);
        curl_multi_remove_handle(multi, easy);
        // The announced length was already too large.
        if (code == CURLE_FILESIZE_EXCEEDED) transfer->request->MarkBodyTooLarge();
        // A body cut off for its size makes curl report an error, yet the request ends as a
        // response with the too-large mark, not as a network error.
        if (code == CURLE_OK || transfer->request->bodyTooLarge()) {
            curl_off_t size = 0;
            curl_easy_getinfo(easy, CURLINFO_SIZE_DOWNLOAD_T, &size);
            transfer->request->SetTransferred(static_cast<std::size_t>(size), static_cast<std::size_t>(size));
            transfer->request->FinishResponse();
        } else {
            std::string error = transfer->errorBuffer[0] ? transfer->errorBuffer : curl_easy_strerror(code);
            transfer->request->FinishNetworkError(std::move(error), code == CURLE_OPERATION_TIMEDOUT);
        }
        curl_easy_cleanup(easy);
        curl_slist_free_all(transfer->headers);
    }
}

// Sleeps until a socket is active or the limit passes, but moves no data; Poll has to follow. With
// no transfers it returns at once instead of sleeping out the limit.
void CurlTransport::Wait(std::chrono::milliseconds limit) {
    if (transfers_.empty()) return;
    curl_multi_poll(static_cast<CURLM*>(multi_), nullptr, 0, static_cast<int>(limit.count()), nullptr);
}

}  // namespace engine
