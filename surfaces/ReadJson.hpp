// Reader of field-line files: the text form ("n" starts a line, "v x y z" adds a point) or the
// JSON form ({"lines": [[x, y, z, x, y, z, ...], ...]}), points moved into the scene frame.
#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "engine/core/Math.hpp"

namespace ParseData::ParsePDB {

using FieldLine = std::vector<engine::Vector3>;
using FieldLines = std::vector<FieldLine>;

class ReadJson {
public:
    // The lines of the last successful read; nothing before the first one or after a failed one.
    std::optional<FieldLines> m_fieldlines;

    // The field lines of a whole file, each point (Offset.x - x, Offset.y + y, Offset.z + z).
    // Nothing (and an error in the log naming the line or element) when the text is malformed.
    std::optional<FieldLines> ReadFile(std::string_view fieldlines_file_content, const engine::Vector3& Offset);

    const std::optional<FieldLines>& GetFieldLines() const { return m_fieldlines; }
};

}  // namespace ParseData::ParsePDB
