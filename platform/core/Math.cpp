/*
 * Implements the rotation, interpolation, angle and vector helpers on top of glm. Angles come in
 * and go out in degrees and are converted to radians around the trigonometric calls. Several
 * helpers return a fixed fallback for degenerate input, such as a zero vector or an empty range,
 * instead of dividing by almost zero. The functions keep no state; SmoothDamp carries its velocity
 * between calls through the caller's variable.
 */
#include "platform/core/Math.h"

#include <algorithm>
#include <cmath>

namespace platform::math {

namespace {
constexpr float kDegToRad = 3.14159265358979f / 180.f;
constexpr float kRadToDeg = 180.f / 3.14159265358979f;

float Wrap360(float degrees) {
    // fmod keeps the sign, so -30 stays -30 and becomes 330 on the next line.
    float d = std::fmod(degrees, 360.f);
    if (d < 0) d += 360.f;
    // A tiny negative angle plus 360 can round to exactly 360, which has to become 0.
    if (d >= 360.f) d -= 360.f;
    return d;
}
}  // namespace

Quaternion AngleAxis(float degrees, const Vector3& axis) {
    return glm::angleAxis(degrees * kDegToRad, SafeNormalize(axis));
}

Quaternion Euler(float x, float y, float z) {
    // The rightmost factor acts on a vector first, so the order of the product is what sets roll,
    // pitch, yaw.
    return AngleAxis(y, kUp) * AngleAxis(x, kRight) * AngleAxis(z, kForward);
}

Quaternion Euler(const Vector3& degrees) {
    return Euler(degrees.x, degrees.y, degrees.z);
}

Vector3 EulerAngles(const Quaternion& q) {
    // Decompose R = Ry * Rx * Rz. With that order, row 1 of R is (cx*sz, cx*cz, -sx)
    // and column 2 is (sy*cx, -sx, cy*cx).
    const glm::mat3 m = glm::mat3_cast(glm::normalize(q));
    // glm is column-major: m[col][row].
    const float sx = -m[2][1];
    float x, y, z;
    // Away from +-90 degrees of pitch, cx is positive and cancels out of both atan2 ratios. Near
    // it both arguments approach zero and say nothing reliable.
    if (std::abs(sx) < 0.99999f) {
        x = std::asin(std::clamp(sx, -1.f, 1.f));
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {
        // Gimbal lock: pitch is +-90, fold roll into yaw.
        x = sx > 0 ? 1.5707963f : -1.5707963f;
        // Only the difference of yaw and roll (pitch +90) or their sum (pitch -90) is defined
        // here. Pitch 90, yaw 60, roll 20 comes back as yaw 40, roll 0, the same rotation.
        y = std::atan2(-m[0][2], m[0][0]);
        z = 0;
    }
    return {Wrap360(x * kRadToDeg), Wrap360(y * kRadToDeg), Wrap360(z * kRadToDeg)};
}

Quaternion LookRotation(const Vector3& forward, const Vector3& up) {
    const Vector3 f = SafeNormalize(forward);
    // A forward too short to normalize gives the identity rotation.
    if (glm::length(f) < kEpsilon) return Quaternion(1, 0, 0, 0);
    Vector3 r = glm::cross(up, f);
    // When `up` is zero or parallel to forward, another axis stands in: world up, or world right
    // if forward is nearly vertical.
    if (glm::length(r) < kEpsilon) r = glm::cross(std::abs(f.y) < 0.99f ? kUp : kRight, f);
    r = glm::normalize(r);
    // Recomputed from the other two axes so that all three are perpendicular; `up` is only a hint.
    const Vector3 u = glm::cross(f, r);
    // Columns are where the local axes go: right, up, forward.
    return glm::quat_cast(glm::mat3(r, u, f));
}

Quaternion Slerp(const Quaternion& a, const Quaternion& b, float t) {
    return glm::slerp(a, b, Clamp01(t));
}

float Angle(const Quaternion& a, const Quaternion& b) {
    // q and -q are the same rotation, hence the abs. The min keeps rounding from pushing acos out
    // of its domain.
    const float d = std::min(std::abs(glm::dot(glm::normalize(a), glm::normalize(b))), 1.f);
    // The threshold makes angles below about half a degree read as 0, so RotateTowards jumps to
    // its target from there.
    return d > 1.f - kEpsilon ? 0.f : 2.f * std::acos(d) * kRadToDeg;
}

Quaternion RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegrees) {
    const float angle = Angle(from, to);
    if (angle < kEpsilon) return to;
    // With 90 degrees to go and a step of 30, t is 1/3; the min stops it from overshooting.
    return glm::slerp(from, to, std::min(1.f, maxDegrees / angle));
}

float Clamp01(float v) {
    return std::clamp(v, 0.f, 1.f);
}
float Lerp(float a, float b, float t) {
    return a + (b - a) * Clamp01(t);
}
float LerpUnclamped(float a, float b, float t) {
    return a + (b - a) * t;
}
Vector3 Lerp(const Vector3& a, const Vector3& b, float t) {
    return a + (b - a) * Clamp01(t);
}
Vector3 LerpUnclamped(const Vector3& a, const Vector3& b, float t) {
    return a + (b - a) * t;
}

float InverseLerp(float a, float b, float v) {
    if (std::abs(b - a) < 1e-12f) return 0.f;
    // Also works with a > b: from 10 to 0, the value 2.5 gives -7.5 / -10 = 0.75.
    return Clamp01((v - a) / (b - a));
}

float Repeat(float t, float length) {
    // floor rounds down, so negative input wraps upwards: -30 with length 360 gives 330. `length`
    // must be positive; the clamp catches rounding at the ends.
    return std::clamp(t - std::floor(t / length) * length, 0.f, length);
}

float PingPong(float t, float length) {
    t = Repeat(t, length * 2.f);
    // With length 3, t = 4 has passed the peak by 1 and gives 2.
    return length - std::abs(t - length);
}

float DeltaAngle(float current, float target) {
    float delta = Repeat(target - current, 360.f);
    // Leaves the result above -180 and up to 180: from 10 to 350 the difference 340 becomes -20.
    if (delta > 180.f) delta -= 360.f;
    return delta;
}

float LerpAngle(float a, float b, float t) {
    // The result is not wrapped: halfway from 350 to 10 is 360, not 0.
    return a + DeltaAngle(a, b) * Clamp01(t);
}

float MoveTowards(float current, float target, float maxDelta) {
    if (std::abs(target - current) <= maxDelta) return target;
    return current + (target > current ? maxDelta : -maxDelta);
}

Vector3 MoveTowards(const Vector3& current, const Vector3& target, float maxDistance) {
    const Vector3 delta = target - current;
    const float distance = glm::length(delta);
    // Returning the target itself makes arrival exact; the second test guards the division below.
    if (distance <= maxDistance || distance < kEpsilon) return target;
    return current + delta / distance * maxDistance;
}

float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime,
                 float maxSpeed) {
    // Critically damped spring approximation (Game Programming Gems 4, 1.10).
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2.f / smoothTime;
    const float x = omega * deltaTime;
    // Approximates e^-x without calling exp: for x = 0.4 it gives about 0.670.
    const float exp = 1.f / (1.f + x + 0.48f * x * x + 0.235f * x * x * x);
    const float maxChange = maxSpeed * smoothTime;
    // Limits the distance the spring sees, and so its speed, by pulling the target closer for this
    // step.
    const float change = std::clamp(current - target, -maxChange, maxChange);
    const float clampedTarget = current - change;
    const float temp = (velocity + omega * change) * deltaTime;
    velocity = (velocity - omega * temp) * exp;
    float output = clampedTarget + (change + temp) * exp;
    // True when the step reached or passed the real target from either side; it then lands there
    // and the velocity becomes 0.
    if ((target - current > 0.f) == (output > target)) {
        output = target;
        velocity = deltaTime > 0 ? (output - target) / deltaTime : 0.f;
    }
    return output;
}

