// The game's player drops its equipped item in the fixture town with the Drop control: the item
// leaves the holster and lands as a pickup in front of the player.
#include "HouseTestSupport.h"
#include "framework/actor/Player.h"
#include "framework/items/Inventory.h"
#include "framework/items/InventoryHumanoidControl.h"
#include "framework/items/Item.h"
#include "framework/items/ItemContainer.h"
#include "framework/items/ItemPickup.h"
#include "platform/input/ControlNames.h"

namespace housetest {
namespace {

using DropTownTest = TownScene;

TEST_F(DropTownTest, TheDropControlThrowsTheEquippedItemAheadOntoTheGround) {
    PutPlayerAt({0, 0, 8});
    auto* actor = player->GetComponent<Varnholt::Player>();
    auto* inventory = player->GetComponent<Varnholt::Items::Inventory>();
    std::shared_ptr<Varnholt::Items::Item> bat = Varnholt::Items::Item::Create("bat", 1);
    ASSERT_TRUE(bat);
    ASSERT_TRUE(inventory->GetContainerWithName("Holster")->AddItem(bat, false));
    actor->EquippedItem.Set(bat);

    input.PressButton(platform::controls::kDrop);
    Wait(0.2f);
    EXPECT_EQ(inventory->GetItemCount("bat"), 0);
    // Under the scene's root here: the save's pickups object comes with the game's item link.
    GameObject* dropped = player->GetComponent<Varnholt::Items::InventoryHumanoidControl>()->LastDropped();
    ASSERT_NE(dropped, nullptr);
    EXPECT_EQ(dropped->GetComponent<Varnholt::Items::ItemPickup>()->ItemInstance(), bat);

    Wait(3);
    const Vector3 rest = dropped->transform().position();
    EXPECT_GT(rest.z, 8.5f) << "ahead of the player";
    EXPECT_LT(rest.z, 14.f);
    EXPECT_NEAR(rest.y, 0, 0.2f) << "on the ground";
}

}  // namespace
}  // namespace housetest
