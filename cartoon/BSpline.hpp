// One segment of a uniform cubic B-spline in 3D: four control points, their product with the
// basis matrix, and evaluation of points and tangents (the cartoon's edges and centre line).
#pragma once

#include <array>

#include "engine/core/Math.hpp"

class BSpline {
public:
    static constexpr int MAX_BEZIER_ORDER = 10;
    static const float BSplineMatrix[4][4];
    // Entry [i][n - 1] is C(n, i).
    static const std::array<std::array<int, MAX_BEZIER_ORDER>, MAX_BEZIER_ORDER + 1> BinomialCoefTable;
    // Row k: powers of u = k / 10 for a point, and their derivatives for a tangent.
    static const std::array<std::array<float, 4>, 11> TVectorTable;
    static const std::array<std::array<float, 4>, 11> DTVectorTable;

    float bSplineCPoints[4][3];
    bool lookup;
    float m3[4][3];
    float TVector[4];
    float DTVector[4];
    float pt[3];
    float tg[3];

    BSpline() { InitParameters(true); }
    explicit BSpline(bool t) { InitParameters(t); }

    void InitParameters(bool t);

    void SetCPoint(int n, const engine::Vector3& p);
    void GetCPoint(int n, engine::Vector3& p) const;
    engine::Vector3 GetCPoint(int n) const;
    void ShiftBSplineCPoints();
    // Does not refresh the coefficients: evaluation keeps the old curve until the next change.
    void CopyCPoints(int n_source, int n_dest);
    void UpdateMatrix3();

    void Feval(float t, engine::Vector3& p);
    void Deval(float t, engine::Vector3& d);
    engine::Vector3 Feval(float t);
    engine::Vector3 Deval(float t);
    float FevalX(float t);
    float FevalY(float t);
    float FevalZ(float t);
    float DevalX(float t);
    float DevalY(float t);
    float DevalZ(float t);
    // A cubic Bezier evaluation on the rows of the coefficient matrix.
    void Feval2(float t, engine::Vector3& p);

    void EvalPoint(float t);
    void EvalTangent(float t);
    void BSplinePoint(float t);
    void BSplineTangent(float t);
    void BSplinePointI(int k);
    void BSplineTangentI(int k);

    static double Factorial(int n);
    static double BinomialCoef(int i, int n);
    static double BersteinPol(int i, int n, double u);
    static double DBersteinPol(int i, int n, double u);

private:
    // Table row for t: truncated t * 10, kept to the table's 0..10.
    static int TableRow(float t);
    // powers x m3; returned in registers (reading pt back right after writing it stalls).
    engine::Vector3 Product(const float* powers) const;
    engine::Vector3 Point(float t);
    engine::Vector3 Tangent(float t);
};
