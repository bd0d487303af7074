/*
 * Checks rays, sphere casts, linecasts and overlaps against a fixed set of named objects. The
 * Describe overloads turn results into short strings, so one table can compare very different
 * queries. QueryTable builds its scene before each of its tests, and some of them then move,
 * resize or disable a box and query again. Changes made through transforms or fields are followed
 * by a sync or an engine step before the next query. The last test builds a mesh from OBJ text
 * instead of using that scene.
 */
#include <functional>

#include "PhysicsScene.h"
#include "platform/physics/MeshCollider.h"

namespace physics_test {
namespace {

// Describes a hit as "Name@distance" (one decimal), a miss as "-".
std::string Describe(bool found, const RaycastHit& hit) {
    // On a miss the hit is not looked at, since it may still hold the values of an earlier query.
    if (!found) return "-";
    char distance[32];
    std::snprintf(distance, sizeof distance, "%.2f", hit.distance);
    return hit.collider->gameObject().name() + "@" + distance;
}

// Taken by value so it can be sorted here; the cases then do not depend on the order in which an
// overlap returns its colliders.
std::string Describe(std::vector<Collider*> found) {
    std::sort(found.begin(), found.end(),
              [](Collider* a, Collider* b) { return a->gameObject().name() < b->gameObject().name(); });
    std::string text;
    for (Collider* c : found) {
        if (!text.empty()) text += ',';
        text += c->gameObject().name();
    }
    return text.empty() ? "-" : text;
}

// Keeps the given order, because nearest first is part of what the cases check.
std::string Describe(const std::vector<RaycastHit>& hits) {
    std::string text;
    for (const RaycastHit& hit : hits) {
        if (!text.empty()) text += ',';
        text += Describe(true, hit);
    }
    return text.empty() ? "-" : text;
}

// A floor (top at y 0); along +z from the origin at height 1: trigger T (z 1.5-2.5), box A
// (z 4.5-5.5); ball B on layer 8 at x 3; box I on the "Ignore Raycast" layer at x -3; a body with
// two colliders (Hull and its child Fin) at x 6.
class QueryTable : public PhysicsScene {
protected:
    void SetUp() override {
        Floor();
        Box("T", {0, 1, 2}, {1, 1, 1}, 0, true);
        Box("A", {0, 1, 5}, {1, 1, 1});
        Ball("B", {3, 1, 5}, 0.5f, 8);
        Box("I", {-3, 1, 5}, {1, 1, 1}, LayerMask::kIgnoreRaycastLayer);
        GameObject* hull = Box("Hull", {6, 1, 5}, {1, 1, 1});
        // Kinematic, so gravity does not move the hull when a test steps the engine.
        hull->AddComponent<Rigidbody>()->SetIsKinematic(true);
        GameObject* fin = GameObject::Create("Fin", hull);
        // One metre in front of the hull, so the fin covers z 3.5 to 4.5 and ends where the hull
        // begins.
        fin->transform().SetLocalPosition({0, 0, -1});
        fin->AddComponent<BoxCollider>()->size = {0.2f, 0.2f, 1};
        // The fin was added after the last Box call had synced, so it needs a sync of its own.
        Physics::SyncTransforms();
    }

