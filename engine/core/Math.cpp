// Maths helpers; every branch guards zero lengths so nothing yields NaN.
#include "engine/core/Math.hpp"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

namespace engine {

// ---- Scalars

float Clamp(float value, float low, float high) { return value < low ? low : (value > high ? high : value); }
// The low bound is tested first, so it wins when the bounds are crossed: Clamp(5, 10, 0) gives 10.
int Clamp(int value, int low, int high) { return value < low ? low : (value > high ? high : value); }
float Clamp01(float value) { return Clamp(value, 0.0f, 1.0f); }
float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
// A t outside 0..1 extrapolates: from 0 to 10 with t = 1.5 gives 15.
float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }

// Also works on a descending range: InverseLerp(10, 0, 2.5) is -7.5 / -10 = 0.75. Equal ends would
// divide by zero, so they give 0.
float InverseLerp(float a, float b, float value) {
    if (a == b) return 0.0f;
    return Clamp01((value - a) / (b - a));
}

float MoveTowards(float current, float target, float maxDelta) {
    // Returning the target itself prevents overshoot and lets callers compare for arrival exactly.
    // A negative maxDelta moves away from the target.
    if (std::abs(target - current) <= maxDelta) return target;
    return current + Sign(target - current) * maxDelta;
}

float SmoothStep(float from, float to, float t) {
    t = Clamp01(t);
    // The curve is flat at both ends: t = 0.25 becomes 0.15625, so 0 to 10 gives 1.5625.
    t = -2.0f * t * t * t + 3.0f * t * t;
    return to * t + from * (1.0f - t);
}

float Repeat(float t, float length) {
    if (length == 0.0f) return 0.0f;
    // floor, unlike truncation, wraps negatives upwards: Repeat(-30, 360) is -30 + 360 = 330. The
    // clamp absorbs rounding, so the result can equal length.
    return Clamp(t - std::floor(t / length) * length, 0.0f, length);
}

float PingPong(float t, float length) {
    t = Repeat(t, length * 2.0f);
    // Folds the second half of a double-length cycle back: for t = 7 and length = 5, 5 - |7 - 5| =
    // 3.
    return length - std::abs(t - length);
}

// The shortest signed turn, above -180 and up to 180: from 350 to 10 is 20, and from 10 to 350 is
// 340 - 360 = -20.
float DeltaAngle(float current, float target) {
    float delta = Repeat(target - current, 360.0f);
    if (delta > 180.0f) delta -= 360.0f;
    return delta;
}

// The result is not wrapped: halfway from 350 to 10 is 360.
float LerpAngle(float a, float b, float t) { return a + DeltaAngle(a, b) * Clamp01(t); }
float Sign(float value) { return value >= 0.0f ? 1.0f : -1.0f; }

bool Approximately(float a, float b) {
    // The tolerance scales with the larger magnitude. Below about 0.95 the fixed floor of roughly
    // 9.5e-7 takes over, so values near zero can still match.
    return std::abs(b - a) < std::max(1e-6f * std::max(std::abs(a), std::abs(b)), 1.1920929e-7f * 8.0f);
}

// ---- Vectors

float Magnitude(const Vector3& v) { return std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z); }
float SqrMagnitude(const Vector3& v) { return v.x * v.x + v.y * v.y + v.z * v.z; }
float Magnitude(const Vector2& v) { return std::sqrt(v.x * v.x + v.y * v.y); }

// Too short a vector gives exactly zero, which AngleAxis, FromToRotation and LookRotation test for
// with ==.
Vector3 Normalize(const Vector3& v) {
    float length = Magnitude(v);
    return length > kZeroLength ? v / length : Vector3(0.0f);
}

Vector2 Normalize(const Vector2& v) {
    float length = Magnitude(v);
    return length > kZeroLength ? v / length : Vector2(0.0f);
}

float Distance(const Vector3& a, const Vector3& b) { return Magnitude(a - b); }
float Distance(const Vector2& a, const Vector2& b) { return Magnitude(a - b); }
float Dot(const Vector3& a, const Vector3& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }

