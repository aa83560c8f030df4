// Locale-free number parsing and formatting, and the small string helpers.
#include <gtest/gtest.h>

#include <locale>

#include "engine/core/Numbers.hpp"

using namespace engine;

namespace {

// A process locale with a decimal comma: our numbers must not notice it.
struct CommaDecimals : std::numpunct<char> {
    // Under this locale a standard stream writes 1234.57 as 1.234,57, so formatting that consulted
    // the process locale would show at once.
    char do_decimal_point() const override { return ','; }
    char do_thousands_sep() const override { return '.'; }
    std::string do_grouping() const override { return "\3"; }
};

}  // namespace

TEST(Numbers, ParseFloatAcceptsBlanksAndRejectsLeftovers) {
    struct Case {
        const char* text;
        std::optional<float> value;
    };
    // An empty optional means rejected. The whole text has to be one number apart from surrounding
    // blanks: "1,5" is refused, not read as 1.
    const Case cases[] = {
        {"1.5", 1.5f},      {"  -2.25 ", -2.25f}, {"+3", 3.0f},   {"1e3", 1000.0f}, {"\t7\r\n", 7.0f},
        {".5", 0.5f},       {"-0", -0.0f},        {"", {}},        {"   ", {}},       {"1,5", {}},
        {"1.5x", {}},       {"x1", {}},           {"+-1", {}},     {"--1", {}},      {"1 2", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(ParseFloat(c.text), c.value);
    }
    // Must be parsed as a double throughout; a detour through float would give about 0.1000000015
    // and fail the exact comparison.
    EXPECT_EQ(ParseDouble("0.1"), 0.1);
}

TEST(Numbers, ParseIntIsStrict) {
    EXPECT_EQ(ParseInt(" 42 "), 42);
    EXPECT_EQ(ParseInt("-7"), -7);
    EXPECT_EQ(ParseInt("+7"), 7);
    EXPECT_FALSE(ParseInt("4.2").has_value());
    // Above the 32-bit maximum of 2147483647: the parse fails and does not wrap or saturate. The
    // 64-bit version below accepts the same digits.
    EXPECT_FALSE(ParseInt("99999999999").has_value());
    EXPECT_FALSE(ParseInt("").has_value());
    EXPECT_EQ(ParseInt64("99999999999"), 99999999999LL);
    EXPECT_EQ(ParseBool("TRUE"), true);
    EXPECT_EQ(ParseBool("0"), false);
    EXPECT_FALSE(ParseBool("yes").has_value());
}

TEST(Numbers, FormattingIgnoresTheProcessLocale) {
    // The new locale takes ownership of the facet and frees it. The old locale is kept because the
    // global one is shared by the whole process.
    std::locale previous = std::locale::global(std::locale(std::locale::classic(), new CommaDecimals));
    EXPECT_EQ(FormatFloat(1234.5678, 2), "1234.57");
    // The tie rounds to the even digit 0, and the minus sign is kept.
    EXPECT_EQ(FormatFloat(-0.5, 0), "-0");
    EXPECT_EQ(FormatFloat(2.0, 3), "2.000");
    // The shortest text that identifies the float, not the longer digits it would have when
    // widened to double.
    EXPECT_EQ(FormatFloat(0.1f), "0.1");
    EXPECT_EQ(FormatDouble(1e21), "1e+21");
    EXPECT_EQ(FormatInt(-12345), "-12345");
    EXPECT_EQ(ParseFloat("3.25"), 3.25f);
    // The checks above do not return early on failure, so a failed one still reaches this restore.
    std::locale::global(previous);
    EXPECT_EQ(ParseFloat(FormatFloat(1.0f / 3.0f)), 1.0f / 3.0f) << "the shortest form round-trips";
}

TEST(Numbers, StringHelpers) {
    EXPECT_EQ(Trim("  ATOM  \r\n"), "ATOM");
    EXPECT_EQ(TrimStart("  a "), "a ");
    EXPECT_EQ(TrimEnd("  a "), "  a");
    // Adjacent separators give an empty part; the flag on the next line drops it.
    EXPECT_EQ(Split("a,,b", ','), (std::vector<std::string>{"a", "", "b"}));
    EXPECT_EQ(Split("a,,b", ',', true), (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(Split("", ','), (std::vector<std::string>{""}));
    EXPECT_EQ(SplitAny("1 2\t3", " \t"), (std::vector<std::string>{"1", "2", "3"}));
    EXPECT_EQ(ToLower("6VSB"), "6vsb");
    EXPECT_EQ(ToUpper("6vsb"), "6VSB");
    EXPECT_EQ(Replace("a.b.c", ".", "::"), "a::b::c");
    EXPECT_EQ(Replace("abc", "", "x"), "abc");
    EXPECT_EQ(Join({"a", "b", "c"}, ", "), "a, b, c");
    EXPECT_TRUE(StartsWith("HETATM", "HET"));
    EXPECT_TRUE(EndsWith("6vsb.ent", ".ent"));
    EXPECT_TRUE(Contains("ENDMDL", "MDL"));
}
