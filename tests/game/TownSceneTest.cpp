// The town as a player meets it: the game starts inside the home, the desk and the shipping bin are
// a walk away on the navigation mesh, the streets lead to every job house's front, the job lots
// keep off the streets and each other, and every item shows an icon.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "SaveTestSupport.h"
#include "framework/items/ItemDatabase.h"
#include "platform/core/Engine.h"
#include "platform/core/Transform.h"
#include "platform/data/ObjectPath.h"
#include "platform/data/SceneManager.h"
#include "platform/nav/Navigation.h"
#include "platform/nav/NavMeshPath.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/Sprite.h"

namespace {

using namespace platform;

class TownScene : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        ASSERT_TRUE(scenes.LoadNow("Hollowmere", &error)) << error;
        engine.StepSeconds(0.5f, 0.05f);
    }
    static Vector3 PositionOf(const char* path) {
        GameObject* object = ObjectPath::Find(path);
        EXPECT_NE(object, nullptr) << path;
        return object ? object->transform().position() : Vector3(0);
    }
    // A complete path that ends within `reach` metres of `to` (an object stands on the mesh's edge).
    static void ExpectWalkable(const Vector3& from, const Vector3& to, float reach, const std::string& what) {
        Vector3 end;
        ASSERT_TRUE(Navigation::SamplePosition(to, reach, end)) << what << ": no walkable ground near it";
        NavMeshPath path;
        Navigation::CalculatePath(from, end, path);
        EXPECT_EQ(path.status, NavMeshPathStatus::Complete) << what;
    }

    savetest::DataFolder folder;
    Engine engine;
    PhysicsWorld physics{engine};
    SceneManager scenes{engine};
};

TEST_F(TownScene, ThePlayerStartsAtHomeWithTheDeskAndTheBinAWalkAway) {
    const Vector3 player = PositionOf("Player");
    EXPECT_GT(player.x, PositionOf("Town/HomeLot/WestWall").x + 0.5f) << "the player starts inside the home";
    EXPECT_LT(player.x, PositionOf("Town/HomeLot/EastWall").x - 0.5f);
    EXPECT_GT(player.z, PositionOf("Town/HomeLot/BackWall").z + 0.5f);
    EXPECT_LT(player.z, PositionOf("Town/HomeLot/FrontWallWest").z - 0.5f);
    EXPECT_NEAR(player.y, 0.1f, 0.1f) << "on its floor";
    const Vector3 spawn = PositionOf("Town/HomeLot/PlayerSpawn");
    EXPECT_LT(glm::distance(spawn, player), 0.2f) << "a respawn puts the player back at home";

    ExpectWalkable(player, PositionOf("Town/HomeLot/Desk"), 1.2f, "the desk");
    ExpectWalkable(player, PositionOf("Town/HomeLot/ShippingBin"), 1.2f, "the shipping bin");
    ExpectWalkable(player, PositionOf("Town/Home"), 0.5f, "the home's marker");
}

// The streets carry the guide line from home to the front of every job house's lot.
TEST_F(TownScene, TheStreetsLeadFromHomeToEveryJobHouse) {
    const struct {
        const char* house;
        Vector3 front;
    } fronts[] = {{"12 Mill Lane", {30, 0.12f, 30}},
                  {"205 Harbour Road", {-36, 0.12f, 35}},
                  {"7 Elm Court", {0, 0, 16}},
                  {"9 Harbour Road", {-25.5f, 0.12f, 29}},
                  {"the far end of High Street", {78, 0.12f, -4.5f}}};
    const Vector3 player = PositionOf("Player");
    for (const auto& f : fronts) ExpectWalkable(player, f.front, 0.5f, f.house);
}

void Descendants(GameObject& object, std::vector<GameObject*>& out) {
    for (const auto& child : object.children()) {
        out.push_back(child.get());
        Descendants(*child, out);
    }
}

// The job houses' lots in the town's frame, as the town's generator keeps them free.
struct Lot {
    const char* house;
    float x0, z0, x1, z1;
    // Touching edges are no overlap: a lot may run up to the pavement.
    bool Overlaps(const Vector3& low, const Vector3& high) const {
        return x0 < high.x && low.x < x1 && z0 < high.z && low.z < z1;
    }
};
constexpr Lot kLots[] = {{"12 Mill Lane", 31, 23, 49, 37},
                         {"205 Harbour Road", -65, 22, -39, 48},
                         {"7 Elm Court", -9, 17, 9, 35},
                         {"9 Harbour Road", -24, 18, -10, 40}};

MeshBounds RenderedBounds(GameObject& object) {
    std::vector<MeshRenderer*> renderers;
    object.GetComponentsInChildren(renderers, true);
    MeshBounds all{Vector3(1e9f), Vector3(-1e9f)};
    for (const MeshRenderer* renderer : renderers) {
        const MeshBounds box = renderer->worldBounds();
        all.min = glm::min(all.min, box.min);
        all.max = glm::max(all.max, box.max);
    }
    return all;
}

// A lot on a street, on the home's lot or on another job's lot would put a house in the road or in
// another house.
TEST_F(TownScene, NoJobLotOverlapsAStreetTheHomeOrAnotherLot) {
    std::vector<MeshRenderer*> streets;
    ObjectPath::Find("Town/Streets")->GetComponentsInChildren(streets, true);
    ASSERT_GT(streets.size(), 20u);
    const MeshBounds home = RenderedBounds(*ObjectPath::Find("Town/HomeLot"));
    ASSERT_LT(home.min.x, home.max.x);
    for (const Lot& lot : kLots) {
        SCOPED_TRACE(lot.house);
        for (const MeshRenderer* street : streets) {
            const MeshBounds box = street->worldBounds();
            EXPECT_FALSE(lot.Overlaps(box.min, box.max)) << street->gameObject().name();
        }
        EXPECT_FALSE(lot.Overlaps(home.min, home.max)) << "the home";
        for (const Lot& other : kLots)
            if (&other != &lot)
                EXPECT_FALSE(lot.Overlaps({other.x0, 0, other.z0}, {other.x1, 0, other.z1})) << other.house;
    }
}

// The job houses are placed on their lots by their own prefabs: nothing of the town stands there
// but the grass sunk under their gardens.
TEST_F(TownScene, TheJobHousesLotsAreLeftFree) {
    const auto& lots = kLots;
    std::vector<GameObject*> town;
    Descendants(*ObjectPath::Find("Town"), town);
    ASSERT_GT(town.size(), 100u);
    for (const GameObject* object : town) {
        const Vector3 p = object->transform().position();
        if (p.y < 0) continue;
        for (const auto& lot : lots)
            EXPECT_FALSE(p.x > lot.x0 && p.x < lot.x1 && p.z > lot.z0 && p.z < lot.z1)
                << object->name() << " stands on the lot of " << lot.house;
    }
}

TEST_F(TownScene, EveryItemHasAnIconThatReadsAtSixtyFourPixels) {
    using Varnholt::Items::ItemDatabase;
    ASSERT_GT(ItemDatabase::GetItemCount(), 0);
    for (int i = 0; i < ItemDatabase::GetItemCount(); ++i) {
        const auto* item = ItemDatabase::GetItemAtIndex(i);
        ASSERT_FALSE(item->Icon().empty()) << item->Name();
        const Sprite* icon = item->Icon().get();
        ASSERT_NE(icon, nullptr) << item->Name() << ": " << item->Icon().path();
        EXPECT_GE(icon->textureSize().x, 64) << item->Name();
        EXPECT_EQ(icon->textureSize().x, icon->textureSize().y) << item->Name();
    }
}

}  // namespace
