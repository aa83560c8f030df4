// Files: folder locations, confinement to a root, whole-file reads, atomic writes, listings.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>

#include "engine/core/Files.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/TestHarness.hpp"

using namespace engine;
namespace fs = std::filesystem;

namespace {

// Each test gets its own harness, and works under the data folder that the harness hands out.
class FilesTest : public ::testing::Test {
protected:
    TestHarness harness;
    // Initialised from harness, so it has to stay declared below it: members are built in
    // declaration order.
    fs::path root = harness.dataDir();
};

// Sets an environment variable for the test's lifetime.
class ScopedEnv {
public:
    // The old value is copied into a string before the variable changes, because setenv may
    // invalidate the pointer getenv returned. A null value unsets the variable, which lets a test
    // act as if it had never been set.
    ScopedEnv(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old, had_ = true;
        if (value) ::setenv(name, value, 1);
        else ::unsetenv(name);
    }
    // Puts the variable back as it was. Nested instances unwind in reverse order, so two of them
    // in one block restore correctly.
    ~ScopedEnv() {
        if (had_) ::setenv(name_, old_.c_str(), 1);
        else ::unsetenv(name_);
    }

private:
    // Kept as a bare pointer, so the name must outlive the object; the callers here pass string
    // literals.
    const char* name_;
    std::string old_;
    // Tells a variable that was set to an empty string from one that was not set; old_ is empty in
    // both cases.
    bool had_ = false;
};

}  // namespace

TEST_F(FilesTest, PersistentFolderFollowsOverrideThenEnvironment) {
    EXPECT_EQ(Files::persistentDataPath(), root);
    // An empty path drops the override that gave root above, so the blocks below depend on the
    // environment alone.
    Files::SetPersistentDataPathOverride({});
    {
        ScopedEnv data("BRIMVALE_DATA_DIR", (root / "env").c_str());
        EXPECT_EQ(Files::persistentDataPath(), root / "env");
        EXPECT_TRUE(fs::is_directory(root / "env")) << "made on first use";
    }
    {
        // Unset explicitly, so that a value in the environment of whoever runs the tests can't
        // decide the result. The same goes for XDG_DATA_HOME in the next block.
        ScopedEnv data("BRIMVALE_DATA_DIR", nullptr);
        ScopedEnv xdg("XDG_DATA_HOME", (root / "xdg").c_str());
        EXPECT_EQ(Files::persistentDataPath(), root / "xdg" / "brimvale");
    }
    {
        ScopedEnv data("BRIMVALE_DATA_DIR", nullptr);
        ScopedEnv xdg("XDG_DATA_HOME", nullptr);
        ScopedEnv home("HOME", (root / "home").c_str());
        // With neither variable set, the path is built from HOME, and .local/share takes the place
        // of the XDG folder.
        EXPECT_EQ(Files::persistentDataPath(), root / "home" / ".local/share/brimvale");
    }
    // The override goes back before the last checks, because dataPath is expected under root
    // again.
    Files::SetPersistentDataPathOverride(root);
    EXPECT_EQ(Files::dataPath(), root / "Data");
    EXPECT_EQ(Files::streamingAssetsPath(), Files::assetsPath() / "StreamingAssets");
}

// The rule is stricter than "ends up inside": "a/../b" would land in the root and is still
// refused, because a whole ".." component is enough. Dots that are only part of a name, as in
// "dots..name" or "...", pass. Empty and absolute paths are refused too.
TEST_F(FilesTest, ResolveStaysInsideTheRoot) {
    struct Case {
        const char* relative;
        bool allowed;
    };
    const Case cases[] = {
        {"6vsb.png", true},     {"sub/dir/file.json", true}, {"./a.txt", true},
        {"", false},            {"/etc/passwd", false},       {"../outside", false},
        {"a/../../x", false},   {"a/../b", false},            {"..", false},
        {"a/..", false},        {"dots..name", true},         {"...", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.relative);
        auto resolved = Files::Resolve(root, c.relative);
        EXPECT_EQ(resolved.has_value(), c.allowed);
        if (resolved) {
            // Searching backwards from position 0 can match only at the start, so this is a
            // "begins with root" test: 0 when it does, npos otherwise.
            EXPECT_EQ(resolved->string().rfind(root.string(), 0), 0u);
        }
    }
    // The explicit length of 3 carries the NUL into the call. Without it the view would end at
    // "a", which is an acceptable name.
    EXPECT_FALSE(Files::Resolve(root, std::string_view("a\0b", 3)).has_value());
}

