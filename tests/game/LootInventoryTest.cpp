// The loot side of the inventory screen on the real career prefab: item tasks on pick-up, selling,
// dropping, the shipping bin, a failed job and restarts, with the save records and the loot
// container checked against each other.
#include <random>

#include "LootTestSupport.h"
#include "platform/input/FullScreenUi.h"

namespace loottest {
namespace {

using LootInventory = LootScene;

// Prices come from the item database, so the expected sums follow its data. The kind must exist
// there, because the result is dereferenced unchecked.
int Price(const std::string& kind) {
    return ItemDatabase::GetItemByName(kind)->Price;
}

// The career starts with 10000 in cash, so 10100 means that the clock's reward of 100 was paid
// exactly once.
TEST_F(LootInventory, ATaskItemCompletesItsTaskOnceAndPaysItsReward) {
    Accept();
    Take(Find("Town/House/Job/Clock"));
    Wait(3.f);  // the counters pay cash at once, experience after it
    EXPECT_TRUE(job().LevelTask[0].Complete);
    EXPECT_FALSE(job().LevelTask[1].Complete);
    EXPECT_FLOAT_EQ(Saved().GameCash, 10100.f);
    EXPECT_FLOAT_EQ(Saved().Xp, 10.f);
    // ItemNames lists what the running job will have to give back if it fails; the tests of a
    // failed job and of a restart rely on it.
    EXPECT_EQ(Saved().ItemNames, (std::vector<std::string>{"clock"}));

    Take(Find("Town/LooseClock"));
    Wait(2.f);
    EXPECT_FLOAT_EQ(Saved().GameCash, 10100.f) << "a second clock pays nothing more";
    // The loose clock is kept as loot but does not join the list, so it would stay with the player
    // if the job failed.
    EXPECT_EQ(Saved().ItemNames, (std::vector<std::string>{"clock"}));
    const DataHandler::AllData saved = Saved();
    // Both clocks share one group in the save, with one record per unit inside it.
    ASSERT_EQ(saved.InevtoryData.size(), 1u);
    const auto& clocks = saved.InevtoryData[0].Items;
    ASSERT_EQ(clocks.size(), 2u);
    EXPECT_EQ(clocks[0].Name, "clock");
    EXPECT_EQ(clocks[1].Name, "clock1") << "a second of a kind is recorded as a duplicate";
    // The ids differ, so the two units can be told apart in the save.
    EXPECT_NE(clocks[1].Id, clocks[0].Id);
    EXPECT_EQ(Counts()["clock"].container, 2);
}

TEST_F(LootInventory, TheScreenShowsOneRowPerKindOrTheEmptyText) {
    Screen().OnInventory();
    EXPECT_TRUE(Find("GameManagers/Hud/Inventory/ItemsView/TextEmpty")->activeSelf());
    EXPECT_TRUE(Screen().Items.empty());
    // The open screen also has to register with the shared full-screen state, not just with
    // itself.
    EXPECT_TRUE(platform::FullScreenUi::anyOpen());
    Screen().CloseInventory();
    EXPECT_FALSE(Screen().IsOpen());

    TakeNew("clock");
    TakeNew("clock");
    TakeNew("vase");
    MyItem* clocks = Row("clock");
    ASSERT_NE(clocks, nullptr);
    // Three units but two kinds, so two rows.
    EXPECT_EQ(Screen().Items.size(), 2u);
    EXPECT_EQ(clocks->ItemQuantity->text, "2x") << "the duplicate is a unit of the same row";
    EXPECT_FALSE(Find("GameManagers/Hud/Inventory/ItemsView/TextEmpty")->activeSelf());
    // The row was fetched without the second argument that the selling tests pass, and selecting
    // it offers the drop button and no sale.
    Screen().SelectItem(*clocks);
    EXPECT_TRUE(Screen().DropItemBtn->gameObject().activeSelf()) << "away from the bin, only dropping";
    EXPECT_FALSE(Screen().SellItemBtn->gameObject().activeSelf());
}

// One way of selling vases. In each case `paid` and `left` add up to `held`: what is not paid for
// must still be there.
struct SellCase {
    const char* name;
    int held;
    // False sells one unit and true sells whatever is left of the kind.
    std::vector<bool> presses;  // SellItem's argument, one press each
    int paid;                   // in vases
    int left;
};

class Selling : public LootScene, public ::testing::WithParamInterface<SellCase> {};

TEST_P(Selling, PaysExactlyThePriceOfWhatLeavesAndKeepsTheRecordsInStep) {
    const SellCase& c = GetParam();
    for (int i = 0; i < c.held; ++i) TakeNew("vase");
    MyItem* row = Row("vase", true);
    ASSERT_NE(row, nullptr);
    Screen().SelectItem(*row);
    EXPECT_EQ(Screen().SellItemBtn->gameObject().GetChild(0)->GetComponent<platform::Text>()->text,
              "$" + std::to_string(Price("vase")));
    // No frame is stepped between presses. With three vases, {false, true} sells one and then the
    // two left, so three are paid for, not one plus three.
    for (bool all : c.presses) Screen().SellItem(all);
    Wait(2.f);
    EXPECT_FLOAT_EQ(Saved().GameCash, 10000.f + c.paid * Price("vase"));
    // The container and the save records are counted separately and have to agree after the sale.
    EXPECT_EQ(Counts()["vase"].container, c.left);
    EXPECT_EQ(Counts()["vase"].held, c.left);
    // The row may be read only while units are left; after the last one it is gone and the pointer
    // must not be followed.
    if (c.left > 0) {
        ASSERT_EQ(Screen().Items.size(), 1u);
        EXPECT_EQ(Screen().SelectedItem.get(), row) << "the row stays selected";
        EXPECT_EQ(row->ItemQuantity->text, std::to_string(c.left) + "x");
    } else {
        EXPECT_TRUE(Screen().Items.empty()) << "the row is gone";
    }
}

// The name field becomes part of the test's name, so it has to be unique and made of letters,
// digits or underscores.
INSTANTIATE_TEST_SUITE_P(Loot, Selling,
                         ::testing::Values(SellCase{"OneOfTwo", 2, {false}, 1, 1},
                                           SellCase{"TheLastOne", 1, {false}, 1, 0},
                                           SellCase{"AllOfThreeInOnePayment", 3, {true}, 3, 0},
                                           SellCase{"AllOfOneIsOne", 1, {true}, 1, 0},
                                           SellCase{"OneThenAllNeverPaysTwice", 3, {false, true}, 3, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

// Follows a whole delivery: house tasks, bin shown, goods taken, deposit pressed, screen closed,
// job ended. The deposit only sets CompleteShipping; closing the screen is what completes the
// task.
TEST_F(LootInventory, TheShippingBinSettlesTheShippingTaskWhenTheScreenCloses) {
    Accept();
    Take(Find("Town/House/Job/Clock"));
    Take(Find("Town/House/Job/Vase"));
    EXPECT_TRUE(Find("Town/ShipPoint")->activeSelf()) << "the house tasks are done: the bin is shown";
    Take(Find("Town/House/Job/Painting"));
    // Closing the screen is the step that settles shipping, so it is tried once with the goods
    // held but not deposited.
    Screen().OnInventory();
    Screen().CloseInventory();
    EXPECT_FALSE(job().LevelTask[3].Complete) << "taking the goods is not delivering them";

    MyItem* painting = Row("painting", true);
    ASSERT_NE(painting, nullptr);
    Screen().SelectItem(*painting);
    // For the shipment's goods the deposit button takes the place of both sale buttons.
    EXPECT_TRUE(Screen().Deposit->gameObject().activeSelf());
    EXPECT_FALSE(Screen().SellItemBtn->gameObject().activeSelf());
    EXPECT_FALSE(Screen().SellAll->gameObject().activeSelf());
    EXPECT_EQ(Screen().Deposit->gameObject().GetChild(0)->GetComponent<platform::Text>()->text,
              "painting<color=#35FF00>(250$)</color>");
    // Delivery goes through the same call as a sale, which is why the painting's price is paid on
    // top of the task's reward.
    Screen().SellItem(false);
    EXPECT_TRUE(Screen().CompleteShipping);
    EXPECT_FALSE(job().LevelTask[3].Complete) << "settled at the close";
    Screen().CloseInventory();
    EXPECT_TRUE(job().LevelTask[3].Complete);
    EXPECT_FALSE(Find("Town/ShipPoint")->activeSelf());
    Wait(3.f);
    EXPECT_TRUE(MyGameManager::instance->LevelCompleteScreen->activeSelf()) << "the job ends";
    const DataHandler::AllData saved = Saved();
    // The three task rewards of 100, 200 and 300 plus the painting's price. With the 250 shown on
    // the button that makes 10850.
    EXPECT_FLOAT_EQ(saved.GameCash, 10000.f + 100 + 200 + 300 + Price("painting"));
    // The job is over, so nothing is left on the list to be taken back later.
    EXPECT_TRUE(saved.ItemNames.empty());
    EXPECT_EQ(Counts()["painting"].held, 0);
    EXPECT_EQ(Counts()["painting"].container, 0);
}

// Goods brought to the bin while a house task is open must not end the job: it would be paid and
// closed as complete with the vase still in the house.
TEST_F(LootInventory, GoodsBroughtBeforeTheHouseIsDoneAreNotTakenAndTheJobGoesOn) {
    Accept();
    // The vase is left behind on purpose, which keeps one house task open.
    Take(Find("Town/House/Job/Clock"));
    Take(Find("Town/House/Job/Painting"));
    MyItem* painting = Row("painting", true);
    ASSERT_NE(painting, nullptr);
    Screen().SelectItem(*painting);
    // The button is not hidden but disabled, and its label gives the reason.
    EXPECT_FALSE(Screen().Deposit->interactable) << "no delivery while the vase is in the house";
    EXPECT_EQ(Screen().Deposit->gameObject().GetChild(0)->GetComponent<platform::Text>()->text,
              MyInventory::kShipAfterTheHouse) << "the player is told why";
    EXPECT_FALSE(Screen().SellItemBtn->gameObject().activeSelf()) << "nor a sale of the job's goods";
    EXPECT_FALSE(Screen().SellAll->gameObject().activeSelf());
    Screen().CloseInventory();
    // As long as the wait in the delivery test, so a job that ended by mistake would have time to
    // show its completion screen.
    Wait(3.f);
    EXPECT_FALSE(job().LevelTask[3].Complete);
    EXPECT_TRUE(LevelManager::instance->LeveStart);
    EXPECT_FALSE(MyGameManager::instance->LevelCompleteScreen->activeSelf()) << "the job goes on";
    EXPECT_EQ(Counts()["painting"].held, 1) << "the goods stay with the player";

    // The vase taken, the same goods are delivered and the job ends.
    Take(Find("Town/House/Job/Vase"));
    // The row is looked up and selected again after the screen was closed, so the button is set
    // for the house as it is now.
    painting = Row("painting", true);
    ASSERT_NE(painting, nullptr);
    Screen().SelectItem(*painting);
    ASSERT_TRUE(Screen().Deposit->interactable);
    Screen().SellItem(false);
    Screen().CloseInventory();
    Wait(3.f);
    EXPECT_TRUE(job().LevelTask[3].Complete);
    EXPECT_TRUE(MyGameManager::instance->LevelCompleteScreen->activeSelf());
}

TEST_F(LootInventory, AFailedJobTakesBackTheItemsItTookAndKeepsTheRest) {
    TakeNew("clock");  // owned before the job: the job's clock becomes the duplicate
    Accept();
    Take(Find("Town/House/Job/Clock"));
    Take(Find("Town/House/Job/Painting"));
    // This television comes from outside the job's content, so it is not among the things to give
    // back.
    TakeNew("tv");
    Wait(2.f);
    ASSERT_EQ(Counts()["clock"].held, 2);
    MyGameManager::instance->LevelFailed(0);
    Wait(1.f);
    auto counts = Counts();
    // Two clocks were held and the job gives back one, so the one owned before remains.
    EXPECT_EQ(counts["clock"].held, 1);
    EXPECT_EQ(counts["clock"].container, 1);
    EXPECT_EQ(counts["painting"].held, 0) << "the shipment's goods go back with the job";
    EXPECT_EQ(counts["painting"].container, 0);
    EXPECT_EQ(counts["tv"].held, 1) << "loot that was no task stays";
    EXPECT_FLOAT_EQ(Saved().GameCash, 10100.f) << "the task's pay stays";
    EXPECT_TRUE(Saved().ItemNames.empty());
    // The counts above could be right in memory alone; starting again from the save shows that the
    // removal was written too.
    Restart();
    EXPECT_EQ(Counts()["clock"].container, 1);
    EXPECT_EQ(Counts()["tv"].container, 1);
}

// Loot of no task in the job's own content (a house's television) is shown again on the next
// acceptance: kept after the job fails, it could be taken twice.
TEST_F(LootInventory, LootOfNoTaskFromTheJobsOwnContentGoesBackWithAFailedJob) {
    Accept();
    GameObject* tv = Spawn("tv");
    // The parent is what makes this television part of the job. The one in the test above is taken
    // without it and stays with the player.
    tv->SetParent(Find("Town/House/Job"));
    Take(tv);
    Take(Find("Town/House/Job/Clock"));
    Wait(2.f);
    // The names stand in the order of the pick-ups, and the television is listed although it
    // belongs to no task.
    EXPECT_EQ(Saved().ItemNames, (std::vector<std::string>{"tv", "clock"}));
    MyGameManager::instance->LevelFailed(0);
    Wait(1.f);
    EXPECT_EQ(Counts()["tv"].held, 0) << "out of the records; the failure panel only leaves the scene";
    EXPECT_TRUE(Saved().ItemNames.empty());
    Restart();
    EXPECT_EQ(Counts()["tv"].container, 0) << "nothing of it comes back from the save";
    EXPECT_EQ(Counts()["clock"].container, 0);
}

TEST_F(LootInventory, ARestartDuringAJobTakesBackItsItemsAndRestoresTheRest) {
    // Two clocks before the job mean that a duplicate record already exists when the job's own
    // clock arrives as the third.
    TakeNew("clock");
    TakeNew("clock");
    Accept();
    Take(Find("Town/House/Job/Vase"));
    Take(Find("Town/House/Job/Clock"));
    // The job is neither failed nor finished here, so the start-up after it has to give the items
    // back from what the save says: three clocks less one leaves two, and the only vase goes.
    Restart();
    EXPECT_FALSE(Saved().LevelInProgress);
    EXPECT_TRUE(Saved().ItemNames.empty());
    auto counts = Counts();
    EXPECT_EQ(counts["clock"].held, 2) << "the duplicates made before the job survive";
    EXPECT_EQ(counts["clock"].container, 2);
    EXPECT_EQ(counts["vase"].held, 0);
    EXPECT_EQ(counts["vase"].container, 0);
    MyItem* clocks = Row("clock");
    ASSERT_NE(clocks, nullptr);
    EXPECT_EQ(clocks->ItemQuantity->text, "2x");
}

TEST_F(LootInventory, DroppedLootLiesWhereItCameToRestAfterARestartAndComesBack) {
    TakeNew("clock");
    Drop("clock");
    ASSERT_NE(Lying("clock"), nullptr);
    // GamePlay marks a record whose item lies in the world. It goes back to false when the item is
    // picked up again.
    EXPECT_TRUE(Saved().InevtoryData[0].Items[0].GamePlay);
    EXPECT_FLOAT_EQ(Saved().InevtoryData[0].Items[0].Positions.x, 3.f);
    Restart();
    // Looked up anew, because the pickup from before the restart belongs to the earlier scene.
    GameObject* lying = Lying("clock");
    ASSERT_NE(lying, nullptr);
    EXPECT_FLOAT_EQ(lying->transform().position().x, 3.f);
    EXPECT_FLOAT_EQ(lying->transform().position().z, 4.f);
    EXPECT_EQ(Counts()["clock"].container, 0);
    Take(lying);
    // Still one record: picking up dropped loot turns its old record back instead of adding a
    // second.
    ASSERT_EQ(Saved().InevtoryData[0].Items.size(), 1u) << "the same record comes back";
    EXPECT_FALSE(Saved().InevtoryData[0].Items[0].GamePlay);
    EXPECT_EQ(Counts()["clock"].container, 1);
}

TEST_F(LootInventory, AHousesPickupOfAKindLyingDroppedIsNewLoot) {
    TakeNew("clock");
    Drop("clock");
    // A clock from elsewhere must not take over the record of the dropped one, or the clock on the
    // ground would lose its entry in the save.
    TakeNew("clock");
    auto counts = Counts();
    EXPECT_EQ(counts["clock"].held, 1);
    EXPECT_EQ(counts["clock"].recordedInWorld, 1) << "the dropped one still lies there";
    EXPECT_EQ(counts["clock"].lying, 1);
    EXPECT_EQ(counts["clock"].container, 1);
    MyItem* row = Row("clock");
    ASSERT_NE(row, nullptr) << "the held one is shown";
    Screen().CloseInventory();
    // The split of one held and one lying has to be readable from the save alone.
    Restart();
    counts = Counts();
    EXPECT_EQ(counts["clock"].container, 1);
    EXPECT_EQ(counts["clock"].lying, 1);
}

// Turns off the fixture's own drop, so the player's real one decides where the loot lands.
class PlayersOwnDrop : public LootScene {
protected:
    bool StandInDrop() const override { return false; }
};

TEST_F(PlayersOwnDrop, RecordsWhereTheDroppedLootCameToRestAndRestoresItThere) {
    TakeNew("clock");
    // A known position for the player, so the resting place can be checked: x has to end within 1
    // of 4.
    Find("Player")->transform().SetPosition({4, 0, 2});
    Wait(0.2f);
    Drop("clock");
    GameObject* lying = Lying("clock");
    ASSERT_NE(lying, nullptr) << "the drop made a pickup under Pickups";
    EXPECT_TRUE(Saved().InevtoryData[0].Items[0].GamePlay);
    Wait(3.f);  // the drop records the resting place 2.5 s later
    // Where the loot comes to rest is not fixed in advance, so the save is compared with the
    // pickup's actual position instead of with constants.
    const platform::Vector3 rest = lying->transform().position();
    const auto recorded = Saved().InevtoryData[0].Items[0].Positions;
    EXPECT_NEAR(recorded.x, rest.x, 1e-4f);
    EXPECT_NEAR(recorded.y, rest.y, 1e-4f);
    EXPECT_NEAR(recorded.z, rest.z, 1e-4f);
    EXPECT_NEAR(rest.x, 4.f, 1.f) << "near the player";
    Restart();
    lying = Lying("clock");
    ASSERT_NE(lying, nullptr);
    EXPECT_NEAR(lying->transform().position().x, rest.x, 1e-4f);
    EXPECT_NEAR(lying->transform().position().z, rest.z, 1e-4f);
    EXPECT_EQ(Counts()["clock"].container, 0);
}

// Random play against a model of the loot: after every step the loot container, the records and
// the pickups lying in the world agree on each kind, and the cash is the sum of the prices paid.
TEST_F(LootInventory, RandomPlayKeepsRecordsContainerAndWorldInStep) {
    // What the game should hold of one kind. operator[] on the map starts a new kind at zero for
    // both counts.
    struct Model {
        int held = 0, lying = 0;
    };
    std::map<std::string, Model> model;
    float cash = 10000;
    // The seed is fixed, and mt19937 yields the same numbers with any standard library, so a
    // failing step can be played again. The remainders keep that true, where a standard
    // distribution could differ between libraries.
    std::mt19937 random(20261225);
    const std::vector<std::string> kinds{"clock", "vase"};
    for (int step = 0; step < 80; ++step) {
        const std::string kind = kinds[random() % kinds.size()];
        Model& m = model[kind];
        // An action that needs held or lying loot falls through to the last branch when there is
        // none. The step is then used up without a check, so fewer than 80 steps may do something.
        const int action = static_cast<int>(random() % 7);
        std::string did;
        if (action == 0) {
            TakeNew(kind);
            ++m.held;
            did = "take new";
        } else if (action == 1 && m.held > 0) {
            // This extra number is drawn only for a drop, so a change to any branch's draws shifts
            // all the steps after it.
            dropAt = {static_cast<float>(random() % 10), 0, 4};
            Drop(kind);
            --m.held;
            ++m.lying;
            did = "drop";
        } else if (action == 2 && m.lying > 0) {
            Take(Lying(kind));
            ++m.held;
            --m.lying;
            did = "take dropped";
        } else if (action == 3 && m.held > 0) {
            Sell(kind, false);
            --m.held;
            cash += Price(kind);
            did = "sell one";
        } else if (action == 4 && m.held > 0) {
            Sell(kind, true);
            // The payment is worked out before the count is cleared: with three held, three prices
            // are added.
            cash += m.held * Price(kind);
            m.held = 0;
            did = "sell all";
        } else if (action == 5) {
            Wait(1.5f);  // the counters pay before the game is left
            // The model is left as it is, since a restart must neither lose nor add loot.
            Restart();
            did = "restart";
        } else if (action == 6) {
            Wait(1.5f);
            Restart(true);
            did = "scene loaded again";
        } else {
            continue;
        }
        // Both kinds are compared after each action, not just the one acted on, so a sale of
        // clocks that disturbed the vases would be caught at that step.
        auto counts = Counts();
        for (const std::string& k : kinds) {
            SCOPED_TRACE("step " + std::to_string(step) + " (" + did + " " + kind + "), kind " + k);
            ASSERT_EQ(counts[k].container, model[k].held);
            ASSERT_EQ(counts[k].held, model[k].held);
            ASSERT_EQ(counts[k].recordedInWorld, model[k].lying);
            ASSERT_EQ(counts[k].lying, model[k].lying);
        }
    }
    // Cash is compared once at the end, because payments reach the save some time after the sale.
    Wait(2.f);
    EXPECT_FLOAT_EQ(Saved().GameCash, cash);
}

}  // namespace
}  // namespace loottest
