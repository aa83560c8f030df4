// The app's folders and whole-file access. Names from outside are resolved inside a root
// folder (Resolve): absolute paths and ".." are refused, so nothing escapes its root.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Files {
public:
    // $BRIMVALE_DATA_DIR, else $XDG_DATA_HOME/brimvale, else ~/.local/share/brimvale; created
    // on first use.
    static std::filesystem::path persistentDataPath();
    // persistentDataPath()/Data: the app's own data folder (screenshots go beside it).
    static std::filesystem::path dataPath();
    // The repository's assets/ folder ($BRIMVALE_ASSETS_DIR overrides it).
    static std::filesystem::path assetsPath();
    // assetsPath()/StreamingAssets.
    static std::filesystem::path streamingAssetsPath();
    // Tests point the persistent folder elsewhere (empty path: back to the default).
    static void SetPersistentDataPathOverride(const std::filesystem::path& path);

    // root/relative, or nothing when relative is empty, absolute, holds a ".." part, or leads
    // outside root through a symbolic link.
    static std::optional<std::filesystem::path> Resolve(const std::filesystem::path& root,
                                                        std::string_view relative);

    static bool Exists(const std::filesystem::path& path);
    static bool IsDirectory(const std::filesystem::path& path);
    static std::optional<std::string> ReadAllText(const std::filesystem::path& path);
    static std::optional<std::vector<std::uint8_t>> ReadAllBytes(const std::filesystem::path& path);
    // Lines without their "\n" or "\r\n".
    static std::optional<std::vector<std::string>> ReadLines(const std::filesystem::path& path);
    // Atomic: written to a temporary file in the same folder, flushed to disk, then renamed
    // over the target, so a crash leaves either the old or the new file, never a torn one.
    // Creates missing parent folders. False (and a logged error) on failure.
    static bool WriteAllText(const std::filesystem::path& path, std::string_view text);
    static bool WriteAllBytes(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes);
    // The same replace (temporary file, then rename) without waiting for the disk: for files
    // made again from other data, where a write lost to a crash costs only the next rebuild. A
    // busy disk holds a flushed write for up to a second.
    static bool WriteCacheText(const std::filesystem::path& path, std::string_view text);
    static bool AppendAllText(const std::filesystem::path& path, std::string_view text);
    static bool Delete(const std::filesystem::path& path);
    static bool CreateDirectories(const std::filesystem::path& path);
    // Entry names (not paths), sorted; empty for a missing folder.
    static std::vector<std::string> ListDirectory(const std::filesystem::path& path);
    // Regular files whose name ends with the extension (".pdb"; any case), sorted.
    static std::vector<std::string> ListFiles(const std::filesystem::path& path, std::string_view extension = {});

    // Test hook: the atomic writer calls this after the temporary file is complete and before
    // the rename (to simulate a crash there).
    static void SetWriteHookForTests(void (*hook)(const std::filesystem::path& temporary));
};

// Text resources shipped in assets/, loaded by relative path ("ColorPanel" finds
// "ColorPanel.txt" when there is no file of the exact name).
class Resources {
public:
    static std::optional<std::string> LoadText(std::string_view path);
    static std::optional<std::vector<std::uint8_t>> LoadBytes(std::string_view path);
    static std::optional<std::filesystem::path> Locate(std::string_view path);
};

}  // namespace engine
