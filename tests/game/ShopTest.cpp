// The weapon shop on the real career prefab: buying with exact, short and ample cash, buying twice,
// equipping and putting away with a full holster, dropping and picking up again, the laptop bought,
// carried and placed once, and the weapon tutorial.
#include <algorithm>

#include "ShopTestSupport.h"
#include "framework/items/EquipmentPickup.h"
#include "game/career/MyUImanager.h"
#include "game/loot/WeaponTutorail.h"
#include "platform/physics/CharacterController.h"

namespace shoptest {
namespace {

// Weapons are on sale once the laptop stands at home.
class Shop : public ShopScene {
protected:
    void SetUp() override {
        ShopScene::SetUp();
        // The flag means the laptop is still to be placed, so false is the state with it at home.
        // It is saved as well, so that a restart keeps it.
        record().PlaceLaptop = false;
        DataHandler::Instance->SaveDatatoJSON();
    }
    // Presses the real buy control. The assertion covers the press alone, not the sale: with too
    // little cash the press still succeeds and the short-cash card comes up.
    void Buy(const std::string& name) {
        Screen().OpenShop();
        ASSERT_TRUE(Entry(name).Lock->Press()) << name;
    }
};

struct BuyCase {
    const char* name;
    int cashOverPrice;  // the balance before, less the price
    bool bought;
};

class Buying : public Shop, public ::testing::WithParamInterface<BuyCase> {};

// Runs once per cash case. For a price of 300, Exact starts with 300 and ends with 0, Short starts
// with 299 and keeps it, and Ample starts with 800 and ends with 500.
TEST_P(Buying, TakesExactlyThePriceAndSavesBeforeTheEntryShowsOwned) {
    const BuyCase& c = GetParam();
    WeaPonItem& pistol = Entry("pistol");
    const float before = static_cast<float>(pistol.Price + c.cashOverPrice);
    record().GameCash = before;
    // Memory, disk and the counter on screen all start from the same balance, so any later
    // difference comes from the purchase.
    DataHandler::Instance->SaveDatatoJSON();
    MyGameManager::instance->UpdateCashAndXp();
    Screen().OpenShop();
    ASSERT_EQ(State(pistol), "locked");
    ASSERT_TRUE(pistol.Lock->Press());

    const float after = c.bought ? before - static_cast<float>(pistol.Price) : before;
    EXPECT_EQ(State(pistol), c.bought ? "owned" : "locked");
    // On disk already, while the counter still runs: a game closed now has paid and owns it.
    EXPECT_FLOAT_EQ(Saved().GameCash, after);
    // Asserted before the record is used, because a missing one comes back as null.
    ASSERT_NE(WeaponRecord(Saved(), "pistol"), nullptr);
    EXPECT_EQ(WeaponRecord(Saved(), "pistol")->LockWeapon, !c.bought) << "a gun is recorded like a melee weapon";
    EXPECT_EQ(Shown("GameManagers/Shop/NotEnoughCash"), !c.bought);
    if (!c.bought) {
        // The amount on offer, which the top-up test below sees paid: 10 becomes 410.
        EXPECT_EQ(Get<platform::Text>("GameManagers/Shop/NotEnoughCash/Card/RvValue")->text, "+400");
    }
    // Long enough for the counter to finish. If it subtracted the price itself, the balance would
    // now be too low by one more price.
    Wait(2.f);
    EXPECT_FLOAT_EQ(record().GameCash, after) << "the counter shows the change, it does not make it twice";
    EXPECT_EQ(MyGameManager::instance->Cash[0]->text, MyGameManager::PlainNumber(after));
}

INSTANTIATE_TEST_SUITE_P(Cash, Buying,
                         ::testing::Values(BuyCase{"Exact", 0, true}, BuyCase{"Short", -1, false},
                                           BuyCase{"Ample", 500, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Shop, BuyingTwiceChargesOnceAndWhatWasBoughtIsOwnedAfterARestart) {
    const float before = record().GameCash;
    const int price = Entry("crowbar").Price + Entry("pistol").Price;
    Buy("crowbar");
    Buy("pistol");
    // These calls go past the buttons, so the purchase itself has to recognise what is already
    // owned.
    Screen().PurchaseWeapon(Entry("crowbar"));  // a stale press of the hidden buy control
    Screen().PurchaseWeapon(Entry("pistol"));
    Wait(2.f);
    // The price of each weapon is taken once although four purchases were attempted.
    EXPECT_FLOAT_EQ(Saved().GameCash, before - static_cast<float>(price));

    Restart();
    Screen().OpenShop();
    // Entries are looked up again after the restart instead of being held across it. The bat,
    // never bought, shows that loading does not simply unlock everything.
    EXPECT_EQ(State(Entry("crowbar")), "owned");
    EXPECT_EQ(State(Entry("pistol")), "owned");
    EXPECT_EQ(State(Entry("bat")), "locked");
}

TEST_F(Shop, AWeaponAddedToTheShopAfterTheSaveIsBoughtAndKeptAndTheLaptopStaysBought) {
    // A save from before the crossbow: every weapon then on sale, and the laptop's record last.
    std::vector<DataHandler::Weapons>& records = record().WeaponData;
    // The list is now one record shorter than the shop. Matching records to entries by position
    // could hand the crossbow the laptop's record, which is marked as bought below.
    records.erase(std::remove_if(records.begin(), records.end(),
                                 [](const DataHandler::Weapons& w) { return w.Name == "crossbow"; }),
                  records.end());
    ASSERT_EQ(records.back().Name, "Laptop");
    records.back().LockWeapon = false;
    // The shop meets the shorter list when it loads, so it is saved and the game restarted.
    DataHandler::Instance->SaveDatatoJSON();
    Restart();
    Screen().OpenShop();
    ASSERT_EQ(State(Entry("crossbow")), "locked") << "the laptop's purchase stays the laptop's";

    Buy("crossbow");
    // Buying has to add the record that the old save lacks; the laptop's own must come through
    // unchanged.
    ASSERT_NE(WeaponRecord(Saved(), "crossbow"), nullptr);
    EXPECT_FALSE(WeaponRecord(Saved(), "crossbow")->LockWeapon);
    EXPECT_FALSE(WeaponRecord(Saved(), "Laptop")->LockWeapon);
    Restart();
    Screen().OpenShop();
    EXPECT_EQ(State(Entry("crossbow")), "owned");
    EXPECT_FALSE(Screen().LaptopEntry()->LockItem);
}

TEST_F(Shop, TheShortCashPanelsTopUpIsPaidAsGameCash) {
    // Too little for the shotgun, so the press inside Buy brings up the card instead of a sale.
    record().GameCash = 10;
    Buy("shotgun");
    ASSERT_TRUE(Shown("GameManagers/Shop/NotEnoughCash"));
    ASSERT_TRUE(Get<platform::Button>("GameManagers/Shop/NotEnoughCash/Card/TakeTopUp")->Press());
    EXPECT_FALSE(Shown("GameManagers/Shop/NotEnoughCash"));
    Wait(2.f);
    // 10 + 400 = 410. Taking the top-up adds cash only: the weapon that prompted it stays
    // unbought.
    EXPECT_FLOAT_EQ(Saved().GameCash, 410.f);
    EXPECT_EQ(State(Entry("shotgun")), "locked");
}

TEST_F(Shop, EquippingASecondWeaponLeavesExactlyOneEquippedAndLockedOnesLocked) {
    Buy("crowbar");
    Buy("bat");
    ASSERT_TRUE(Entry("crowbar").Equip->Press());
    ASSERT_TRUE(Entry("bat").Equip->Press());
    // Equipping the bat moves the crowbar back to owned but not out of the holster, so each still
    // counts once.
    EXPECT_EQ(State(Entry("crowbar")), "owned");
    EXPECT_EQ(State(Entry("bat")), "equipped");
    EXPECT_EQ(State(Entry("knife")), "locked") << "equipping never offers an unbought weapon";
    ASSERT_NE(Player()->EquippedItem.Val(), nullptr);
    EXPECT_EQ(Player()->EquippedItem.Val()->Name(), "bat");
    EXPECT_EQ(HolsterCount("crowbar"), 1);
    EXPECT_EQ(HolsterCount("bat"), 1);
    // Going back to the first weapon is where a copy could be added, since it is already in the
    // holster.
    ASSERT_TRUE(Entry("crowbar").Equip->Press());
    EXPECT_EQ(HolsterCount("crowbar"), 1) << "the one in the holster is taken again, not a copy";
}

TEST_F(Shop, AFullHolsterTakesNoNewWeaponButOneAlreadyInIt) {
    Buy("crowbar");
    Buy("bat");
    // Six items use up the holster. The bat is among them and the crowbar is not, which sets up
    // both halves of the test.
    for (const char* kind : {"knife", "bat", "pistol", "revolver", "shotgun", "grenade"})
        ASSERT_TRUE(Inventory()->AddItem(std::make_shared<Item>(*ItemDatabase::GetItemByName(kind), 1), false, true,
                                         ItemContainerFlags::Holster))
            << kind;
    ASSERT_TRUE(Entry("crowbar").Equip->Press());
    // A refused equip leaves nothing half done: the entry stays owned, its flag stays off and
    // nothing is added.
    EXPECT_EQ(State(Entry("crowbar")), "owned");
    EXPECT_FALSE(Entry("crowbar").EquipMe);
    EXPECT_EQ(HolsterCount("crowbar"), 0);

    // Needs no free place, because the bat taken in hand is the one already there.
    ASSERT_TRUE(Entry("bat").Equip->Press());
    EXPECT_EQ(State(Entry("bat")), "equipped");
    EXPECT_EQ(Player()->EquippedItem.Val()->Name(), "bat");
    EXPECT_EQ(HolsterCount("bat"), 1);
}

TEST_F(Shop, PuttingAWeaponAwayMakesNoPickupDroppingItDoesAndPickingItUpKeepsItOwned) {
    Buy("crowbar");
    ASSERT_TRUE(Entry("crowbar").Equip->Press());
    Wait(1.f);  // a drop is refused straight after an equip
    ASSERT_TRUE(Get<platform::Button>("GameManagers/Shop/WeaponsFace/Entries/Entry-crowbar/Equipped/PutAway")->Press());
    // Time for the weapon to be put away, so that a pickup appearing late would be counted too.
    Wait(2.f);
    EXPECT_EQ(State(Entry("crowbar")), "owned");
    EXPECT_EQ(Lying("crowbar"), 0);
    EXPECT_EQ(HolsterCount("crowbar"), 0);
    EXPECT_EQ(Player()->EquippedItem.Val(), nullptr);

    ASSERT_TRUE(Entry("crowbar").Equip->Press());
    Wait(1.f);
    ASSERT_TRUE(Get<platform::Button>("GameManagers/Shop/WeaponsFace/Entries/Entry-crowbar/Equipped/DropIt")->Press());
    // Unlike putting away, dropping takes the entry out of the shop's display until the weapon is
    // picked up again.
    EXPECT_EQ(State(Entry("crowbar")), "hidden");
    Screen().CloseInventory();
    Wait(2.f);
    ASSERT_EQ(Lying("crowbar"), 1);
    EXPECT_EQ(HolsterCount("crowbar"), 0);

    GameObject* lying = nullptr;
    // Destruction is deferred, so an object already marked for it can still be among the children
    // and has to be passed over.
    for (const auto& child : DataHandler::Instance->Pickups->children())
        if (child->activeSelf() && !child->destroyRequested()) lying = child.get();
    ASSERT_NE(lying, nullptr);
    lying->GetComponent<Varnholt::Items::ItemPickup>()->TryPickUp(Player(), 0);
    Wait(0.5f);
    EXPECT_EQ(HolsterCount("crowbar"), 1);
    // Ownership lives in the saved record and not in the holster, so dropping and picking up leave
    // it alone.
    EXPECT_FALSE(WeaponRecord(Saved(), "crowbar")->LockWeapon);
    Screen().OpenShop();
    EXPECT_EQ(State(Entry("crowbar")), "equipped");
}

// Built on the plain scene, not on Shop, so the laptop is not yet at home. The weapon's buy
// control refuses the press outright, while the laptop is still on offer.
TEST_F(ShopScene, NoWeaponIsSoldBeforeTheLaptopIsPlaced) {
    Screen().OpenShop();
    EXPECT_FALSE(Entry("crowbar").Lock->Press());
    EXPECT_EQ(State(Entry("crowbar")), "locked");
    EXPECT_EQ(State(*Screen().LaptopEntry()), "locked");
}

TEST_F(ShopScene, TheLaptopIsBoughtCarriedHomeAndPlacedOnceWhichStartsTheJobs) {
    // Changed in memory only. The disk still holds 10000, so the check below also shows that a
    // refused purchase saves nothing: a save would have written 100.
    record().GameCash = 100;
    Screen().OpenShop();
    WeaPonItem& laptop = *Screen().LaptopEntry();
    ASSERT_TRUE(laptop.Lock->Press());
    EXPECT_EQ(State(laptop), "locked");
    EXPECT_FALSE(Shown("GameManagers/Shop/NotEnoughCash")) << "short of the laptop, nothing happens at all";
    EXPECT_FLOAT_EQ(Saved().GameCash, 10000.f);

    record().GameCash = 10000;
    ASSERT_TRUE(laptop.Lock->Press());
    EXPECT_EQ(State(laptop), "owned");
    EXPECT_FLOAT_EQ(Saved().GameCash, 10000.f - static_cast<float>(laptop.Price));
    // For the laptop, equipping means starting to carry it: the screen closes and the spot at home
    // is shown.
    ASSERT_TRUE(laptop.Equip->Press());
    EXPECT_FALSE(Screen().IsOpen());
    EXPECT_FALSE(Shown("GameManagers/Shop/WeaponsFace")) << "the shop closes with the screen";
    EXPECT_FALSE(Shown("GameManagers/Hud/Safe/InventoryHudButton")) << "controls are hidden while carrying";
    EXPECT_TRUE(Shown("Town/Home/LaptopSpot"));
    // The laptop in the player's hands shows up a moment later, not within the press.
    Wait(0.2f);
    EXPECT_TRUE(Shown("Player/Carry/HeldLaptop"));
    ASSERT_TRUE(Get<platform::Button>("Player/Carry/CarryHud/Safe/PutDownLaptop")->Press());
    EXPECT_TRUE(Shown("Town/Home/Laptop"));
    EXPECT_FALSE(Shown("Player/Carry/HeldLaptop"));
    EXPECT_FALSE(Shown("Player/Carry/CarryHud/Safe/PutDownLaptop"));
    EXPECT_TRUE(Shown("GameManagers/Hud/Safe/InventoryHudButton"));
    EXPECT_FALSE(Saved().PlaceLaptop);
    // The e-mail comes with a delay; the same wait is repeated below so that a second one would
    // have time to arrive.
    Wait(3.5f);
    EXPECT_EQ(MyUImanager::instance->EmailCounter, 1) << "the first e-mail arrives";

    // Called directly, since the buttons for both are out of reach by now. Neither may start
    // carrying again or count another e-mail.
    Screen().PlaceLaptop(laptop);
    Screen().DropLaptop();
    Wait(3.5f);
    EXPECT_EQ(MyUImanager::instance->EmailCounter, 1) << "placed once";
    EXPECT_FALSE(Shown("Player/Carry/HeldLaptop"));

    Restart();
    Wait(0.5f);
    // Comes from the saved flag alone, as nothing is carried or placed after the restart.
    EXPECT_TRUE(Shown("Town/Home/Laptop"));
    Screen().OpenShop();
    EXPECT_EQ(State(*Screen().LaptopEntry()), "hidden");
}

TEST_F(Shop, TheTutorialStopsTheGameUntilTheFirstWeaponIsEquipped) {
    Buy("crowbar");
    Screen().CloseInventory();
    GameObject* zone = Find("Town/TutorialZone");
    zone->SetActive(true);
    // The zone has just been switched on and gets one frame to start up before the trigger is
    // called.
    Frames(1);
    // The trigger is called by hand with the player's controller, so the test depends on neither
    // walking nor physics.
    zone->GetComponent<WeaponTutorail>()->OnTriggerEnter(*Player()->GetComponent<platform::CharacterController>());
    // Game time stands still from here until the weapon is equipped, so the steps between are
    // checked without waiting.
    EXPECT_EQ(platform::Time::timeScale(), 0.f);
    EXPECT_TRUE(Shown("GameManagers/Shop/Tutorial/BG"));
    EXPECT_TRUE(Shown("GameManagers/Shop/Tutorial/HandTutorail"));
    EXPECT_FALSE(Player()->GetComponent<platform::CharacterController>()->enabled());

    MyUImanager::instance->ShowLaptopScreen();
    ASSERT_TRUE(Screen().Toolsbtn->Press()) << "unlocked by the tutorial";
    EXPECT_TRUE(Screen().IsOpen());
    EXPECT_TRUE(Shown("GameManagers/Shop/Tutorial/Hand2"));
    EXPECT_FALSE(Shown("GameManagers/Shop/Tutorial/BG"));
    // With no close button and the other entries refusing a press, equipping the first weapon is
    // the way on.
    EXPECT_FALSE(Shown("GameManagers/Hud/Inventory/CloseButton"));
    EXPECT_FALSE(Entry("bat").Lock->Press()) << "only the first entry is usable";
    ASSERT_TRUE(Entry("crowbar").Equip->Press());

    EXPECT_EQ(platform::Time::timeScale(), 1.f);
    EXPECT_FALSE(Screen().IsOpen());
    EXPECT_TRUE(Shown("GameManagers/Shop/Tutorial/Hand3"));
    EXPECT_FALSE(Shown("GameManagers/Shop/Tutorial/Hand2"));
    // False on disk means the tutorial is done, which the second visit below relies on.
    EXPECT_FALSE(Saved().WeaponTutorail);
    EXPECT_TRUE(Player()->GetComponent<platform::CharacterController>()->enabled());
    // The player is moved to a fixed spot when the tutorial lets go; height is left unchecked.
    const platform::Vector3 at = Player()->transform().position();
    EXPECT_NEAR(at.x, 3.f, 1e-3f);
    EXPECT_NEAR(at.z, -6.f, 1e-3f);
    ASSERT_TRUE(Get<platform::Button>("GameManagers/Shop/Tutorial/Hand3")->Press());
    EXPECT_FALSE(Shown("GameManagers/Shop/Tutorial/Hand3"));
    EXPECT_FALSE(zone->activeSelf());

    // Shown again with its job's content on a later visit: the tutorial done stops nothing.
    zone->SetActive(true);
    Frames(1);
    zone->GetComponent<WeaponTutorail>()->OnTriggerEnter(*Player()->GetComponent<platform::CharacterController>());
    // Time keeps running, the controller stays enabled and the zone switches itself off again, so
    // a finished tutorial cannot hold up the job.
    EXPECT_EQ(platform::Time::timeScale(), 1.f);
    EXPECT_FALSE(Shown("GameManagers/Shop/Tutorial/BG"));
    EXPECT_TRUE(Player()->GetComponent<platform::CharacterController>()->enabled());
    EXPECT_FALSE(zone->activeSelf());
}

}  // namespace
}  // namespace shoptest
