// Numbers and small string helpers that never depend on the process locale.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Blanks (space, tab, CR, LF) around the number are allowed; anything else left over fails.
// A leading '+' is accepted. Decimal point is always '.'.
std::optional<float> ParseFloat(std::string_view text);
std::optional<double> ParseDouble(std::string_view text);
std::optional<int> ParseInt(std::string_view text);
std::optional<std::int64_t> ParseInt64(std::string_view text);
std::optional<bool> ParseBool(std::string_view text);  // "true"/"false", any case, or 1/0

// Fixed notation with the given number of decimals ("-0" printed as "0" is not special-cased).
std::string FormatFloat(double value, int decimals);
// Shortest text that parses back to the same float.
std::string FormatFloat(float value);
std::string FormatDouble(double value);
std::string FormatInt(std::int64_t value);

std::string_view Trim(std::string_view text);
std::string_view TrimStart(std::string_view text);
std::string_view TrimEnd(std::string_view text);
// Splits at every occurrence of the separator; empty pieces are kept unless skipEmpty.
std::vector<std::string> Split(std::string_view text, char separator, bool skipEmpty = false);
// Splits at any of the separator characters.
std::vector<std::string> SplitAny(std::string_view text, std::string_view separators, bool skipEmpty = false);
std::string ToLower(std::string_view text);  // ASCII only
std::string ToUpper(std::string_view text);
bool StartsWith(std::string_view text, std::string_view prefix);
bool EndsWith(std::string_view text, std::string_view suffix);
bool Contains(std::string_view text, std::string_view part);
std::string Replace(std::string_view text, std::string_view from, std::string_view to);
std::string Join(const std::vector<std::string>& parts, std::string_view separator);

}  // namespace engine
