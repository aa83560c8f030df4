// One HTTP request and its outcome.
#include "engine/net/HttpRequest.hpp"

#include <algorithm>

#include "engine/render/Texture2D.hpp"

namespace engine {
namespace {

// Records one request's outcome and decides how it ends. A transport passes status, headers and
// body pieces in, then calls FinishResponse or FinishNetworkError, which move result_ off
// InProgress. Both return at once on a finished request, so the first ending stands. Callers
// meanwhile read progress and, at the end, the result, the error text, the body and the optional
// texture.
bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        char x = a[i], y = b[i];
        if (x >= 'A' && x <= 'Z') x = static_cast<char>(x - 'A' + 'a');
        if (y >= 'A' && y <= 'Z') y = static_cast<char>(y - 'A' + 'a');
        if (x != y) return false;
    }
    return true;
}

}  // namespace

HttpRequest::HttpRequest(std::string method, std::string url, HttpOptions options)
    : method_(std::move(method)), url_(std::move(url)), options_(std::move(options)) {}

float HttpRequest::downloadProgress() const {
    if (isDone()) return 1.0f;
    // An unknown size reads as 0 and also keeps the division below from dividing by zero.
    if (expectedSize_ == 0) return 0.0f;
    // Never 1 before the end, so "progress is 1" means "done".
    float fraction = static_cast<float>(static_cast<double>(received_) / static_cast<double>(expectedSize_));
    // 50 of 200 bytes gives 0.25; 200 of 200 still gives 0.999 until a Finish call sets the
    // result.
    return std::clamp(fraction, 0.0f, 0.999f);
}

std::string HttpRequest::GetResponseHeader(std::string_view name) const {
    // Repeated headers are kept in the order added, and the first match is returned.
    for (auto& [key, value] : responseHeaders_)
        if (EqualsIgnoreCase(key, name)) return value;
    return {};
}

void HttpRequest::SetStatus(long code, std::string statusLine) {
    responseCode_ = code;
    statusLine_ = std::move(statusLine);
}

void HttpRequest::AddResponseHeader(std::string name, std::string value) {
    responseHeaders_.emplace_back(std::move(name), std::move(value));
}

void HttpRequest::ClearResponse() {
    responseCode_ = 0;
    statusLine_.clear();
    responseHeaders_.clear();
    body_.clear();
    received_ = 0;
    expectedSize_ = 0;
}

bool HttpRequest::AppendBody(const char* data, std::size_t size) {
    if (bodyTooLarge_) return false;
    // Capping the stored size at the limit keeps the unsigned subtraction from wrapping, and
    // nothing is added that could overflow. With a limit of 100 and 90 bytes stored, 10 more fit
    // and 11 do not.
    if (options_.maxBodyBytes > 0 && size > options_.maxBodyBytes - std::min(options_.maxBodyBytes, body_.size())) {
        MarkBodyTooLarge();
        return false;
    }
    body_.append(data, size);
    return true;
}

void HttpRequest::MarkBodyTooLarge() {
    bodyTooLarge_ = true;
    body_.clear();
    // clear() alone keeps the capacity, so this asks for the memory back as well.
    body_.shrink_to_fit();
}

void HttpRequest::FinishResponse() {
    if (isDone()) return;
    // Tested before the status, so an oversized 404 page is reported as a DataProcessingError.
    if (bodyTooLarge_) {
        result_ = HttpResult::DataProcessingError;
        error_ = "The response from " + url_ + " is larger than " + std::to_string(options_.maxBodyBytes) + " bytes";
        return;
    }
    if (responseCode_ >= 400) {
        result_ = HttpResult::ProtocolError;
        error_ = !statusLine_.empty() ? statusLine_
                                      : "HTTP/1.1 " + std::to_string(responseCode_) + " " +
                                            std::string(HttpReasonPhrase(responseCode_));
        // Removes a raw status line's line ending, and the blank left when the code has no phrase:
        // 418 becomes "HTTP/1.1 418".
        while (!error_.empty() && (error_.back() == ' ' || error_.back() == '\r' || error_.back() == '\n'))
            error_.pop_back();
        return;
    }
    if (decodeImage) {
        // The picture is decoded into a local texture and handed to texture_ only on success, so a
        // failed decode leaves texture() null.
        auto texture = Texture2D::Create(1, 1, TextureFormat::RGBA32, false);
        if (!texture->LoadImage(bytes())) {
            result_ = HttpResult::DataProcessingError;
            error_ = "Cannot decode the image from " + url_;
            return;
        }
        texture_ = std::move(texture);
    }
    result_ = HttpResult::Success;
}

void HttpRequest::FinishNetworkError(std::string error, bool timedOut) {
    if (isDone()) return;
    result_ = HttpResult::ConnectionError;
    timedOut_ = timedOut;
    // error_ must not stay empty here, because an empty text stands for success.
    error_ = error.empty() ? "Cannot connect to destination host" : std::move(error);
}

std::string_view HttpReasonPhrase(long code) {
    switch (code) {
        case 200: return "OK";
        case 201: return "Created";
        case 204: return "No Content";
        case 206: return "Partial Content";
        case 301: return "Moved Permanently";
        case 302: return "Found";
        case 304: return "Not Modified";
        case 400: return "Bad Request";
        case 401: return "Unauthorized";
        case 403: return "Forbidden";
        case 404: return "Not Found";
        case 405: return "Method Not Allowed";
        case 408: return "Request Timeout";
        case 500: return "Internal Server Error";
        case 502: return "Bad Gateway";
        case 503: return "Service Unavailable";
        case 504: return "Gateway Timeout";
        default: return "";
    }
}

}  // namespace engine
