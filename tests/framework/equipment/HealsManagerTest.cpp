// Healing: when it may start, and that it uses one healing item up and draws again what was held.
#include "EquipmentTestSupport.h"
#include "framework/equipment/HealsManager.h"

namespace equipment_test {
namespace {

// The tests stock the backpack, set the player's health and start or stop the Healing activity,
// which the HealsManager on the player's root answers. The bandage is registered with the handler
// as a held item, so that healing has something to draw.
class HealsManagerTest : public ControllerFixture {
protected:
    void AddItems(GameObject& handlerObject) override {
        bandage = AddItem<HeldBox>(handlerObject, "Bandage", "bandage", "HandsInfo");
    }
    void AddParts(GameObject& root) override {
        ControllerFixture::AddParts(root);
        root.AddComponent<HealsManager>();
    }

    HeldBox* bandage = nullptr;
};

TEST_F(HealsManagerTest, HealingDrawsTheFirstHealingItemAndAfterwardsWhatWasHeld) {
    inventory->GetContainerWithName("Backpack")->AddItem("bandage", 2, false);
    std::shared_ptr<Item> held = Item::Create("box", 1);
    Draw(held);
    player->Health.Set(60);
    ASSERT_TRUE(player->Healing.TryStart());
    Wait(0.5f);
    EXPECT_EQ(player->ActiveEquipmentItem.Val().get(), bandage);
    // Stopping ends the heal, and the results are read without another frame: the bandage is spent
    // and the box equipped by the time this returns.
    player->Healing.ForceStop();
    EXPECT_EQ(inventory->GetItemCount("bandage"), 1) << "one used up";
    EXPECT_EQ(player->EquippedItem.Val(), held);
}

TEST_F(HealsManagerTest, HealingIsRefusedAtFullHealthWhileRunningAndWithoutHealingItems) {
    // Each step removes one obstacle and meets the next, so the start at the end succeeds only
    // once all are gone.
    EXPECT_FALSE(player->Healing.TryStart()) << "no healing item";
    inventory->GetContainerWithName("Backpack")->AddItem("bandage", 1, false);
    player->Health.Set(100);
    EXPECT_FALSE(player->Healing.TryStart()) << "exactly full health";
    player->Health.Set(50);
    player->Run.ForceStart();
    EXPECT_FALSE(player->Healing.TryStart()) << "running";
    player->Run.ForceStop();
    EXPECT_TRUE(player->Healing.TryStart());
}

}  // namespace
}  // namespace equipment_test