// Neither path contains "..", so only following the links can tell them apart. The files named
// behind the links don't exist, which shows that Resolve also answers for a file still to be
// written.
TEST_F(FilesTest, ResolveRefusesASymbolicLinkLeadingOut) {
    fs::path outside = root / "outside";
    fs::path inside = root / "inside";
    fs::create_directories(outside);
    fs::create_directories(inside / "real");
    fs::create_directory_symlink(outside, inside / "escape");
    fs::create_directory_symlink(inside / "real", inside / "alias");
    EXPECT_FALSE(Files::Resolve(inside, "escape/secret.txt").has_value());
    EXPECT_TRUE(Files::Resolve(inside, "alias/file.txt").has_value());
}

TEST_F(FilesTest, WriteIsAtomicAndReadsBackExactly) {
    // The durable write and the cache write (no wait for the disk) replace the same way.
    for (auto write : {&Files::WriteAllText, &Files::WriteCacheText}) {
        SCOPED_TRACE(write == &Files::WriteAllText ? "WriteAllText" : "WriteCacheText");
        // Neither folder exists when a pass begins, so the first write has to create both. The
        // remove_all at the end of the pass makes this true for the second function as well.
        fs::path file = root / "deep" / "folder" / "bonds.json";
        // Mixes CRLF and LF and has no final newline, so any conversion or added line end would
        // break the comparison.
        std::string text = "line one\r\nline two\nthird";
        ASSERT_TRUE(write(file, text));
        EXPECT_EQ(Files::ReadAllText(file), text);
        ASSERT_TRUE(write(file, "replaced"));
        EXPECT_EQ(Files::ReadAllText(file), "replaced");
        // Lists the folder after two writes; a leftover temporary file would appear as a second
        // name.
        EXPECT_EQ(Files::ListDirectory(file.parent_path()), (std::vector<std::string>{"bonds.json"}))
            << "no temporary file is left behind";
        fs::remove_all(root / "deep");
    }

    // Zeros at both ends and in-between line-end bytes show that the content is handled by length,
    // not as a string or as text.
    std::vector<std::uint8_t> bytes{0, 255, 10, 13, 0};
    ASSERT_TRUE(Files::WriteAllBytes(root / "thumb.png", bytes));
    EXPECT_EQ(Files::ReadAllBytes(root / "thumb.png"), bytes);
}

// Whole-file reads of sizes around the read buffer's, an empty file and a pipe, whose size is
// not known beforehand.
TEST_F(FilesTest, ReadAllTextReadsEveryByte) {
    for (std::size_t size : {std::size_t{0}, std::size_t{1}, std::size_t{65535}, std::size_t{65536},
                             std::size_t{200001}}) {
        SCOPED_TRACE(size);
        std::string text(size, '\0');
        // The pattern repeats every 53 characters, which doesn't divide 65536, so a lost or
        // repeated block is noticed: position 65536 holds 'A' + 28, while a restarted pattern
        // would hold 'A'. The largest size is 3 x 65536 + 3393 and so ends in a partial block.
        for (std::size_t i = 0; i < size; ++i) text[i] = static_cast<char>('A' + i % 53);
        ASSERT_TRUE(Files::WriteAllText(root / "sized.txt", text));
        EXPECT_EQ(Files::ReadAllText(root / "sized.txt"), text);
    }
    const fs::path fifo = root / "pipe";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const std::string piped(100000, 'p');
    // Opening a pipe for writing blocks until a reader opens it, so the writer needs a thread of
    // its own. The 100000 bytes also exceed the usual Linux pipe capacity of 65536, so the writer
    // can finish only while ReadAllText is draining the pipe.
    std::thread writer([&] {
        std::FILE* out = std::fopen(fifo.c_str(), "wb");
        if (!out) return;
        std::fwrite(piped.data(), 1, piped.size(), out);
        std::fclose(out);
    });
    const std::optional<std::string> read = Files::ReadAllText(fifo);
    // Joined before the check because the thread uses fifo and piped by reference, and destroying
    // a thread that is still joinable ends the process.
    writer.join();
    EXPECT_EQ(read, piped);
}

