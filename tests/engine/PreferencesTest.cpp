// Preferences: typed values, survival across a restart, and a crash during a write.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cmath>

#include "engine/core/Files.hpp"
#include "engine/core/Json.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Preferences.hpp"
#include "engine/core/TestHarness.hpp"

using namespace engine;

namespace {

// Checks that preferences keep their types, reach the disk as each value is set, and survive both
// an interrupted write and a damaged file. The fixture's harness provides the data directory that
// holds the file. Preferences are static, so a restart is imitated by resetting the in-memory
// state, after which the next read has to come from disk. File contents must therefore be put in
// place before the reset, not after it.
class PreferencesTest : public ::testing::Test {
protected:
    TestHarness harness;
};

// _exit ends the process at once, without destructors, exit handlers or flushing, much as a crash
// would. The code 3 is what the death test looks for.
void CrashBeforeRename(const std::filesystem::path&) { ::_exit(3); }

}  // namespace

TEST_F(PreferencesTest, TypedValuesWithFallbacks) {
    EXPECT_FALSE(Preferences::HasKey("namepdb"));
    EXPECT_EQ(Preferences::GetString("namepdb", "6VSB"), "6VSB");
    Preferences::SetString("namepdb", "6LU7");
    Preferences::SetInt("count", 3);
    Preferences::SetFloat("scale", 0.1f);
    EXPECT_EQ(Preferences::GetString("namepdb"), "6LU7");
    EXPECT_EQ(Preferences::GetInt("count"), 3);
    EXPECT_FLOAT_EQ(Preferences::GetFloat("scale"), 0.1f);
    EXPECT_FLOAT_EQ(Preferences::GetFloat("count"), 3.0f) << "an int reads as a float";
    // Conversions that would lose or invent data yield the fallback: text is no int, a fractional
    // float is no int, and an int is no string.
    EXPECT_EQ(Preferences::GetInt("namepdb", -1), -1) << "a string is no int";
    EXPECT_EQ(Preferences::GetInt("scale", -1), -1);
    EXPECT_EQ(Preferences::GetString("count", "none"), "none");
    // JSON has no NaN. The check leaves open what is stored and demands only that a finite number
    // comes back.
    Preferences::SetFloat("bad", NAN);
    EXPECT_TRUE(std::isfinite(Preferences::GetFloat("bad", 1.0f)));
    Preferences::DeleteKey("count");
    EXPECT_FALSE(Preferences::HasKey("count"));
    Preferences::DeleteAll();
    EXPECT_FALSE(Preferences::HasKey("namepdb"));
}

TEST_F(PreferencesTest, ValuesSurviveARestart) {
    Preferences::SetString("namepdb", "7BV2");
    Preferences::SetFloat("volume", 0.75f);
    Preferences::Reset();  // as after a restart: only the file remains
    EXPECT_EQ(Preferences::GetString("namepdb"), "7BV2");
    EXPECT_FLOAT_EQ(Preferences::GetFloat("volume"), 0.75f);
    // Reads the file directly, so its name and its plain JSON layout are pinned as well as the
    // round trip.
    auto text = Files::ReadAllText(harness.dataDir() / "preferences.json");
    ASSERT_TRUE(text.has_value());
    auto json = ParseJson(*text);
    ASSERT_TRUE(json.has_value());
    EXPECT_EQ((*json)["namepdb"], "7BV2");
    EXPECT_EQ(Preferences::filePath(), (harness.dataDir() / "preferences.json").string());
}

TEST_F(PreferencesTest, ACrashDuringAWriteLeavesTheOldFileIntact) {
    // This style runs the test afresh in a new process up to the death statement, which is more
    // dependable than continuing from a fork when threads exist.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    Preferences::SetString("namepdb", "6VSB");
    auto before = Files::ReadAllText(Preferences::filePath());
    // Without this, two failed reads would compare equal further down and prove nothing.
    ASSERT_TRUE(before.has_value());
    EXPECT_EXIT(
        {
            Files::SetWriteHookForTests(&CrashBeforeRename);
            Preferences::SetString("namepdb", "6LU7");
        },
        ::testing::ExitedWithCode(3), "");
    EXPECT_EQ(Files::ReadAllText(Preferences::filePath()), before);
    // Memory still holds the old value, so it must be dropped for the next check to test the file.
    Preferences::Reset();
    EXPECT_EQ(Preferences::GetString("namepdb"), "6VSB");
    // The next ordinary write goes through.
    Preferences::SetString("namepdb", "6LU7");
    Preferences::Reset();
    EXPECT_EQ(Preferences::GetString("namepdb"), "6LU7");
}

TEST_F(PreferencesTest, AnUnreadableFileIsIgnoredWithAWarning) {
    LogCapture log;
    Log::SetEcho(false);
    Files::WriteAllText(Preferences::filePath(), "{ not json");
    Preferences::Reset();
    EXPECT_EQ(Preferences::GetString("namepdb", "fallback"), "fallback");
    // Valid JSON, but an array and not an object, so it has to be turned down as well.
    Files::WriteAllText(Preferences::filePath(), "[1, 2]");
    Preferences::Reset();
    EXPECT_FALSE(Preferences::HasKey("namepdb"));
    Log::SetEcho(true);
    // One warning for each of the two bad files.
    EXPECT_EQ(log.Count("is unreadable and was ignored"), 2);
    // A damaged file must not block later saves; the new value replaces it and can be read back.
    Preferences::SetString("namepdb", "1KX2");
    Preferences::Reset();
    EXPECT_EQ(Preferences::GetString("namepdb"), "1KX2");
}
