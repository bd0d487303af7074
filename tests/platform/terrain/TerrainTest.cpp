// The terrain's ground: its collider follows the height grid, and a data asset whose grids do not
// match their stated sizes is refused with a reason.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

#include "platform/core/Engine.h"
#include "platform/core/Paths.h"
#include "platform/core/Transform.h"
#include "platform/data/AssetDatabase.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/terrain/TerrainCollider.h"
#include "platform/terrain/TerrainData.h"

namespace {

using namespace platform;

// Each test gets a streaming assets folder named after the process id, so that test processes
// running side by side do not share files. The asset database is cleared on both sides so that
// nothing loaded in one test answers for another.
class TerrainTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder = std::filesystem::temp_directory_path() / ("terrain_test_" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder / "terrain");
        Paths::SetStreamingAssetsPath(folder);
        AssetDatabase::Clear();
    }
    void TearDown() override {
        Paths::SetStreamingAssetsPath("");
        AssetDatabase::Clear();
        std::filesystem::remove_all(folder);
    }
    // The fields argument must be a complete JSON object, since it is placed in the asset's
    // envelope as it stands. The stream is a temporary, so the file is closed and complete when
    // the call returns.
    void Write(const std::string& name, const std::string& fields) {
        std::ofstream(folder / "terrain" / (name + ".json")) << R"({"type": "TerrainData", "fields": )" << fields
                                                               << "}";
    }
    std::filesystem::path folder;
};

TEST_F(TerrainTest, ColliderFollowsTheHeightGrid) {
    // 10 x 10 m, 3 x 3 heights: a ridge 2 m high along the middle row (z = 5).
    Write("Ridge", R"({"size": [10, 4, 10], "heightmapResolution": 3, "heights": [0, 0, 0, 0.5, 0.5, 0.5, 0, 0, 0],
                       "alphamaps": [1]})");
    Engine engine;
    PhysicsWorld physics{engine};
    GameObject* ground = engine.CreateObject("Ground", nullptr, nullptr, true);
    ground->transform().SetPosition(Vector3(-5, 1, 0));
    // The grid is assigned before Release, so the object is not released with an empty collider.
    ground->AddComponent<TerrainCollider>()->terrainData.SetPath("terrain/Ridge");
    engine.Release(*ground);
    Physics::SyncTransforms();

    // Rows lie 10 / (3 - 1) = 5 m apart and the ridge is 0.5 * 4 = 2 m high. At z = 0.5 the slope
    // has risen 0.5 / 5 * 2 = 0.2, and at 7.5 it is halfway down again at 1. The leading 1 is the
    // object's own height.
    const struct {
        float z, height;
    } cases[] = {{0.5f, 1 + 0.2f}, {5, 1 + 2}, {7.5f, 1 + 1}};
    for (const auto& c : cases) {
        RaycastHit hit;
        ASSERT_TRUE(Physics::Raycast(Vector3(0, 10, c.z), Vector3(0, -1, 0), hit, 20)) << c.z;
        EXPECT_NEAR(hit.point.y, c.height, 1e-3f) << c.z;
        EXPECT_GT(hit.normal.y, 0.5f) << "faces up";
        // The height query works in the terrain's own space: world x = 0 is local x = 5 because
        // the object stands at -5, and its y of 1 is added back. Collider and data must agree.
        EXPECT_NEAR(ground->GetComponent<TerrainCollider>()->terrainData->GetInterpolatedHeight(5, c.z) + 1,
                    c.height, 1e-3f);
    }
}

TEST_F(TerrainTest, GridsThatDoNotMatchTheirSizesAreRefused) {
    // Three rows of three need nine heights and only three are given. In the second asset the
    // heights fit, but three weights cannot fill even one row of two cells with two layers, so the
    // weight check is reached by itself.
    Write("ShortHeights", R"({"heightmapResolution": 3, "heights": [0, 0, 0], "alphamaps": [1]})");
    Write("ShortWeights", R"({"heightmapResolution": 2, "heights": [0, 0, 0, 0], "alphamapWidth": 2,
                              "alphamapLayers": 2, "alphamaps": [1, 0, 0]})");
    for (const char* path : {"terrain/ShortHeights", "terrain/ShortWeights"}) {
        std::string error;
        EXPECT_EQ(AssetDatabase::TryLoad<TerrainData>(path, error), nullptr) << path;
        // The reason has to name the asset, so that a failed load can be traced to its file.
        EXPECT_NE(error.find(path), std::string::npos) << error;
    }
}

}  // namespace
