#pragma once
#include <memory>

#include "platform/data/AssetRef.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsMesh.h"

namespace platform {

// Triangles of a mesh. Concave (the default) for static and kinematic geometry; `convex` wraps the
// vertices in their hull, which is what a moving body needs.
class MeshCollider : public Collider {
    HM_COMPONENT(MeshCollider)

public:
    Asset<PhysicsMesh> sharedMesh;  // OBJ below the assets folder, or set in code
    bool convex = false;

    void SetMesh(std::shared_ptr<PhysicsMesh> mesh) { sharedMesh = Asset<PhysicsMesh>(std::move(mesh)); }

    void Reflect(FieldVisitor& v) override;
    void BuildShape(const Vector3& scale, detail::BuiltShape& out) const override;
    ShapeKey shapeKey() const override;
};

}  // namespace platform