// Order matters: swapping the arguments negates the result, and with it the sign in SignedAngle
// and the axes in LookRotation.
Vector3 Cross(const Vector3& a, const Vector3& b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

float Angle(const Vector3& a, const Vector3& b) {
    float denominator = std::sqrt(SqrMagnitude(a) * SqrMagnitude(b));
    if (denominator < 1e-15f) return 0.0f;
    // Rounding can push the quotient just past 1, where acos would return NaN.
    float cosine = Clamp(Dot(a, b) / denominator, -1.0f, 1.0f);
    return std::acos(cosine) * kRad2Deg;
}

float SignedAngle(const Vector3& from, const Vector3& to, const Vector3& axis) {
    float angle = Angle(from, to);
    // The angle is positive when the cross product points along axis: x to y about +z is 90, about
    // -z it is -90.
    return Dot(axis, Cross(from, to)) < 0.0f ? -angle : angle;
}

Vector3 Lerp(const Vector3& a, const Vector3& b, float t) { return a + (b - a) * Clamp01(t); }
Vector3 LerpUnclamped(const Vector3& a, const Vector3& b, float t) { return a + (b - a) * t; }
Vector2 Lerp(const Vector2& a, const Vector2& b, float t) { return a + (b - a) * Clamp01(t); }

Vector3 MoveTowards(const Vector3& current, const Vector3& target, float maxDistance) {
    Vector3 delta = target - current;
    float distance = Magnitude(delta);
    if (distance <= maxDistance || distance == 0.0f) return target;
    return current + delta / distance * maxDistance;
}

Vector3 Project(const Vector3& v, const Vector3& onNormal) {
    float sqr = SqrMagnitude(onNormal);
    if (sqr < 1e-15f) return Vector3(0.0f);
    // Dividing by the squared length means onNormal need not be a unit vector: (3, 4, 0) onto (2,
    // 0, 0) scales it by 6 / 4, giving (3, 0, 0).
    return onNormal * (Dot(v, onNormal) / sqr);
}

// With a zero normal the projection is zero and v comes back unchanged.
Vector3 ProjectOnPlane(const Vector3& v, const Vector3& planeNormal) { return v - Project(v, planeNormal); }

// The normal must have unit length: (1, -1, 0) off (0, 1, 0) gives (1, 1, 0).
Vector3 Reflect(const Vector3& direction, const Vector3& normal) {
    return direction - 2.0f * Dot(normal, direction) * normal;
}

Vector3 Scale(const Vector3& a, const Vector3& b) { return a * b; }

Vector3 ClampMagnitude(const Vector3& v, float maxLength) {
    float length = Magnitude(v);
    // Shorter vectors are left alone, never stretched.
    if (length <= maxLength || length == 0.0f) return v;
    return v / length * maxLength;
}

Vector3 Min(const Vector3& a, const Vector3& b) { return glm::min(a, b); }
Vector3 Max(const Vector3& a, const Vector3& b) { return glm::max(a, b); }

// ---- Rotations

Quaternion AngleAxis(float degrees, const Vector3& axis) {
    Vector3 unit = Normalize(axis);
    if (unit == Vector3(0.0f)) return QuaternionIdentity();
    float half = degrees * kDeg2Rad * 0.5f;
    float s = std::sin(half);
    // The constructor takes w first. A quaternion holds the half angle, so 90 degrees about z is
    // (0.707, 0, 0, 0.707).
    return Quaternion(std::cos(half), unit.x * s, unit.y * s, unit.z * s);
}

Quaternion Euler(const Vector3& degrees) {
    // The rightmost factor applies first: z, then x, then y. EulerAngles is derived from this
    // order, so the two must change together.
    return AngleAxis(degrees.y, kUp) * AngleAxis(degrees.x, kRight) * AngleAxis(degrees.z, kForward);
}

Quaternion Euler(float x, float y, float z) { return Euler(Vector3(x, y, z)); }

namespace {

float Wrap360(float degrees) {
    // fmod keeps the sign of its input, so -90 stays -90 and needs the added turn to become 270.
    float wrapped = std::fmod(degrees, 360.0f);
    if (wrapped < 0.0f) wrapped += 360.0f;
    if (wrapped >= 360.0f) wrapped -= 360.0f;
    // Tiny negative values round to 360 above; keep the range half-open.
    return wrapped >= 360.0f ? 0.0f : wrapped;
}

}  // namespace

// Returns an equivalent triple, not always the one given to Euler. As x comes from asin,
// Euler(100, 0, 0) reads back as about (80, 180, 180).
Vector3 EulerAngles(const Quaternion& rotation) {
    // R = Ry * Rx * Rz: R[1][2] = -sin x, R[0][2] = sin y cos x, R[2][2] = cos y cos x,
    // R[1][0] = cos x sin z, R[1][1] = cos x cos z (row, column).
    glm::mat3 m = glm::mat3_cast(Normalize(rotation));
    // glm indexes by column first; this lets the formulas use row, column.
    auto at = [&](int row, int column) { return m[column][row]; };
    float sinX = Clamp(-at(1, 2), -1.0f, 1.0f);
    float x = std::asin(sinX);
    float y, z;
    // Near the poles cos x vanishes, leaving both atan2 calls with only rounding noise as
    // arguments.
    if (std::abs(sinX) < 0.99999f) {
        y = std::atan2(at(0, 2), at(2, 2));
        z = std::atan2(at(1, 0), at(1, 1));
    } else {
        // Looking straight up or down: z and y turn about the same axis; put it all in y.
        y = std::atan2(-at(2, 0), at(0, 0));
        // At x = 90 only y - z can be recovered: Euler(90, 50, 20) reads back as (90, 30, 0).
        z = 0.0f;
    }
    return {Wrap360(x * kRad2Deg), Wrap360(y * kRad2Deg), Wrap360(z * kRad2Deg)};
}

Quaternion FromToRotation(const Vector3& from, const Vector3& to) {
    Vector3 a = Normalize(from), b = Normalize(to);
    if (a == Vector3(0.0f) || b == Vector3(0.0f)) return QuaternionIdentity();
    float cosine = Clamp(Dot(a, b), -1.0f, 1.0f);
    // For nearly parallel vectors the cross product is too small to give a reliable axis.
    if (cosine > 0.999999f) return QuaternionIdentity();
    if (cosine < -0.999999f) {
        // Opposite vectors have no unique axis, so one perpendicular to a is chosen. kUp steps in
        // when a lies along kRight.
        Vector3 axis = Cross(kRight, a);
        if (SqrMagnitude(axis) < 1e-6f) axis = Cross(kUp, a);
        return AngleAxis(180.0f, axis);
    }
    Vector3 axis = Cross(a, b);
    return AngleAxis(std::acos(cosine) * kRad2Deg, axis);
}

Quaternion LookRotation(const Vector3& forward, const Vector3& up) {
    Vector3 f = Normalize(forward);
    if (f == Vector3(0.0f)) return QuaternionIdentity();
    Vector3 r = Normalize(Cross(up, f));
    // A zero up, or one parallel to forward, defines no sideways axis.
    if (r == Vector3(0.0f)) return FromToRotation(kForward, f);
    // Recomputing up from f and r keeps the basis orthogonal even if the given up was tilted.
    Vector3 u = Cross(f, r);
    glm::mat3 basis(r, u, f);  // columns: where x, y and z go
    return Normalize(glm::quat_cast(basis));
}

Quaternion Slerp(const Quaternion& a, const Quaternion& b, float t) {
    return Normalize(glm::slerp(Normalize(a), Normalize(b), Clamp01(t)));
}

Quaternion Lerp(const Quaternion& a, const Quaternion& b, float t) {
    t = Clamp01(t);
    // q and -q are the same rotation; flipping the sign makes the blend take the shorter way.
    Quaternion target = Dot(a, b) < 0.0f ? -b : b;
    return Normalize(Quaternion(a.w + (target.w - a.w) * t, a.x + (target.x - a.x) * t,
                                a.y + (target.y - a.y) * t, a.z + (target.z - a.z) * t));
}

Quaternion RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegrees) {
    float angle = Angle(from, to);
    if (angle == 0.0f) return to;
    // For 90 degrees apart and a limit of 30, t is 1/3. Slerp clamps a negative limit to 0, which
    // stays at from.
    return Slerp(from, to, std::min(1.0f, maxDegrees / angle));
}

