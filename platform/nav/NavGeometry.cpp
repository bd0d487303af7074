/*
 * Flattens physics colliders into one world-space triangle list for the navigation mesh. Collect
 * walks the objects, Counts picks the colliders, and AddCollider builds each shape at its world
 * scale and hands it to AddShape, which splits it by kind. All kinds end in AddTriangle, which
 * keeps the order of the corners. That order decides which side is up, so each kind settles its
 * winding before the call.
 */
#include "platform/nav/NavGeometry.h"

#include <BulletCollision/CollisionShapes/btShapeHull.h>

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/core/Transform.h"
#include "platform/nav/NavMeshIgnored.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsBindings.h"
#include "platform/physics/Rigidbody.h"

namespace platform {

namespace {

// Holds no scale, because the shapes are already built at world scale. Being rigid, it also keeps
// the winding of what passes through it.
struct Pose {
    Vector3 position;
    Quaternion rotation;
    Vector3 Apply(const btVector3& local) const { return position + rotation * bullet::ToGlm(local); }
};

void AddBox(NavGeometry& out, const btBoxShape& box, const Pose& pose) {
    const btVector3 h = box.getHalfExtentsWithMargin();
    Vector3 c[8];
    for (int i = 0; i < 8; ++i)
        c[i] = pose.Apply({(i & 1) ? h.x() : -h.x(), (i & 2) ? h.y() : -h.y(), (i & 4) ? h.z() : -h.z()});
    // Corner i has bit 0 = +x, bit 1 = +y, bit 2 = +z; each face is listed so its normal points out.
    static constexpr int kFaces[6][4] = {{2, 6, 7, 3}, {0, 1, 5, 4}, {1, 3, 7, 5},
                                         {0, 4, 6, 2}, {4, 5, 7, 6}, {0, 2, 3, 1}};
    // Each quad is split along the diagonal from its first corner. In the first face, 2 to 6 runs
    // along +z and 2 to 7 along +x and +z; their cross product is +y, so this is the top.
    for (const auto& f : kFaces) {
        out.AddTriangle(c[f[0]], c[f[1]], c[f[2]]);
        out.AddTriangle(c[f[0]], c[f[2]], c[f[3]]);
    }
}

void AddConvex(NavGeometry& out, const btConvexShape& shape, const Pose& pose) {
    btShapeHull hull(&shape);
    // The hull is made from support points in a fixed set of directions, so round shapes come out
    // as coarse polyhedra.
    hull.buildHull(shape.getMargin());
    const btVector3* v = hull.getVertexPointer();
    const unsigned int* index = hull.getIndexPointer();
    btVector3 centre(0, 0, 0);
    for (int i = 0; i < hull.numVertices(); ++i) centre += v[i];
    if (hull.numVertices() > 0) centre /= static_cast<btScalar>(hull.numVertices());
    for (int t = 0; t < hull.numTriangles(); ++t) {
        btVector3 a = v[index[t * 3]], b = v[index[t * 3 + 1]], c = v[index[t * 3 + 2]];
        // The mean of the vertices lies inside a convex hull, so a normal that points towards it
        // is inward, and swapping two corners turns it round.
        if ((b - a).cross(c - a).dot((a + b + c) / 3 - centre) < 0) std::swap(b, c);
        out.AddTriangle(pose.Apply(a), pose.Apply(b), pose.Apply(c));
    }
}

// Mesh files come with either winding; a floor must face up, and a face that is turned down
// gains nothing from facing down since nothing stands on a ceiling.
class MeshTriangles final : public btTriangleCallback {
public:
    MeshTriangles(NavGeometry& out, const Pose& pose) : out_(out), pose_(pose) {}
    void processTriangle(btVector3* t, int, int) override {
        Vector3 a = pose_.Apply(t[0]), b = pose_.Apply(t[1]), c = pose_.Apply(t[2]);
        // The test comes after the pose is applied, since up means world up and the collider may
        // be rotated.
        if (glm::cross(b - a, c - a).y < 0) std::swap(b, c);
        out_.AddTriangle(a, b, c);
    }

private:
    NavGeometry& out_;
    const Pose& pose_;
};

void AddShape(NavGeometry& out, const btCollisionShape& shape, const Pose& pose) {
    // Boxes are also convex, so this test must come first for them to keep their exact corners
    // instead of going through the hull.
    if (shape.getShapeType() == BOX_SHAPE_PROXYTYPE) {
        AddBox(out, static_cast<const btBoxShape&>(shape), pose);
    } else if (shape.isCompound()) {
        const auto& compound = static_cast<const btCompoundShape&>(shape);
        for (int i = 0; i < compound.getNumChildShapes(); ++i) {
            const btTransform& local = compound.getChildTransform(i);
            // A child's offset is turned and moved by its parent's pose, and the parent's rotation
            // goes on the left. Nested compounds add up through the recursion.
            const Pose child{pose.Apply(local.getOrigin()), pose.rotation * bullet::ToGlm(local.getRotation())};
            AddShape(out, *compound.getChildShape(i), child);
        }
    } else if (shape.isConvex()) {
        AddConvex(out, static_cast<const btConvexShape&>(shape), pose);
    } else if (shape.isConcave()) {
        MeshTriangles triangles(out, pose);
        // The callback gets the triangles that touch the given box, so a huge one asks for the
        // whole mesh.
        const btVector3 far(1e9f, 1e9f, 1e9f);
        static_cast<const btConcaveShape&>(shape).processAllTriangles(&triangles, -far, far);
    }
}

void CollectUnder(const GameObject& object, int layerMask, NavGeometry& out) {
    // An inactive object ends the walk for its whole subtree.
    if (!object.activeInHierarchy()) return;
    for (const auto& component : object.components()) {
        const auto* collider = dynamic_cast<const Collider*>(component.get());
        if (collider && NavGeometry::Counts(*collider, layerMask)) out.AddCollider(*collider);
    }
    for (const auto& child : object.children()) CollectUnder(*child, layerMask, out);
}

}  // namespace

bool NavGeometry::Counts(const Collider& collider, int layerMask) {
    if (!collider.isActiveAndEnabled() || collider.destroyRequested()) return false;
    if (collider.isTrigger || collider.isController()) return false;
    // The mask has one bit per layer: layer 3 is taken when the bit of value 8 is set.
    if ((layerMask & (1 << collider.gameObject().layer())) == 0) return false;
    if (collider.GetComponentInParent<NavMeshIgnored>(true)) return false;
    // A kinematic body moves only when code moves it, which is what doors and lifts do.
    const Rigidbody* body = collider.GetComponentInParent<Rigidbody>(true);
    return body == nullptr || body->isKinematic();
}

// Triangles are appended to `out`, so a caller that reuses the object clears it first.
void NavGeometry::Collect(const GameObject* root, int layerMask, NavGeometry& out) {
    if (root) {
        CollectUnder(*root, layerMask, out);
        return;
    }
    if (!Engine::exists()) return;
    for (const auto& scene : Engine::current().scenes())
        for (const auto& object : scene->roots()) CollectUnder(*object, layerMask, out);
}

void NavGeometry::AddCollider(const Collider& collider) {
    const Transform& t = collider.transform();
    detail::BuiltShape built;
    collider.BuildShape(t.lossyScale(), built);
    if (!built.shape) return;
    AddShape(*this, *built.shape, Pose{t.TransformPoint(collider.shapeCenter()), t.rotation()});
}

// Vertices are not shared between triangles. The index comes from the new size: after the first
// vertex, 3 floats / 3 - 1 = 0.
int NavGeometry::AddVertex(const Vector3& v) {
    vertices.insert(vertices.end(), {v.x, v.y, v.z});
    return static_cast<int>(vertices.size() / 3) - 1;
}

void NavGeometry::AddTriangle(const Vector3& a, const Vector3& b, const Vector3& c) {
    // Recast takes (b - a) x (c - a) as the normal, as we do: the winding passes through.
    const int ia = AddVertex(a), ib = AddVertex(b), ic = AddVertex(c);
    triangles.insert(triangles.end(), {ia, ib, ic});
}

void NavGeometry::Clear() {
    vertices.clear();
    triangles.clear();
}

Bounds NavGeometry::bounds() const {
    if (vertices.empty()) return {};
    Vector3 low(vertices[0], vertices[1], vertices[2]), high = low;
    for (size_t i = 0; i < vertices.size(); i += 3) {
        const Vector3 v(vertices[i], vertices[i + 1], vertices[i + 2]);
        low = glm::min(low, v);
        high = glm::max(high, v);
    }
    // Stored as centre and half size: a span from -2 to 4 becomes centre 1 and half size 3.
    return Bounds{(low + high) * 0.5f, (high - low) * 0.5f};
}

}  // namespace platform