Vector3 SmoothDamp(const Vector3& current, const Vector3& target, Vector3& velocity, float smoothTime,
                   float deltaTime, float maxSpeed) {
    Vector3 result;
    for (int i = 0; i < 3; ++i)
        result[i] = SmoothDamp(current[i], target[i], velocity[i], smoothTime, deltaTime, maxSpeed);
    return result;
}

float Angle(const Vector3& from, const Vector3& to) {
    const float denominator = std::sqrt(glm::dot(from, from) * glm::dot(to, to));
    if (denominator < 1e-15f) return 0.f;
    // Rounding can push the cosine of parallel vectors just past 1, where acos returns NaN.
    const float cosine = std::clamp(glm::dot(from, to) / denominator, -1.f, 1.f);
    return std::acos(cosine) * kRadToDeg;
}

float SignedAngle(const Vector3& from, const Vector3& to, const Vector3& axis) {
    const float unsignedAngle = Angle(from, to);
    // From forward to right about up, the cross product points along up, so the angle is +90. A
    // zero dot product counts as positive.
    const float sign = glm::dot(axis, glm::cross(from, to)) < 0.f ? -1.f : 1.f;
    return unsignedAngle * sign;
}

Vector3 Project(const Vector3& v, const Vector3& onNormal) {
    const float sqrMag = glm::dot(onNormal, onNormal);
    if (sqrMag < 1e-12f) return Vector3(0);
    // Dividing by the squared length means `onNormal` need not be unit length: (3,4,0) onto
    // (2,0,0) gives (3,0,0).
    return onNormal * (glm::dot(v, onNormal) / sqrMag);
}

Vector3 ProjectOnPlane(const Vector3& v, const Vector3& planeNormal) {
    // A zero normal projects to zero, so `v` comes back unchanged.
    return v - Project(v, planeNormal);
}

Vector3 ClampMagnitude(const Vector3& v, float maxLength) {
    const float length = glm::length(v);
    return length > maxLength && length > 0 ? v * (maxLength / length) : v;
}

Vector3 SafeNormalize(const Vector3& v) {
    const float length = glm::length(v);
    // Short vectors become zero rather than a noisy direction; LookRotation relies on this to
    // detect an unusable forward.
    return length > kEpsilon ? v / length : Vector3(0);
}

}  // namespace platform::math
