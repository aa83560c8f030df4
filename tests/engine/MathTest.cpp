// Vector and rotation maths: Euler z-x-y, LookRotation and zero safety against hand-computed values.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Math.hpp"

using namespace engine;

namespace {

// Checks the engine's vector, quaternion, matrix and colour helpers against values worked out by
// hand. Most rotation tests compare through two helpers: one matches vectors axis by axis, the
// other matches quaternions while ignoring their sign. Three small matrix builders give an
// independent route to the same rotations, so the Euler convention is not tested against itself.
// The tables hold one row per case and put the inputs in the failure trace. The tests share no
// mutable state and can run in any order.
constexpr float kEps = 1e-5f;

// Compares each axis on its own so a failure names the axis. A NaN component fails too, since a
// NaN difference is not within the tolerance; the zero-vector tests rely on that.
void ExpectVec(const Vector3& actual, const Vector3& expected, float eps = kEps) {
    EXPECT_NEAR(actual.x, expected.x, eps) << "x";
    EXPECT_NEAR(actual.y, expected.y, eps) << "y";
    EXPECT_NEAR(actual.z, expected.z, eps) << "z";
}

// Same rotation (q and -q are equal rotations).
void ExpectSameRotation(const Quaternion& actual, const Quaternion& expected, float eps = 1e-5f) {
    // For unit quaternions this dot is the cosine of half the angle between the rotations. It is
    // flat near 1, so an eps of 1e-5 still admits about half a degree; tests that need a tighter
    // check also compare rotated vectors.
    EXPECT_NEAR(std::abs(Dot(actual, expected)), 1.0f, eps);
}

bool Finite(const Vector3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// Rotation matrices written out by hand (row, column) for a y-up frame.
glm::mat3 Rx(float degrees) {
    float c = std::cos(degrees * kDeg2Rad), s = std::sin(degrees * kDeg2Rad);
    // glm takes its constructor arguments column by column. Transposing lets the nine numbers be
    // read as rows. At 90 degrees the third column becomes (0, -1, 0), so forward turns to down.
    return glm::transpose(glm::mat3(1, 0, 0, 0, c, -s, 0, s, c));
}
glm::mat3 Ry(float degrees) {
    float c = std::cos(degrees * kDeg2Rad), s = std::sin(degrees * kDeg2Rad);
    return glm::transpose(glm::mat3(c, 0, s, 0, 1, 0, -s, 0, c));
}
glm::mat3 Rz(float degrees) {
    float c = std::cos(degrees * kDeg2Rad), s = std::sin(degrees * kDeg2Rad);
    return glm::transpose(glm::mat3(c, -s, 0, s, c, 0, 0, 0, 1));
}

}  // namespace

TEST(Math, EulerTurnsTheAxesAsExpected) {
    struct Case {
        Vector3 euler, input, expected;
    };
    // The last row also depends on order: pitch first sends forward to down, which yaw leaves
    // alone, whereas yaw first would end at right.
    const Case cases[] = {
        {{90, 0, 0}, kForward, kDown},       // pitch down
        {{0, 90, 0}, kForward, kRight},      // yaw right
        {{0, 0, 90}, kRight, kUp},           // roll
        {{0, 180, 0}, kForward, kBack},
        {{-90, 0, 0}, kForward, kUp},
        // z first, then x, then y: these two give different answers for any other order.
        {{0, 90, 90}, kUp, kForward},        // z: up -> left; y: left -> forward
        {{90, 0, 90}, kRight, kForward},     // z: right -> up; x: up -> forward
        {{90, 90, 0}, kForward, kDown},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "Euler(" << c.euler.x << ", " << c.euler.y << ", " << c.euler.z << ")");
        ExpectVec(Rotate(Euler(c.euler), c.input), c.expected);
    }
}

