#pragma once
// Conversions between the engine's glm types and Bullet's. Both use the same coordinates
// (x right, y up, z forward), so nothing is mirrored: a rotation converts component by component.
#include <btBulletDynamicsCommon.h>

#include "platform/core/Math.h"

namespace platform::bullet {

inline btVector3 ToBt(const Vector3& v) {
    return {v.x, v.y, v.z};
}
inline Vector3 ToGlm(const btVector3& v) {
    return {v.x(), v.y(), v.z()};
}
inline btQuaternion ToBt(const Quaternion& q) {
    return {q.x, q.y, q.z, q.w};
}
inline Quaternion ToGlm(const btQuaternion& q) {
    return {q.w(), q.x(), q.y(), q.z()};
}
inline btTransform ToBt(const Vector3& position, const Quaternion& rotation) {
    return btTransform(ToBt(rotation), ToBt(position));
}

}  // namespace platform::bullet
