// Authored starting items, added to named containers when the entity starts.
#include <set>

#include "ItemsTestSupport.h"
#include "framework/actor/Entity.h"
#include "framework/items/ItemGenerator.h"
#include "framework/items/ItemSlot.h"
#include "framework/items/StartupInventory.h"

namespace items_test {
namespace {

// Seeding the shared generator in SetUp makes the random draws repeat from run to run, so a test
// that picks a random item gives the same result each time.
class StartupInventoryTest : public ::testing::Test {
protected:
    AssetsAt assets{HM_SOURCE_DIR "/tests/fixtures/items/drop"};
    RecordingGame game;
    Engine engine;
    Inventory* inventory = nullptr;

    void SetUp() override { Random::Shared().Seed(9); }

    // An entity with a backpack and a loot container, starting with `startup` on its first frame.
    void Start(const std::string& startup) {
        // The object is held until Release below, so both components have their authored fields
        // before the first step starts them.
        GameObject* object = engine.CreateObject("Owner", nullptr, nullptr, true);
        object->AddComponent<Varnholt::Entity>();
        inventory = object->AddComponent<Inventory>();
        // Backpack accepts the Ammo category alone, while Loot names no categories and can take a
        // clock or a random item.
        Author(*inventory, R"({"m_InitialContainers": [
            {"m_Name": "Backpack", "m_Flag": "Storage", "m_Size": 4, "m_ValidCategories": ["Ammo"]},
            {"m_Name": "Loot", "m_Flag": "MyCategory", "m_Size": 4}]})");
        Author(*object->AddComponent<StartupInventory>(), startup);
        engine.Release(*object);
        engine.Step(1.f / 60);
    }
};

TEST_F(StartupInventoryTest, ASpecificItemsCountIsDrawnFromItsRangeAndKeptWithinOneToAHundred) {
    struct Case {
        int min, max, expected;
    };
    // A range of 0 to 0 draws 0 and is raised to 1; 150 to 200 draws at least 150 and is cut to
    // 100; -5 to -1 is raised to 1.
    for (const Case& c : {Case{0, 0, 1}, Case{150, 200, 100}, Case{7, 7, 7}, Case{-5, -1, 1}}) {
        ItemGenerator generator;
        generator.CountRange = {c.min, c.max};
        EXPECT_EQ(generator.GetRandomCount(), c.expected) << c.min << " to " << c.max;
    }
    ItemGenerator wide;
    wide.CountRange = {3, 5};
    std::set<int> seen;
    // With three possible values, 200 draws make a missing one practically impossible, and a value
    // outside 3 to 5 would also break the set comparison.
    for (int i = 0; i < 200; ++i) seen.insert(wide.GetRandomCount());
    EXPECT_EQ(seen, (std::set<int>{3, 4, 5})) << "both ends included";
}

TEST_F(StartupInventoryTest, TheEntitysStartFillsTheNamedContainersAndSkipsWhatCannotBeFound) {
    Start(R"({"m_ItemContainersStartupItems": [
        {"Name": "Backpack", "StartupItems": [
            {"GenerateMethod": "Specific", "Name": "pistol ammo", "CountRange": {"min": 150, "max": 200}},
            {"GenerateMethod": "RandomFromCategory", "Category": "Ammo", "CountRange": {"min": 0, "max": 0}},
            {"GenerateMethod": "RandomFromCategory", "Category": "Nothing Like It", "CountRange": {"min": 5, "max": 5}}]},
        {"Name": "Loot", "StartupItems": [
            {"GenerateMethod": "Specific", "Name": "clock", "CountRange": {"min": 1, "max": 1}},
            {"GenerateMethod": "Random", "CountRange": {"min": 1, "max": 1}}]},
        {"Name": "No Such Pouch", "StartupItems": [
            {"GenerateMethod": "Specific", "Name": "clock", "CountRange": {"min": 1, "max": 1}}]}]})");
    // The sum needs the random Ammo pick to be pistol ammo as well. The unknown category adds
    // nothing, although its count is 5.
    EXPECT_EQ(inventory->GetContainerWithName("Backpack")->GetItemCount("pistol ammo"), 101)
        << "100 from the clamped range, then 1 for a range of 0 to 0";
    ItemContainer* loot = inventory->GetContainerWithName("Loot");
    EXPECT_EQ(loot->GetItemCount("clock"), 1);
    int held = 0;
    // This counts occupied slots, not items. Together with the single clock above, it shows that
    // the random item is something else in a slot of its own.
    for (const auto& slot : loot->Slots()) held += slot->HasItem() ? 1 : 0;
    EXPECT_EQ(held, 2) << "the clock and one random item";
}

}  // namespace
}  // namespace items_test
