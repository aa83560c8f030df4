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
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "broken"));
    EXPECT_FALSE(capture.Contains(LogLevel::Info, "broken"));
}

TEST(Log, UnsubscribedCaptureHearsNothing) {
    {
        LogCapture inner;
        Log::Info("one");
        EXPECT_EQ(inner.Count("one"), 1);
    }
    LogCapture outer;
    Log::Info("two");
    EXPECT_EQ(outer.entries().size(), 1u);
}