Quaternion Inverse(const Quaternion& q) {
    float sqr = q.w * q.w + q.x * q.x + q.y * q.y + q.z * q.z;
    if (sqr < 1e-20f) return QuaternionIdentity();
    // Dividing by the squared length makes this correct for quaternions that are not unit length.
    return glm::conjugate(q) / sqr;
}

Quaternion Normalize(const Quaternion& q) {
    float length = std::sqrt(q.w * q.w + q.x * q.x + q.y * q.y + q.z * q.z);
    if (length < 1e-10f) return QuaternionIdentity();
    return Quaternion(q.w / length, q.x / length, q.y / length, q.z / length);
}

float Dot(const Quaternion& a, const Quaternion& b) { return a.w * b.w + a.x * b.x + a.y * b.y + a.z * b.z; }

float Angle(const Quaternion& a, const Quaternion& b) {
    // The absolute value treats q and -q as equal, which keeps the angle within 0..180.
    float dot = std::min(std::abs(Dot(Normalize(a), Normalize(b))), 1.0f);
    return dot > 0.9999999f ? 0.0f : std::acos(dot) * 2.0f * kRad2Deg;
}

Vector3 Rotate(const Quaternion& q, const Vector3& v) { return q * v; }

// ---- Matrices

Matrix4x4 TRS(const Vector3& position, const Quaternion& rotation, const Vector3& scale) {
    Matrix4x4 m = glm::mat4_cast(Normalize(rotation));
    // Scaling the rotation's columns applies scale before rotation: with scale 2, no rotation and
    // position (10, 0, 0), the point (1, 0, 0) lands at (12, 0, 0).
    m[0] *= scale.x;
    m[1] *= scale.y;
    m[2] *= scale.z;
    m[3] = Vector4(position, 1.0f);
    return m;
}

