// Easing and quaternion helpers against values worked out by hand.
#include "cartoon/MathUtils.hpp"

#include <gtest/gtest.h>

#include <cmath>

namespace {

engine::Quaternion Q(float x, float y, float z, float w) {
    engine::Quaternion q;
    q.x = x;
    q.y = y;
    q.z = z;
    q.w = w;
    return q;
}

// Rotation about z by the given degrees.
engine::Quaternion AboutZ(float degrees) {
    const float half = degrees * 3.14159265f / 360.0f;
    return Q(0, 0, std::sin(half), std::cos(half));
}

void ExpectQuat(const engine::Quaternion& expected, const engine::Quaternion& actual, float tolerance = 1e-5f) {
    EXPECT_NEAR(expected.x, actual.x, tolerance);
    EXPECT_NEAR(expected.y, actual.y, tolerance);
    EXPECT_NEAR(expected.z, actual.z, tolerance);
    EXPECT_NEAR(expected.w, actual.w, tolerance);
}

TEST(MathUtilsEase, MatchesWorkedValues) {
    struct Case {
        float t, k1, k2, expected;
    };
    // f = 2k1/pi + k2 - k1 + 2(1 - k2)/pi; e.g. (0.1, 0.2, 0.8):
    // s = 0.2 * 2/pi * (sin(-pi/4) + 1) = 0.037292, f = 0.854648, s/f = 0.043634.
    const Case cases[] = {
        {0.1f, 0.2f, 0.8f, 0.043635f}, {0.5f, 0.2f, 0.8f, 0.5f},   {0.9f, 0.2f, 0.8f, 0.956365f},
        {0.0f, 0.2f, 0.8f, 0.0f},      {1.0f, 0.2f, 0.8f, 1.0f},   {0.5f, 0.0f, 1.0f, 0.5f},
        {0.0f, 0.0f, 1.0f, 0.0f},      {0.999f, 0.0f, 1.0f, 0.999f},
        // The backbone limits: slope 1/f below 0.1 (f = 0.672958), sine ease-out above.
        {0.05f, 0.0f, 0.1f, 0.074299f}, {1.0f, 0.0f, 0.1f, 1.0f},
        {0.55f, 0.0f, 0.1f, 0.750630f},
    };
    for (const auto& c : cases) {
        EXPECT_NEAR(c.expected, MathUtils::Ease(c.t, c.k1, c.k2), 1e-4f)
            << "Ease(" << c.t << ", " << c.k1 << ", " << c.k2 << ")";
    }
}

TEST(MathUtilsEase, ZeroWidthRangesGiveNaNOutsideTheMiddle) {
    EXPECT_TRUE(std::isnan(MathUtils::Ease(1.0f, 0.0f, 1.0f)));
    EXPECT_TRUE(std::isnan(MathUtils::Ease(1.5f, 0.0f, 1.0f)));
    EXPECT_TRUE(std::isnan(MathUtils::Ease(-0.1f, 0.0f, 1.0f)));
}

TEST(MathUtilsQuat, LengthAndConjugate) {
    EXPECT_NEAR(std::sqrt(30.0f), MathUtils::GetQuatLength(Q(1, 2, 3, 4)), 1e-6f);
    ExpectQuat(Q(-1, -2, -3, 4), MathUtils::GetQuatConjugate(Q(1, 2, 3, 4)));
}

TEST(MathUtilsQuat, LogAndExpOfAQuarterTurn) {
    // 90 degrees about z: theta = pi/4, so the log is (0, 0, pi/4, 0).
    const float quarterPi = 0.78539816f;
    ExpectQuat(Q(0, 0, quarterPi, 0), MathUtils::GetQuatLog(AboutZ(90)));
    ExpectQuat(AboutZ(90), MathUtils::GetQuatExp(Q(0, 0, quarterPi, 0)));
    // Identity and zero stay finite.
    ExpectQuat(Q(0, 0, 0, 0), MathUtils::GetQuatLog(Q(0, 0, 0, 1)));
    ExpectQuat(Q(0, 0, 0, 1), MathUtils::GetQuatExp(Q(0, 0, 0, 0)));
    // |w| >= 1 leaves the vector part unscaled.
    ExpectQuat(Q(0.5f, 0, 0, 0), MathUtils::GetQuatLog(Q(0.5f, 0, 0, 1.2f)));
}

TEST(MathUtilsQuat, SlerpCases) {
    // Halfway from identity to 90 degrees about z is 45 degrees: (0, 0, sin 22.5, cos 22.5).
    ExpectQuat(Q(0, 0, 0.3826834f, 0.9238795f), MathUtils::Slerp(Q(0, 0, 0, 1), AboutZ(90), 0.5f));
    // Equal inputs use the linear weights.
    ExpectQuat(AboutZ(30), MathUtils::Slerp(AboutZ(30), AboutZ(30), 0.7f));
    // No sign flip: towards (0, 0, .7071, -.7071) (dot -0.7071) it takes the long way,
    // k0 = k1 = sin(3pi/8) / sin(3pi/4) = 1.306563 at t = 0.5.
    ExpectQuat(Q(0, 0, 0.9238795f, 0.3826834f),
               MathUtils::Slerp(Q(0, 0, 0, 1), Q(0, 0, 0.7071068f, -0.7071068f), 0.5f));
    // Exactly opposite: t = 0 gives p, t = 1 the perpendicular (-p.y, p.x, -p.w, p.z).
    const engine::Quaternion p = Q(0.1f, 0.2f, 0.3f, 0.9273618f);
    const engine::Quaternion minusP = Q(-p.x, -p.y, -p.z, -p.w);
    ExpectQuat(p, MathUtils::Slerp(p, minusP, 0.0f));
    ExpectQuat(Q(-p.y, p.x, -p.w, p.z), MathUtils::Slerp(p, minusP, 1.0f));
}

TEST(MathUtilsQuat, SquadIntermediate) {
    // A steady turn (0, 90, 180 degrees) has its intermediate at the middle key itself.
    ExpectQuat(AboutZ(90), MathUtils::GetSquadIntermediate(AboutZ(0), AboutZ(90), AboutZ(180)));
    // 0, 90, 90: L = (0, 0, -pi/4, 0); exp(-L/4) is 22.5 degrees, so the result is 112.5.
    ExpectQuat(AboutZ(112.5f), MathUtils::GetSquadIntermediate(AboutZ(0), AboutZ(90), AboutZ(90)));
}

TEST(MathUtilsQuat, SquadEndsAtItsKeysAndBlendsBetween) {
    const engine::Quaternion q0 = AboutZ(10), q1 = AboutZ(70), a0 = AboutZ(20), a1 = AboutZ(50);
    ExpectQuat(q0, MathUtils::GetQuatSquad(0.0f, q0, q1, a0, a1));
    ExpectQuat(q1, MathUtils::GetQuatSquad(1.0f, q0, q1, a0, a1));
    // t = 0.5: slerp(40 deg, 35 deg, 0.5) = 37.5 degrees about z.
    ExpectQuat(AboutZ(37.5f), MathUtils::GetQuatSquad(0.5f, q0, q1, a0, a1));
}

}  // namespace