// A regular file stands where a folder is needed, so the three writes fail whatever rights the
// test runs with; permission bits would not stop root.
TEST_F(FilesTest, AFailedWriteReportsAndLeavesNothing) {
    LogCapture log;
    // Keeps the expected errors off the console; the capture still receives them.
    Log::SetEcho(false);
    ASSERT_TRUE(Files::WriteAllText(root / "blocker", "a file, not a folder"));
    EXPECT_FALSE(Files::WriteAllText(root / "blocker" / "child.txt", "x"));
    EXPECT_FALSE(Files::WriteCacheText(root / "blocker" / "child.txt", "x"));
    EXPECT_FALSE(Files::AppendAllText(root / "blocker" / "child.txt", "x"));
    Log::SetEcho(true);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Could not write"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Could not append"));
    EXPECT_EQ(Files::ListDirectory(root), (std::vector<std::string>{"blocker"}));
}

// A line end closes a line and doesn't open another: "one\n" is one line, and "\n" is one empty
// line. Empty lines in the middle are kept, and a carriage return before the newline is dropped.
TEST_F(FilesTest, ReadLinesHandlesLineEnds) {
    struct Case {
        const char* text;
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        {"", {}},
        {"one", {"one"}},
        {"one\n", {"one"}},
        {"one\r\ntwo\r\n", {"one", "two"}},
        {"a\n\nb", {"a", "", "b"}},
        {"\n", {""}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        Files::WriteAllText(root / "lines.txt", c.text);
        EXPECT_EQ(Files::ReadLines(root / "lines.txt"), c.lines);
    }
    // No value means that the file could not be read, unlike the empty list that an existing empty
    // file gives.
    EXPECT_FALSE(Files::ReadLines(root / "missing.txt").has_value());
    EXPECT_FALSE(Files::ReadAllText(root).has_value()) << "a folder is not a file";
}

// The first append also creates the file, which doesn't exist yet.
TEST_F(FilesTest, AppendAddsToTheEnd) {
    fs::path file = root / "6vsb.json";
    EXPECT_TRUE(Files::AppendAllText(file, "[1,2]"));
    EXPECT_TRUE(Files::AppendAllText(file, "[3,4]"));
    EXPECT_EQ(Files::ReadAllText(file), "[1,2][3,4]");
}

// The folder is named sub.pdb on purpose: ListDirectory includes it, while ListFiles leaves it out
// even though its name matches the filter. The filter ignores case, so a.PDB is found by ".pdb".
TEST_F(FilesTest, ListingsAreSortedAndFiltered) {
    for (const char* name : {"b.pdb", "a.PDB", "c.ent", "notes.txt"}) Files::WriteAllText(root / name, "x");
    fs::create_directories(root / "sub.pdb");
    EXPECT_EQ(Files::ListDirectory(root), (std::vector<std::string>{"a.PDB", "b.pdb", "c.ent", "notes.txt", "sub.pdb"}));
    EXPECT_EQ(Files::ListFiles(root, ".pdb"), (std::vector<std::string>{"a.PDB", "b.pdb"}));
    EXPECT_EQ(Files::ListFiles(root).size(), 4u);
    // A missing folder gives an empty list, so this call can't tell it from an empty one; Exists
    // or IsDirectory can.
    EXPECT_TRUE(Files::ListDirectory(root / "missing").empty());
    EXPECT_TRUE(Files::Exists(root / "c.ent"));
    EXPECT_TRUE(Files::Delete(root / "c.ent"));
    EXPECT_FALSE(Files::Exists(root / "c.ent"));
    EXPECT_TRUE(Files::IsDirectory(root / "sub.pdb"));
}

TEST_F(FilesTest, ResourcesLoadFromTheAssetsFolder) {
    fs::path assets = root / "assets";
    Files::WriteAllText(assets / "ColorPanel.txt", "red 1 0 0");
    Files::WriteAllText(assets / "shaders" / "ball.vert", "void main() {}");
    ScopedEnv env("BRIMVALE_ASSETS_DIR", assets.c_str());
    // A name without an extension finds the .txt file; the next two lines show that a full name
    // works as well.
    EXPECT_EQ(Resources::LoadText("ColorPanel"), "red 1 0 0");
    EXPECT_EQ(Resources::LoadText("ColorPanel.txt"), "red 1 0 0");
    EXPECT_EQ(Resources::LoadText("shaders/ball.vert"), "void main() {}");
    EXPECT_FALSE(Resources::LoadText("TexturesMenu").has_value());
    // The path leads back to a file that exists, so the refusal comes from the "..", not from a
    // failed lookup.
    EXPECT_FALSE(Resources::LoadText("../assets/ColorPanel.txt").has_value());
    EXPECT_FALSE(Resources::LoadText("shaders").has_value());
}
