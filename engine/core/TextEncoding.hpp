// Text from files that are ASCII by their format but carry other bytes in practice.
#pragma once

#include <string>
#include <string_view>

namespace engine {

// The text as UTF-8: well-formed UTF-8 sequences stay as they are, every other byte is read as
// Latin-1 (0xE9 becomes "é"), so the result is always valid UTF-8.
std::string ToUtf8(std::string_view bytes);

}  // namespace engine
