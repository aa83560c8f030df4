// The 4 x 4 matrix operations.
#include "model/DMatrix.hpp"

namespace DisplayControl {

// Order matters: a point from CreateMatrix goes in r1, because row 0 of the result reads only row
// 0 of r1.
DMatrix::Matrix DMatrix::Multiply(const Matrix& r1, const Matrix& r2) {
    // Rows of the transpose are the columns of r2, read in order.
    const Matrix t = Transpose(r2);
    Matrix out{};
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j) {
            float sum = 0.0f;
            for (int k = 0; k < 4; ++k) sum += r1[i][k] * t[j][k];
            out[i][j] = sum;
        }
    return out;
}

DMatrix::Matrix DMatrix::Transpose(const Matrix& m) {
    Matrix out{};
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j) out[i][j] = m[j][i];
    return out;
}

DMatrix::Matrix DMatrix::CreateMatrix(const engine::Vector3& v) {
    Matrix out{};
    out[0] = {v.x, v.y, v.z, 1.0f};
    return out;
}

// The diagonal takes b, so a rotation passes (sine, cosine): a = 1, b = 0 turns row (1, 0, 0, 1)
// into (0, 1, 0, 1).
DMatrix::Matrix DMatrix::initMatrixZ(float a, float b) {
    return Matrix{{{b, a, 0, 0}, {-a, b, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}}};
}

// The diagonal takes a, so a rotation passes (cosine, sine), the reverse of initMatrixZ.
DMatrix::Matrix DMatrix::initMatrixX(float a, float b) {
    return Matrix{{{1, 0, 0, 0}, {0, a, b, 0}, {0, -b, a, 0}, {0, 0, 0, 1}}};
}

}  // namespace DisplayControl