TEST(Math, EulerEqualsTheProductYThenXThenZ) {
    // Besides ordinary angles the set has negative ones, a roll past 180, a pitch one degree short
    // of straight down, and whole turns that must come out as the identity.
    const Vector3 angles[] = {{30, 45, 60}, {-20, 170, 5}, {89, -45, 200}, {0, 0, 0}, {360, 720, -360}};
    for (const auto& a : angles) {
        // With column vectors the rightmost factor acts first, so this product rolls, then
        // pitches, then yaws.
        glm::mat3 expected = Ry(a.y) * Rx(a.x) * Rz(a.z);
        glm::mat3 actual = glm::mat3_cast(Euler(a));
        // glm indexes a matrix as [column][row]; both sides use the same order, so the loops
        // compare like with like.
        for (int column = 0; column < 3; ++column)
            for (int row = 0; row < 3; ++row) EXPECT_NEAR(actual[column][row], expected[column][row], 1e-5f);
    }
    // A written-out quaternion: Euler(0, 90, 0) = (w = cos 45, y = sin 45).
    Quaternion yaw = Euler(0, 90, 0);
    // These checks fix the sign as well: the negated quaternion is the same rotation but would
    // fail here.
    EXPECT_NEAR(yaw.w, std::sqrt(0.5f), kEps);
    EXPECT_NEAR(yaw.y, std::sqrt(0.5f), kEps);
    EXPECT_NEAR(yaw.x, 0.0f, kEps);
    EXPECT_NEAR(yaw.z, 0.0f, kEps);
}

TEST(Math, EulerAnglesRecoverTheAnglesInZeroTo360) {
    struct Case {
        Vector3 in, out;
    };
    // Inputs outside the range come back wrapped, as -10 does as 350. In the last row y takes 30 -
    // 40 = -10, which wraps to 350, and z is left at 0.
    const Case cases[] = {
        {{10, 20, 30}, {10, 20, 30}},
        {{-10, 0, 0}, {350, 0, 0}},
        {{0, -90, 0}, {0, 270, 0}},
        {{45, 135, 300}, {45, 135, 300}},
        {{0, 0, 0}, {0, 0, 0}},
        // Straight down: y and z turn about the same axis; it is all given to y (y - z).
        {{90, 30, 0}, {90, 30, 0}},
        {{90, 30, 40}, {90, 350, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.in.x << ", " << c.in.y << ", " << c.in.z);
        Vector3 out = EulerAngles(Euler(c.in));
        // Neighbouring floats near 350 are about 3e-5 apart, further than kEps, so angles in
        // degrees need this wider tolerance.
        ExpectVec(out, c.out, 2e-3f);
        for (float v : {out.x, out.y, out.z}) {
            EXPECT_GE(v, 0.0f);
            // The upper bound is exclusive. Adding 360 to a tiny negative such as -1e-6 rounds to
            // exactly 360 in float, and this line would catch it.
            EXPECT_LT(v, 360.0f);
        }
        // Rebuilding the rotation proves the recovered angles equivalent even where they differ
        // from the input, as in the straight-down row.
        ExpectSameRotation(Euler(out), Euler(c.in), 1e-4f);
    }
}

TEST(Math, LookRotationAgainstHandComputedRotations) {
    struct Case {
        Vector3 forward, up;
        Quaternion expected;
    };
    // Forwards of length 5 and of length sqrt(2) are included to show that only the direction
    // counts.
    const Case cases[] = {
        {{0, 0, 1}, kUp, QuaternionIdentity()},
        {{1, 0, 0}, kUp, Euler(0, 90, 0)},
        {{0, 0, -1}, kUp, Euler(0, 180, 0)},
        {{1, 0, 1}, kUp, Euler(0, 45, 0)},
        {{0, -1, 1}, kUp, Euler(45, 0, 0)},            // looking down is a positive pitch
        {{0, 0, 5}, {1, 0, 0}, Euler(0, 0, -90)},      // rolled so +y points along +x
        {{0, 0, 1}, {0, 3, 0.5f}, QuaternionIdentity()}, // up only needs to lean the right way
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "forward " << c.forward.x << "," << c.forward.y << "," << c.forward.z);
        Quaternion q = LookRotation(c.forward, c.up);
        ExpectSameRotation(q, c.expected);
        // Checks the forward axis directly, which is much stricter about small angles than the
        // quaternion dot.
        ExpectVec(Rotate(q, kForward), Normalize(c.forward));
    }
}

