/*
 * Tests the ammunition display and the healing-item counter. A small gun class supplies the
 * ammunition numbers, and making it the player's active equipment is what makes the weapon panel
 * show and read them. Later changes reach the panel through the gun's ammo value or the player's
 * change of use mode. The healing counter follows the pouch container and the player's health in
 * the same way.
 */
#include "UiTestSupport.h"
#include "framework/equipment/EquipmentItem.h"
#include "framework/items/ItemProperty.h"
#include "framework/equipment/GunDisplaySource.h"
#include "framework/ui/UI_HealsInfo.h"
#include "framework/ui/UI_WeaponInfo.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/GridLayoutGroup.h"
#include "platform/ui/Text.h"

namespace hud_test {
namespace {

// A gun as the display sees it.
class StandInGun : public Varnholt::Equipment::EquipmentItem, public Varnholt::Equipment::GunDisplaySource {
public:
    Varnholt::Value<AmmoInfo> ammo;
    int magazine = 30;
    bool ammoEnabled = true;
    // The item carries the Ammo property that the fire mode test writes to.
    std::shared_ptr<Varnholt::Items::Item> item = Varnholt::Items::Item::Create("pistol", 1);

    // Handed out by reference, so a Set made through Load reaches whoever listens to this value.
    Varnholt::Value<AmmoInfo>& AmmoCounts() override { return ammo; }
    int MagazineCapacity() const override { return magazine; }
    bool UsesAmmunition() const override { return ammoEnabled; }
    std::shared_ptr<Varnholt::Items::Item> GunItem() const override { return item; }
};

class WeaponInfoFixture : public HudFixture {
protected:
    void SetUp() override {
        info = Element<UI_WeaponInfo>("WeaponInfo");
        GameObject* row = Ui("Bullets", &info->gameObject());
        row->AddComponent<GridLayoutGroup>();
        // The template for one bullet; the display makes as many images as the magazine holds.
        ImageOn("Bullet", row);
        Ui("Storage", &info->gameObject())->AddComponent<Text>();
        ImageOn("Reload", &info->gameObject());
        ImageOn("Mode", &info->gameObject());
        // BulletDisplayers pairs an ammunition item with a row layout. FireModeProperty names the
        // item property that the mode is read from, here Ammo.
        Author(*info, R"({"m_AmmoDisplayer": {
            "StorageTxt": {"path": "Player/HUD/WeaponInfo/Storage"},
            "BulletsLayoutGroup": {"path": "Player/HUD/WeaponInfo/Bullets"},
            "BulletTemplateImg": {"path": "Player/HUD/WeaponInfo/Bullets/Bullet"},
            "ReloadMessage": {"path": "Player/HUD/WeaponInfo/Reload"},
            "BulletDisplayers": [{"BulletItem": "pistol ammo", "BulletLineWidth": 240, "XOffset": 6}]},
          "m_FireModeDisplayer": {"FireModeImage": {"path": "Player/HUD/WeaponInfo/Mode"},
            "FireModeProperty": "Ammo", "SemiAutoModeSprite": "hud/semi", "BurstModeSprite": "hud/burst"}})");
        gun = engine.CreateObject("Gun", playerObject)->AddComponent<StandInGun>();
        Attach();
    }
    void Load(int inMagazine, int inStorage) { gun->ammo.Set({inMagazine, inStorage}); }
    // Matches colours exactly: white is a loaded bullet, black a spent one, and red a loaded one
    // when the magazine is low.
    int Count(const Color& colour) const {
        int count = 0;
        for (const auto& bullet : info->AmmoDisplayer().BulletImages) count += bullet->color == colour ? 1 : 0;
        return count;
    }
    GameObject* Child(const char* name) { return info->gameObject().Find(name); }

    UI_WeaponInfo* info = nullptr;
    StandInGun* gun = nullptr;
};

TEST_F(WeaponInfoFixture, ShowsOnlyForAGunThatUsesAmmunition) {
    EXPECT_FALSE(info->Showing());
    player->ActiveEquipmentItem.Set(gun);
    EXPECT_TRUE(info->Showing());
    player->ActiveEquipmentItem.Set(nullptr);
    EXPECT_FALSE(info->Showing());
    // Changed while no gun is active, so the panel sees it when the same gun is set again.
    gun->ammoEnabled = false;
    player->ActiveEquipmentItem.Set(gun);
    EXPECT_FALSE(info->Showing());
}

