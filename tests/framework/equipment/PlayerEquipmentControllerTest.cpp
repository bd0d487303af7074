// The controller: the holster-and-draw sequence, who may interrupt whom, swapping, and the check at
// start that every item the holster takes can be shown.
#include "EquipmentTestSupport.h"

namespace equipment_test {
namespace {

using PlayerEquipmentControllerTest = ControllerFixture;

// Follows one change from request to use: asked for at 0 s, the box still shown at 0.35 s, the
// crowbar shown but unusable at 0.45 s and usable at 1 s. EquippedItem changes with the request,
// ActiveEquipmentItem only with the draw.
TEST_F(PlayerEquipmentControllerTest, ADrawWaitsForTheOldItemToBePutAway) {
    std::shared_ptr<Item> first = Item::Create("box", 1);
    Draw(first);
    EXPECT_EQ(player->ActiveEquipmentItem.Val().get(), box);
    ASSERT_TRUE(player->EquipItem.Try(Item::Create("crowbar", 1), false));
    EXPECT_EQ(player->EquippedItem.Val()->Name(), "crowbar") << "the new item is known at once";
    // The put-away starts with the request itself, before any step has run.
    EXPECT_EQ(box->unequips, 1);
    Wait(0.35f);
    EXPECT_TRUE(box->gameObject().activeSelf()) << "the box takes 0.4 s to put away";
    EXPECT_FALSE(player->UseItem.Try(false, 0)) << "refused while putting away";
    Wait(0.1f);
    EXPECT_TRUE(crowbar->gameObject().activeSelf());
    EXPECT_FALSE(box->gameObject().activeSelf());
    EXPECT_EQ(player->ActiveEquipmentItem.Val().get(), crowbar);
    EXPECT_FALSE(player->UseItem.Try(false, 0)) << "refused while drawing";
    EXPECT_FALSE(player->Aim.TryStart());
    Wait(0.55f);
    EXPECT_TRUE(player->UseItem.Try(false, 0));
    EXPECT_EQ(crowbar->uses, 1);
}

TEST_F(PlayerEquipmentControllerTest, TheHeldItemIsRefusedButNoneIsAlwaysAccepted) {
    std::shared_ptr<Item> held = Item::Create("box", 1);
    Draw(held);
    EXPECT_FALSE(player->EquipItem.Try(held, false));
    EXPECT_EQ(box->unequips, 0) << "a refused change plays nothing";
    EXPECT_TRUE(player->EquipItem.Try(nullptr, true));
    EXPECT_TRUE(player->EquipItem.Try(nullptr, true)) << "none while holding none runs again";
    // Two steps are enough because the second argument was true: such a change skips the put-away
    // time that the changes made with false wait for.
    Wait(2 * kDt);
    EXPECT_EQ(player->ActiveEquipmentItem.Val().get(), hands);
}

TEST_F(PlayerEquipmentControllerTest, ASecondChangeWhilePuttingAwayOnlyReplacesTheTarget) {
    Draw(Item::Create("box", 1));
    player->EquipItem.Try(Item::Create("crowbar", 1), false);
    Wait(0.2f);
    player->EquipItem.Try(nullptr, false);
    Wait(0.3f);
    EXPECT_FALSE(hands->gameObject().activeSelf()) << "the wait restarted at the second change";
    Wait(0.2f);
    EXPECT_TRUE(hands->gameObject().activeSelf());
    EXPECT_FALSE(crowbar->gameObject().activeSelf()) << "the crowbar was never drawn";
}

TEST_F(PlayerEquipmentControllerTest, UseIsRefusedByTheItemsRules) {
    Draw(Item::Create("box", 1));
    struct Case {
        const char* state;
        bool grounded, running, reloading;
    };
    // Each row breaks one condition only, so a refusal can be pinned to that state. The running
    // and reloading rows stay grounded for this reason.
    for (const Case& c : {Case{"airborne", false, false, false}, Case{"running", true, true, false},
                          Case{"reloading", true, false, true}}) {
        player->IsGrounded.Set(c.grounded);
        if (c.running) player->Run.ForceStart();
        if (c.reloading) player->Reload.ForceStart();
        EXPECT_FALSE(player->UseItem.Try(false, 0)) << c.state;
        // Everything is undone after each row, including states the row did not set. The accepted
        // use after the loop shows that the refusals came from the states and not from the item.
        player->IsGrounded.Set(true);
        player->Run.ForceStop();
        player->Reload.ForceStop();
    }
    EXPECT_TRUE(player->UseItem.Try(false, 0));
}

TEST_F(PlayerEquipmentControllerTest, ASwapDropsTheHeldItemAndPutsTheNewOneInItsSlot) {
    std::shared_ptr<Item> held = Holstered("box", 1);
    Draw(held);
    std::shared_ptr<Item> dropped;
    // The test supplies the drop: it notes the item and takes it out of the inventory, which frees
    // the slot for the new one, and its result decides whether the swap may go on. It holds
    // references to locals, so it must not run after this test's body ends.
    player->DropItem.SetTryer([&](const std::shared_ptr<Item>& item) {
        dropped = item;
        return inventory->RemoveItem(item);
    });
    std::shared_ptr<Item> picked = Item::Create("crowbar", 1);
    ASSERT_TRUE(player->SwapItem.Try(picked));
    EXPECT_EQ(dropped, held);
    // The held item was holstered in slot 1, so the picked one has to appear in the same slot.
    EXPECT_EQ(Holster()[1].Item(), picked);
    EXPECT_EQ(player->EquippedItem.Val(), picked);
    Wait(2 * kDt);
    EXPECT_EQ(player->ActiveEquipmentItem.Val().get(), crowbar) << "drawn at once";
    EXPECT_FALSE(player->SwapItem.Try(Item::Create("clock", 1))) << "no equipment for a clock";
}

// Two separate refusals: first with nothing in the hand, then with a box in the hand and a drop
// that reports failure. The second must leave the box equipped.
TEST_F(PlayerEquipmentControllerTest, ASwapIsRefusedWhenNothingIsHeldOrTheDropFails) {
    EXPECT_FALSE(player->SwapItem.Try(Item::Create("crowbar", 1)));
    Draw(Holstered("box", 0));
    player->DropItem.SetTryer([](const std::shared_ptr<Item>&) { return false; });
    EXPECT_FALSE(player->SwapItem.Try(Item::Create("crowbar", 1)));
    EXPECT_EQ(player->EquippedItem.Val()->Name(), "box");
}

TEST_F(PlayerEquipmentControllerTest, DeathForgetsAPendingDraw) {
    Draw(Item::Create("box", 1));
    player->EquipItem.Try(Item::Create("crowbar", 1), false);
    player->Death.Send();
    // Well past the 0.4 s put-away, so a draw still pending would have shown the crowbar by now.
    Wait(1);
    EXPECT_FALSE(crowbar->gameObject().activeSelf());
    EXPECT_EQ(handler->EquipmentItem(), hands);
}

// Needs no action of its own: the check has run by the time the fixture is ready, and the test
// reads its result and the log. The count of 1 also rules out a repeated warning.
TEST_F(PlayerEquipmentControllerTest, ItemsTheHolsterTakesWithoutEquipmentAreNamedAtStart) {
    EXPECT_EQ(controller->MissingEquipment(), std::vector<std::string>{"flare gun"})
        << "the clock does not go into the holster";
    EXPECT_EQ(log.Count(Log::Level::Warning,
                        "No equipment item under 'Player' for these items the holster takes: 'flare gun'"),
              1);
}

}  // namespace
}  // namespace equipment_test
