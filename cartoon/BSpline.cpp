// Uniform cubic B-spline segment: coefficients, point and tangent evaluation, Bezier helpers.
#include "cartoon/BSpline.hpp"

#include <algorithm>
#include <cmath>

namespace {

using Table4 = std::array<std::array<float, 4>, 11>;

// Only i up to n is filled, so an entry with i above n keeps the 0 of the initialiser, which is
// the right coefficient for it.
constexpr std::array<std::array<int, BSpline::MAX_BEZIER_ORDER>, BSpline::MAX_BEZIER_ORDER + 1>
MakeBinomialTable() {
    std::array<std::array<int, BSpline::MAX_BEZIER_ORDER>, BSpline::MAX_BEZIER_ORDER + 1> table{};
    for (int n = 1; n <= BSpline::MAX_BEZIER_ORDER; ++n) {
        long long c = 1;  // C(n, 0)
        for (int i = 0; i <= n; ++i) {
            table[i][n - 1] = static_cast<int>(c);
            // Multiplying before dividing keeps the integer division exact. For n = 4 the values
            // run 1, 4, 6, 4, 1: at i = 1, 4 * 3 / 2 gives 6.
            c = c * (n - i) / (i + 1);
        }
    }
    return table;
}

constexpr Table4 MakeTVectorTable() {
    Table4 table{};
    for (int k = 0; k <= 10; ++k) {
        const float u = k / 10.0f;
        // Highest power first, matching the row order of m3. Row 5 is 0.125, 0.25, 0.5, 1.
        table[k] = {u * u * u, u * u, u, 1.0f};
    }
    return table;
}

constexpr Table4 MakeDTVectorTable() {
    Table4 table{};
    for (int k = 0; k <= 10; ++k) {
        const float u = k / 10.0f;
        // The closing 0 drops the constant row of m3 from a tangent.
        table[k] = {3.0f * u * u, 2.0f * u, 1.0f, 0.0f};
    }
    return table;
}

}  // namespace

// The first three rows sum to 0 and the last to 1, so the four control points' weights add up to 1
// at every t. At t = 0 the point is (P0 + 4 P1 + P2) / 6, so the curve in general passes near its
// control points, not through them.
const float BSpline::BSplineMatrix[4][4] = {
    {-1.0f / 6.0f, 1.0f / 2.0f, -1.0f / 2.0f, 1.0f / 6.0f},
    {1.0f / 2.0f, -1.0f, 1.0f / 2.0f, 0.0f},
    {-1.0f / 2.0f, 0.0f, 1.0f / 2.0f, 0.0f},
    {1.0f / 6.0f, 2.0f / 3.0f, 1.0f / 6.0f, 0.0f},
};

const std::array<std::array<int, BSpline::MAX_BEZIER_ORDER>, BSpline::MAX_BEZIER_ORDER + 1>
    BSpline::BinomialCoefTable = MakeBinomialTable();
const Table4 BSpline::TVectorTable = MakeTVectorTable();
const Table4 BSpline::DTVectorTable = MakeDTVectorTable();

// With control points and m3 both zero the two agree without UpdateMatrix3, and evaluating before
// a point is set gives the origin.
void BSpline::InitParameters(bool t) {
    for (int i = 0; i < 4; ++i) {
        for (int j = 0; j < 3; ++j) {
            bSplineCPoints[i][j] = 0.0f;
            m3[i][j] = 0.0f;
        }
        TVector[i] = 0.0f;
        DTVector[i] = 0.0f;
    }
    for (int j = 0; j < 3; ++j) {
        pt[j] = 0.0f;
        tg[j] = 0.0f;
    }
    lookup = t;
}

// An index outside 0..3 is ignored. The coefficients are refreshed on each call, so while four new
// points are being set the curve mixes old and new ones until the last is in.
void BSpline::SetCPoint(int n, const engine::Vector3& p) {
    if (n < 0 || n > 3) return;
    bSplineCPoints[n][0] = p.x;
    bSplineCPoints[n][1] = p.y;
    bSplineCPoints[n][2] = p.z;
    UpdateMatrix3();
}

void BSpline::GetCPoint(int n, engine::Vector3& p) const {
    if (n < 0 || n > 3) return;
    p = engine::Vector3(bSplineCPoints[n][0], bSplineCPoints[n][1], bSplineCPoints[n][2]);
}

// Returns the zero vector for a bad index, because the other overload then leaves p as it was.
engine::Vector3 BSpline::GetCPoint(int n) const {
    engine::Vector3 p(0.0f);
    GetCPoint(n, p);
    return p;
}

// Steps to the next segment of a longer curve. Slot 3 keeps its old point, so slots 2 and 3 are
// equal until SetCPoint(3, ...) supplies the new one. The ascending order matters: each row is
// read before it is overwritten.
void BSpline::ShiftBSplineCPoints() {
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) bSplineCPoints[i][j] = bSplineCPoints[i + 1][j];
    UpdateMatrix3();
}