TEST_F(WeaponInfoFixture, TheMagazineTurnsRedWithTheReloadHintAtTheLowMark) {
    // Loaded before the gun becomes active, so the panel must read the present counts and not only
    // react to changes. 20 of 30 leaves 10 black.
    Load(20, 45);
    player->ActiveEquipmentItem.Set(gun);
    EXPECT_EQ(info->AmmoDisplayer().BulletImages.size(), 30u);
    EXPECT_EQ(Count({0, 0, 0, 1}), 10);
    EXPECT_EQ(Count({1, 1, 1, 1}), 20);
    EXPECT_EQ(Child("Storage")->GetComponent<Text>()->text, "45");
    EXPECT_FALSE(Child("Reload")->activeSelf());
    Load(10, 45);
    EXPECT_EQ(Count({1, 1, 1, 1}), 10) << "10 of 30 is above 30 %";
    EXPECT_FALSE(Child("Reload")->activeSelf());
    // 9 of 30 is exactly 30 %, so the low mark includes its own value, while 10 of 30 is about 33
    // % and stays white.
    Load(9, 45);
    EXPECT_EQ(Count({1, 0, 0, 1}), 9);
    EXPECT_EQ(Count({0, 0, 0, 1}), 21);
    EXPECT_TRUE(Child("Reload")->activeSelf());
    Load(30, 15);
    EXPECT_EQ(Count({1, 1, 1, 1}), 30) << "a reload turns them back";
    EXPECT_FALSE(Child("Reload")->activeSelf());
}

TEST_F(WeaponInfoFixture, TheRowTakesTheAmmunitionsLayout) {
    // Nothing is loaded here: the layout comes from the kind of ammunition, not from the counts.
    player->ActiveEquipmentItem.Set(gun);
    EXPECT_FLOAT_EQ(Child("Bullets")->GetComponent<RectTransform>()->rect().width, 240);
    EXPECT_EQ(Child("Bullets")->GetComponent<GridLayoutGroup>()->padding.right, 6);
}

TEST_F(WeaponInfoFixture, TheFireModePicksItsSpriteAndAnUnknownModeKeepsIt) {
    // Written before the gun is active, so the first sprite comes from equipping it and not from a
    // change of mode.
    gun->item->GetProperty("Ammo")->SetInteger(2);
    player->ActiveEquipmentItem.Set(gun);
    Image* mode = Child("Mode")->GetComponent<Image>();
    EXPECT_EQ(mode->sprite.path(), "hud/semi");
    EXPECT_EQ(mode->color.a, 1);
    // The property is written first, because the display reads it when the change of mode
    // succeeds. The tryer accepts each attempt.
    const auto change = [&](int value) {
        gun->item->GetProperty("Ammo")->SetInteger(value);
        player->ChangeUseMode.SetTryer([] { return true; });
        player->ChangeUseMode.Try();
        return mode->sprite.path();
    };
    EXPECT_EQ(change(4), "hud/burst");
    // Mode 3 has no sprite. Trying it after 4 shows that the last sprite stays, since going back
    // to the first would give the semi sprite.
    EXPECT_EQ(change(3), "hud/burst");
}

class HealsFixture : public HudFixture {
protected:
    void SetUp() override {
        heals = Element<UI_HealsInfo>("Heals");
        group = heals->gameObject().AddComponent<CanvasGroup>();
        Ui("Count", &heals->gameObject())->AddComponent<Text>();
        // The threshold is 40, and the canvas group shares the object with the counter.
        Author(*heals, R"({"m_HealsAmountText": {"path": "Player/HUD/Heals/Count"},
                           "m_LowHealthThreshold": 40, "m_HealCanvas": {"path": "Player/HUD/Heals"}})");
        Attach();
    }
    std::string Shown() { return heals->gameObject().Find("Count")->GetComponent<Text>()->text; }
    UI_HealsInfo* heals = nullptr;
    CanvasGroup* group = nullptr;
};

TEST_F(HealsFixture, CountsEveryStackInThePouch) {
    EXPECT_EQ(Shown(), "x 0");
    ItemContainer& pouch = Container("Heals Pouch");
    // Slots 0 and 2 are filled with 1 left empty, so the count must go on past a gap: 2 + 3 = 5.
    pouch[0].SetItem(Varnholt::Items::Item::Create("bandage", 2), false);
    pouch[2].SetItem(Varnholt::Items::Item::Create("bandage", 3), false);
    EXPECT_EQ(Shown(), "x 5");
}

TEST_F(HealsFixture, ShowsBelowTheLowHealthMarkAndNotWhenDead) {
    EXPECT_EQ(group->alpha, 0);
    player->Health.Set(30);
    EXPECT_EQ(group->alpha, 1);
    // 0 is also below 40, so hiding here needs a check of its own for a dead player.
    player->Health.Set(0);
    EXPECT_EQ(group->alpha, 0);
    player->Health.Set(80);
    EXPECT_EQ(group->alpha, 0);
}

}  // namespace
}  // namespace hud_test
