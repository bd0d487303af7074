#pragma once
#include "platform/physics/Collider.h"

namespace platform {

class CapsuleCollider : public Collider {
    HM_COMPONENT(CapsuleCollider)

public:
    Vector3 center{0};
    float radius = 0.5f;
    float height = 2.f;  // end to end, caps included; never less than twice the radius
    int direction = 1;   // axis of the capsule: 0 x, 1 y, 2 z

    void Reflect(FieldVisitor& v) override;
    void BuildShape(const Vector3& scale, detail::BuiltShape& out) const override;
    ShapeKey shapeKey() const override;
    Vector3 shapeCenter() const override { return center; }
};

}  // namespace platform
