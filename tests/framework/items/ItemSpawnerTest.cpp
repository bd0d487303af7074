/*
 * Drives an ItemSpawner through simulated time and counts the pickups it leaves in the world. The
 * fixture sets up inactive template pickups for the spawner to clone and a thief with an inventory
 * who can take one. Each test authors a spawner from JSON, calls SpawnItems and steps the engine
 * past a delay: half a second before the first pickup, ten seconds before the spawner is ready
 * again, fifteen before leftovers are cleared. The step lengths are chosen to land clearly on one
 * side of those limits.
 */
#include <gtest/gtest.h>

#include <map>

#include "framework/actor/Humanoid.h"
#include "framework/items/ItemPickup.h"
#include "framework/items/ItemSpawner.h"
#include "framework/items/ItemsTestSupport.h"

namespace items_test {
namespace {

using Varnholt::Examples::ItemSpawner;

// Declaration order matters: physics is built on the engine and so follows it, and assets comes
// first so that it is destroyed last, after the engine and its objects.
class SpawnerTest : public ::testing::Test {
protected:
    static constexpr float kDt = 1.f / 60;

    void SetUp() override {
        Random::Shared().Seed(9);
        // The templates must exist before a spawner is authored, since its entries refer to them
        // by path.
        for (const char* name : {"clock", "knife", "bat"}) Template(name);
        // The last argument holds the object back until Release, so the components wake with their
        // authored fields in place.
        GameObject* thiefObject = engine.CreateObject("Thief", nullptr, nullptr, true);
        thief = thiefObject->AddComponent<Varnholt::Humanoid>();
        auto* inventory = thiefObject->AddComponent<Inventory>();
        Author(*inventory,
               R"({"m_InitialContainers": [{"m_Name": "Loot", "m_Flag": "MyCategory", "m_Size": 8}]})");
        Author(*thief, R"({"m_Inventory": {"path": "Thief"}})");
        engine.Release(*thiefObject);
    }
    // An inactive pickup of `item` that the spawner clones.
    void Template(const std::string& item) {
        GameObject* object = engine.CreateObject("Template " + item, nullptr, nullptr, true);
        // Inactive, so the template itself cannot be taken and is not counted by Spawned.
        object->SetActive(false);
        Author(*object->AddComponent<ItemPickup>(),
               R"({"m_Item": ")" + item + R"(", "m_TargetContainers": "MyCategory"})");
        engine.Release(*object);
    }
    ItemSpawner* Spawner(const std::string& fields) {
        GameObject* object = engine.CreateObject("Spawner", nullptr, nullptr, true);
        object->transform().SetPosition({5, 1, 5});
        // The box is the area to spawn in: centred on (5, 1, 5), it reaches 1 m either way in x
        // and z and 0.25 m in y.
        object->AddComponent<BoxCollider>()->size = {2, 0.5f, 2};
        auto* spawner = object->AddComponent<ItemSpawner>();
        Author(*spawner, fields);
        engine.Release(*object);
        // One frame lets the spawner start before a test calls it.
        engine.Step(kDt);
        return spawner;
    }
    // The active pickups by item name, in the order they were made.
    std::vector<ItemPickup*> Spawned() {
        std::vector<ItemPickup*> all, active;
        // Passing false leaves out inactive pickups, which drops both the templates and pickups
        // that were taken. Clones are recognised by a name that begins with their template's.
        engine.FindObjectsOfType(all, false);
        for (ItemPickup* pickup : all)
            if (pickup->gameObject().name().rfind("Template", 0) == 0) active.push_back(pickup);
        return active;
    }
    std::map<std::string, int> SpawnedCounts() {
        std::map<std::string, int> counts;
        for (ItemPickup* pickup : Spawned()) ++counts[pickup->ItemInstance()->Name()];
        return counts;
    }

    AssetsAt assets{kFixtureAssets};
    RecordingGame game;
    Engine engine;
    PhysicsWorld physics{engine};
    Varnholt::Humanoid* thief = nullptr;
};

// A fragment without its outer braces, so a test can put further fields in front of it.
constexpr const char* kEntries = R"("m_ItemsToSpawn": [
    {"ItemPickup": {"path": "Template clock"}, "Amount": 2},
    {"ItemPickup": {"path": "Template knife"}, "Amount": 1},
    {"ItemPickup": {"path": "Template bat"}, "Amount": 1}])";

