#pragma once
// Vector and rotation helpers in the engine's frame: x right, y up, z forward, metres, degrees.
// Euler angles (x pitch, y yaw, z roll) apply roll, then pitch, then yaw, so a yaw of +90 turns
// forward (0,0,1) to right (1,0,0) and a pitch of +90 turns forward to down.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace platform {

using Vector2 = glm::vec2;
using Vector3 = glm::vec3;
using Vector4 = glm::vec4;
using Quaternion = glm::quat;
using Matrix4 = glm::mat4;

struct Color {
    float r = 0, g = 0, b = 0, a = 1;
    bool operator==(const Color&) const = default;
};

namespace math {

inline constexpr float kEpsilon = 1e-5f;
inline const Vector3 kForward{0, 0, 1};
inline const Vector3 kUp{0, 1, 0};
inline const Vector3 kRight{1, 0, 0};

Quaternion Euler(const Vector3& degrees);
Quaternion Euler(float x, float y, float z);
// Euler angles in degrees, each in [0, 360), matching Euler() for the same rotation.
Vector3 EulerAngles(const Quaternion& q);
Quaternion AngleAxis(float degrees, const Vector3& axis);
Quaternion LookRotation(const Vector3& forward, const Vector3& up = kUp);
Quaternion Slerp(const Quaternion& a, const Quaternion& b, float t);
Quaternion RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegrees);
float Angle(const Quaternion& a, const Quaternion& b);

float Clamp01(float v);
float Lerp(float a, float b, float t);
float LerpUnclamped(float a, float b, float t);
Vector3 Lerp(const Vector3& a, const Vector3& b, float t);
Vector3 LerpUnclamped(const Vector3& a, const Vector3& b, float t);
float InverseLerp(float a, float b, float v);
// Wraps the difference so the lerp takes the short way round (350 -> 10 goes through 0).
float LerpAngle(float a, float b, float t);
float DeltaAngle(float current, float target);
float MoveTowards(float current, float target, float maxDelta);
Vector3 MoveTowards(const Vector3& current, const Vector3& target, float maxDistance);
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime,
                 float maxSpeed = 1e30f);
Vector3 SmoothDamp(const Vector3& current, const Vector3& target, Vector3& velocity, float smoothTime,
                   float deltaTime, float maxSpeed = 1e30f);
// Angle from `from` to `to` in degrees, signed by the rotation's direction about `axis`.
float SignedAngle(const Vector3& from, const Vector3& to, const Vector3& axis);
float Angle(const Vector3& from, const Vector3& to);
Vector3 ProjectOnPlane(const Vector3& v, const Vector3& planeNormal);
Vector3 Project(const Vector3& v, const Vector3& onNormal);
Vector3 ClampMagnitude(const Vector3& v, float maxLength);
Vector3 SafeNormalize(const Vector3& v);
float Repeat(float t, float length);
float PingPong(float t, float length);

}  // namespace math
}  // namespace platform
