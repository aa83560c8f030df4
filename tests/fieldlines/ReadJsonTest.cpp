// The field-line reader: both file forms, the offset rule, the last-line error and bad input.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.hpp"
#include "surfaces/ReadJson.hpp"

namespace {

using engine::Vector3;
using ParseData::ParsePDB::FieldLines;
using ParseData::ParsePDB::ReadJson;

class ReadJsonTest : public ::testing::Test {
protected:
    // Turning the echo off does not starve the capture: the tests below still expect the reader's
    // messages in log.
    void SetUp() override { engine::Log::SetEcho(false); }
    engine::LogCapture log;
    ReadJson reader;
};

TEST_F(ReadJsonTest, TextAndJsonFormsGiveTheSamePointsMovedByTheOffset) {
    const std::string text = "n\nv 1 2 3\nv 1 2 4\nn\nv 0 0 0\n";
    const std::string json = R"({"lines": [[1, 2, 3, 1, 2, 4], [0, 0, 0]], "other": 7})";
    struct Case {
        Vector3 offset;
        FieldLines expected;
    };
    // Reading negates x first and adds the offset afterwards, in both forms. With offset (10, 0,
    // 0) the point 1 2 3 becomes -1 + 10 = 9, so (9, 2, 3); negating after the move would give
    // -11.
    const Case cases[] = {
        {{0, 0, 0}, {{{-1, 2, 3}, {-1, 2, 4}}, {{0, 0, 0}}}},
        {{10, 0, 0}, {{{9, 2, 3}, {9, 2, 4}}, {{10, 0, 0}}}},
        {{0.5f, -1, 2}, {{{-0.5f, 1, 5}, {-0.5f, 1, 6}}, {{0.5f, -1, 2}}}},
    };
    for (const Case& c : cases) {
        auto fromText = reader.ReadFile(text, c.offset);
        // The JSON text goes through a reader of its own, so what reader.GetFieldLines() returns
        // below can only come from the text form.
        auto fromJson = ReadJson().ReadFile(json, c.offset);
        ASSERT_TRUE(fromText && fromJson);
        EXPECT_EQ(*fromText, c.expected);
        EXPECT_EQ(*fromJson, c.expected);
        ASSERT_TRUE(reader.GetFieldLines());
        EXPECT_EQ(*reader.GetFieldLines(), c.expected);
    }
    EXPECT_FALSE(log.Contains(engine::LogLevel::Error, ""));
}

TEST_F(ReadJsonTest, TextLinesOtherThanNAndVAreIgnoredAndCrLfEndingsRead) {
    // The line type is the whole first word, so "vv" is skipped rather than read as "v". Words
    // after the third coordinate are dropped, and 3e1 shows that exponents are accepted.
    auto lines = reader.ReadFile("n\r\n# a comment\r\nv 1.5 -2.25 3e1\r\nvv 9 9 9\r\nv 0 0 0 extra\r\n", {});
    ASSERT_TRUE(lines);
    EXPECT_EQ(*lines, (FieldLines{{{-1.5f, -2.25f, 30.0f}, {0, 0, 0}}}));
}

TEST_F(ReadJsonTest, EmptyNLinesMakeNoFieldLineAndATrailingOneLogsTheError) {
    // An "n" directly followed by another "n" adds nothing, so five of them leave two field lines
    // here. The final "n" has no points after it: that logs the error, yet the lines already read
    // are still returned.
    auto lines = reader.ReadFile("n\nn\nv 1 2 3\nn\nn\nv 4 5 6\nn", {});
    ASSERT_TRUE(lines);
    EXPECT_EQ(*lines, (FieldLines{{{-1, 2, 3}}, {{-4, 5, 6}}}));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Reading Fieldlines apf ERROR"));

    log.Clear();
    lines = reader.ReadFile("n\nn\n", {});
    ASSERT_TRUE(lines);
    EXPECT_TRUE(lines->empty());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Reading Fieldlines apf ERROR"));

    log.Clear();
    // Ending on a "v" line without a line break is a normal end and must not trigger the error.
    ASSERT_TRUE(reader.ReadFile("n\nv 1 2 3", {}));
    EXPECT_FALSE(log.Contains("Reading Fieldlines apf ERROR"));
}

TEST_F(ReadJsonTest, JsonKeepsEmptyLinesAndLogsTheLinesAndTheirCount) {
    // Unlike the text form, an empty JSON array stays as an empty field line, so positions in the
    // result match positions in "lines".
    auto lines = reader.ReadFile(R"({"lines": [[1, 2, 3, 4, 5, 6], []]})", {});
    ASSERT_TRUE(lines);
    EXPECT_EQ(*lines, (FieldLines{{{-1, 2, 3}, {-4, 5, 6}}, {}}));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "[[1,2,3,4,5,6],[]]"));
    ASSERT_FALSE(log.entries().empty());
    // The count is the last message logged and includes the empty line; anything logged after it
    // would break this check.
    EXPECT_EQ(log.entries().back().message, "2");
}

TEST_F(ReadJsonTest, MalformedTextsReturnNothingAndNameTheFault) {
    struct Case {
        const char* text;
        const char* logged;
    };
    const Case cases[] = {
        {"", "the text is empty"},
        {"n\nv 1 2 3\nv 1 2", "line 3"},
        {"n\nv 1 x 3", "\"x\" is not a number"},
        {"n\nv 1 2 nan", "\"nan\" is not a number"},
        {"n\nv 1  2 3", "\"\" is not a number"},
        {"{", "JSON"},
        {"v 1 2 3\nn", "JSON"},
        {R"({"other": []})", "no \"lines\" array"},
        {R"({"lines": 5})", "no \"lines\" array"},
        {R"([1, 2, 3])", "no \"lines\" array"},
        {R"({"lines": [[1, 2, 3], 4]})", "line 1 is not an array"},
        {R"({"lines": [[1, 2, 3, 4]]})", "not whole points"},
        {R"({"lines": [[1, "2", 3]]})", "value 1 is not a number"},
        {R"({"lines": [[1, 2, 1e300]]})", "out of range"},
    };
    for (const Case& c : cases) {
        log.Clear();
        // A good read comes first, so the null result below proves that a failed read discards the
        // earlier lines instead of leaving them in place.
        ASSERT_TRUE(reader.ReadFile("n\nv 1 2 3", {}));
        EXPECT_FALSE(reader.ReadFile(c.text, {})) << c.text;
        EXPECT_FALSE(reader.GetFieldLines()) << c.text;
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, c.logged)) << c.text;
    }
}

}  // namespace