TEST_F(SpawnerTest, InOrderTakesEachEntryItsAmountOfTimesUpToTheCount) {
    ItemSpawner* spawner = Spawner(std::string("{") + kEntries + "}");
    // The clock entry has an amount of 2, which uses up the whole count before the knife's turn.
    spawner->SpawnItems(2);
    engine.StepSeconds(0.4f, kDt);
    EXPECT_TRUE(Spawned().empty()) << "the first waits half a second";
    // 0.8 s after the call, both pickups are out.
    engine.StepSeconds(0.4f, kDt);
    EXPECT_EQ(SpawnedCounts(), (std::map<std::string, int>{{"clock", 2}}));
    for (ItemPickup* pickup : Spawned()) {
        const Vector3 p = pickup->transform().position();
        EXPECT_TRUE(std::abs(p.x - 5) <= 1 && std::abs(p.y - 1) <= 0.25f && std::abs(p.z - 5) <= 1) << p.x;
    }
}

TEST_F(SpawnerTest, ASecondCallWithinTheCoolDownSpawnsNothingAndAOneTimeSpawnerStopsForGood) {
    ItemSpawner* spawner = Spawner(std::string("{") + kEntries + "}");
    spawner->SpawnItems(1);
    engine.StepSeconds(1, kDt);
    spawner->SpawnItems(1);
    engine.StepSeconds(1, kDt);
    EXPECT_EQ(Spawned().size(), 1u);
    // 10.5 s after the first call, so the ten-second cool-down is over.
    engine.StepSeconds(8.5f, kDt);
    spawner->SpawnItems(1);
    engine.StepSeconds(1, kDt);
    EXPECT_EQ(Spawned().size(), 2u) << "ready again after ten seconds";

    // With a delay of 0 no cool-down can explain a refused second call; the one-time flag must do
    // it. About 13.5 s pass in the whole test, so the first pickup has not been cleared away and
    // still counts towards the 3.
    ItemSpawner* once =
        Spawner(std::string("{\"OneTimeSpawn\": true, \"m_CanSpawnDelay\": 0, ") + kEntries + "}");
    once->SpawnItems(1);
    engine.StepSeconds(1, kDt);
    once->SpawnItems(1);
    engine.StepSeconds(1, kDt);
    EXPECT_EQ(Spawned().size(), 3u);
}

// The clock's amount of 2 plays no part here: three spawns give one of each entry.
TEST_F(SpawnerTest, RandomTakesEveryEntryOnceInSomeOrder) {
    ItemSpawner* spawner = Spawner(std::string("{\"m_SpawnType\": \"Random\", ") + kEntries + "}");
    spawner->SpawnItems(3);
    engine.StepSeconds(1, kDt);
    EXPECT_EQ(SpawnedCounts(), (std::map<std::string, int>{{"bat", 1}, {"clock", 1}, {"knife", 1}}));
    spawner->SpawnItems(99);
    EXPECT_EQ(Spawned().size(), 3u) << "cooling down";
}

TEST_F(SpawnerTest, PickupsLeftLyingAreClearedAwayWhileTakenItemsStay) {
    ItemSpawner* spawner = Spawner(std::string("{") + kEntries + "}");
    spawner->SpawnItems(2);
    engine.StepSeconds(1, kDt);
    ASSERT_EQ(Spawned().size(), 2u);
    // A taken pickup turns inactive, so it leaves the list while its clock stays with the thief.
    Spawned().front()->TryPickUp(thief, 0);
    EXPECT_EQ(Spawned().size(), 1u);
    // 14.5 s after the call. The next step makes it 16 s, past the limit whether it runs from the
    // call or from the spawn half a second later.
    engine.StepSeconds(13.5f, kDt);
    EXPECT_EQ(Spawned().size(), 1u) << "not yet fifteen seconds";
    engine.StepSeconds(1.5f, kDt);
    EXPECT_TRUE(Spawned().empty());
    EXPECT_EQ(thief->Inventory()->GetItemCount("clock"), 1);
}

}  // namespace
}  // namespace items_test
