// The weapon and loot records of the save file, on the data handler of the loot fixture.
#include "LootTestSupport.h"

namespace loottest {
namespace {

using LootRecords = LootScene;

// The kind must be one the database knows, since the looked-up definition is dereferenced at once.
int Price(const std::string& kind) {
    return ItemDatabase::GetItemByName(kind)->Price;
}

// Names come in the order of the records, so the comparisons below check order as well as
// membership. A category without records gives an empty list.
std::vector<std::string> Names(const DataHandler::AllData& data, const std::string& category) {
    std::vector<std::string> names;
    for (const auto& products : data.InevtoryData)
        if (products.NameCategory == category)
            for (const auto& loot : products.Items) names.push_back(loot.Name);
    return names;
}

TEST_F(LootRecords, TheItemThatLeavesTakesItsOwnRecordAndDuplicateWithIt) {
    // Silver is the only kind of its category, so its copies count from 1.
    TakeNew("silver");
    TakeNew("silver");
    TakeNew("silver");
    // Saved() parses the file again, so this looks at what was written out, not at the live
    // record. It is an ASSERT because the next step dereferences the definition of silver1.
    ASSERT_EQ(Names(Saved(), "silver"), (std::vector<std::string>{"silver", "silver1", "silver2"}));
    DataHandler& data = *DataHandler::Instance;
    // The middle copy is removed, because taking away the first or the last record by mistake
    // would then leave a different list.
    data.RemoveInventoryItem2(*ItemDatabase::GetItemByName("silver1"));
    EXPECT_EQ(Names(Saved(), "silver"), (std::vector<std::string>{"silver", "silver2"})) << "not the last one";
    EXPECT_EQ(ItemDatabase::ReturnCategoryLenght("silver"), 2) << "silver1's definition is gone";
    // Two definitions are left here, so a number taken from their count would be 2 and would clash
    // with silver2. The new copy has to become silver3.
    TakeNew("silver");
    EXPECT_EQ(Names(Saved(), "silver"), (std::vector<std::string>{"silver", "silver2", "silver3"}))
        << "a copy number still in use is not given again";
    // The item without a number loses its record like a copy does, but its definition has to stay
    // for later pickups of the kind.
    data.RemoveInventoryItem2(*ItemDatabase::GetItemByName("silver"));
    EXPECT_EQ(Names(Saved(), "silver"), (std::vector<std::string>{"silver2", "silver3"}));
    EXPECT_NE(ItemDatabase::GetItemByName("silver"), nullptr) << "a kind of the database is never removed";
}

TEST_F(LootRecords, DroppingAndTakingBackKeepsOneRecord) {
    TakeNew("clock");
    DataHandler& data = *DataHandler::Instance;
    // This reference is used again after the removal, so the test relies on the definition of
    // clock staying in the database.
    const ItemInfo& clock = *ItemDatabase::GetItemByName("clock");
    data.RemoveInventoryItem(clock);
    // Dropping keeps the record and marks it with GamePlay, which stands for loot lying in the
    // world rather than held.
    EXPECT_TRUE(Saved().InevtoryData[0].Items[0].GamePlay);
    GameObject* lying = ItemDatabase::GetItemByName("clock")->Pickup()->Instantiate(data.Pickups.get());
    // Three different numbers, so that a mixed-up axis would show when the position is read back.
    lying->transform().SetPosition({1, 2, 3});
    data.SaveItemPositon(clock, *lying);
    EXPECT_EQ(data.GetItemPositon(clock), (platform::Vector3{1, 2, 3}));
    EXPECT_EQ(data.GetItemRotation(clock), 0.f);
    // Given the transform of the lying object, the call should turn the existing record back to
    // held. A null result and a single record below rule out a new clock1.
    EXPECT_EQ(data.AddInventoryItem2(clock, false, 1, &lying->transform()), nullptr) << "it comes back";
    ASSERT_EQ(Saved().InevtoryData[0].Items.size(), 1u);
    EXPECT_FALSE(Saved().InevtoryData[0].Items[0].GamePlay);
    // The tv was never dropped: asking for its place gives the zero vector instead of failing.
    EXPECT_EQ(data.GetItemPositon(*ItemDatabase::GetItemByName("tv")), platform::Vector3(0));
}

TEST_F(LootRecords, TakenItemsAreRememberedOnlyDuringAJob) {
    DataHandler& data = *DataHandler::Instance;
    data.AddLevelPickable(*ItemDatabase::GetItemByName("clock"));
    EXPECT_TRUE(record().ItemNames.empty());
    // The flag is set by hand on the live record, so no job has to be accepted for this check.
    record().LevelInProgress = true;
    data.AddLevelPickable(*ItemDatabase::GetItemByName("clock"));
    EXPECT_EQ(record().ItemNames, (std::vector<std::string>{"clock"}));
}

TEST_F(LootRecords, WeaponRecordsFollowBuyingPlacingAndTakingByName) {
    DataHandler& data = *DataHandler::Instance;
    // Both weapons start locked, so a change to the wrong record would show in its neighbour.
    // Pistol is index 0 and bat index 1 in all checks below.
    record().WeaponData = {{.Name = "pistol", .LockWeapon = true, .Positions = {{.Name = "pistol"}}},
                           {.Name = "bat", .LockWeapon = true, .Positions = {{.Name = "bat"}}}};
    const ItemInfo& pistol = *ItemDatabase::GetItemByName("pistol");
    EXPECT_FALSE(data.GetWeaponStatus(*ItemDatabase::GetItemByName("knife"))) << "no record";
    data.AddWeapon("pistol");
    EXPECT_FALSE(Saved().WeaponData[0].LockWeapon);
    EXPECT_TRUE(Saved().WeaponData[1].LockWeapon);
    GameObject* spot = GameObject::Create("Spot");
    spot->transform().SetPosition({4, 1, 2});
    spot->transform().SetLocalEulerAngles({0, 90, 0});
    data.SaveWeaponPositon(pistol, *spot);
    EXPECT_TRUE(data.GetWeaponStatus(pistol));
    EXPECT_EQ(data.GetWeapomPositon(pistol), (platform::Vector3{4, 1, 2}));
    // The rotation is kept as a single angle, the turn about the vertical axis: 90 out of (0, 90,
    // 0).
    EXPECT_NEAR(data.GetWeaponRotation(pistol), 90.f, 1e-3f);
    data.AddWeaponToInventory(Item(pistol, 1));
    EXPECT_FALSE(Saved().WeaponData[0].GamePlay) << "picked up: back in the shop inventory";
    data.RemoveWeapon("bat");
    EXPECT_TRUE(Saved().WeaponData[1].GamePlay);
}

// SetUp calls BeforeStart ahead of Start, so the save is already on disk when the scene loads and
// its records are restored.
class LootRecordsAtStart : public LootScene {
protected:
    void BeforeStart() override {
        // A job left with its clock taken: the clock1 copy, as the player held a clock before.
        folder.Write(
            folder.saveFile(),
            R"([{"LevelInProgress":true,"ItemNames":["clock1"],"InevtoryData":[)"
            R"({"NameCategory":"clock","Items":[{"Name":"clock","Id":1101,"Quantity":1},)"
            R"({"Name":"clock1","Id":424242,"Quantity":1},{"Name":"clock2","Id":434343,"Quantity":1,)"
            R"("GamePlay":true,"Positions":{"x":2.0,"y":0.0,"z":3.0}}]},)"
            R"({"NameCategory":"vase","Items":[{"Name":"vase77x","Id":1,"Quantity":1}]}]}])");
    }
};

TEST_F(LootRecordsAtStart, DuplicatesAreMadeAgainAndTheUnfinishedJobsItemGoes) {
    // Only clock1 is listed in ItemNames, so only it goes. The remaining copy keeps its name and
    // is not renumbered to clock1.
    EXPECT_EQ(Names(Saved(), "clock"), (std::vector<std::string>{"clock", "clock2"}));
    EXPECT_FALSE(Saved().LevelInProgress);
    const ItemInfo* copy = ItemDatabase::GetItemByName("clock2");
    ASSERT_NE(copy, nullptr) << "made again from its record";
    // The Id must be the saved one, not a newly drawn number.
    EXPECT_EQ(copy->Id(), 434343);
    // The save holds no price, so the copy has to get it from its kind.
    EXPECT_EQ(copy->Price, Price("clock"));
    // Counts groups copies under their kind: clock is the one in the container, and clock2, saved
    // with GamePlay, is the one lying.
    auto counts = Counts();
    EXPECT_EQ(counts["clock"].container, 1);
    EXPECT_EQ(counts["clock"].lying, 1) << "the copy lying in the world is back where it lay";
    EXPECT_EQ(counts["vase"].container, 0) << "a record the database cannot name is skipped";
}

}  // namespace
}  // namespace loottest
