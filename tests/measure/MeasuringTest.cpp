// The result format and the angle of the measuring tools.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>

#include "tools/MeasureAngle.hpp"
#include "tools/Measuring.hpp"

namespace {

// Checks the two pure functions behind the tools' texts from tables of inputs, with no scene:
// FormatGeneral for turning a float into text, and AngleAt for the angle in degrees at the middle
// point of three.
TEST(MeasuringFormat, SevenSignificantDigitsWithoutTrailingZeros) {
    struct Case {
        float value;
        const char* text;
    };
    // The exponent form starts below 0.0001 and from eight digits before the point: 0.0001 stays
    // plain while 0.00001 becomes 1E-05, and 12345678 becomes 1.234568E+07. Negative zero loses
    // its sign.
    const Case cases[] = {
        {1.5f, "1.5"},          {1.50000012f, "1.5"},   {90.0f, "90"},       {90.0000076f, "90.00001"},
        {0.0f, "0"},
        {-0.0f, "0"},           {36.8698959f, "36.8699"}, {2.82842712f, "2.828427"},
        {1234567.8f, "1234568"}, {0.1f, "0.1"},          {-12.25f, "-12.25"},
        {std::numeric_limits<float>::quiet_NaN(), "NaN"},
        {1e-5f, "1E-05"},       {0.0001f, "0.0001"},    {12345678.0f, "1.234568E+07"},
        {1234567.0f, "1234567"}, {-2.5e-7f, "-2.5E-07"}, {3e12f, "3E+12"},
    };
    for (const Case& c : cases) EXPECT_EQ(Measuring::FormatGeneral(c.value), c.text) << c.value;
}

TEST(MeasuringAngle, TheCosineIsClampedAndAZeroArmGivesNoAngle) {
    struct Case {
        engine::Vector3 p0, p1, p2;
        std::optional<float> degrees;
    };
    const Case cases[] = {
        {{1, 0, 0}, {0, 0, 0}, {0, 1, 0}, 90.0f},
        {{1, 0, 0}, {0, 0, 0}, {0.5f, 0.8660254f, 0}, 60.0f},
        // Nearly collinear points whose cosine rounds just past -1 and +1.
        {{-1e4f, 1e-3f, 0}, {0.1f, 0, 0}, {3e4f, -2e-3f, 0}, 180.0f},
        {{3e4f, 1e-3f, 7}, {0, 0, 0}, {3e4f, 1e-3f, 7}, 0.0f},
        {{44.0649109f, 99.4369659f, -16.5956039f}, {0, 0, 0},
         engine::Vector3(44.0649109f, 99.4369659f, -16.5956039f) * 86.5114746f, 0.0f},
        {{44.0649109f, 99.4369659f, -16.5956039f}, {0, 0, 0},
         engine::Vector3(44.0649109f, 99.4369659f, -16.5956039f) * -86.5114746f, 180.0f},
        {{0, 0, 0}, {0, 0, 0}, {0, 1, 0}, std::nullopt},
        {{1, 2, 3}, {1, 2, 3}, {1, 2, 3}, std::nullopt},
        {{1, 0, 0}, {0, 0, 0}, {0, 0, 0}, std::nullopt},
    };
    for (const Case& c : cases) {
        const std::optional<float> angle = MeasureAngle::AngleAt(c.p0, c.p1, c.p2);
        ASSERT_EQ(angle.has_value(), c.degrees.has_value());
        // Both sides are empty here, so there is no value to read below.
        if (!c.degrees) continue;
        // The arc cosine of a value just past 1 or -1 is NaN, which the clamp prevents.
        EXPECT_FALSE(std::isnan(*angle));
        // The tolerance is wide because near 0 and 180 degrees a tiny error in the cosine grows:
        // an error of 6e-8 already moves the angle by about 0.02 degrees.
        EXPECT_NEAR(*angle, *c.degrees, 0.05f);
    }
}

}  // namespace
