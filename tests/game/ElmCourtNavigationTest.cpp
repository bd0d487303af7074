// 7 Elm Court's navigation mesh, built from the house prefab on open ground: the minder woken
// upstairs must be able to follow the player down the stair and through the ground floor.
#include <gtest/gtest.h>

#include "HouseBuilderScene.h"
#include "platform/nav/NavMeshSurface.h"
#include "platform/nav/Navigation.h"
#include "platform/physics/PhysicsWorld.h"

namespace {

using platform::Vector3;

constexpr const char* kElmCourtAlone = R"({"objects": [
  {"name": "Navigation", "components": [{"type": "NavMeshSurface"}]},
  {"name": "Ground", "position": [0, -0.5, 26], "components": [
    {"type": "BoxCollider", "fields": {"size": [40, 1, 40]}}]},
  {"prefab": "prefabs/house/ElmCourt", "name": "ElmCourt", "position": [0, 0, 26]}
]})";

// The house's frame (x across its front, z back from it) in the world: it stands at z 26, unturned.
Vector3 InTheHouse(float x, float y, float z) { return {x, y, 26 + z}; }

class ElmCourtNavigation : public ::testing::Test {
protected:
    platform::Engine engine;
    platform::PhysicsWorld physics{engine};

    void SetUp() override {
        housebuild::Load(engine, kElmCourtAlone);
        ASSERT_TRUE(platform::NavMeshSurface::Active() && platform::NavMeshSurface::Active()->EnsureBuilt());
    }
};

TEST_F(ElmCourtNavigation, TheMinderFindsHisWayFromTheBedroomDownTheStairToTheFrontDoor) {
    constexpr float kUp = 2.95f;
    struct Walk {
        const char* what;
        Vector3 from, to;
    };
    const Walk walks[] = {
        {"the bed to the front door", InTheHouse(-2.4f, kUp, 2.4f), InTheHouse(0.2f, 0.15f, -2.4f)},
        {"the study to the front door", InTheHouse(3.2f, kUp, 1.0f), InTheHouse(0.2f, 0.15f, -2.4f)},
        {"the hall to the bedroom", InTheHouse(-0.8f, 0.15f, -2.0f), InTheHouse(-3.0f, kUp, 1.0f)},
    };
    for (const Walk& walk : walks) {
        SCOPED_TRACE(walk.what);
        Vector3 from, to;
        ASSERT_TRUE(platform::Navigation::SamplePosition(walk.from, 0.5f, from)) << "no mesh where it starts";
        ASSERT_TRUE(platform::Navigation::SamplePosition(walk.to, 0.5f, to)) << "no mesh where it ends";
        platform::NavMeshPath path;
        ASSERT_TRUE(platform::Navigation::CalculatePath(from, to, path));
        EXPECT_EQ(path.status, platform::NavMeshPathStatus::Complete);
        ASSERT_FALSE(path.corners.empty());
        EXPECT_LT(glm::distance(path.corners.back(), to), 0.2f);
    }
}

}  // namespace