TEST(Math, LookRotationDegenerateInputsStayFinite) {
    ExpectSameRotation(LookRotation(kZero), QuaternionIdentity());
    // A forward this short counts as zero. Were it normalised instead, the result would be a yaw
    // of 90 degrees.
    ExpectSameRotation(LookRotation(Vector3(1e-7f, 0, 0)), QuaternionIdentity());
    // Forward parallel to up: forward is still honoured.
    for (Vector3 forward : {kUp, kDown, Vector3(0, 7, 0)}) {
        // With forward along up the roll is not determined, so only the direction and the unit
        // length are asserted, not a particular quaternion.
        Quaternion q = LookRotation(forward, kUp);
        ExpectVec(Rotate(q, kForward), Normalize(forward));
        EXPECT_NEAR(std::sqrt(Dot(q, q)), 1.0f, 1e-5f);
    }
    ExpectSameRotation(LookRotation(kForward, kZero), QuaternionIdentity());
}

TEST(Math, ZeroVectorsNeverGiveNaN) {
    ExpectVec(Normalize(kZero), kZero);
    // Together with the next line this brackets the cut-off: length 1e-6 counts as zero while 3e-5
    // is still normalised to full length.
    ExpectVec(Normalize(Vector3(1e-6f, 0, 0)), kZero);
    ExpectVec(Normalize(Vector3(0, 3e-5f, 0)), kUp);
    ExpectVec(Normalize(Vector3(3, 0, 4)), Vector3(0.6f, 0, 0.8f));
    EXPECT_EQ(Normalize(Vector2(0, 0)), Vector2(0, 0));
    EXPECT_EQ(Angle(kZero, kUp), 0.0f);
    EXPECT_NEAR(Angle(kUp, kRight), 90.0f, 1e-4f);
    EXPECT_NEAR(Angle(kUp, Vector3(0, -2, 0)), 180.0f, 1e-3f);
    ExpectSameRotation(AngleAxis(30, kZero), QuaternionIdentity());
    ExpectSameRotation(FromToRotation(kZero, kUp), QuaternionIdentity());
    ExpectVec(Project(kUp, kZero), kZero);
    ExpectVec(ClampMagnitude(kZero, 1), kZero);
    ExpectVec(MoveTowards(kZero, kZero, 1), kZero);
    ExpectSameRotation(Normalize(Quaternion(0, 0, 0, 0)), QuaternionIdentity());
    ExpectSameRotation(Inverse(Quaternion(0, 0, 0, 0)), QuaternionIdentity());
    // A zero matrix yields a homogeneous w of 0, so a plain divide would give NaN. Only finiteness
    // is required, not a particular point.
    EXPECT_TRUE(Finite(MultiplyPoint(Matrix4x4(0.0f), kOne)));
    // A zero matrix has no inverse, so the identity is the agreed fallback.
    EXPECT_EQ(InverseOrIdentity(Matrix4x4(0.0f)), Matrix4x4(1.0f));
    // The range from 2 to 2 is empty; the plain formula would be 3 / 0, and 0 is expected instead.
    EXPECT_EQ(InverseLerp(2, 2, 5), 0.0f);
}

TEST(Math, FromToRotationHandlesOppositeVectors) {
    for (Vector3 from : {kForward, kRight, kUp, Vector3(1, 2, 3)}) {
        // Opposite vectors have a zero cross product, so any perpendicular axis would do. The test
        // therefore checks where the vector lands and not which axis was chosen.
        Quaternion q = FromToRotation(from, -from);
        ExpectVec(Rotate(q, Normalize(from)), -Normalize(from));
    }
    ExpectVec(Rotate(FromToRotation(kRight, kUp), kRight), kUp);
}

