/*
 * Turns a mesh into a Bullet collision shape: an empty shape when there are no triangles, a convex
 * hull of the vertices, or a triangle tree. The scale is baked into the points, and the key tells
 * the world when the shape has to be built again.
 */
#include "platform/physics/MeshCollider.h"

#include <BulletCollision/CollisionShapes/btBvhTriangleMeshShape.h>
#include <BulletCollision/CollisionShapes/btConvexHullShape.h>
#include <BulletCollision/CollisionShapes/btTriangleMesh.h>

#include "platform/data/FieldVisitor.h"
#include "platform/data/TypeRegistry.h"
#include "platform/physics/PhysicsBindings.h"

namespace platform {

void MeshCollider::Reflect(FieldVisitor& v) {
    Collider::Reflect(v);
    Field(v, "sharedMesh", sharedMesh);
    Field(v, "convex", convex);
}

void MeshCollider::BuildShape(const Vector3& scale, detail::BuiltShape& out) const {
    const PhysicsMesh* mesh = sharedMesh.get();
    if (!mesh || mesh->triangleCount() == 0) {
        out.shape = std::make_unique<btEmptyShape>();
        return;
    }
    if (convex) {
        auto hull = std::make_unique<btConvexHullShape>();
        // Passing false puts off the bounds update for each point, so recalcLocalAabb must run
        // once after the loop.
        for (const Vector3& p : mesh->vertices) hull->addPoint(bullet::ToBt(p * scale), false);
        hull->recalcLocalAabb();
        hull->optimizeConvexHull();
        hull->setMargin(0.01f);
        out.shape = std::move(hull);
        return;
    }
    out.mesh = std::make_unique<btTriangleMesh>(true, false);
    const auto& v = mesh->vertices;
    // One or two leftover indices at the end are ignored: with 7 indices, only i = 0 and i = 3
    // run.
    for (size_t i = 0; i + 2 < mesh->indices.size(); i += 3) {
        const uint32_t a = mesh->indices[i], b = mesh->indices[i + 1], c = mesh->indices[i + 2];
        if (a >= v.size() || b >= v.size() || c >= v.size()) continue;
        out.mesh->addTriangle(bullet::ToBt(v[a] * scale), bullet::ToBt(v[b] * scale),
                              bullet::ToBt(v[c] * scale));
    }
    // Bullet's shape refers to the triangle data without owning it, so out.mesh must live as long
    // as the shape.
    out.shape = std::make_unique<btBvhTriangleMeshShape>(out.mesh.get(), true);
}

ShapeKey MeshCollider::shapeKey() const {
    ShapeKey key{{convex ? 1.f : 0.f}};
    // The mesh is compared by address, not by its contents.
    key.source = sharedMesh.get();
    return key;
}

namespace {
const bool registered = TypeRegistry::Add<MeshCollider>().done();
}

}  // namespace platform
