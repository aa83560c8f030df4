// One HTTP request and its outcome: what callers poll or await, and what a transport fills in.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

enum class HttpResult {
    InProgress,
    Success,
    ConnectionError,      // no complete response: refused, unreachable, timed out, cut short, aborted
    ProtocolError,        // a response with status >= 400
    DataProcessingError,  // a response that could not be used (an image that does not decode)
};

class Texture2D;

using HttpFields = std::vector<std::pair<std::string, std::string>>;

struct HttpOptions {
    double timeoutSeconds = 0;  // the whole request; 0 for none
    double stallSeconds = 60;   // give up when no byte arrives for this long; 0 for never
    HttpFields headers;
    // A response body longer than this ends the request with an error; 0 for no limit.
    std::size_t maxBodyBytes = 0;
};

class HttpRequest {
public:
    HttpRequest(std::string method, std::string url, HttpOptions options = {});
    HttpRequest(const HttpRequest&) = delete;
    HttpRequest& operator=(const HttpRequest&) = delete;

    const std::string& method() const { return method_; }
    const std::string& url() const { return url_; }
    const HttpOptions& options() const { return options_; }

    // What to send (set before Http::Send).
    std::string body;
    std::string contentType;
    bool decodeImage = false;  // decode the body into texture() on success

    // Outcome, read on the main thread.
    bool isDone() const { return result_ != HttpResult::InProgress; }
    HttpResult result() const { return result_; }
    bool succeeded() const { return result_ == HttpResult::Success; }
    bool isNetworkError() const { return result_ == HttpResult::ConnectionError; }
    bool isHttpError() const { return result_ == HttpResult::ProtocolError; }
    bool timedOut() const { return timedOut_; }
    // 0..1; stays 0 while the size is unknown; 1 once done, whatever the result.
    float downloadProgress() const;
    std::size_t downloadedBytes() const { return body_.size(); }
    long responseCode() const { return responseCode_; }
    // Empty on success; the status line ("HTTP/1.1 404 Not Found") for an HTTP error.
    const std::string& error() const { return error_; }
    const std::string& text() const { return body_; }
    std::span<const std::uint8_t> bytes() const {
        return {reinterpret_cast<const std::uint8_t*>(body_.data()), body_.size()};
    }
    // The decoded image (PNG, JPG) of a request made with decodeImage; nullptr otherwise.
    const std::shared_ptr<Texture2D>& texture() const { return texture_; }
    // Case-insensitive; "" when absent.
    std::string GetResponseHeader(std::string_view name) const;

    // Filled in by transports, on the main thread.
    // False, keeping nothing more, once the body would pass options().maxBodyBytes: the
    // transport stops and the request ends with a DataProcessingError.
    bool AppendBody(const char* data, std::size_t size);
    bool bodyTooLarge() const { return bodyTooLarge_; }
    void MarkBodyTooLarge();
    // Bytes received so far and the size announced (0 when unknown), for the progress.
    void SetTransferred(std::size_t received, std::size_t total) {
        received_ = received;
        expectedSize_ = total;
    }
    void SetStatus(long code, std::string statusLine);
    void AddResponseHeader(std::string name, std::string value);
    void ClearResponse();  // before a redirect's next response
    // The whole response arrived: success, or an HTTP error for status >= 400.
    void FinishResponse();
    void FinishNetworkError(std::string error, bool timedOut = false);

private:
    std::string method_;
    std::string url_;
    HttpOptions options_;
    HttpResult result_ = HttpResult::InProgress;
    bool timedOut_ = false;
    long responseCode_ = 0;
    std::string statusLine_;
    std::string error_;
    std::string body_;
    bool bodyTooLarge_ = false;
    std::size_t received_ = 0;
    std::size_t expectedSize_ = 0;
    HttpFields responseHeaders_;
    std::shared_ptr<Texture2D> texture_;
};

using HttpRequestPtr = std::shared_ptr<HttpRequest>;

// "Not Found" for 404; "" for codes without a standard phrase.
std::string_view HttpReasonPhrase(long code);

}  // namespace engine
