// In-memory HTTP for unit tests.
#include "engine/net/FakeTransport.hpp"

#include <algorithm>

namespace engine {

// Plays prepared responses back to requests without a network. Start logs the request and copies
// the response stored for exactly that URL, so a later SetResponse does not change a request
// already started. Nothing is delivered until Poll, which counts the polls of each request and
// hands out status, headers and body as they fall due.
void FakeTransport::Start(const HttpRequestPtr& request) {
    sent_.push_back({request->method(), request->url(), request->body, request->contentType});
    Transfer transfer{request, {}, 0};
    auto found = responses_.find(request->url());
    if (found == responses_.end()) {
        transfer.response.networkError = "Cannot resolve destination host " + request->url();
    } else {
        transfer.response = found->second;
    }
    active_.push_back(std::move(transfer));
}

void FakeTransport::Abort(const HttpRequestPtr& request) {
    auto it = std::find_if(active_.begin(), active_.end(), [&](auto& t) { return t.request == request; });
    if (it == active_.end()) return;
    it->request->FinishNetworkError("Request aborted");
    active_.erase(it);
}

void FakeTransport::Poll() {
    // Finishing can start new requests from callbacks; work on a copy.
    std::vector<Transfer> transfers;
    transfers.swap(active_);
    std::vector<Transfer> still;
    for (auto& t : transfers) {
        ++t.polls;
        auto& response = t.response;
        if (!response.networkError.empty()) {
            // With delayPolls 2 the error comes on the third poll; with 0, as for an unknown
            // address, on the first.
            if (t.polls > response.delayPolls) {
                t.request->FinishNetworkError(response.networkError, response.timedOut);
                continue;
            }
            still.push_back(std::move(t));
            continue;
        }
        // Status and headers arrive once, ahead of the first body bytes.
        if (t.polls == 1) {
            t.request->SetStatus(response.status, {});
            for (auto& [name, value] : response.headers) t.request->AddResponseHeader(name, value);
        }
        std::size_t total = response.body.size();
        // A 10-byte body with delayPolls 3 has 2, 5, 7 and then 10 bytes due on polls 1 to 4.
        std::size_t due = response.delayPolls <= 0
                              ? total
                              : std::min(total, total * static_cast<std::size_t>(t.polls) /
                                                    static_cast<std::size_t>(response.delayPolls + 1));
        // Counts from what the request already holds, so only the new slice is appended.
        std::size_t have = t.request->downloadedBytes();
        if (due > have) t.request->AppendBody(response.body.data() + have, due - have);
        t.request->SetTransferred(t.request->downloadedBytes(), total);
        if (t.polls > response.delayPolls) {
            std::size_t rest = t.request->downloadedBytes();
            if (rest < total) t.request->AppendBody(response.body.data() + rest, total - rest);
            t.request->FinishResponse();
            continue;
        }
        still.push_back(std::move(t));
    }
    // Requests started during the loop wait in active_; they go behind the older ones and get
    // their first poll next time.
    for (auto& t : active_) still.push_back(std::move(t));
    active_ = std::move(still);
}

}  // namespace engine
