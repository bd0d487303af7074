/*
 * Checks the item database and the items made from it, through static lookups by name, id and
 * index and through edits to its categories. DatabaseTest switches the assets folder to the
 * fixtures and seeds the id generator. One test instead uses an empty folder, to see what happens
 * with no database. Lookups read tables that GenerateDictionaries builds, so several tests look
 * before and after that call to pin down which edits show at once. The later tests follow one
 * item: its stack count, its typed properties, and who hears of a change to them.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "framework/items/IdGenerator.h"
#include "framework/items/ItemInfo.h"
#include "framework/items/ItemProperty.h"
#include "framework/items/ItemsTestSupport.h"
#include "platform/core/ListenerOwner.h"
#include "platform/core/Log.h"
#include "platform/core/LogCapture.h"

namespace items_test {
namespace {

// Members are constructed before SetUp runs, so the assets folder is already switched and the
// previous database forgotten when the seed is set. The destructor of assets forgets the database
// again, so definitions added or removed by one test do not reach the next.
class DatabaseTest : public ::testing::Test {
protected:
    void SetUp() override { IdGenerator::Seed(5); }
    AssetsAt assets{kFixtureAssets};
    ItemDatabase& database() { return *ItemDatabase::Instance(); }
};

// A plain TEST, because the fixture would point the assets folder at a real database.
TEST(MissingDatabaseTest, LookupsFindNothingAndSaySoAndTheInventoryTurnsItselfOff) {
    const auto empty = std::filesystem::temp_directory_path() / "hm-items-no-database";
    std::filesystem::create_directories(empty);
    AssetsAt assets(empty.string());
    LogCapture log;
    // Each lookup reports the missing asset itself, hence two errors below. The count is checked
    // before Item::Create runs, so nothing that call logs can change it.
    EXPECT_EQ(ItemDatabase::GetItemByName("clock"), nullptr);
    EXPECT_EQ(ItemDatabase::GetItemById(11), nullptr);
    EXPECT_EQ(log.Count(Log::Level::Error, "No item database asset found in the Resources folder!"), 2);
    EXPECT_EQ(Item::Create("clock", 1), nullptr);
    EXPECT_TRUE(log.Contains("Can't create item with name 'clock'. It doesn't exist in the database!"));

    Engine engine;
    GameObject* owner = engine.CreateObject("Owner");
    // The component is checked with no engine step in between: the inventory has to find out and
    // disable itself while it is being added.
    auto* inventory = owner->AddComponent<Inventory>();
    EXPECT_TRUE(log.Contains("No ItemDatabase found, this storage component will be disabled!"));
    EXPECT_FALSE(inventory->enabled());
}

// Two definitions share the id 51 and another has 0. Loading gives the later twin and the zero a
// generated id, within -9999999 to 9999998.
TEST_F(DatabaseTest, AuthoredIdsStayUnlessTakenOrZero) {
    EXPECT_EQ(ItemDatabase::GetItemByName("dice")->Id(), 51) << "the first of two equal ids keeps it";
    const int twin = ItemDatabase::GetItemByName("twin")->Id();
    EXPECT_NE(twin, 51);
    EXPECT_GE(twin, -9999999);
    EXPECT_LE(twin, 9999998);
    const int nobody = ItemDatabase::GetItemByName("nobody")->Id();
    EXPECT_NE(nobody, 0) << "an id of 0 is always replaced";
    // The tables were built before the refresh: new ids are found by id only after a rebuild.
    EXPECT_EQ(ItemDatabase::GetItemById(51)->Name(), "dice");
    // The definition exists and is found by name, yet its new id is missing from the id table
    // until GenerateDictionaries runs.
    EXPECT_EQ(ItemDatabase::GetItemById(nobody), nullptr);
    database().GenerateDictionaries();
    EXPECT_EQ(ItemDatabase::GetItemById(nobody)->Name(), "nobody");
    std::set<int> ids;
    // A set drops duplicates, so its size equals the item count only if no two definitions share
    // an id.
    for (const std::string& name : ItemDatabase::GetItemNames())
        ids.insert(ItemDatabase::GetItemByName(name)->Id());
    EXPECT_EQ(ids.size(), static_cast<size_t>(ItemDatabase::GetItemCount()));
}

// The categories are laid end to end in one list. An index below it gives the first item and one
// past it the last, while an unknown id gives -1 and an unknown category has length 0.
TEST_F(DatabaseTest, IndexLookupsClampToTheFlattenedList) {
    EXPECT_EQ(ItemDatabase::GetItemAtIndex(-5)->Name(), "clock");
    EXPECT_EQ(ItemDatabase::GetItemAtIndex(1000)->Name(), "nobody");
    EXPECT_EQ(ItemDatabase::IndexOfItem(22), 2);
    EXPECT_EQ(ItemDatabase::IndexOfItem(999), -1);
    EXPECT_EQ(ItemDatabase::ReturnCategoryLenght("Melee Weapon"), 2);
    EXPECT_EQ(ItemDatabase::ReturnCategoryLenght("Sofa"), 0);
    EXPECT_EQ(ItemDatabase::GetItemNamesFull()[1], "Melee Weapon/knife");
    // Properties do not clamp as items do: an index past the end gives null, not the last
    // definition.
    EXPECT_EQ(ItemDatabase::GetPropertyAtIndex(3), nullptr);
    EXPECT_EQ(ItemDatabase::GetPropertyByName("Ammo Type")->Type, ItemPropertyType::ItemId);
}

TEST_F(DatabaseTest, AnAddedDefinitionIsFoundByNameAtOnceAndByIdAfterTheNextRebuild) {
    auto duplicate = std::make_shared<ItemInfo>();
    duplicate->SetName("clock1");
    duplicate->SetCategory("clock");
    ItemInfo* stored = database().AddItemInCategory(duplicate, "clock");
    // The database keeps the very object it was given, not a copy, so the caller's pointer and the
    // stored one are the same.
    ASSERT_EQ(stored, duplicate.get());
    EXPECT_NE(stored->Id(), 0);
    EXPECT_EQ(ItemDatabase::GetItemByName("clock1"), stored);
    EXPECT_EQ(ItemDatabase::GetItemById(stored->Id()), nullptr);
    database().GenerateDictionaries();
    EXPECT_EQ(ItemDatabase::GetItemById(stored->Id()), stored);
    // An unknown category is not created on demand; the call returns null.
    EXPECT_EQ(database().AddItemInCategory(std::make_shared<ItemInfo>(), "Sofa"), nullptr);
}

// The returned name does not prove a removal. A category's sole definition is named but kept, the
// first of several gives an empty string, and a later one such as the bat is named and taken out.
TEST_F(DatabaseTest, RemovalSparesACategorysFirstDefinitionAndKeepsTheTablesUntilARebuild) {
    EXPECT_EQ(database().RemoveItemFromCategory("clock", "clock"), "clock") << "one definition: named, kept";
    EXPECT_EQ(ItemDatabase::ReturnCategoryLenght("clock"), 1);
    EXPECT_EQ(database().RemoveItemFromCategory("knife", "Melee Weapon"), "") << "the first is never removed";
    EXPECT_EQ(database().RemoveItemFromCategory("bat", "Melee Weapon"), "bat");
    EXPECT_EQ(ItemDatabase::ReturnCategoryLenght("Melee Weapon"), 1);
    // The category has already shrunk to 1, but the name table still answers for the bat until the
    // rebuild.
    EXPECT_NE(ItemDatabase::GetItemByName("bat"), nullptr);
    database().GenerateDictionaries();
    EXPECT_EQ(ItemDatabase::GetItemByName("bat"), nullptr);
    EXPECT_EQ(database().RemoveItemFromCategory("bat", "Sofa"), "");
}

TEST_F(DatabaseTest, AnItemsCountStaysWithinOneAndItsStackSize) {
    // Pistol ammo stacks to 5, so asking for 10 makes 5, while 0 and -3 are raised to 1.
    const struct { int asked, made; } cases[] = {{0, 1}, {-3, 1}, {3, 3}, {5, 5}, {10, 5}};
    const ItemInfo& ammo = *ItemDatabase::GetItemByName("pistol ammo");
    for (const auto& c : cases) EXPECT_EQ(Item(ammo, c.asked).CurrentStackSize(), c.made) << c.asked;
    EXPECT_EQ(Item::Create("sofa", 1), nullptr);
    EXPECT_EQ(Item::Create("clock", 1)->ToString(), "Item Name: clock | Stack Size: 1");
}

TEST_F(DatabaseTest, PropertySettersWorkOnlyOnTheirOwnTypeAndReportChanges) {
    auto pistol = Make("pistol");
    int changes = 0;
    // Holds a pointer to the count, so a copy of the listener still adds to the same variable.
    struct Counter {
        int* count;
        void operator()(ItemProperty&) const { ++*count; }
    };
    pistol->PropertyChanged.AddListener(Counter{&changes});
    ItemProperty& ammo = *pistol->GetProperty("Ammo");
    EXPECT_EQ(ammo.Integer(), 12);
    // Ammo is an integer property, so the float and boolean setters leave it at 12 and raise no
    // event.
    ammo.SetFloat(3.5f);
    ammo.SetBoolean(false);
    EXPECT_EQ(ammo.Integer(), 12);
    EXPECT_EQ(changes, 0);
    ammo.SetInteger(7);
    // Setting the value it already has is no change, so two calls raise one event.
    ammo.SetInteger(7);
    EXPECT_EQ(ammo.Integer(), 7);
    EXPECT_EQ(changes, 1);
    ItemProperty& type = *pistol->GetProperty("Ammo Type");
    // Item ids are capped: 12345678 becomes 9999999.
    type.SetItemId(12345678);
    EXPECT_EQ(type.ItemId(), 9999999);
    EXPECT_FALSE(pistol->HasProperty("Roll"));
}

TEST_F(DatabaseTest, ARandomIntegerTemplateDrawsFromItsMinimumUpToItsMaximum) {
    std::set<int> rolls;
    // Each Make draws a fresh roll, so 200 items show the whole range. With two equally likely
    // values, missing one of them is practically impossible.
    for (int i = 0; i < 200; ++i) rolls.insert(Make("dice")->GetProperty("Roll")->Integer());
    EXPECT_EQ(rolls, (std::set<int>{1, 2}));
}

TEST_F(DatabaseTest, AnItemMadeFromAnothersPropertiesOutlivesIt) {
    auto original = Make("pistol");
    auto copy = std::make_shared<Item>(*original->Info(), 1, &original->Properties());
    int copyChanges = 0;
    struct Counter {
        int* count;
        void operator()(ItemProperty&) const { ++*count; }
    };
    copy->PropertyChanged.AddListener(Counter{&copyChanges});
    // Drops the test's reference to the original before the copy is touched. A copy that shared
    // properties or event wiring with it would fail the checks below.
    original.reset();
    copy->GetProperty("Ammo")->SetInteger(3);
    EXPECT_EQ(copyChanges, 1);
    EXPECT_EQ(copy->GetProperty("Ammo")->Integer(), 3);
}

TEST_F(DatabaseTest, AnItemKeepsReportingItsPropertiesAfterTheComponentThatMadeItIsGone) {
    Engine engine;
    GameObject* pickup = engine.CreateObject("Pickup");
    std::shared_ptr<Item> pistol;
    {
        // As in a pickup's Awake: the item is made on the component's behalf.
        const platform::ListenerOwner::Scope made(pickup);
        pistol = Make("pistol");
    }
    int changes = 0;
    // Added after the scope has closed, so this listener does not belong to the pickup.
    pistol->PropertyChanged.AddListener([&changes](ItemProperty&) { ++changes; });
    engine.Destroy(pickup);
    // Runs a frame so that the destruction takes effect before the property changes.
    engine.Step(1.f / 60);
    pistol->GetProperty("Ammo")->SetInteger(3);
    EXPECT_EQ(changes, 1) << "a gun's magazine must still reach its slot";
}

TEST(IdGeneratorTest, StringIdsAreFiveBase64Characters) {
    for (int i = 0; i < 20; ++i) {
        const std::string id = IdGenerator::GenerateStringId();
        ASSERT_EQ(id.size(), 5u);
        // The padding sign '=' is not accepted. The cast matters because isalnum is undefined for
        // negative char values.
        for (char c : id)
            EXPECT_TRUE(std::isalnum(static_cast<unsigned char>(c)) || c == '+' || c == '/') << id;
    }
}

}  // namespace
}  // namespace items_test