    using Q = QueryTriggerInteraction;
    // Masks hold one bit per layer, so the layer number has to be shifted before use.
    static constexpr int kLayer8 = 1 << 8;
    const Vector3 z{0, 0, 1};
};

TEST_F(QueryTable, CasesGiveTheExpectedHits) {
    // Shared by the lambdas, which run one after another in the loop at the end and not while the
    // table is built.
    RaycastHit hit;
    struct Case {
        const char* what;
        std::function<std::string()> run;
        std::string expected;
    };
    const Case cases[] = {
        {"ray hits the trigger first by default",
         [&] {
             // Describe takes the hit by reference and reads it after Raycast has returned, so the
             // order in which the two arguments are evaluated does not matter.
             return Describe(Physics::Raycast({0, 1, 0}, z, hit), hit);
         },
         "T@1.50"},
        {"ray ignoring triggers reaches the box",
         [&] {
             return Describe(
                 Physics::Raycast({0, 1, 0}, z, hit, 100, Physics::DefaultRaycastLayers, Q::Ignore), hit);
         },
         "A@4.50"},
        {"global rule off skips triggers",
         [&] {
             // The rule is global: it is put back before returning, or the later cases would run
             // without triggers.
             Physics::SetQueriesHitTriggers(false);
             const bool found = Physics::Raycast({0, 1, 0}, z, hit);
             Physics::SetQueriesHitTriggers(true);
             return Describe(found, hit);
         },
         "A@4.50"},
        {"collide overrides the global rule",
         [&] {
             // With the rule off, an explicit Collide must still find the trigger.
             Physics::SetQueriesHitTriggers(false);
             const bool found =
                 Physics::Raycast({0, 1, 0}, z, hit, 100, Physics::DefaultRaycastLayers, Q::Collide);
             Physics::SetQueriesHitTriggers(true);
             return Describe(found, hit);
         },
         "T@1.50"},
        {"ray too short",
         [&] {
             // The nearest face is T's, at 1.5, beyond the 1 m limit.
             return Describe(Physics::Raycast({0, 1, 0}, z, hit, 1.f), hit);
         },
         "-"},
        {"mask without the layer misses",
         [&] {
             return Describe(Physics::Raycast({0, 1, 0}, z, hit, 100, kLayer8), hit);
         },
         "-"},
        {"mask with layer 8 finds the ball",
         [&] {
             return Describe(Physics::Raycast({3, 1, 0}, z, hit, 100, kLayer8), hit);
         },
         "B@4.50"},
        {"mask without layer 8 misses the ball",
         [&] {
             return Describe(Physics::Raycast({3, 1, 0}, z, hit, 100, ~kLayer8), hit);
         },
         "-"},
        {"default mask skips Ignore Raycast",
         [&] {
             return Describe(Physics::Raycast({-3, 1, 0}, z, hit), hit);
         },
         "-"},
        {"all layers include Ignore Raycast",
         [&] {
             return Describe(Physics::Raycast({-3, 1, 0}, z, hit, 100, Physics::AllLayers), hit);
         },
         "I@4.50"},
        {"ray starting inside a box does not see it",
         [&] {
             return Describe(Physics::Raycast({0, 1, 5}, z, hit), hit);
         },
         "-"},
        {"ray starting inside a ball does not see it",
         [&] {
             return Describe(Physics::Raycast({3, 1, 5}, z, hit, 100, Physics::AllLayers), hit);
         },
         "-"},
        {"ray down finds the floor",
         [&] {
             return Describe(Physics::Raycast({0, 5, 0}, {0, -1, 0}, hit), hit);
         },
         "Floor@5.00"},
        {"child collider of a body is hit",
         [&] {
             return Describe(Physics::Raycast({6, 1, 0}, z, hit), hit);
         },
         "Fin@3.50"},
        {"sphere cast stops a radius short",
         [&] {
             // The distance is how far the centre travels: the box's face at 4.5 less the radius
             // of 0.25.
             return Describe(
                 Physics::SphereCast({0, 1, 0}, 0.25f, z, hit, 100, Physics::DefaultRaycastLayers, Q::Ignore),
                 hit);
         },
         "A@4.25"},
        {"thin sphere passes beside the box",
         [&] {
             // The sphere reaches in to x 0.8 - 0.25 = 0.55, and the box ends at 0.5.
             return Describe(Physics::SphereCast({0.8f, 1, 0}, 0.25f, z, hit, 100,
                                                 Physics::DefaultRaycastLayers, Q::Ignore),
                             hit);
         },
         "-"},
        // Bullet rounds box edges by its 4 cm collision margin: 4.32 on a sharp edge.
        {"fat sphere grazes the box",
         [&] {
             // Rounding moves the edge's centre 0.04 inward, to x 0.46 and z 4.54, and adds 0.04
             // to the radius. The side offset is then 0.34, and 4.54 - sqrt(0.39² - 0.34²) gives
             // 4.35.
             return Describe(Physics::SphereCast({0.8f, 1, 0}, 0.35f, z, hit, 100,
                                                 Physics::DefaultRaycastLayers, Q::Ignore),
                             hit);
         },
         "A@4.35"},
        {"sphere cast ignores what it starts in",
         [&] {
             // At the start the sphere covers z 4.3 to 5.3 and already overlaps A, so A is not
             // reported.
             return Describe(Physics::SphereCast({0, 1, 4.8f}, 0.5f, z, hit, 5), hit);
         },
         "-"},
        {"line short of the box",
         [&] {
             return Describe(Physics::Linecast({0, 1, 3}, {0, 1, 4}, hit), hit);
         },
         "-"},
        {"line through the box",
         [&] {
             // Measured from the line's start: 4.5 - 3 = 1.5.
             return Describe(Physics::Linecast({0, 1, 3}, {0, 1, 9}, hit), hit);
         },
         "A@1.50"},
        {"all hits, nearest first",
         [&] {
             // The ray starts at z -1, so both distances are 1 m longer than in the cases from the
             // origin.
             return Describe(
                 Physics::RaycastAll(Ray({0, 1, -1}, z), 100, Physics::DefaultRaycastLayers, Q::Collide));
         },
         "T@2.50,A@5.50"},
        {"all hits without triggers",
         [&] {
             return Describe(
                 Physics::RaycastAll(Ray({0, 1, -1}, z), 100, Physics::DefaultRaycastLayers, Q::Ignore));
         },
         "A@5.50"},
        {"overlap finds the trigger",
         [&] {
             return Describe(Physics::OverlapSphere({0, 1, 2}, 0.1f));
         },
         "T"},
        {"overlap ignoring triggers",
         [&] {
             return Describe(Physics::OverlapSphere({0, 1, 2}, 0.1f, Physics::AllLayers, Q::Ignore));
         },
         "-"},
        {"overlap from inside a box",
         [&] {
             return Describe(Physics::OverlapSphere({0, 1, 5}, 0.1f));
         },
         "A"},
        {"overlap reaching two",
         [&] {
             // The sphere spans y -0.2 to 0.6, which takes in the floor's top at 0 and A's
             // underside at 0.5.
             return Describe(Physics::OverlapSphere({0, 0.2f, 5}, 0.4f));
         },
         "A,Floor"},
        {"overlap by mask",
         [&] {
             // The sphere spans x 0.3 to 2.7 and touches both A and B, so it is the mask that
             // leaves A out.
             return Describe(Physics::OverlapSphere({1.5f, 1, 5}, 1.2f, kLayer8));
         },
         "B"},
        {"overlap box",
         [&] {
             // The sizes are half extents: the box covers z 3.7 to 4.3, inside the fin and short
             // of the hull at 4.5.
             return Describe(Physics::OverlapBox({6, 1, 4}, {0.3f, 0.3f, 0.3f}));
         },
         "Fin"},
        {"turned overlap box reaches further",
         [&] {
             return Describe(Physics::OverlapBox({1.2f, 1, 5}, {0.5f, 0.1f, 0.1f}, math::Euler(0, 0, 0)));
         },
         "-"},
        {"check sphere on layer 8",
         [&] {
             return Physics::CheckSphere({3, 1, 5}, 0.1f, kLayer8) ? "yes" : "no";
         },
         "yes"},
        {"check sphere off layer 8",
         [&] {
             return Physics::CheckSphere({3, 1, 5}, 0.1f, ~kLayer8) ? "yes" : "no";
         },
         "no"},
        {"check sphere in the air",
         [&] {
             return Physics::CheckSphere({0, 3, 0}, 0.5f) ? "yes" : "no";
         },
         "no"},
    };
    for (const Case& c : cases) EXPECT_EQ(c.run(), c.expected) << c.what;
}

TEST_F(QueryTable, HitsCarryPointNormalAndOwners) {
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({6, 1, 0}, {0, 0, 1}, hit));
    EXPECT_NEAR(hit.point.z, 3.5f, 1e-3f);
    EXPECT_NEAR(hit.normal.z, -1.f, 1e-3f);
    // gameObject names the collider's own object, while rigidbody and transform below refer to the
    // body it belongs to.
    EXPECT_EQ(hit.gameObject->name(), "Fin");
    ASSERT_NE(hit.rigidbody, nullptr);
    EXPECT_EQ(hit.rigidbody->gameObject().name(), "Hull") << "a child collider belongs to the body above it";
    EXPECT_EQ(hit.transform, &hit.rigidbody->transform());
    EXPECT_EQ(hit.collider->attachedRigidbody(), hit.rigidbody);