TEST(Math, SlerpAndScalarHelpers) {
    Quaternion half = Slerp(QuaternionIdentity(), Euler(0, 90, 0), 0.5f);
    ExpectSameRotation(half, Euler(0, 45, 0));
    // The factor 2 is clamped to 1, so the result stops at the end rotation.
    ExpectSameRotation(Slerp(QuaternionIdentity(), Euler(0, 90, 0), 2.0f), Euler(0, 90, 0));
    EXPECT_NEAR(Angle(QuaternionIdentity(), Euler(0, 90, 0)), 90.0f, 1e-3f);
    // The difference takes the short way round with its sign: 350 to 10 passes through 360 and
    // gives +20, the reverse gives -20.
    EXPECT_FLOAT_EQ(DeltaAngle(350, 10), 20.0f);
    EXPECT_FLOAT_EQ(DeltaAngle(10, 350), -20.0f);
    EXPECT_FLOAT_EQ(Repeat(-1, 360), 359.0f);
    // The value climbs to 2 and then falls back, so 3 lands on 1.
    EXPECT_FLOAT_EQ(PingPong(3, 2), 1.0f);
    EXPECT_FLOAT_EQ(Lerp(0, 10, 1.5f), 10.0f);
    EXPECT_FLOAT_EQ(LerpUnclamped(0, 10, 1.5f), 15.0f);
    EXPECT_FLOAT_EQ(MoveTowards(0, 10, 3), 3.0f);
    // A step of 3 from 9 would reach 12; it stops at the target instead.
    EXPECT_FLOAT_EQ(MoveTowards(9, 10, 3), 10.0f);
}

TEST(Math, TRSAndMatrixHelpers) {
    Matrix4x4 m = TRS(Vector3(1, 2, 3), Euler(0, 90, 0), Vector3(2, 2, 2));
    // Scale acts first, then rotation, then translation: (1,0,0) becomes (2,0,0), then (0,0,-2),
    // then (1,2,1).
    ExpectVec(MultiplyPoint3x4(m, kRight), Vector3(1, 2, 1));  // (1,0,0) -> scaled, yawed to -z
    // A direction is scaled and rotated but not translated.
    ExpectVec(MultiplyVector(m, kRight), Vector3(0, 0, -2));
    ExpectVec(MultiplyPoint(InverseOrIdentity(m), Vector3(1, 2, 1)), kRight);
}

TEST(Math, ColoursConvertAndInterpolate) {
    // A half channel is 127.5 on the byte scale and rounds up to 128.
    EXPECT_EQ(Color(1, 0.5f, 0, 1).ToColor32(), Color32(255, 128, 0, 255));
    // Channels outside 0 to 1 are clamped before conversion, so 2 gives 255 and -1 gives 0 with no
    // wrap-around.
    EXPECT_EQ(Color(2, -1, 0.5f, 0).ToColor32(), Color32(255, 0, 128, 0));
    EXPECT_EQ(Color::Lerp(Color::black(), Color::white(), 0.5f), Color(0.5f, 0.5f, 0.5f, 1));
    float h, s, v;
    Color::RGBToHSV(Color(0, 1, 0), h, s, v);
    // Hue runs from 0 to 1 rather than in degrees: green sits at 120 of 360, hence one third.
    EXPECT_NEAR(h, 1.0f / 3.0f, 1e-5f);
    EXPECT_FLOAT_EQ(s, 1.0f);
    EXPECT_FLOAT_EQ(v, 1.0f);
    Color back = Color::HSVToRGB(h, s, v);
    EXPECT_NEAR(back.g, 1.0f, 1e-5f);
    EXPECT_NEAR(back.r, 0.0f, 1e-5f);
    EXPECT_EQ(Color32(255, 0, 0, 255).ToColor(), Color::red());
}
