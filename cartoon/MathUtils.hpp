// Easing and quaternion helpers of the camera flight and the backbone interpolation.
// Quaternions are used as plain four-vectors here: nothing normalises or flips signs.
#pragma once

#include "engine/core/Math.hpp"

class MathUtils {
public:
    // Sine ease-in below k1, straight middle, sine ease-out above k2, scaled so 1 maps to 1.
    // Zero-width ranges give NaN at their edge (Ease(1, 0, 1)); callers fall back to t.
    static float Ease(float t, float k1, float k2);

    static float GetQuatLength(const engine::Quaternion& q);
    static engine::Quaternion GetQuatConjugate(const engine::Quaternion& q);
    static engine::Quaternion GetQuatLog(const engine::Quaternion& q);
    static engine::Quaternion GetQuatExp(const engine::Quaternion& q);
    static engine::Quaternion Slerp(const engine::Quaternion& p, const engine::Quaternion& q, float t);
    static engine::Quaternion GetQuatSquad(float t, const engine::Quaternion& q0, const engine::Quaternion& q1,
                                  const engine::Quaternion& a0, const engine::Quaternion& a1);
    static engine::Quaternion GetSquadIntermediate(const engine::Quaternion& q0, const engine::Quaternion& q1,
                                          const engine::Quaternion& q2);
};
