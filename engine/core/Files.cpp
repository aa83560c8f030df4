// Files: the app's folders, confined path resolution and whole-file access with atomic writes.
#include "engine/core/Files.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>

#include "engine/core/EngineContext.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Numbers.hpp"

namespace fs = std::filesystem;

namespace engine {

namespace {

// Finds the app's folders, confines outside names to a root, and reads and writes whole files.
// Full replacements go through AtomicWrite, which fills a temporary file and renames it over the
// target, while appends write to the target directly. Resources builds on this by resolving names
// under the assets folder and reading what it finds. The folder override and the write hook belong
// to the current engine context, so switching contexts switches both. Failures are reported
// through return values, and failed writes are also logged.
struct FilesState {
    fs::path persistentOverride;
    void (*writeHook)(const fs::path&) = nullptr;
};

// Looked up on each call and not cached, since the current context may change.
FilesState& State() { return EngineContext::Current().Get<FilesState>(); }

std::string Env(const char* name) {
    // An unset variable and an empty one look the same to callers, so both fall through to the
    // next choice.
    const char* value = std::getenv(name);
    return value ? std::string(value) : std::string();
}

fs::path EnsureDirectory(const fs::path& path) {
    std::error_code error;
    // A failure here is not reported; the path is returned anyway and the error shows when a file
    // in it is used.
    fs::create_directories(path, error);
    return path;
}

bool WriteFully(int fd, const char* data, std::size_t size) {
    // write may accept fewer bytes than asked: if 4 of 10 are taken, the next pass sends the other
    // 6 from data + 4. An interrupted call is simply repeated.
    while (size > 0) {
        ssize_t written = ::write(fd, data, size);
        if (written < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        data += written;
        size -= static_cast<std::size_t>(written);
    }
    return true;
}

bool AtomicWrite(const fs::path& path, const char* data, std::size_t size, bool durable = true) {
    static std::atomic<unsigned> counter{0};
    fs::path parent = path.parent_path().empty() ? fs::path(".") : path.parent_path();
    std::error_code error;
    fs::create_directories(parent, error);
    // Placed in the target's own folder because rename replaces atomically only within one file
    // system. Process id and counter keep concurrent writers apart: process 42 writing notes.txt
    // first uses .notes.txt.tmp-42-0.
    fs::path temporary = parent / ("." + path.filename().string() + ".tmp-" + std::to_string(::getpid()) + "-" +
                                   std::to_string(counter++));
    int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0) {
        Log::Error("Could not write \"" + path.string() + "\": " + std::strerror(errno));
        return false;
    }
    // The data is flushed before the rename, so the final name does not point at contents that
    // have not reached the disk.
    bool ok = WriteFully(fd, data, size) && (!durable || ::fsync(fd) == 0);
    // Keeps the errno of a failed write or flush before close and unlink can overwrite it.
    int savedErrno = errno;
    // close stands on the left of && so that the descriptor is released even after a failed write.
    ok = (::close(fd) == 0) && ok;
    if (ok && State().writeHook) State().writeHook(temporary);
    if (ok && ::rename(temporary.c_str(), path.c_str()) != 0) {
        savedErrno = errno;
        ok = false;
    }
    // The target has not been replaced on any path into this branch, so removing the temporary
    // file restores the folder.
    if (!ok) {
        ::unlink(temporary.c_str());
        Log::Error("Could not write \"" + path.string() + "\": " + std::strerror(savedErrno));
        return false;
    }
    if (!durable) return true;
    // The rename itself must reach the disk too.
    int directory = ::open(parent.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (directory >= 0) {
        ::fsync(directory);
        ::close(directory);
    }
    return true;
}

}  // namespace

fs::path Files::persistentDataPath() {
    // The first non-empty choice wins, and the choice is made anew on each call. The temporary
    // folder is the last resort, when HOME is missing too.
    if (!State().persistentOverride.empty()) return EnsureDirectory(State().persistentOverride);
    if (auto dir = Env("BRIMVALE_DATA_DIR"); !dir.empty()) return EnsureDirectory(dir);
    if (auto xdg = Env("XDG_DATA_HOME"); !xdg.empty()) return EnsureDirectory(fs::path(xdg) / "brimvale");
    if (auto home = Env("HOME"); !home.empty()) return EnsureDirectory(fs::path(home) / ".local/share/brimvale");
    return EnsureDirectory(fs::temp_directory_path() / "brimvale");
}

fs::path Files::dataPath() { return EnsureDirectory(persistentDataPath() / "Data"); }

fs::path Files::assetsPath() {
    // Unlike the data folders, the assets folder is not created when missing.
    if (auto dir = Env("BRIMVALE_ASSETS_DIR"); !dir.empty()) return dir;
#ifdef BRIMVALE_SOURCE_DIR
    return fs::path(BRIMVALE_SOURCE_DIR) / "assets";
#else
    return fs::current_path() / "assets";
#endif
}

fs::path Files::streamingAssetsPath() { return assetsPath() / "StreamingAssets"; }

void Files::SetPersistentDataPathOverride(const fs::path& path) { State().persistentOverride = path; }

std::optional<fs::path> Files::Resolve(const fs::path& root, std::string_view relative) {
    // An embedded NUL would end the name early in system calls, so the file opened would differ
    // from the one checked here.
    if (relative.empty() || relative.find('\0') != std::string_view::npos) return std::nullopt;
    fs::path part(relative);
    if (part.is_absolute() || part.has_root_name() || part.has_root_directory()) return std::nullopt;
    // Compares whole path parts: "a/../b" is refused, while a name such as "a..b" is allowed.
    for (const auto& piece : part)
        if (piece == "..") return std::nullopt;
    fs::path joined = (root / part).lexically_normal();
    std::error_code error;
    // weakly_canonical resolves links in the part that exists and accepts a missing tail, so a
    // file not yet written can be resolved too.
    fs::path realRoot = fs::weakly_canonical(root, error);
    if (error) return std::nullopt;
    fs::path realPath = fs::weakly_canonical(joined, error);
    if (error) return std::nullopt;
    // A symbolic link inside the root must not lead out of it.
    auto rootText = realRoot.string();
    auto pathText = realPath.string();
    // A plain prefix test is not enough: with root /data/app, the path /data/application/x starts
    // with the root's text, but its next character is "l", not "/". Equality is tested first, so
    // that character exists whenever it is read.
    if (pathText != rootText && !(pathText.starts_with(rootText) &&
                                  (rootText.ends_with('/') || pathText[rootText.size()] == '/')))
        return std::nullopt;
    return joined;
}

bool Files::Exists(const fs::path& path) {
    std::error_code error;
    return fs::exists(path, error);
}

bool Files::IsDirectory(const fs::path& path) {
    std::error_code error;
    return fs::is_directory(path, error);
}

std::optional<std::string> Files::ReadAllText(const fs::path& path) {
    std::error_code error;
    // Opening a folder as a stream can succeed on some platforms, so folders are refused first.
    if (fs::is_directory(path, error)) return std::nullopt;
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    // One read into a string of the file's size; a file that grows or is not seekable (a pipe)
    // is read on to its end.
    std::string text;
    const auto size = fs::file_size(path, error);
    // A reported size of 0 is not trusted as empty; such files go to the chunked loop below.
    if (!error && size > 0) {
        text.resize(static_cast<std::size_t>(size));
        in.read(text.data(), static_cast<std::streamsize>(text.size()));
        // Trims to what really arrived, in case the file shrank after its size was taken.
        text.resize(static_cast<std::size_t>(in.gcount()));
        if (in.bad()) return std::nullopt;
        // A short read means the end was reached: 80 bytes of a reported 100 are returned as they
        // are. A full read leaves the stream good, and the loop below checks for more.
        if (!in) return text;
    }
    // The last chunk makes read fail but still leaves a byte count, so it is appended too: 70000
    // bytes from a pipe arrive as 65536 and then 4464.
    char buffer[65536];
    while (in.read(buffer, sizeof buffer) || in.gcount() > 0) text.append(buffer, static_cast<std::size_t>(in.gcount()));
    if (in.bad()) return std::nullopt;
    return text;
}

std::optional<std::vector<std::uint8_t>> Files::ReadAllBytes(const fs::path& path) {
    auto text = ReadAllText(path);
    if (!text) return std::nullopt;
    return std::vector<std::uint8_t>(text->begin(), text->end());
}

std::optional<std::vector<std::string>> Files::ReadLines(const fs::path& path) {
    auto text = ReadAllText(path);
    if (!text) return std::nullopt;
    std::vector<std::string> lines;
    std::size_t start = 0;
    // "a\r\n\nb" gives "a", "" and "b". A final newline adds no empty line, because start then
    // equals the text's size.
    while (start < text->size()) {
        std::size_t end = text->find('\n', start);
        if (end == std::string::npos) end = text->size();
        std::size_t stop = end;
        if (stop > start && (*text)[stop - 1] == '\r') --stop;
        lines.emplace_back(text->substr(start, stop - start));
        start = end + 1;
    }
    return lines;
}

bool Files::WriteAllText(const fs::path& path, std::string_view text) {
    return AtomicWrite(path, text.data(), text.size());
}

bool Files::WriteCacheText(const fs::path& path, std::string_view text) {
    return AtomicWrite(path, text.data(), text.size(), false);
}

bool Files::WriteAllBytes(const fs::path& path, const std::vector<std::uint8_t>& bytes) {
    return AtomicWrite(path, reinterpret_cast<const char*>(bytes.data()), bytes.size());
}

bool Files::AppendAllText(const fs::path& path, std::string_view text) {
    std::error_code error;
    // A bare file name has no parent to create.
    if (!path.parent_path().empty()) fs::create_directories(path.parent_path(), error);
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    if (fd < 0) {
        Log::Error("Could not append to \"" + path.string() + "\": " + std::strerror(errno));
        return false;
    }
    // This goes straight into the target, so a failure may leave part of the text appended.
    bool ok = WriteFully(fd, text.data(), text.size());
    int savedErrno = errno;
    ok = (::close(fd) == 0) && ok;
    if (!ok) Log::Error("Could not append to \"" + path.string() + "\": " + std::strerror(savedErrno));
    return ok;
}

bool Files::Delete(const fs::path& path) {
    std::error_code error;
    // False both when nothing was there and when removal failed. A folder is removed only if it is
    // empty.
    return fs::remove(path, error);
}

bool Files::CreateDirectories(const fs::path& path) {
    std::error_code error;
    fs::create_directories(path, error);
    // Tests the outcome, because create_directories also returns false when the folder already
    // exists.
    return fs::is_directory(path, error);
}

std::vector<std::string> Files::ListDirectory(const fs::path& path) {
    std::vector<std::string> names;
    std::error_code error;
    // increment with an error code does not throw as ++ could; an error midway ends the walk and
    // keeps the names found so far.
    for (auto it = fs::directory_iterator(path, error); !error && it != fs::directory_iterator(); it.increment(error))
        names.push_back(it->path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

std::vector<std::string> Files::ListFiles(const fs::path& path, std::string_view extension) {
    std::vector<std::string> names;
    std::string wanted = ToLower(extension);
    std::error_code error;
    for (auto it = fs::directory_iterator(path, error); !error && it != fs::directory_iterator(); it.increment(error)) {
        // Kept apart from the loop's error, so an entry whose type cannot be read is skipped
        // without ending the walk.
        std::error_code statError;
        if (!it->is_regular_file(statError)) continue;
        std::string name = it->path().filename().string();
        // Both sides are lowercased, so ".pdb" also finds "1ABC.PDB". An empty extension lets
        // every regular file through.
        if (!wanted.empty() && !EndsWith(ToLower(name), wanted)) continue;
        names.push_back(std::move(name));
    }
    std::sort(names.begin(), names.end());
    return names;
}

void Files::SetWriteHookForTests(void (*hook)(const fs::path& temporary)) { State().writeHook = hook; }

// ---- Resources

std::optional<fs::path> Resources::Locate(std::string_view path) {
    fs::path root = Files::assetsPath();
    // The exact name is tried first, then the suffixes in this order: with both a.txt and a.json
    // present, "a" finds a.txt.
    for (std::string_view suffix : {"", ".txt", ".json", ".bytes"}) {
        auto resolved = Files::Resolve(root, std::string(path) + std::string(suffix));
        // A refused name ends the search at once, so an empty path is never tried as ".txt".
        if (!resolved) return std::nullopt;
        std::error_code error;
        // Requiring a regular file keeps a folder named Maps from hiding Maps.txt.
        if (fs::is_regular_file(*resolved, error)) return resolved;
    }
    return std::nullopt;
}

std::optional<std::string> Resources::LoadText(std::string_view path) {
    auto located = Locate(path);
    if (!located) return std::nullopt;
    return Files::ReadAllText(*located);
}

std::optional<std::vector<std::uint8_t>> Resources::LoadBytes(std::string_view path) {
    auto located = Locate(path);
    if (!located) return std::nullopt;
    return Files::ReadAllBytes(*located);
}

}  // namespace engine
