// Easing and quaternion helpers of the camera flight and the backbone interpolation.
#include "cartoon/MathUtils.hpp"

#include <cmath>

namespace {
// Single-precision constants, so results match the float arithmetic the flight was tuned with.
constexpr float kPi = 3.1415927f;
constexpr float kHalfPi = 1.5707964f;
constexpr float kTwoOverPi = 0.63661975f;

// Field by field, so the result does not depend on GLM's constructor argument order.
engine::Quaternion Make(float x, float y, float z, float w) {
    engine::Quaternion q;
    q.x = x;
    q.y = y;
    q.z = z;
    q.w = w;
    return q;
}
}  // namespace

// Each piece is scaled so that its slope is 1 where it meets the straight middle, and the slope is
// 0 at t = 0 and t = 1, so the speed has no jump. Dividing by f, the unscaled value at t = 1,
// makes the end exactly 1. With k1 = 0.3 and k2 = 0.6, f is about 0.746 and Ease(0.3) is 0.191 /
// 0.746, about 0.256.
float MathUtils::Ease(float t, float k1, float k2) {
    const float f = k1 * 2.0f / kPi + k2 - k1 + (1.0f - k2) * 2.0f / kPi;
    float s;
    if (t < k1) {
        s = k1 * kTwoOverPi * (std::sin((t / k1) * kHalfPi - kHalfPi) + 1.0f);
    } else if (t < k2) {
        s = 2.0f * k1 / kPi + t - k1;
    } else {
        s = 2.0f * k1 / kPi + k2 - k1
            + (1.0f - k2) * kTwoOverPi * std::sin(((t - k2) / (1.0f - k2)) * kHalfPi);
    }
    return s / f;
}

float MathUtils::GetQuatLength(const engine::Quaternion& q) {
    return std::sqrt(q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w);
}

engine::Quaternion MathUtils::GetQuatConjugate(const engine::Quaternion& q) { return Make(-q.x, -q.y, -q.z, q.w); }

engine::Quaternion MathUtils::GetQuatLog(const engine::Quaternion& q) {
    engine::Quaternion result = Make(q.x, q.y, q.z, 0.0f);
    // Outside this range acos would give NaN; there the vector part is returned unscaled.
    if (std::fabs(q.w) < 1.0f) {
        const float theta = std::acos(q.w);
        const float s = std::sin(theta);
        // For a tiny angle theta / sin(theta) tends to 1, so skipping the scaling avoids a
        // division by nearly zero.
        if (std::fabs(s) > 0.0001f) {
            const float k = theta / s;
            result.x *= k;
            result.y *= k;
            result.z *= k;
        }
    }
    return result;
}

engine::Quaternion MathUtils::GetQuatExp(const engine::Quaternion& q) {
    const float a = std::sqrt(q.x * q.x + q.y * q.y + q.z * q.z);
    const float s = std::sin(a);
    engine::Quaternion result = Make(q.x, q.y, q.z, std::cos(a));
    if (std::fabs(s) > 0.0001f) {
        const float k = s / a;
        result.x *= k;
        result.y *= k;
        result.z *= k;
    }
    return result;
}

engine::Quaternion MathUtils::Slerp(const engine::Quaternion& p, const engine::Quaternion& q, float t) {
    const float c = p.x * q.x + p.y * q.y + p.z * q.z + p.w * q.w;
    // Rounding can carry c just past 1 or -1. Both tests send such a value to a branch without
    // acos, which would return NaN.
    if (1.0f + c > 0.00001f) {
        float k0, k1;
        // Nearly equal inputs make sinOmega vanish, so plain linear weights take over.
        if (1.0f - c > 0.00001f) {
            const float omega = std::acos(c);
            const float sinOmega = std::sin(omega);
            k0 = std::sin((1.0f - t) * omega) / sinOmega;
            k1 = std::sin(t * omega) / sinOmega;
        } else {
            k0 = 1.0f - t;
            k1 = t;
        }
        return Make(k0 * p.x + k1 * q.x, k0 * p.y + k1 * q.y, k0 * p.z + k1 * q.z,
                    k0 * p.w + k1 * q.w);
    }
    // Nearly opposite: turn through a quaternion perpendicular to p.
    const float k0 = std::sin((1.0f - t) * kHalfPi);
    const float k1 = std::sin(t * kHalfPi);
    return Make(k0 * p.x + k1 * -p.y, k0 * p.y + k1 * p.x, k0 * p.z + k1 * -p.w,
                k0 * p.w + k1 * p.z);
}

engine::Quaternion MathUtils::GetQuatSquad(float t, const engine::Quaternion& q0, const engine::Quaternion& q1,
                                  const engine::Quaternion& a0, const engine::Quaternion& a1) {
    // The outer weight is 0 at t = 0 and t = 1, so the curve passes through q0 and q1; at t = 0.5
    // it is 0.5 and a0 and a1 pull most.
    return Slerp(Slerp(q0, q1, t), Slerp(a0, a1, t), 2.0f * t * (1.0f - t));
}

engine::Quaternion MathUtils::GetSquadIntermediate(const engine::Quaternion& q0, const engine::Quaternion& q1,
                                          const engine::Quaternion& q2) {
    // The conjugate equals the inverse only for a unit quaternion, so q1 must have length 1.
    const engine::Quaternion inv = GetQuatConjugate(q1);
    const engine::Quaternion l0 = GetQuatLog(inv * q0);
    const engine::Quaternion l2 = GetQuatLog(inv * q2);
    const engine::Quaternion sum = Make(l0.x + l2.x, l0.y + l2.y, l0.z + l2.z, l0.w + l2.w);
    const engine::Quaternion scaled = Make(-0.25f * sum.x, -0.25f * sum.y, -0.25f * sum.z, -0.25f * sum.w);
    // When q0 and q2 lie evenly on both sides of q1, the logs cancel and the result is q1 itself.
    return q1 * GetQuatExp(scaled);
}
