// Percent-encoding for the parts of an address built from outside values (entry ids, form fields).
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

// One path segment: everything but A-Z a-z 0-9 - . _ ~ is written as %XX, so a value can never add
// a "/", a query or a fragment. A segment made only of dots is encoded whole ("%2E%2E"), so it
// cannot climb a directory.
std::string EncodePathSegment(std::string_view value);

// application/x-www-form-urlencoded: like a path segment, with a blank as "+".
std::string EncodeFormComponent(std::string_view value);
std::string EncodeForm(const std::vector<std::pair<std::string, std::string>>& fields);

// %XX sequences back to bytes ("+" stays "+"); nullopt for a broken sequence.
std::optional<std::string> PercentDecode(std::string_view text);

}  // namespace engine
