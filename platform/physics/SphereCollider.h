#pragma once
#include "platform/physics/Collider.h"

namespace platform {

class SphereCollider : public Collider {
    HM_COMPONENT(SphereCollider)

public:
    Vector3 center{0};
    float radius = 0.5f;  // scaled by the largest axis of the object's scale

    void Reflect(FieldVisitor& v) override;
    void BuildShape(const Vector3& scale, detail::BuiltShape& out) const override;
    ShapeKey shapeKey() const override;
    Vector3 shapeCenter() const override { return center; }
};

}  // namespace platform
