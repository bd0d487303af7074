/*
 * Each test builds a small world of boxes, bakes a navigation mesh over it and asks for paths or
 * nearest points at coordinates worked out from the box sizes. Boxes laid before the bake shape
 * the mesh at once, while one that carries a NavObstacle can change it later, after a few stepped
 * frames. Paths are judged by status, corners and length, with tolerances because the mesh only
 * approximates the boxes.
 */
#include "NavScene.h"
#include "platform/core/LogCapture.h"
#include "platform/nav/NavObstacle.h"

namespace nav_test {
namespace {

class NavMeshTest : public NavScene {};

TEST_F(NavMeshTest, PathGoesAroundAWallAndKeepsOffIt) {
    Floor();
    Box("Wall", {0, 1.5f, 0}, {12, 3, 0.4f});
    NavMeshSurface* surface = Surface();
    ASSERT_FALSE(surface->mesh().empty());

    NavMeshPath path;
    ASSERT_TRUE(Navigation::CalculatePath({0, 0, -5}, {0, 0, 5}, path));
    EXPECT_EQ(path.status, NavMeshPathStatus::Complete);
    ASSERT_GE(path.corners.size(), 3u) << "a straight line would cross the wall";
    EXPECT_NEAR(path.corners.front().z, -5, 0.1f);
    EXPECT_NEAR(path.corners.back().z, 5, 0.1f);
    // The shortest way round goes to an end of the wall at x = 6 or -6 and back in: two legs of
    // hypot(6, 5) = 7.81 m, 15.62 m together, against 10 m straight through. The bound is
    // therefore 15.12 m.
    EXPECT_GT(path.Length(), 2 * std::hypot(6.f, 5.f) - 0.5f) << "round an end of the wall";
    for (const Vector3& corner : path.corners) {
        EXPECT_NEAR(corner.y, 0, 0.2f) << "on the floor";
        // The wall reaches 6 m in x and 0.2 m in z from the origin, so both limits add a margin of
        // 0.3 m. A corner beyond either end is fine, hence both conditions must hold.
        const bool inWall = std::abs(corner.x) < 6.3f && std::abs(corner.z) < 0.5f;
        EXPECT_FALSE(inWall) << corner.x << ", " << corner.z;
    }
}

TEST_F(NavMeshTest, ClosedDoorGivesAPartialPathUntilItOpensAndItsTilesAreRebuilt) {
    Floor();
    // A wall across the whole floor with a 1.2 m doorway at x = 0, closed by a door.
    Box("WallLeft", {-8.1f, 1.5f, 0}, {15, 3, 0.3f});
    // The walls span x -15.6 to -0.6 and 0.6 to 15.6, past the floor's edges at 15, so the doorway
    // is the only way across.
    Box("WallRight", {8.1f, 1.5f, 0}, {15, 3, 0.3f});
    GameObject* door = Box("Door", {0, 1.2f, 0}, {1.2f, 2.4f, 0.2f});
    door->AddComponent<NavObstacle>();
    Surface();

    NavMeshPath path;
    ASSERT_TRUE(Navigation::CalculatePath({0, 0, -5}, {0, 0, 5}, path));
    EXPECT_EQ(path.status, NavMeshPathStatus::Partial);
    EXPECT_LT(path.corners.back().z, 0) << "stops on this side of the door";

    // The door swings open (its leaf turns about the hinge, out of the doorway), then rests.
    door->transform().SetPosition({-0.6f, 1.2f, 0.6f});
    // Turned by 90 degrees, the 1.2 m leaf lies along z from 0 to 1.2 at x = -0.6 and takes only
    // 0.1 m of the doorway's width.
    door->transform().SetEulerAngles({0, 90, 0});
    // The mesh need not follow the move at once: these frames give the tiles time to be rebuilt
    // before the same query is repeated.
    Frames(3);
    ASSERT_TRUE(Navigation::CalculatePath({0, 0, -5}, {0, 0, 5}, path));
    EXPECT_EQ(path.status, NavMeshPathStatus::Complete);
    EXPECT_NEAR(path.Length(), 10, 0.5f) << "straight through the doorway";
}

TEST_F(NavMeshTest, ALadderPlacedLaterMakesAPlatformReachable) {
    Floor();
    Box("Platform", {6, 0.75f, 0}, {4, 1.5f, 4});
    Surface();
    NavMeshPath path;
    ASSERT_TRUE(Navigation::CalculatePath({-6, 0, 0}, {6, 1.5f, 0}, path));
    // Asserted, since the later Complete would say nothing about the ramp if the platform were
    // reachable already.
    ASSERT_EQ(path.status, NavMeshPathStatus::Partial);

    // A ramp of 20 degrees up to the platform's edge, placed by the player.
    const float length = 1.5f / std::sin(glm::radians(20.f));
    GameObject* ramp = Box("Ladder", {0, 0, 0}, {1.2f, 0.1f, length + 0.4f});
    ramp->transform().SetEulerAngles({-20, 90, 0});  // rising towards +x
    // A slope of 1.5 / sin(20) = 4.39 m covers 4.12 m of floor, so the centre sits 2.06 m short of
    // the platform's edge at x = 4, at half its height. The extra 0.4 m of length carries each end
    // 0.2 m further, so no gap is left at the floor or the edge.
    ramp->transform().SetPosition({4 - length * 0.5f * std::cos(glm::radians(20.f)), 0.75f, 0});
    ramp->AddComponent<NavObstacle>();
    Frames(2);
    ASSERT_TRUE(Navigation::CalculatePath({-6, 0, 0}, {6, 1.5f, 0}, path));
    EXPECT_EQ(path.status, NavMeshPathStatus::Complete);
    EXPECT_NEAR(path.corners.back().y, 1.5f, 0.2f) << "up on the platform";
}

TEST_F(NavMeshTest, UnreachableTargetGivesThePartialPathToTheNearestReachablePoint) {
    Floor();
    Box("Platform", {6, 1, 0}, {4, 2, 4});  // 2 m up: no step, no ramp
    Surface();

    NavMeshPath path;
    ASSERT_TRUE(Navigation::CalculatePath({-6, 0, 0}, {6, 2, 0}, path));
    EXPECT_EQ(path.status, NavMeshPathStatus::Partial);
    const Vector3 end = path.corners.back();
    EXPECT_NEAR(end.y, 0, 0.2f) << "ends on the floor";
    // At the foot of the platform (x 4..8, z -2..2), a radius off its side.
    const float outside = std::hypot(std::max({4 - end.x, end.x - 8, 0.f}), std::max({-2 - end.z, end.z - 2, 0.f}));
    // The distance is zero inside the footprint, so the height check above is what rules out an
    // end on top. An end at (3.5, 0, 0) gives 4 - 3.5 = 0.5 in x and 0 in z, and passes.
    EXPECT_LT(outside, 0.7f) << end.x << ", " << end.z;
}

TEST_F(NavMeshTest, NearestPointOnTheMeshFromAPointOffIt) {
    Floor(10);
    Box("Pillar", {0, 1.5f, 0}, {3, 3, 3});
    Surface();

    struct Case {
        Vector3 point;
        float maxDistance;
        bool found;
        Vector3 nearest;
    };
    // The second point is 0.5 m under the pillar's top but more than 1.5 m from the floor, so
    // within 1 m the top is the only answer. The last is over 49 m from the floor's corner at (5,
    // 5).
    const Case cases[] = {
        {{3.5f, 1.5f, 3.5f}, 2, true, {3.5f, 0, 3.5f}},        // above the floor
        {{0, 2.5f, 0}, 1, true, {0, 3, 0}},          // inside the pillar, near its walkable top
        {{-1.2f, 0.2f, -3.5f}, 1, true, {-1.2f, 0, -3.5f}},
        {{40, 0, 40}, 2, false, {}},                 // far off the floor
    };
    for (const Case& c : cases) {
        Vector3 nearest{0};
        EXPECT_EQ(Navigation::SamplePosition(c.point, c.maxDistance, nearest), c.found);
        if (c.found) {
            EXPECT_LT(glm::distance(nearest, c.nearest), 0.25f) << nearest.x << " " << nearest.y << " " << nearest.z;
        }
    }
}

TEST_F(NavMeshTest, SceneWithNothingWalkableLogsItAndFindsNoPath) {
    // Must exist before the surface is built, because the message it looks for is logged during
    // the build.
    LogCapture log;
    Box("Pole", {0, 5, 0}, {0.1f, 10, 0.1f});
    NavMeshSurface* surface = Surface();
    EXPECT_TRUE(surface->mesh().empty());
    EXPECT_TRUE(log.Contains("nothing walkable"));

    NavMeshPath path;
    EXPECT_FALSE(Navigation::CalculatePath({0, 0, 0}, {1, 0, 1}, path));
    EXPECT_EQ(path.status, NavMeshPathStatus::Invalid);
    EXPECT_TRUE(path.corners.empty());
    Vector3 nearest{0};
    EXPECT_FALSE(Navigation::SamplePosition({0, 0, 0}, 5, nearest));
    Frames(2);  // and the frame goes on
}

TEST_F(NavMeshTest, OnlyTheObjectsUnderTheNamedRootCount) {
    GameObject* house = GameObject::Create("House");
    Box("Floor", {0, -0.5f, 0}, {10, 1, 10})->SetParent(house);
    Box("Yard", {30, -0.5f, 0}, {10, 1, 10});
    // Done by hand, because Surface() would bake before rootName could be set.
    auto* surface = GameObject::Create("Navigation")->AddComponent<NavMeshSurface>();
    surface->rootName = "House";
    surface->EnsureBuilt();
    Vector3 nearest{0};
    EXPECT_TRUE(Navigation::SamplePosition({0, 0, 0}, 1, nearest));
    // The yard is as flat and wide as the floor but has no parent. The house's floor ends at x =
    // 5, 25 m away, so nothing can be found within 1 m.
    EXPECT_FALSE(Navigation::SamplePosition({30, 0, 0}, 1, nearest));
}

}  // namespace
}  // namespace nav_test
