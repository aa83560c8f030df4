// The desktop address input's constructor and its number parsing.
#include "model/InputURL.hpp"

#include <stdexcept>

#include "engine/core/Numbers.hpp"

namespace UI {

InputURL::InputURL()
    : s("https://www.rcsb.org/pdb/download/downloadFile.do?fileFormat=pdb&compression=NO&structureId=") {}

float InputURL::ParseScale(const std::string& text) {
    std::optional<float> value = engine::ParseFloat(text);
    if (!value) throw std::invalid_argument("InputURL: not a number: \"" + text + "\"");
    return *value;
}

}  // namespace UI
