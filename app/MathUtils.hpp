// Easing and quaternion helpers of the camera flight and the backbone interpolation.
// Quaternions are used as plain four-vectors here: nothing normalises or flips signs.
#pragma once

#include <glm/gtc/quaternion.hpp>

class MathUtils {
public:
    // Sine ease-in below k1, straight middle, sine ease-out above k2, scaled so 1 maps to 1.
    // Zero-width ranges give NaN at their edge (Ease(1, 0, 1)); callers fall back to t.
    static float Ease(float t, float k1, float k2);

    static float GetQuatLength(const glm::quat& q);
    static glm::quat GetQuatConjugate(const glm::quat& q);
    static glm::quat GetQuatLog(const glm::quat& q);
    static glm::quat GetQuatExp(const glm::quat& q);
    static glm::quat Slerp(const glm::quat& p, const glm::quat& q, float t);
    static glm::quat GetQuatSquad(float t, const glm::quat& q0, const glm::quat& q1,
                                  const glm::quat& a0, const glm::quat& a1);
    static glm::quat GetSquadIntermediate(const glm::quat& q0, const glm::quat& q1,
                                          const glm::quat& q2);
};