void BSpline::CopyCPoints(int n_source, int n_dest) {
    if (n_source < 0 || n_source > 3 || n_dest < 0 || n_dest > 3) return;
    for (int j = 0; j < 3; ++j) bSplineCPoints[n_dest][j] = bSplineCPoints[n_source][j];
}

// m3 = BSplineMatrix x control points. For x coordinates 0, 1, 2, 3 the column becomes 0, 0, 1, 1,
// that is x = t + 1. It must run after a change of control points, since evaluation reads m3
// alone.
void BSpline::UpdateMatrix3() {
    for (int i = 0; i < 4; ++i) {
        for (int j = 0; j < 3; ++j) {
            float sum = 0.0f;
            for (int k = 0; k < 4; ++k) sum += BSplineMatrix[i][k] * bSplineCPoints[k][j];
            m3[i][j] = sum;
        }
    }
}

namespace {

void Store(float* target, const engine::Vector3& v) {
    target[0] = v.x;
    target[1] = v.y;
    target[2] = v.z;
}

}  // namespace

// The range is tested before the cast, as converting an out-of-range float to int is undefined. t
// = 0.37 gives row 3, so table mode evaluates at 0.3.
int BSpline::TableRow(float t) {
    float row = t * 10.0f;
    if (!(row > 0.0f)) return 0;  // also catches NaN
    if (row >= 10.0f) return 10;
    return static_cast<int>(row);
}

void BSpline::EvalPoint(float t) { Point(t); }
void BSpline::EvalTangent(float t) { Tangent(t); }

// Switches the table off for one call, so t is used exactly, then restores the caller's mode.
void BSpline::BSplinePoint(float t) {
    const bool table = lookup;
    lookup = false;
    Point(t);
    lookup = table;
}

void BSpline::BSplineTangent(float t) {
    const bool table = lookup;
    lookup = false;
    Tangent(t);
    lookup = table;
}

// Reads row k whatever the lookup mode is; k outside 0..10 is clamped to the nearest end.
void BSpline::BSplinePointI(int k) {
    k = std::clamp(k, 0, 10);
    for (int i = 0; i < 4; ++i) TVector[i] = TVectorTable[k][i];
    Store(pt, Product(TVector));
}

void BSpline::BSplineTangentI(int k) {
    k = std::clamp(k, 0, 10);
    for (int i = 0; i < 4; ++i) DTVector[i] = DTVectorTable[k][i];
    Store(tg, Product(DTVector));
}

void BSpline::Feval(float t, engine::Vector3& p) { p = Point(t); }
void BSpline::Deval(float t, engine::Vector3& d) { d = Tangent(t); }

// Each component call evaluates the whole point and overwrites pt and TVector; Feval gives all
// three for the same cost.
float BSpline::FevalX(float t) { return Point(t).x; }
float BSpline::FevalY(float t) { return Point(t).y; }
float BSpline::FevalZ(float t) { return Point(t).z; }
float BSpline::DevalX(float t) { return Tangent(t).x; }
float BSpline::DevalY(float t) { return Tangent(t).y; }
float BSpline::DevalZ(float t) { return Tangent(t).z; }

// EvalPoint only refreshes pt and TVector here. p comes from the Bernstein weights of the exact t,
// so it differs from pt in general: at t = 0 it is row 0 of m3.
void BSpline::Feval2(float t, engine::Vector3& p) {
    EvalPoint(t);
    const float u = 1.0f - t;
    const float w[4] = {u * u * u, 3.0f * t * u * u, 3.0f * t * t * u, t * t * t};
    p = Product(w);
}

double BSpline::Factorial(int n) {
    double r = 1.0;
    for (int k = 2; k <= n; ++k) r *= k;
    return r;
}

// n = 0 has no table column and goes through the factorials, giving 1 for i = 0.
double BSpline::BinomialCoef(int i, int n) {
    if (i >= 0 && i <= MAX_BEZIER_ORDER && n >= 1 && n <= MAX_BEZIER_ORDER)
        return BinomialCoefTable[i][n - 1];
    return Factorial(n) / (Factorial(i) * Factorial(n - i));
}

double BSpline::BersteinPol(int i, int n, double u) {
    return BinomialCoef(i, n) * std::pow(u, i) * std::pow(1.0 - u, n - i);
}

// Product rule on u^i (1 - u)^(n - i). The tests on i == 0 and i == n avoid a power of -1, which
// at u = 0 or u = 1 would give 0 times infinity, a NaN.
double BSpline::DBersteinPol(int i, int n, double u) {
    const double first = i == 0 ? 0.0 : i * std::pow(u, i - 1) * std::pow(1.0 - u, n - i);
    const double second = i == n ? 0.0 : (i - n) * std::pow(u, i) * std::pow(1.0 - u, n - i - 1);
    return BinomialCoef(i, n) * (first + second);
}
