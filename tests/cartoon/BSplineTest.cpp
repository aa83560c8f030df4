// Uniform cubic B-spline segment: values, tangents, table mode and the copy that does not refresh.
#include <gtest/gtest.h>

#include "cartoon/BSpline.hpp"

namespace {

using engine::Vector3;

// The tolerance is absolute and applies to x, y and z separately, so a failure names the component
// that is off.
void ExpectNear(const Vector3& actual, const Vector3& expected, float tolerance = 1e-5f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// The array reference takes a braced list of at most four points. The tests evaluate the returned
// spline at once, so they rely on SetCPoint leaving the coefficients up to date.
BSpline WithPoints(const Vector3 (&points)[4], bool lookup = false) {
    BSpline spline(lookup);
    for (int i = 0; i < 4; ++i) spline.SetCPoint(i, points[i]);
    return spline;
}

TEST(BSpline, FourEqualPointsGiveThatPointAndAZeroTangent) {
    const Vector3 p(1.5f, -2.0f, 3.25f);
    BSpline spline = WithPoints({p, p, p, p});
    for (float t : {0.0f, 0.25f, 0.5f, 0.9f, 1.0f}) {
        ExpectNear(spline.Feval(t), p);
        ExpectNear(spline.Deval(t), Vector3(0.0f));
    }
}

TEST(BSpline, CollinearEvenPointsGiveOnePlusTAndAUnitTangent) {
    // Even spacing makes the cubic linear: at t = 0, x is (0 + 4 + 2) / 6 = 1, and at t = 1 it is
    // (1 + 8 + 3) / 6 = 2. The segment therefore runs from the second point to the third.
    BSpline spline = WithPoints({{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}});
    for (float t : {0.0f, 0.1f, 0.37f, 0.5f, 1.0f}) {
        ExpectNear(spline.Feval(t), Vector3(1.0f + t, 0.0f, 0.0f));
        ExpectNear(spline.Deval(t), Vector3(1.0f, 0.0f, 0.0f));
        EXPECT_NEAR(spline.FevalX(t), 1.0f + t, 1e-5f);
        EXPECT_NEAR(spline.DevalX(t), 1.0f, 1e-5f);
        EXPECT_NEAR(spline.FevalY(t), 0.0f, 1e-6f);
        EXPECT_NEAR(spline.DevalZ(t), 0.0f, 1e-6f);
    }
}

TEST(BSpline, EndPointsAreWeightedMeansOfTheControlPoints) {
    const Vector3 P[4] = {{0, 0, 0}, {2, 1, 0}, {3, -1, 4}, {-5, 2, 1}};
    BSpline spline = WithPoints(P);
    // At either end one control point has weight zero: P[3] does not affect t = 0 and P[0] does
    // not affect t = 1. Here x starts at (0 + 8 + 3) / 6 = 11/6 and ends at (2 + 12 - 5) / 6 =
    // 1.5.
    ExpectNear(spline.Feval(0.0f), (P[0] + 4.0f * P[1] + P[2]) / 6.0f);
    ExpectNear(spline.Feval(1.0f), (P[1] + 4.0f * P[2] + P[3]) / 6.0f);
    // Tangents at the ends: (P2 - P0) / 2 and (P3 - P1) / 2.
    ExpectNear(spline.Deval(0.0f), (P[2] - P[0]) / 2.0f);
    ExpectNear(spline.Deval(1.0f), (P[3] - P[1]) / 2.0f);
}

TEST(BSpline, TableModeTruncatesToTenthsAndKeepsToTheTable) {
    const Vector3 P[4] = {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}};
    BSpline table = WithPoints(P, true);
    EXPECT_TRUE(table.lookup);
    // The table is cut, not rounded: 0.37 reads the entry for 0.3 and gives 1.3, where direct
    // evaluation would give 1.37. Below, 1.7 reads the entry of t = 1 and -0.5 that of t = 0.
    ExpectNear(table.Feval(0.37f), Vector3(1.3f, 0.0f, 0.0f));
    ExpectNear(table.Feval(1.0f), Vector3(2.0f, 0.0f, 0.0f));
    ExpectNear(table.Feval(1.7f), Vector3(2.0f, 0.0f, 0.0f));
    ExpectNear(table.Feval(-0.5f), Vector3(1.0f, 0.0f, 0.0f));
    // Table mode is the default, which is why WithPoints passes its flag explicitly.
    EXPECT_TRUE(BSpline().lookup);
    EXPECT_FALSE(BSpline(false).lookup);
}

TEST(BSpline, CopyDoesNotRefreshTheCoefficientsUntilTheNextChange) {
    BSpline spline = WithPoints({{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}});
    // The source index comes first: point 3 overwrites point 2. GetCPoint shows the change at
    // once, while Feval still works from the coefficients of the old points.
    spline.CopyCPoints(3, 2);
    EXPECT_EQ(spline.GetCPoint(2), Vector3(3, 0, 0));
    ExpectNear(spline.Feval(0.0f), Vector3(1.0f, 0.0f, 0.0f));  // old curve
    spline.UpdateMatrix3();
    ExpectNear(spline.Feval(0.0f), Vector3((0.0f + 4.0f + 3.0f) / 6.0f, 0.0f, 0.0f));
}

TEST(BSpline, ShiftMovesEachPointDownAndRefreshes) {
    BSpline spline = WithPoints({{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}});
    // The points 0, 1, 2, 3 become 1, 2, 3, 3, the last one staying doubled until a caller sets
    // it. Feval(0) is then 12 / 6 = 2 without a call to UpdateMatrix3.
    spline.ShiftBSplineCPoints();
    EXPECT_EQ(spline.GetCPoint(0), Vector3(1, 0, 0));
    EXPECT_EQ(spline.GetCPoint(2), Vector3(3, 0, 0));
    EXPECT_EQ(spline.GetCPoint(3), Vector3(3, 0, 0));
    ExpectNear(spline.Feval(0.0f), Vector3((1.0f + 8.0f + 3.0f) / 6.0f, 0.0f, 0.0f));
}

TEST(BSpline, BezierHelpersFollowTheBernsteinPolynomials) {
    EXPECT_EQ(BSpline::Factorial(0), 1.0);
    EXPECT_EQ(BSpline::Factorial(5), 120.0);
    struct Case { int i, n; double expected; };
    // The last case has i above n and must give zero. The comparison is exact, so the coefficients
    // have to come out as whole numbers.
    for (const Case& c : {Case{0, 1, 1}, Case{1, 1, 1}, Case{2, 4, 6}, Case{3, 10, 120},
                          Case{5, 10, 252}, Case{10, 10, 1}, Case{3, 12, 220}, Case{6, 2, 0}}) {
        EXPECT_EQ(BSpline::BinomialCoef(c.i, c.n), c.expected) << c.i << " of " << c.n;
    }
    EXPECT_NEAR(BSpline::BersteinPol(1, 3, 0.5), 0.375, 1e-12);
    // The Bernstein polynomials of one order sum to one, their derivatives to zero.
    double sum = 0.0, derivative = 0.0;
    for (int i = 0; i <= 4; ++i) {
        sum += BSpline::BersteinPol(i, 4, 0.3);
        derivative += BSpline::DBersteinPol(i, 4, 0.3);
    }
    EXPECT_NEAR(sum, 1.0, 1e-12);
    EXPECT_NEAR(derivative, 0.0, 1e-12);
    EXPECT_NEAR(BSpline::DBersteinPol(0, 3, 0.5), -0.75, 1e-12);  // -3 (1 - u)^2
}

TEST(BSpline, Feval2IsACubicBezierOnTheCoefficientRows) {
    BSpline spline = WithPoints({{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}});
    Vector3 p;
    // At u = 0 only the first Bernstein weight is non-zero and at u = 1 only the last, so the ends
    // must equal rows 0 and 3 of m3.
    spline.Feval2(0.0f, p);
    ExpectNear(p, Vector3(spline.m3[0][0], spline.m3[0][1], spline.m3[0][2]));
    spline.Feval2(1.0f, p);
    ExpectNear(p, Vector3(spline.m3[3][0], spline.m3[3][1], spline.m3[3][2]));
}

}  // namespace