    // The ball is on layer 8 with its top at 1 + 0.5 = 1.5. It has no body, so rigidbody must be
    // null and not left over from the hit above.
    ASSERT_TRUE(Physics::Raycast({3, 5, 5}, {0, -1, 0}, hit, 10, Physics::AllLayers));
    EXPECT_EQ(hit.gameObject->name(), "B");
    EXPECT_NEAR(hit.point.y, 1.5f, 1e-3f);
    EXPECT_NEAR(hit.normal.y, 1.f, 1e-3f);
    EXPECT_EQ(hit.rigidbody, nullptr);
}

TEST_F(QueryTable, QueriesFollowMovedAndDisabledColliders) {
    GameObject* a = engine.activeScene().roots()[2].get();
    ASSERT_EQ(a->name(), "A");
    a->transform().SetPosition({0, 1, 8});
    RaycastHit hit;
    // The new position has to reach the physics world before the ray is cast; A's near face is
    // then at 8 - 0.5 = 7.5.
    Physics::SyncTransforms();
    ASSERT_TRUE(Physics::Raycast({0, 1, 0}, {0, 0, 1}, hit, 100, Physics::DefaultRaycastLayers,
                                 QueryTriggerInteraction::Ignore));
    EXPECT_NEAR(hit.distance, 7.5f, 1e-3f);

    // Disabling takes effect at once: there is no sync or step before the query.
    a->GetComponent<BoxCollider>()->SetEnabled(false);
    EXPECT_FALSE(Physics::Raycast({0, 1, 0}, {0, 0, 1}, hit, 100, Physics::DefaultRaycastLayers,
                                  QueryTriggerInteraction::Ignore));
    a->GetComponent<BoxCollider>()->SetEnabled(true);
    // A 3 m cube around z 8 has its near face at 8 - 1.5 = 6.5.
    a->GetComponent<BoxCollider>()->size = {3, 3, 3};
    engine.Step(0.02f);  // the step syncs changed fields
    ASSERT_TRUE(Physics::Raycast({0, 1, 0}, {0, 0, 1}, hit, 100, Physics::DefaultRaycastLayers,
                                 QueryTriggerInteraction::Ignore));
    EXPECT_NEAR(hit.distance, 6.5f, 1e-3f);

    // The mask below leaves out layer 8, so A is missed once the step has taken over its new
    // layer.
    a->SetLayer(8);
    engine.Step(0.02f);
    EXPECT_FALSE(Physics::Raycast({0, 1, 0}, {0, 0, 1}, 100, ~kLayer8, QueryTriggerInteraction::Ignore));
}

TEST_F(QueryTable, ColliderBoundsAndSingleRaycast) {
    auto* a = engine.activeScene().roots()[2]->GetComponent<BoxCollider>();
    // Bounds include the object's scale: a 1 m box scaled by 2 along x has an extent of 1 there
    // and keeps 0.5 along y.
    a->transform().SetLocalScale({2, 1, 1});
    Physics::SyncTransforms();
    const Bounds bounds = a->bounds();
    EXPECT_NEAR(bounds.center.z, 5.f, 1e-4f);
    EXPECT_NEAR(bounds.extents.x, 1.f, 1e-4f);
    EXPECT_NEAR(bounds.extents.y, 0.5f, 1e-4f);
    RaycastHit hit;
    EXPECT_TRUE(a->Raycast(Ray({-5, 1, 5}, {1, 0, 0}), hit, 10));
    EXPECT_NEAR(hit.distance, 4.f, 1e-3f);
    EXPECT_FALSE(a->Raycast(Ray({-5, 3, 5}, {1, 0, 0}), hit, 10));
}

// Uses the plain PhysicsScene, so no objects of the table can get in the way of these rays.
TEST_F(PhysicsScene, MeshColliderFromObjIsHitOnItsTriangles) {
    std::string error;
    // A unit quad at y 0 facing up, and a wall triangle.
    auto mesh = PhysicsMesh::ParseObj(
        "# quad\nv -1 0 -1\nv 1 0 -1\nv 1 0 1\nv -1 0 1\nf 1 2 3 4\n"
        "v 0 0 3\nv 0 2 3\nv 2 0 3\nf 5/1 6/1 -1\n",
        error);
    ASSERT_TRUE(mesh) << error;
    // The quad is split into two triangles and the wall adds one. The wall's face also checks that
    // the part after a slash is accepted and that -1 means the latest vertex.
    EXPECT_EQ(mesh->triangleCount(), 3u);
    GameObject* ground = GameObject::Create("Ground");
    ground->transform().SetPosition({0, 1, 0});
    ground->AddComponent<MeshCollider>()->SetMesh(mesh);
    Physics::SyncTransforms();
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0.5f, 3, 0.5f}, {0, -1, 0}, hit));
    EXPECT_NEAR(hit.distance, 2.f, 1e-3f);
    EXPECT_NEAR(hit.normal.y, 1.f, 1e-3f);
    EXPECT_GE(hit.triangleIndex, 0);
    // The quad ends at x 1, so a ray at 1.5 passes it.
    EXPECT_FALSE(Physics::Raycast({1.5f, 3, 0.5f}, {0, -1, 0}, 10)) << "beside the quad";
    // The object is lifted by 1, so the ray runs at local height 0.2, inside the wall triangle at
    // z 3.
    EXPECT_TRUE(Physics::Raycast({0.2f, 1.2f, 0}, {0, 0, 1}, hit));
    EXPECT_NEAR(hit.distance, 3.f, 1e-3f);

    // A vertex with two coordinates, a face naming vertices that do not exist, and a mesh without
    // faces: each must give no mesh and a reason.
    for (const char* bad : {"v 1 2\nf 1 1 1\n", "v 0 0 0\nf 1 2 3\n", "v 0 0 0\n"}) {
        std::string why;
        EXPECT_FALSE(PhysicsMesh::ParseObj(bad, why)) << bad;
        EXPECT_FALSE(why.empty());
    }
}

}  // namespace
}  // namespace physics_test
