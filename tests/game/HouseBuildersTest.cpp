/*
 * Loads house plans into an engine with physics and judges the result from outside: by rays cast
 * at walls and steps, by paths over the navigation mesh, and by the errors left in the log.
 * Positions are written in the house's own frame and go through World before they reach a query.
 * World also turns a ray's direction, which works only because it maps the origin onto itself.
 * Every test loads its plan on a fresh engine, except that the malformed plans share one and are
 * destroyed in turn.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "HouseBuilderScene.h"
#include "platform/core/LogCapture.h"
#include "platform/data/ObjectPath.h"
#include "platform/nav/NavMeshSurface.h"
#include "platform/nav/Navigation.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsWorld.h"

namespace {

using platform::GameObject;
using platform::Vector3;

class HouseBuilders : public ::testing::Test {
protected:
    // Declared before the physics world, which is built on it: members are destroyed in reverse
    // order, so the engine outlives it.
    platform::Engine engine;
    platform::PhysicsWorld physics{engine};

    void Load(const std::string& text) { housebuild::Load(engine, text); }
    static Vector3 World(float x, float y, float z) { return housebuild::World(x, y, z); }
    static GameObject* Find(const char* path) { return platform::ObjectPath::Find(path); }
};

TEST_F(HouseBuilders, OpeningsLetThroughWhereThePlanSaysAndWallsBlockElsewhere) {
    Load(housebuild::kHouse);
    struct Probe {
        const char* what;
        float x, y;      // along the front, in the house's frame, and above the ground
        float stopsAt;   // metres from the street probe; 0: goes through
    };
    // The wall's outer face is 2.9 m from the probe, the window's pane (in the wall's middle) 3 m,
    // its collider a few centimetres thick.
    const Probe probes[] = {
        {"through the door", -2.5f, 1.0f, 0},     {"above the door", -2.5f, 2.5f, 2.9f},
        {"solid wall", -1.0f, 1.0f, 2.9f},        {"window glass", 0.5f, 1.6f, 2.97f},
        {"under the window", 0.5f, 0.6f, 2.9f},   {"the corner", 4.05f, 1.0f, 2.9f},
        {"past the corner", 4.3f, 1.0f, 0},
    };
    for (const Probe& p : probes) {
        const Vector3 from = World(p.x, p.y, -5);
        platform::RaycastHit hit;
        // The ray starts at z -5 and ends 3.5 m on, at z -1.5, half a metre past the middle of the
        // front wall at z -2. Nothing deeper in the house can stop it, so a clear doorway gives no
        // hit at all.
        const bool blocked = platform::Physics::Raycast(from, World(0, 0, 1), hit, 3.5f);
        EXPECT_EQ(blocked, p.stopsAt > 0) << p.what;
        if (blocked && p.stopsAt > 0) {
            EXPECT_NEAR(hit.distance, p.stopsAt, 0.01f) << p.what;
        }
    }
}

TEST_F(HouseBuilders, TheNavigationMeshIsBuiltFromThePartsAndLeadsInThroughTheDoorAndOntoTheStair) {
    Load(housebuild::kHouse);
    ASSERT_TRUE(platform::NavMeshSurface::Active() && platform::NavMeshSurface::Active()->built());
    platform::NavMeshPath in;
    ASSERT_TRUE(platform::Navigation::CalculatePath(World(-2.5f, 0, -5), World(-2, 0.15f, 0), in));
    EXPECT_EQ(in.status, platform::NavMeshPathStatus::Complete);
    bool throughDoor = false;
    // Looks at the path's corners only, not at the legs between them: one corner has to lie within
    // 0.8 m of the doorway's middle at floor height.
    for (const Vector3& c : in.corners) throughDoor |= glm::distance(c, World(-2.5f, 0.15f, -2)) < 0.8f;
    EXPECT_TRUE(throughDoor) << "the only way in is the door";
    // Half way up the stair (a gentle one: steeper than about 27 degrees, the navigation mesh's
    // voxels read a slope as ledges). The balustrade stays out of the way.
    Vector3 onStair;
    // The point is 3 m along the stair, above step 7, whose top is at 0.15 + 0.2 * 8 = 1.75 m. A
    // reach of 0.3 m from 1.9 m finds the stair, but neither the floor at 0.15 m nor the top step
    // at 2.95 m. Rising 0.2 m in 0.4 m, the stair slopes at 26.6 degrees.
    EXPECT_TRUE(platform::Navigation::SamplePosition(World(0, 1.9f, 1.25f), 0.3f, onStair));
    platform::NavMeshPath up;
    ASSERT_TRUE(platform::Navigation::CalculatePath(World(-2, 0.15f, 0), onStair, up));
    EXPECT_EQ(up.status, platform::NavMeshPathStatus::Complete);
}

TEST_F(HouseBuilders, StepsRiseEvenlyToTheUpperFloor) {
    Load(housebuild::kHouse);
    for (int step : {0, 6, 13}) {
        // The middle of a tread: x -2.8 for step 0, -0.4 for step 6 and 2.4 for step 13. The tops
        // expected there are 0.35, 1.55 and 2.95 m, so an error that grows from step to step shows
        // at the last one.
        const float along = -3.0f + 0.4f * (step + 0.5f);
        platform::RaycastHit hit;
        ASSERT_TRUE(platform::Physics::Raycast(World(along, 3.5f, 1.25f), {0, -1, 0}, hit, 4)) << step;
        EXPECT_NEAR(hit.point.y, 0.15f + 0.2f * (step + 1), 0.01f) << step;
    }
}

// A plan that cannot be built says which object and which field, and builds what it can.
TEST_F(HouseBuilders, AMalformedPlanIsReportedWithTheObjectAndTheField) {
    struct Case {
        const char* component;
        const char* fields;
        const char* names;
    };
    // Several plans put a sound entry before the bad one, so the index in the report is tested
    // too. The second opening of the third plan, for one, starts its 1 m width only 0.5 m after
    // the first. The plan with the sound wall and the diagonal one must stay first, as the mesh
    // check below picks it by its place.
    const Case cases[] = {
        {"WallBuilder", R"({"walls": [{"from": [0, 0], "to": [4, 0]}, {"from": [0, 0], "to": [3, 3]}]})",
         "WallBuilder.walls[1].to"},
        {"WallBuilder", R"({"walls": [{"from": [0, 0], "to": [4, 0], "openings": [{"at": 3.8, "width": 1}]}]})",
         "WallBuilder.walls[0].openings[0].at"},
        {"WallBuilder", R"({"walls": [{"from": [0, 0], "to": [4, 0], "openings": [{"at": 1, "width": 1},
            {"at": 1.5, "width": 1}]}]})", "WallBuilder.walls[0].openings[1].at"},
        {"WallBuilder", R"({"walls": [{"from": [0, 0], "to": [0, 4], "openings": [{"at": 2, "height": 1.8,
            "sill": 1}]}]})", "WallBuilder.walls[0].openings[0].height"},
        {"FloorBuilder", R"({"slabs": [{"min": [0, 0], "max": [4, 4]}, {"min": [2, 2], "max": [1, 4]}]})",
         "FloorBuilder.slabs[1].max"},
        {"StairBuilder", R"({"direction": [1, 1]})", "StairBuilder.direction"},
        {"StairBuilder", R"({"steps": 0})", "StairBuilder.steps"},
        {"RoofBuilder", R"({"min": [0, 0], "max": [6, 4], "rise": 0})", "RoofBuilder.rise"},
    };
    for (const Case& c : cases) {
        // Made anew for each plan and before the load, so it holds the errors of this plan alone.
        platform::LogCapture log;
        Load(std::string(R"({"objects": [{"name": "Lot", "children": [{"name": "Plan", "components": [{"type": ")") +
             c.component + R"(", "fields": )" + c.fields + "}]}]}]}");
        EXPECT_EQ(log.Count(platform::Log::Level::Error, std::string("Lot/Plan: ") + c.names), 1) << c.names;
        // The count above cannot see an error with some other text, so each error logged must name
        // the same field.
        for (const auto& entry : log.entries())
            if (entry.level == platform::Log::Level::Error) {
                EXPECT_NE(entry.text.find(c.names), std::string::npos) << entry.text;
            }
        GameObject* plan = Find("Lot/Plan");
        ASSERT_NE(plan, nullptr);
        bool drawn = false;
        for (const auto& component : plan->components()) drawn |= std::string(component->TypeName()) == "MeshRenderer";
        if (&c == &cases[0]) {
            EXPECT_TRUE(drawn) << "its sound run still stands";
        }
        // Gone at once, so that the next round's "Lot/Plan" finds the new plan and not this one.
        engine.DestroyImmediate(Find("Lot"));
    }
}

}  // namespace
