// The navigation mesh built a few tiles a frame, as a window's scene switch does it.
#include "NavScene.h"
#include "platform/data/SceneManager.h"
#include "platform/nav/NavGeometry.h"
#include "platform/nav/NavObstacle.h"

namespace nav_test {
namespace {

// Compares a navigation mesh built in steps with one built in a single call, and checks how
// queries and obstacles behave while the stepped build is under way. The first test drives NavMesh
// directly through BeginBuild and BuildSome. The others turn on stepped loads and let a
// NavMeshSurface advance its build as frames run; its settings have to be assigned before the
// first Ready call, because that call starts the build.
class NavMeshSpreadBuildTest : public NavScene {
protected:
    // A floor of 40 x 40 m cut by walls into rooms, on tiles of 3.2 m: about 150 tiles.
    void Rooms() {
        Floor(40);
        Box("WallA", {-4, 1.5f, 0}, {24, 3, 0.4f});
        Box("WallB", {6, 1.5f, -8}, {0.4f, 3, 16});
        Box("Step", {10, 0.15f, 10}, {4, 0.3f, 4});
        Box("Table", {-8, 0.4f, 8}, {2, 0.8f, 1});
    }
    // Small tiles give the build many steps, so it is still unfinished when the tests look at it.
    static NavMeshSettings SmallTiles() {
        NavMeshSettings settings;
        settings.tileSize = 16;
        return settings;
    }
    // Each row is a start and an end point.
    static constexpr Vector3 kQueries[][2] = {
        {{0, 0, -5}, {0, 0, 5}},      // round the end of a wall
        {{-15, 0, -15}, {15, 0, 15}}, // corner to corner
        {{10, 0, -10}, {0, 0, -10}},  // through the gap under the second wall's end
        {{-8, 0, 6}, {10, 0.3f, 10}}, // past the table, up the step
    };
    SceneManager scenes{engine};
};

TEST_F(NavMeshSpreadBuildTest, SpreadBuildGivesTheSameMeshAndPathsAsTheOneShotBuild) {
    Rooms();
    NavGeometry geometry;
    // Both meshes are built from this one collection, so a difference between them can only come
    // from the way they were built.
    NavGeometry::Collect(nullptr, -1, geometry);
    NavMesh once, spread;
    ASSERT_TRUE(once.Build(geometry, SmallTiles()));
    ASSERT_TRUE(spread.BeginBuild(geometry, SmallTiles()));
    // Starts at 1 to count the last BuildSome call, which returns true and so never enters the
    // loop body.
    int calls = 1;
    float progress = 0;
    while (!spread.BuildSome(geometry, 0)) {  // a budget of 0 builds one tile a call
        // Progress has to rise strictly on every unfinished call; a call that did no work would
        // fail here.
        EXPECT_GT(spread.buildProgress(), progress);
        progress = spread.buildProgress();
        ++calls;
    }
    EXPECT_GT(once.tileCount(), 50);
    EXPECT_EQ(spread.tileCount(), once.tileCount());
    EXPECT_EQ(spread.polygonCount(), once.polygonCount());
    EXPECT_EQ(spread.debugEdges(), once.debugEdges());
    EXPECT_GE(calls, once.tileCount());
    for (const auto& query : kQueries) {
        NavMeshPath a, b;
        ASSERT_TRUE(once.CalculatePath(query[0], query[1], a));
        ASSERT_TRUE(spread.CalculatePath(query[0], query[1], b));
        EXPECT_EQ(a.status, b.status);
        EXPECT_EQ(a.corners, b.corners);
    }
}

TEST_F(NavMeshSpreadBuildTest, QueriesDuringTheBuildFindNoPathYetAndWorkOnceItIsDone) {
    Rooms();
    scenes.SetSteppedLoads(true);
    auto* surface = GameObject::Create("Navigation")->AddComponent<NavMeshSurface>();
    surface->settings = SmallTiles();
    NavMeshPath path;
    // A leftover corner is planted so that the failed query has to clear the path and not just
    // report failure.
    path.corners = {Vector3(1)};
    Vector3 nearest;
    EXPECT_FALSE(surface->Ready()) << "a query starts the build and does not wait for it";
    EXPECT_TRUE(surface->building());
    EXPECT_FALSE(Navigation::CalculatePath({0, 0, -5}, {0, 0, 5}, path));
    EXPECT_EQ(path.status, NavMeshPathStatus::Invalid);
    EXPECT_TRUE(path.corners.empty());
    EXPECT_FALSE(Navigation::SamplePosition({0, 0, 0}, 1, nearest));
    // Rebuilding tiles of an unfinished mesh is refused and reports 0 tiles.
    EXPECT_EQ(surface->mesh().RebuildTiles({{0, 0, 0}, {5, 5, 5}}, NavGeometry{}), 0);

    int frames = 0;
    // The limit turns a build that never ends into a failed assertion instead of a hang.
    while (surface->building() && frames < 1000) {
        Frames(1);
        ++frames;
    }
    ASSERT_FALSE(surface->building());
    ASSERT_TRUE(Navigation::CalculatePath({0, 0, -5}, {0, 0, 5}, path));
    EXPECT_EQ(path.status, NavMeshPathStatus::Complete);
}

TEST_F(NavMeshSpreadBuildTest, ADoorOpenedDuringTheBuildIsInTheMeshAfterIt) {
    Floor();
    // The walls end at -8.1 + 7.5 = -0.6 and at 0.6, leaving a gap of 1.2 m that the shut door
    // fills exactly.
    Box("WallLeft", {-8.1f, 1.5f, 0}, {15, 3, 0.3f});
    Box("WallRight", {8.1f, 1.5f, 0}, {15, 3, 0.3f});
    GameObject* door = Box("Door", {0, 1.2f, 0}, {1.2f, 2.4f, 0.2f});
    door->AddComponent<NavObstacle>();
    scenes.SetSteppedLoads(true);
    auto* surface = GameObject::Create("Navigation")->AddComponent<NavMeshSurface>();
    surface->settings = SmallTiles();
    ASSERT_FALSE(surface->Ready());  // the build reads the door shut

    // The door swings about its left edge: turned by 90 degrees, its 1.2 m width runs from z 0 to
    // 1.2 at x -0.6, clear of the gap.
    door->transform().SetPosition({-0.6f, 1.2f, 0.6f});
    door->transform().SetEulerAngles({0, 90, 0});
    for (int frames = 0; frames < 1000 && surface->building(); ++frames) Frames(1);
    Frames(3);  // the door comes to rest and its tiles are redone
    NavMeshPath path;
    ASSERT_TRUE(Navigation::CalculatePath({0, 0, -5}, {0, 0, 5}, path));
    EXPECT_EQ(path.status, NavMeshPathStatus::Complete) << "straight through the open doorway";
}

TEST_F(NavMeshSpreadBuildTest, EnsureBuiltFinishesABuildUnderWay) {
    Rooms();
    scenes.SetSteppedLoads(true);
    auto* surface = GameObject::Create("Navigation")->AddComponent<NavMeshSurface>();
    surface->settings = SmallTiles();
    // Called only to start the stepped build; the result is not needed.
    surface->Ready();
    // Read while the build is under way, so an EnsureBuilt that started afresh would show up as a
    // changed generation.
    const int generation = surface->generation();
    EXPECT_TRUE(surface->EnsureBuilt());
    EXPECT_FALSE(surface->building());
    EXPECT_EQ(surface->generation(), generation) << "the same build, not a second one";
    NavMeshPath path;
    EXPECT_TRUE(Navigation::CalculatePath({0, 0, -5}, {0, 0, 5}, path));
}

}  // namespace
}  // namespace nav_test
