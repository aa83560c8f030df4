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
    engine::Vector3 Feval(float t) { return Point(t); }
    engine::Vector3 Deval(float t) { return Tangent(t); }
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
    // powers x m3. Inline, and returned rather than read back from pt: the cartoon evaluates
    // these some 200,000 times per protein, and a vector read back right after it was written
    // piecewise stalls.
    engine::Vector3 Product(const float* powers) const {
        engine::Vector3 out;
        for (int j = 0; j < 3; ++j) {
            float sum = 0.0f;
            for (int k = 0; k < 4; ++k) sum += powers[k] * m3[k][j];
            out[j] = sum;
        }
        return out;
    }
    engine::Vector3 Point(float t) {
        if (lookup) {
            const int k = TableRow(t);
            for (int i = 0; i < 4; ++i) TVector[i] = TVectorTable[k][i];
        } else {
            TVector[0] = t * t * t;
            TVector[1] = t * t;
            TVector[2] = t;
            TVector[3] = 1.0f;
        }
        const engine::Vector3 p = Product(TVector);
        pt[0] = p.x;
        pt[1] = p.y;
        pt[2] = p.z;
        return p;
    }
    engine::Vector3 Tangent(float t) {
        if (lookup) {
            const int k = TableRow(t);
            for (int i = 0; i < 4; ++i) DTVector[i] = DTVectorTable[k][i];
        } else {
            DTVector[0] = 3.0f * t * t;
            DTVector[1] = 2.0f * t;
            DTVector[2] = 1.0f;
            DTVector[3] = 0.0f;
        }
        const engine::Vector3 d = Product(DTVector);
        tg[0] = d.x;
        tg[1] = d.y;
        tg[2] = d.z;
        return d;
    }
};
