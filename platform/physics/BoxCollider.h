#pragma once
#include "platform/physics/Collider.h"

namespace platform {

class BoxCollider : public Collider {
    HM_COMPONENT(BoxCollider)

public:
    Vector3 center{0};  // box centre in the object's frame
    Vector3 size{1};    // full edge lengths in the object's frame (scaled by the object)

    void Reflect(FieldVisitor& v) override;
    void BuildShape(const Vector3& scale, detail::BuiltShape& out) const override;
    ShapeKey shapeKey() const override;
    Vector3 shapeCenter() const override { return center; }
};

}  // namespace platform
