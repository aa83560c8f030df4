// HTTP over libcurl's multi interface, advanced a little on every frame (never blocks the frame).
#pragma once

#include <map>
#include <memory>

#include "engine/net/HttpTransport.hpp"

namespace engine {

class CurlTransport : public HttpTransport {
public:
    CurlTransport();
    ~CurlTransport() override;  // aborts what is still running
    CurlTransport(const CurlTransport&) = delete;
    CurlTransport& operator=(const CurlTransport&) = delete;

    void Start(const HttpRequestPtr& request) override;
    void Abort(const HttpRequestPtr& request) override;
    void Poll() override;
    void Wait(std::chrono::milliseconds limit) override;
    bool idle() const override { return transfers_.empty(); }

    struct Transfer;

private:
    void* multi_ = nullptr;
    std::map<void*, std::unique_ptr<Transfer>> transfers_;
};

}  // namespace engine
