/*
 * Stores the pose relative to the parent and derives world values on demand. Local setters mark
 * the whole subtree dirty, and localToWorldMatrix rebuilds a dirty matrix from the parent's when
 * it is next read. World setters convert their argument into the parent's space and end in the
 * local setters, so the marking happens in one place.
 */
#include "platform/core/Transform.h"

#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/GameObject.h"

namespace platform {

void Transform::MarkDirty() {
    worldDirty_ = true;
    ++version_;
    // Goes down even when this transform is already dirty, because each descendant's version must
    // change too.
    for (const auto& child : gameObject().children()) child->transform().MarkDirty();
}

// Marks only this transform: the version and the children's cached matrices are left as they are.
void Transform::CopyPoseFrom(const Transform& other) {
    localPosition_ = other.localPosition_;
    localRotation_ = other.localRotation_;
    localScale_ = other.localScale_;
    worldDirty_ = true;
}

void Transform::SetLocalPosition(const Vector3& position) {
    localPosition_ = position;
    MarkDirty();
}

void Transform::SetLocalRotation(const Quaternion& rotation) {
    // Keeps the stored rotation at unit length, so rounding doesn't build up over repeated turns.
    localRotation_ = glm::normalize(rotation);
    MarkDirty();
}

void Transform::SetLocalScale(const Vector3& scale) {
    localScale_ = scale;
    MarkDirty();
}

const Matrix4& Transform::localToWorldMatrix() const {
    if (worldDirty_) {
        // Applies scale first, then rotation, then translation: with scale 2 and position (5, 0,
        // 0), the point (1, 0, 0) lands on (7, 0, 0).
        Matrix4 local = glm::translate(Matrix4(1), localPosition_) * glm::mat4_cast(localRotation_) *
                        glm::scale(Matrix4(1), localScale_);
        const Transform* parentTransform = parent();
        // The recursive call refreshes dirty ancestors before their matrix is used.
        world_ = parentTransform ? parentTransform->localToWorldMatrix() * local : local;
        worldDirty_ = false;
    }
    return world_;
}

// Needs a non-zero scale on each axis up the chain, since a flattened matrix has no inverse.
Matrix4 Transform::worldToLocalMatrix() const {
    return glm::inverse(localToWorldMatrix());
}

Vector3 Transform::position() const {
    return Vector3(localToWorldMatrix()[3]);
}

Quaternion Transform::rotation() const {
    const Transform* parentTransform = parent();
    return parentTransform ? glm::normalize(parentTransform->rotation() * localRotation_) : localRotation_;
}

Vector3 Transform::lossyScale() const {
    const Transform* parentTransform = parent();
    // Multiplies axis by axis, so it leaves out the shear that a rotated child gets under an
    // unevenly scaled parent.
    return parentTransform ? parentTransform->lossyScale() * localScale_ : localScale_;
}

void Transform::SetPosition(const Vector3& position) {
    const Transform* parentTransform = parent();
    SetLocalPosition(parentTransform ? parentTransform->InverseTransformPoint(position) : position);
}

void Transform::SetRotation(const Quaternion& rotation) {
    const Transform* parentTransform = parent();
    // World rotation is parent times local, so the parent's inverse goes on the left.
    SetLocalRotation(parentTransform ? glm::inverse(parentTransform->rotation()) * rotation : rotation);
}

void Transform::SetPositionAndRotation(const Vector3& position, const Quaternion& rotation) {
    SetRotation(rotation);
    SetPosition(position);
}

Vector3 Transform::TransformPoint(const Vector3& local) const {
    return Vector3(localToWorldMatrix() * Vector4(local, 1));
}

Vector3 Transform::InverseTransformPoint(const Vector3& world) const {
    return Vector3(worldToLocalMatrix() * Vector4(world, 1));
}

Vector3 Transform::InverseTransformDirection(const Vector3& world) const {
    // Only rotation is undone, so the length is kept whatever the scale.
    return glm::inverse(rotation()) * world;
}

void Transform::Translate(const Vector3& delta, bool worldSpace) {
    SetPosition(position() + (worldSpace ? delta : TransformDirection(delta)));
}

void Transform::Rotate(const Vector3& eulerDegrees, bool worldSpace) {
    const Quaternion q = math::Euler(eulerDegrees);
    // Multiplying on the left turns about the world axes, on the right about the transform's own
    // axes.
    if (worldSpace)
        SetRotation(q * rotation());
    else
        SetLocalRotation(localRotation_ * q);
}

void Transform::LookAt(const Vector3& worldTarget, const Vector3& worldUp) {
    const Vector3 direction = worldTarget - position();
    // A target at the transform's own position gives no direction, so the rotation stays.
    if (glm::length(direction) < math::kEpsilon) return;
    SetRotation(math::LookRotation(direction, worldUp));
}

Transform* Transform::parent() const {
    GameObject* parentObject = gameObject().parent();
    return parentObject ? &parentObject->transform() : nullptr;
}

size_t Transform::childCount() const {
    return gameObject().childCount();
}

Transform* Transform::GetChild(size_t index) const {
    GameObject* child = gameObject().GetChild(index);
    return child ? &child->transform() : nullptr;
}

Transform* Transform::Find(std::string_view path) const {
    GameObject* found = gameObject().Find(path);
    return found ? &found->transform() : nullptr;
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    gameObject().SetParent(parent ? &parent->gameObject() : nullptr, worldPositionStays);
}

}  // namespace platform
