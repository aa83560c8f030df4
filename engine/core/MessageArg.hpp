// The argument of a name-addressed message: none, bool, int, float or string.
#pragma once

#include <string>
#include <string_view>
#include <variant>

namespace engine {

// The constructor chosen decides which alternative is held, and value_ keeps that kind; conversion
// happens only when one of the As methods is asked for another kind.
class MessageArg {
public:
    using Value = std::variant<std::monostate, bool, int, float, std::string>;

    MessageArg() = default;
    MessageArg(bool value) : value_(value) {}
    MessageArg(int value) : value_(value) {}
    MessageArg(float value) : value_(value) {}
    // There is no double alternative, so a literal such as 0.5 is narrowed and reports isFloat().
    MessageArg(double value) : value_(static_cast<float>(value)) {}
    // A null pointer becomes an empty string, not none. Without this overload a string literal
    // would select the bool constructor, since pointer to bool is a built-in conversion and ranks
    // above building a string.
    MessageArg(const char* value) : value_(std::string(value ? value : "")) {}
    MessageArg(std::string value) : value_(std::move(value)) {}
    MessageArg(std::string_view value) : value_(std::string(value)) {}

    bool isNone() const { return std::holds_alternative<std::monostate>(value_); }
    bool isBool() const { return std::holds_alternative<bool>(value_); }
    bool isInt() const { return std::holds_alternative<int>(value_); }
    bool isFloat() const { return std::holds_alternative<float>(value_); }
    bool isString() const { return std::holds_alternative<std::string>(value_); }

    // Numbers convert between each other (float to int truncates); other kinds give the default.
    bool AsBool(bool fallback = false) const;
    int AsInt(int fallback = 0) const;
    float AsFloat(float fallback = 0.0f) const;
    // The string, or fallback for any other kind.
    std::string AsString(std::string fallback = {}) const;

    const Value& value() const { return value_; }
    // The kind takes part in the comparison: int 1 and float 1.0f differ, although AsFloat gives
    // 1.0f for both.
    friend bool operator==(const MessageArg& a, const MessageArg& b) = default;

private:
    Value value_;
};

inline bool MessageArg::AsBool(bool fallback) const {
    if (auto* b = std::get_if<bool>(&value_)) return *b;
    if (auto* i = std::get_if<int>(&value_)) return *i != 0;
    // Floats end up here too, so 1.0f gives the fallback, as do strings and none.
    return fallback;
}

inline int MessageArg::AsInt(int fallback) const {
    if (auto* i = std::get_if<int>(&value_)) return *i;
    if (auto* f = std::get_if<float>(&value_)) {
        // Casting a float outside the range of int is undefined behaviour, so such values give the
        // fallback. Written as a negated test, it catches NaN as well, because every comparison
        // with NaN is false. Within the range, 3.9 becomes 3 and -3.9 becomes -3.
        if (!(*f > -2147483648.0f && *f < 2147483648.0f)) return fallback;
        return static_cast<int>(*f);
    }
    if (auto* b = std::get_if<bool>(&value_)) return *b ? 1 : 0;
    return fallback;
}

inline float MessageArg::AsFloat(float fallback) const {
    if (auto* f = std::get_if<float>(&value_)) return *f;
    // Above 2^24 not every int has a float of its own: 16777217 comes back as 16777216.
    if (auto* i = std::get_if<int>(&value_)) return static_cast<float>(*i);
    return fallback;
}

inline std::string MessageArg::AsString(std::string fallback) const {
    if (auto* s = std::get_if<std::string>(&value_)) return *s;
    return fallback;
}

}  // namespace engine
