/*
 * Holds the placement of one object and offers it in local and world terms. World setters go
 * through the parent and end in a local setter, which calls MarkDirty. Parent and child queries
 * pass on to the owning GameObject, so no hierarchy pointers are kept here.
 */
#pragma once
#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace platform {

// Position, rotation and scale relative to the parent; world values are derived and cached.
class Transform : public Component {
    HM_COMPONENT(Transform)

public:
    const Vector3& localPosition() const { return localPosition_; }
    const Quaternion& localRotation() const { return localRotation_; }
    const Vector3& localScale() const { return localScale_; }
    // Worked out from the stored rotation; the angles last set are not remembered.
    Vector3 localEulerAngles() const { return math::EulerAngles(localRotation_); }
    void SetLocalPosition(const Vector3& position);
    void SetLocalRotation(const Quaternion& rotation);
    void SetLocalEulerAngles(const Vector3& degrees) { SetLocalRotation(math::Euler(degrees)); }
    void SetLocalScale(const Vector3& scale);

    Vector3 position() const;
    Quaternion rotation() const;
    Vector3 eulerAngles() const { return math::EulerAngles(rotation()); }
    Vector3 lossyScale() const;
    void SetPosition(const Vector3& position);
    void SetRotation(const Quaternion& rotation);
    void SetEulerAngles(const Vector3& degrees) { SetRotation(math::Euler(degrees)); }
    void SetPositionAndRotation(const Vector3& position, const Quaternion& rotation);

    Vector3 forward() const { return rotation() * math::kForward; }
    Vector3 right() const { return rotation() * math::kRight; }
    Vector3 up() const { return rotation() * math::kUp; }

    // Returns a reference to the cache, whose contents change when a later read refreshes it; copy
    // the matrix to keep it.
    const Matrix4& localToWorldMatrix() const;
    Matrix4 worldToLocalMatrix() const;
    Vector3 TransformPoint(const Vector3& local) const;
    Vector3 InverseTransformPoint(const Vector3& world) const;
    // Turns the vector without scaling or moving it, unlike TransformPoint.
    Vector3 TransformDirection(const Vector3& local) const { return rotation() * local; }
    Vector3 InverseTransformDirection(const Vector3& world) const;
    void Translate(const Vector3& delta, bool worldSpace = false);
    void Rotate(const Vector3& eulerDegrees, bool worldSpace = false);
    void LookAt(const Vector3& worldTarget, const Vector3& worldUp = math::kUp);

    // Hierarchy through the transform, as scene code often reaches it.
    Transform* parent() const;
    size_t childCount() const;
    Transform* GetChild(size_t index) const;
    Transform* Find(std::string_view path) const;
    void SetParent(Transform* parent, bool worldPositionStays = true);

    // Bumped on every change to this transform or an ancestor; lets caches (physics bodies,
    // renderers) skip unchanged objects.
    uint32_t version() const { return version_; }

protected:
    friend class GameObject;
    void MarkDirty();
    void CopyPoseFrom(const Transform& other);

private:
    Vector3 localPosition_{0};
    // The constructor takes w first, so this is the identity rotation.
    Quaternion localRotation_{1, 0, 0, 0};
    Vector3 localScale_{1};
    // Mutable because const getters refresh it. A const read can therefore write, and two threads
    // must not read one dirty transform at once.
    mutable Matrix4 world_{1};
    mutable bool worldDirty_ = true;
    // Unsigned, so it wraps to 0 after the largest value; compare for a difference, not for
    // greater.
    uint32_t version_ = 0;
};

}  // namespace platform
