// 4 x 4 matrices held as [row][column] arrays, and the few constructors of rotation parts.
#pragma once

#include <array>

#include "engine/core/Math.hpp"

namespace DisplayControl {

class DMatrix {
public:
    using Matrix = std::array<std::array<float, 4>, 4>;

    // r1 x r2: [i][j] = sum over k of r1[i][k] * r2[k][j].
    static Matrix Multiply(const Matrix& r1, const Matrix& r2);
    static Matrix Transpose(const Matrix& m);
    // All zero but the first row, (v.x, v.y, v.z, 1).
    static Matrix CreateMatrix(const engine::Vector3& v);
    // Rows (b, a, 0, 0), (-a, b, 0, 0), (0, 0, 1, 0), (0, 0, 0, 1).
    static Matrix initMatrixZ(float a, float b);
    // Rows (1, 0, 0, 0), (0, a, b, 0), (0, -b, a, 0), (0, 0, 0, 1).
    static Matrix initMatrixX(float a, float b);
    // Changes nothing.
    static void RotationMatrix(const engine::Vector3&, const engine::Vector3&, const engine::Vector3&, float) {}
};

}  // namespace DisplayControl
