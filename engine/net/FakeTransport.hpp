// In-memory HTTP for unit tests: fixed responses per address, with a delay in polls and errors.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/net/HttpTransport.hpp"

namespace engine {

struct FakeResponse {
    long status = 200;
    std::string body;
    HttpFields headers;
    int delayPolls = 0;        // polls before the response is complete; the body arrives evenly
    std::string networkError;  // non-empty: the request fails with this network error instead
    bool timedOut = false;     // with networkError: report it as a time-out
};

class FakeTransport : public HttpTransport {
public:
    struct SentRequest {
        std::string method;
        std::string url;
        std::string body;
        std::string contentType;
    };

    void SetResponse(const std::string& url, FakeResponse response) { responses_[url] = std::move(response); }
    // Every request sent so far, in order.
    const std::vector<SentRequest>& sent() const { return sent_; }

    // An address without a response fails as a network error.
    void Start(const HttpRequestPtr& request) override;
    void Abort(const HttpRequestPtr& request) override;
    void Poll() override;
    void Wait(std::chrono::milliseconds) override {}
    bool idle() const override { return active_.empty(); }

private:
    struct Transfer {
        HttpRequestPtr request;
        FakeResponse response;
        int polls = 0;
    };
    std::map<std::string, FakeResponse> responses_;
    std::vector<SentRequest> sent_;
    std::vector<Transfer> active_;
};

}  // namespace engine
