// Percent-encoding for the parts of an address built from outside values.
#include "engine/net/UrlEncoding.hpp"

namespace engine {
namespace {

// Turns text into a form that can stand in an address or form body, and turns percent sequences
// back into bytes. The encoders work byte by byte: unreserved characters pass, others go through
// AppendEscaped, so multi-byte text becomes one sequence per byte. EncodeForm joins encoded names
// and values, while PercentDecode reverses the escapes and rejects broken ones.
bool IsUnreserved(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
           c == '.' || c == '_' || c == '~';
}

// The unsigned type keeps the table index within 0 to 15 for bytes above 127; "/" is 0x2F and
// gives "%2F".
void AppendEscaped(std::string& out, unsigned char c) {
    static const char digits[] = "0123456789ABCDEF";
    out += '%';
    out += digits[c >> 4];
    out += digits[c & 15];
}

int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

}  // namespace

std::string EncodePathSegment(std::string_view value) {
    // Only a value of nothing but dots is affected: "v1.2" stays as it is.
    bool onlyDots = !value.empty() && value.find_first_not_of('.') == std::string_view::npos;
    std::string out;
    out.reserve(value.size());
    for (char c : value) {
        if (IsUnreserved(c) && !(onlyDots && c == '.'))
            out += c;
        else
            AppendEscaped(out, static_cast<unsigned char>(c));
    }
    return out;
}

std::string EncodeFormComponent(std::string_view value) {
    std::string out;
    out.reserve(value.size());
    for (char c : value) {
        if (IsUnreserved(c))
            out += c;
        else if (c == ' ')
            out += '+';
        else
            AppendEscaped(out, static_cast<unsigned char>(c));
    }
    return out;
}

std::string EncodeForm(const std::vector<std::pair<std::string, std::string>>& fields) {
    std::string out;
    for (auto& [name, value] : fields) {
        // Even a field with an empty name and value writes "=", so a non-empty result means a
        // field came before.
        if (!out.empty()) out += '&';
        out += EncodeFormComponent(name);
        out += '=';
        out += EncodeFormComponent(value);
    }
    return out;
}

std::optional<std::string> PercentDecode(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '%') {
            out += text[i];
            continue;
        }
        // Both digits must lie inside the text: "%4" fails here, "%41" passes and gives "A".
        if (i + 2 >= text.size()) return std::nullopt;
        int high = HexValue(text[i + 1]);
        int low = HexValue(text[i + 2]);
        if (high < 0 || low < 0) return std::nullopt;
        out += static_cast<char>(high * 16 + low);
        // Skips the two digits, so decoded output is not decoded again: "%2541" gives "%41".
        i += 2;
    }
    return out;
}

}  // namespace engine
