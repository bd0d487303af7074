// Ammunition and reloading: the magazine on the item and the reserve in the backpack, the reload
// timelines, an interrupted reload, what is refused while busy, and a gun item without its magazine.
#include <algorithm>

#include "GunTestSupport.h"

namespace equipment_test {
namespace {

using GunReloadTest = GunFixture;

// Nine cartridges do not fit a magazine of five. The four left over join the ten in the backpack,
// so the total of 19 is kept: 5 + 14.
TEST_F(GunReloadTest, TheMagazineLivesOnTheItemAndAnOverfullOneSpillsIntoTheReserve) {
    std::shared_ptr<Item> item = DrawRifle(9, 10);
    EXPECT_EQ(item->GetProperty("Ammo")->Integer(), 5) << "cut back to the magazine size";
    EXPECT_EQ(inventory->GetItemCount(kRifleAmmo), 14);
    EXPECT_EQ(rifle->CurrentAmmoInfo.Val().ToString(), "Ammo In Mag: 5. Total Ammo: 14");
    ASSERT_TRUE(Press());
    // The item's property and the gun's shown count are read separately, because the shot has to
    // update both. If only the shown count fell, the cartridge would be back after the next draw.
    EXPECT_EQ(item->GetProperty("Ammo")->Integer(), 4);
    EXPECT_EQ(Magazine(), 4) << "the shown counts follow each shot";
}

// Seconds from the reload's start until the controller ends it, or -1.
float ReloadSeconds(Varnholt::Player& player, Engine& engine) {
    // A refused start gives -1, which can't pass for a duration: it fails both the comparisons and
    // the "greater than zero" check of the callers.
    if (!player.Reload.TryStart()) return -1;
    float elapsed = 0;
    // The limit keeps a reload that never ends from hanging the test; the result is then about 20
    // s, far from any expected time. Time is counted in whole frames, so callers compare with a
    // tolerance.
    while (player.Reload.Active() && elapsed < 20) {
        engine.Step(kDt);
        elapsed += kDt;
    }
    return elapsed;
}

// The loaded count is the smaller of what is missing and what is in reserve: with 3 missing and 2
// in reserve, 2 go in. Each case checks the duration and that the same number left the reserve as
// entered the magazine.
TEST_F(GunReloadTest, EachReloadSchemeLoadsWhatIsMissingWithinItsTimeline) {
    struct Case {
        const char* what;
        ReloadType type;
        bool emptyReload;
        bool progressiveEmpty;
        int magazine;
        int reserve;
        int loaded;
        // Traced for an empty magazine and 3 in reserve: the empty reload loads one in 1.5 s, then
        // come 0.5 s to open, two loops of 1 s and 0.4 s to close, 4.4 s together. Without an
        // empty reload, an empty progressive gun takes its whole load in one loop after the start,
        // with no closing phase: 0.5 + 1.
        float seconds;
    };
    // Start 0.5 s, a cartridge (or a whole single reload) 1 s, end 0.4 s, empty reload 1.5 s.
    const Case cases[] = {
        {"single, 3 missing and 2 in reserve", ReloadType::Once, false, false, 2, 2, 2, 1},
        {"single, empty", ReloadType::Once, true, false, 0, 10, 5, 1.5f},
        {"progressive, 2 missing", ReloadType::Progressive, false, false, 3, 10, 2, 0.5f + 2 + 0.4f},
        {"progressive, empty reload loads all", ReloadType::Progressive, true, false, 0, 10, 5, 1.5f},
        {"progressive empty reload, 1 cartridge", ReloadType::Progressive, true, true, 0, 1, 1, 1.5f},
        {"progressive empty reload, then loops", ReloadType::Progressive, true, true, 0, 3, 3,
         1.5f + 0.5f + 2 + 0.4f},
        {"progressive, empty, no empty reload", ReloadType::Progressive, false, false, 0, 10, 5, 0.5f + 1},
    };
    for (const Case& c : cases) {
        // The settings are shared by all cases and keep their values, so every field that shapes
        // the timeline is written again each time.
        ProjectileWeaponInfo::ReloadingInfo& reloading = Info().Reloading;
        reloading.ReloadType = c.type;
        reloading.HasEmptyReload = c.emptyReload;
        reloading.ProgressiveEmptyReload = c.progressiveEmpty;
        reloading.ReloadStartDuration = 0.5f;
        reloading.ReloadDuration = 1;
        reloading.ReloadEndDuration = 0.4f;
        reloading.EmptyReloadDuration = 1.5f;
        // Clears what the last case left over; the count is simply more than there can be. It has
        // to come before the draw, which adds this case's own reserve.
        inventory->RemoveItemsWithID(kRifleAmmo, 1000, Varnholt::Items::ItemContainerFlags::Storage);
        DrawRifle(c.magazine, c.reserve);
        const float seconds = ReloadSeconds(*player, engine);
        EXPECT_NEAR(seconds, c.seconds, 0.1f) << c.what;
        EXPECT_EQ(Magazine(), c.magazine + c.loaded) << c.what;
        EXPECT_EQ(Reserve(), c.reserve - c.loaded) << c.what;
        // The shown reserve and the backpack are compared separately, so a count that was updated
        // without removing cartridges is noticed.
        EXPECT_EQ(inventory->GetItemCount(kRifleAmmo), c.reserve - c.loaded) << c.what;
    }
}

TEST_F(GunReloadTest, EachReloadMotionPlaysOncePerPhase) {
    struct Case {
        const char* what;
        ReloadType type;
        int magazine;
        // Expected number of animator triggers for each phase. With three cartridges of five, a
        // progressive reload opens once, loops twice and closes once.
        int start, reload, empty, end;
    };
    const Case cases[] = {
        {"a single reload plays its motion and sounds once", ReloadType::Once, 2, 0, 1, 0, 0},
        {"an empty magazine plays the empty reload alone", ReloadType::Once, 0, 0, 0, 1, 0},
        {"progressive: open, one loop a cartridge, close", ReloadType::Progressive, 3, 1, 2, 0, 1},
    };
    // The empty reload is on in all cases, but only the case that starts with no cartridges may
    // use it.
    Info().Reloading.HasEmptyReload = true;
    Info().Reloading.ReloadDuration = 0.5f;
    for (const Case& c : cases) {
        Info().Reloading.ReloadType = c.type;
        DrawRifle(c.magazine, 10);
        // Cleared after the draw, so that only triggers from the reload itself are counted.
        counting->triggers.clear();
        ASSERT_GT(ReloadSeconds(*player, engine), 0) << c.what;
        EXPECT_EQ(counting->Triggered("Start Reload"), c.start) << c.what;
        EXPECT_EQ(counting->Triggered("Reload"), c.reload) << c.what;
        EXPECT_EQ(counting->Triggered("Empty Reload"), c.empty) << c.what;
        EXPECT_EQ(counting->Triggered("End Reload"), c.end) << c.what;
        EXPECT_EQ(Magazine(), 5) << c.what;
    }
}

TEST_F(GunReloadTest, SwappingMidReloadKeepsTheCartridgesAlreadyLoaded) {
    Info().Reloading.ReloadType = ReloadType::Progressive;
    Info().Reloading.ReloadStartDuration = 0.5f;
    Info().Reloading.ReloadDuration = 1;
    Info().Shooting.MagazineSize = 6;
    std::shared_ptr<Item> item = DrawRifle(1, 10);
    int reloadEvents = 0;
    // Starts count in ones and ends in hundreds, so the single value 101 means exactly one start
    // and one end.
    rifle->Events().OnReload.AddListener([&](bool started) { reloadEvents += started ? 1 : 100; });
    ASSERT_TRUE(player->Reload.TryStart());
    // After 0.5 s to open, cartridges go in at 1.5 s and 2.5 s. At 2.7 s the magazine therefore
    // holds 1 + 2 = 3, and the third loop is under way.
    Wait(2.7f);
    EXPECT_EQ(item->GetProperty("Ammo")->Integer(), 3) << "2 of 5 loaded";
    ASSERT_TRUE(player->EquipItem.Try(Item::Create("box", 1), false));
    EXPECT_FALSE(player->Reload.Active()) << "a change of item stops the reload";
    EXPECT_EQ(reloadEvents, 101);
    // The next cartridge was due at 3.5 s. Waiting until 3.9 s shows that the stopped reload adds
    // nothing more to the item.
    Wait(1.2f);
    EXPECT_EQ(item->GetProperty("Ammo")->Integer(), 3) << "kept after the swap";
    EXPECT_EQ(inventory->GetItemCount(kRifleAmmo), 8);

    Draw(item);
    EXPECT_EQ(Magazine(), 3);
    // The new reload opens again and then loads only the three still missing, one second each.
    EXPECT_NEAR(ReloadSeconds(*player, engine), 0.5f + 3, 0.1f) << "the rest, from the start";
    EXPECT_EQ(Magazine(), 6);
}

TEST_F(GunReloadTest, WhileReloadingOtherRequestsAreRefusedSilently) {
    // The magazine is empty on purpose: outside a reload, a press on an empty gun would click.
    DrawRifle(0, 10);
    ASSERT_TRUE(player->Reload.TryStart());
    Wait(0.5f);
    EXPECT_FALSE(Press());
    EXPECT_EQ(dryFires, 0) << "no click while the hands are busy";
    // This asks the handler directly and not through the player's Reload activity, so the handler
    // has to refuse by itself.
    EXPECT_FALSE(handler->TryStartReload()) << "the running reload is not opened again";
    EXPECT_FALSE(player->ChangeUseMode.Try());
    // None of the refused requests may have cancelled the reload either.
    EXPECT_TRUE(player->Reload.Active());
}

TEST_F(GunReloadTest, AReloadIsRefusedWhenNothingCanBeLoaded) {
    struct Case {
        const char* what;
        int magazine;
        int reserve;
        bool ammoEnabled;
    };
    for (const Case& c : {Case{"full magazine", 5, 10, true}, Case{"empty reserve", 2, 0, true},
                          Case{"no ammunition at all", 0, 10, false}}) {
        Info().Shooting.EnableAmmo = c.ammoEnabled;
        // Without this, cartridges from the full-magazine case would still be in the backpack and
        // the "empty reserve" case would have something to load.
        inventory->RemoveItemsWithID(kRifleAmmo, 1000, Varnholt::Items::ItemContainerFlags::Storage);
        DrawRifle(c.magazine, c.reserve);
        EXPECT_FALSE(player->Reload.TryStart()) << c.what;
    }
    // The gun is still drawn from the last case, with ammunition switched off and a magazine of
    // zero. That case has to stay last for this check to mean anything.
    EXPECT_TRUE(Press()) << "a gun without ammunition always fires";
}

TEST_F(GunReloadTest, AGunItemWithoutItsMagazineIsReportedAndOnlyClicks) {
    // The item is built by hand because DrawRifle writes to the "Ammo" property, which is to be
    // missing here.
    std::shared_ptr<Item> item = Item::Create("rifle", 1);
    auto& properties = item->Properties();
    properties.erase(std::remove_if(properties.begin(), properties.end(),
                                    [](const Varnholt::Items::ItemProperty& p) { return p.Name() == "Ammo"; }),
                     properties.end());
    Holster()[0].SetItem(item, false);
    // With cartridges at hand, the refused reload below can't be put down to an empty reserve.
    inventory->AddItem(kRifleAmmo, 10, Varnholt::Items::ItemContainerFlags::Storage);
    Draw(item);
    EXPECT_EQ(log.Count(Log::Level::Error,
                        "Equipment item with name 'Rifle' has ammo enabled but no ammo property found on the item."),
              1);
    EXPECT_FALSE(Press());
    EXPECT_EQ(dryFires, 1);
    EXPECT_FALSE(player->Reload.TryStart()) << "there is no magazine to fill";
    EXPECT_EQ(inventory->GetItemCount(kRifleAmmo), 10);
}

}  // namespace
}  // namespace equipment_test
