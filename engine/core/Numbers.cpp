// Locale-free number parsing and formatting on std::from_chars / std::to_chars.
#include "engine/core/Numbers.hpp"

#include <charconv>
#include <cmath>

namespace engine {

namespace {

// Compares with fixed characters instead of asking the C library, so the locale has no influence
// and bytes of multi-byte UTF-8 characters never count as blank.
bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v'; }

template <class T>
std::optional<T> ParseWhole(std::string_view text) {
    text = Trim(text);
    // std::from_chars takes a leading minus but rejects a plus, so the plus is removed by hand.
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    if (text.empty()) return std::nullopt;
    T value{};
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Both checks are needed: "12px" converts without an error but stops at the p, while
    // 3000000000 read as an int is consumed whole and reports out of range.
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

// Works on the trimmed text with the default general format of std::from_chars, so "1e3" gives
// 1000. That format also reads "inf" and "nan", so a caller that needs a finite number has to
// check the result.
template <class T>
std::optional<T> ParseReal(std::string_view text) {
    text = Trim(text);
    if (!text.empty() && text.front() == '+') {
        text.remove_prefix(1);
        // With the plus gone, std::from_chars would still accept a minus, and "+-5" would be read
        // as -5.
        if (!text.empty() && (text.front() == '-' || text.front() == '+')) return std::nullopt;
    }
    if (text.empty()) return std::nullopt;
    T value{};
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

}  // namespace

std::optional<float> ParseFloat(std::string_view text) { return ParseReal<float>(text); }
std::optional<double> ParseDouble(std::string_view text) { return ParseReal<double>(text); }
std::optional<int> ParseInt(std::string_view text) { return ParseWhole<int>(text); }
std::optional<std::int64_t> ParseInt64(std::string_view text) { return ParseWhole<std::int64_t>(text); }

std::optional<bool> ParseBool(std::string_view text) {
    // Trimming and lowering first lets " TRUE " match; the comparison is on text, so "1.0" and
    // "yes" give nullopt.
    std::string lower = ToLower(Trim(text));
    if (lower == "true" || lower == "1") return true;
    if (lower == "false" || lower == "0") return false;
    return std::nullopt;
}

std::string FormatFloat(double value, int decimals) {
    if (decimals < 0) decimals = 0;
    if (decimals > 17) decimals = 17;
    // The largest double has 309 digits before the point. With a sign, the point and the 17
    // decimals allowed above, that makes 328 characters, so every finite value fits.
    char buffer[400];
    auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, decimals);
    if (error != std::errc()) return std::isnan(value) ? "NaN" : (value > 0 ? "Infinity" : "-Infinity");
    return std::string(buffer, end);
}

std::string FormatFloat(float value) {
    char buffer[64];
    // The float overload of std::to_chars matters here: 0.1f prints as "0.1", whereas the same
    // value widened to double would need "0.10000000149011612". Large or tiny values may come out
    // in exponent form, such as "1e+20".
    auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value);
    if (error != std::errc()) return "0";
    return std::string(buffer, end);
}

std::string FormatDouble(double value) {
    char buffer[64];
    auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value);
    if (error != std::errc()) return "0";
    return std::string(buffer, end);
}

std::string FormatInt(std::int64_t value) {
    // The longest value, -9223372036854775808, takes 20 characters, so the conversion cannot run
    // out of room and its error code is ignored.
    char buffer[32];
    auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value);
    (void)error;
    return std::string(buffer, end);
}

std::string_view TrimStart(std::string_view text) {
    while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
    return text;
}

std::string_view TrimEnd(std::string_view text) {
    while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
    return text;
}

// The result, like that of TrimStart and TrimEnd, is a view into the caller's characters and is
// valid only as long as they are. Text made up of blanks gives an empty view.
std::string_view Trim(std::string_view text) { return TrimEnd(TrimStart(text)); }

// "a,,b" gives "a", "" and "b", or just "a" and "b" with skipEmpty. Empty text gives one empty
// piece, or no pieces with skipEmpty.
std::vector<std::string> Split(std::string_view text, char separator, bool skipEmpty) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    while (true) {
        std::size_t at = text.find(separator, start);
        std::string_view piece = text.substr(start, at == std::string_view::npos ? std::string_view::npos : at - start);
        if (!skipEmpty || !piece.empty()) parts.emplace_back(piece);
        if (at == std::string_view::npos) break;
        // After a trailing separator, start equals text.size(). Both find and substr accept that
        // position, so the loop adds one last empty piece and ends.
        start = at + 1;
    }
    return parts;
}

// Each character of separators splits on its own, not the sequence as a whole: "a, b" split at ",
// " gives "a", "" and "b". With no separators the whole text is one piece.
std::vector<std::string> SplitAny(std::string_view text, std::string_view separators, bool skipEmpty) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    while (true) {
        std::size_t at = text.find_first_of(separators, start);
        std::string_view piece = text.substr(start, at == std::string_view::npos ? std::string_view::npos : at - start);
        if (!skipEmpty || !piece.empty()) parts.emplace_back(piece);
        if (at == std::string_view::npos) break;
        start = at + 1;
    }
    return parts;
}

// Only the 26 ASCII letters change; other bytes pass through, so UTF-8 text stays valid and keeps
// its length.
std::string ToLower(std::string_view text) {
    std::string out(text);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return out;
}

std::string ToUpper(std::string_view text) {
    std::string out(text);
    for (char& c : out)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return out;
}

bool StartsWith(std::string_view text, std::string_view prefix) { return text.starts_with(prefix); }
bool EndsWith(std::string_view text, std::string_view suffix) { return text.ends_with(suffix); }
bool Contains(std::string_view text, std::string_view part) { return text.find(part) != std::string_view::npos; }

std::string Replace(std::string_view text, std::string_view from, std::string_view to) {
    // An empty pattern matches at every position without moving start forward, so the loop below
    // would never end.
    if (from.empty()) return std::string(text);
    std::string out;
    std::size_t start = 0;
    while (true) {
        std::size_t at = text.find(from, start);
        if (at == std::string_view::npos) break;
        out.append(text.substr(start, at - start));
        out.append(to);
        // The search resumes behind the match in the original text, so inserted text is never
        // searched again: replacing "a" with "aa" in "aba" gives "aabaa".
        start = at + from.size();
    }
    out.append(text.substr(start));
    return out;
}

std::string Join(const std::vector<std::string>& parts, std::string_view separator) {
    std::string out;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        // The separator goes before every part but the first, so one part comes back unchanged and
        // an empty list gives an empty string.
        if (i) out.append(separator);
        out.append(parts[i]);
    }
    return out;
}

}  // namespace engine
