// The directory and file-name parts of a path, or nothing for a text that is not a path.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace MP {

class MpEditorUtil {
public:
    // "a/b/c.pdb" gives "a/b"; a bare name gives "".
    static std::optional<std::string> GetDirectoryName(std::string_view fileNameWithPath);
    // "a/b/c.pdb" gives "c.pdb"; a path ending in "/" gives "".
    static std::optional<std::string> GetFileName(std::string_view fileNameWithPath);
};

}  // namespace MP