Vector3 MultiplyPoint(const Matrix4x4& m, const Vector3& point) {
    Vector4 p = m * Vector4(point, 1.0f);
    // With w near zero the divide would blow up, so the undivided xyz is returned.
    if (std::abs(p.w) < 1e-20f) return Vector3(p);
    return Vector3(p) / p.w;
}

// Skips the divide by w, so it suits only matrices whose last row is (0, 0, 0, 1), as TRS builds.
Vector3 MultiplyPoint3x4(const Matrix4x4& m, const Vector3& point) { return Vector3(m * Vector4(point, 1.0f)); }
// w = 0 drops the translation, as directions need.
Vector3 MultiplyVector(const Matrix4x4& m, const Vector3& vector) { return Vector3(m * Vector4(vector, 0.0f)); }

Matrix4x4 InverseOrIdentity(const Matrix4x4& m) {
    float determinant = glm::determinant(m);
    // Very small scales count as singular too: a uniform 1e-7 has determinant 1e-21 and yields
    // identity.
    if (std::abs(determinant) < 1e-20f || !std::isfinite(determinant)) return Matrix4x4(1.0f);
    return glm::inverse(m);
}

// ---- Colours

Color Color::Lerp(const Color& a, const Color& b, float t) {
    t = Clamp01(t);
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

Color Color::HSVToRGB(float h, float s, float v) {
    if (s <= 0.0f) return {v, v, v, 1.0f};
    h = Repeat(h, 1.0f) * 6.0f;
    // Repeat can return exactly 1, making h 6; the modulo takes that back to sector 0.
    int sector = static_cast<int>(std::floor(h)) % 6;
    float f = h - std::floor(h);
    float p = v * (1.0f - s), q = v * (1.0f - s * f), t = v * (1.0f - s * (1.0f - f));
    switch (sector) {
        case 0: return {v, t, p, 1.0f};
        case 1: return {q, v, p, 1.0f};
        case 2: return {p, v, t, 1.0f};
        // Hue 0.5 at full s and v lands here with f = 0, giving (0, 1, 1).
        case 3: return {p, q, v, 1.0f};
        case 4: return {t, p, v, 1.0f};
        default: return {v, p, q, 1.0f};
    }
}

void Color::RGBToHSV(const Color& c, float& h, float& s, float& v) {
    float high = std::max({c.r, c.g, c.b}), low = std::min({c.r, c.g, c.b});
    float delta = high - low;
    v = high;
    s = high > 0.0f ? delta / high : 0.0f;
    if (delta <= 0.0f) {
        // Greys have no hue; returning here also avoids dividing by a zero delta.
        h = 0.0f;
        return;
    }
    if (high == c.r) h = (c.g - c.b) / delta;
    else if (high == c.g) h = 2.0f + (c.b - c.r) / delta;
    else h = 4.0f + (c.r - c.g) / delta;
    h /= 6.0f;
    // Hues between magenta and red come out negative: (1, 0, 0.5) gives -0.5 / 6, which wraps to
    // about 0.917.
    if (h < 0.0f) h += 1.0f;
}

Color32 Color::ToColor32() const {
    auto byte = [](float value) {
        // Clamping first keeps the cast within a byte, and lround rounds to nearest: 0.5 becomes
        // 127.5, then 128.
        return static_cast<std::uint8_t>(std::lround(Clamp01(value) * 255.0f));
    };
    return {byte(r), byte(g), byte(b), byte(a)};
}

}  // namespace engine
