// Path parts; a NUL or another control character makes a text no path.
#include "model/MpEditorUtil.hpp"

namespace MP {

namespace {

bool IsPath(std::string_view text) {
    for (const char c : text)
        if (static_cast<unsigned char>(c) < 0x20) return false;
    return true;
}

}  // namespace

std::optional<std::string> MpEditorUtil::GetDirectoryName(std::string_view fileNameWithPath) {
    if (!IsPath(fileNameWithPath)) return std::nullopt;
    const std::size_t slash = fileNameWithPath.rfind('/');
    if (slash == std::string_view::npos) return std::string();
    // The root keeps its slash.
    return std::string(fileNameWithPath.substr(0, slash == 0 ? 1 : slash));
}

std::optional<std::string> MpEditorUtil::GetFileName(std::string_view fileNameWithPath) {
    if (!IsPath(fileNameWithPath)) return std::nullopt;
    const std::size_t slash = fileNameWithPath.rfind('/');
    return std::string(slash == std::string_view::npos ? fileNameWithPath : fileNameWithPath.substr(slash + 1));
}

}  // namespace MP
