// JSON through nlohmann-json, with parsing and record mapping that report errors instead of
// throwing. Records map with NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT so that missing
// members keep their defaults.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace engine {

using Json = nlohmann::json;

// The parsed value, or nothing with the parser's message in *error.
std::optional<Json> ParseJson(std::string_view text, std::string* error = nullptr);

// The record from a JSON value, or nothing with the reason in *error (a wrong type of member).
template <class T>
std::optional<T> JsonToRecord(const Json& value, std::string* error = nullptr) {
    try {
        return value.get<T>();
    } catch (const std::exception& e) {
        if (error) *error = e.what();
        return std::nullopt;
    }
}

template <class T>
std::optional<T> ParseRecord(std::string_view text, std::string* error = nullptr) {
    auto value = ParseJson(text, error);
    if (!value) return std::nullopt;
    return JsonToRecord<T>(*value, error);
}

// Member `key` of an object as T, or the fallback when absent or of another type.
template <class T>
T JsonValue(const Json& object, std::string_view key, T fallback) {
    if (!object.is_object()) return fallback;
    auto it = object.find(key);
    if (it == object.end()) return fallback;
    try {
        return it->template get<T>();
    } catch (const std::exception&) {
        return fallback;
    }
}

// Compact text (indent < 0) or indented text; invalid UTF-8 is replaced, never thrown.
std::string DumpJson(const Json& value, int indent = -1);

}  // namespace engine
