/*
 * Checks the two ways a log line travels: to subscribers, here a LogCapture, and to the echo on
 * standard error. A capture receives lines from its construction on, whatever their level, while
 * the echo drops those below the echo level. Echo settings belong to the whole process, so a test
 * that changes them has to put them back.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.hpp"

using engine::Log;
using engine::LogCapture;
using engine::LogLevel;

TEST(Log, SubscribersSeeEveryLevelWithExactText) {
    LogCapture capture;
    Log::Info("Entering :: DisplayFieldLine");
    Log::Warning("careful");
    Log::Error("broken", "at frame 1");
    ASSERT_EQ(capture.entries().size(), 3u);
    EXPECT_EQ(capture.entries()[0].message, "Entering :: DisplayFieldLine");
    EXPECT_EQ(capture.entries()[1].level, LogLevel::Warning);
    EXPECT_EQ(capture.entries()[2].stackTrace, "at frame 1");
    // The level has to match as well as the text; the same word asked for as Info isn't found.
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "broken"));
    EXPECT_FALSE(capture.Contains(LogLevel::Info, "broken"));
}

TEST(Log, UnsubscribedCaptureHearsNothing) {
    {
        LogCapture inner;
        Log::Info("one");
        EXPECT_EQ(inner.Count("one"), 1);
    }
    // Built after "one" was logged, so it holds just "two": a capture doesn't receive earlier
    // lines.
    LogCapture outer;
    Log::Info("two");
    EXPECT_EQ(outer.entries().size(), 1u);
}

// What the console shows for each echo level: the app echoes warnings and errors, and its
// verbose option everything down to the step traces.
TEST(Log, EchoShowsOnlyLinesAtOrAboveTheEchoLevel) {
    struct Case {
        LogLevel echoLevel;
        bool debug, info, warning, error;
    };
    const Case cases[] = {
        {LogLevel::Warning, false, false, true, true},
        {LogLevel::Debug, true, true, true, true},
        {LogLevel::Error, false, false, false, true},
    };
    for (const Case& c : cases) {
        Log::SetEcho(true);
        Log::SetEchoLevel(c.echoLevel);
        // Starts after the echo is set up and ends before the checks, so shown holds just the four
        // lines of this row.
        testing::internal::CaptureStderr();
        Log::Debug("step trace");
        Log::Info("normal step");
        Log::Warning("odd input");
        Log::Error("broken input");
        const std::string shown = testing::internal::GetCapturedStderr();
        // Set back before the checks, since the level would otherwise carry over into later tests.
        Log::SetEchoLevel(LogLevel::Info);
        EXPECT_EQ(shown.find("[debug] step trace") != std::string::npos, c.debug) << shown;
        EXPECT_EQ(shown.find("[info] normal step") != std::string::npos, c.info) << shown;
        EXPECT_EQ(shown.find("[warning] odd input") != std::string::npos, c.warning) << shown;
        EXPECT_EQ(shown.find("[error] broken input") != std::string::npos, c.error) << shown;
    }
}

TEST(Log, DebugLinesReachSubscribersAtTheirOwnLevel) {
    LogCapture capture;
    Log::Debug("paso 4");
    EXPECT_TRUE(capture.Contains(LogLevel::Debug, "paso 4"));
    EXPECT_FALSE(capture.Contains(LogLevel::Error, "paso 4"));
}
