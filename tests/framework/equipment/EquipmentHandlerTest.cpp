// The handler: registration of its equipment, the equip and unequip motions that refuse use and aim,
// and the use series.
#include "EquipmentTestSupport.h"

namespace equipment_test {
namespace {

using EquipmentHandlerTest = EquipmentFixture;

// Items are authored by name but looked up by id: the box is 31, the crowbar 21, and an id without
// equipment gives null. For id 0 the two queries disagree: the lookup returns the hands while the
// containment test says no, so one cannot replace the other.
TEST_F(EquipmentHandlerTest, RegistersEachItemUnderItsDefinitionAndHidesThem) {
    EXPECT_EQ(handler->GetEquipmentItem(31), box);
    EXPECT_EQ(handler->GetEquipmentItem(21), crowbar);
    EXPECT_EQ(handler->GetEquipmentItem(0), hands) << "id 0 is bare hands";
    EXPECT_EQ(handler->GetEquipmentItem(11), nullptr);
    EXPECT_FALSE(handler->ContainsEquipmentItem(0)) << "bare hands are never contained";
    for (EquipmentItem* item : {static_cast<EquipmentItem*>(hands), static_cast<EquipmentItem*>(box)}) {
        EXPECT_FALSE(item->gameObject().activeSelf()) << item->gameObject().name();
        EXPECT_EQ(item->EHandler(), handler);
    }
    EXPECT_EQ(handler->EquipmentItem(), hands) << "nothing attached yet";
}

// This rig has no controller, so the handler is driven directly. EquipItem shows and equips the
// box at once; use and aim have to wait. The refusal at 0.45 s and the success at 0.55 s bracket
// the 0.5 s draw.
TEST_F(EquipmentHandlerTest, UseIsRefusedUntilTheEquipMotionHasPlayed) {
    handler->EquipItem(Item::Create("box", 1));
    EXPECT_TRUE(box->gameObject().activeSelf());
    EXPECT_EQ(box->equips, 1);
    EXPECT_EQ(handler->EquipmentItem(), box);
    Wait(0.45f);
    EXPECT_FALSE(handler->TryUse(false, 0)) << "the box takes 0.5 s to draw";
    EXPECT_FALSE(handler->TryStartAim());
    EXPECT_FALSE(handler->UsingItem.Active()) << "a refused use starts no series";
    Wait(0.1f);
    EXPECT_TRUE(handler->TryUse(false, 0));
    EXPECT_EQ(box->uses, 1);
    EXPECT_TRUE(handler->UsingItem.Active());
    EXPECT_EQ(handler->ContinuouslyUsedTimes(), 1);
}

TEST_F(EquipmentHandlerTest, AnotherItemHidesTheFirstAndUnequipRefusesUseForItsDuration) {
    std::shared_ptr<Item> held = Item::Create("box", 1);
    handler->EquipItem(held);
    Wait(0.6f);
    handler->UnequipItem();
    EXPECT_EQ(box->unequips, 1);
    EXPECT_TRUE(box->gameObject().activeSelf()) << "shown until the next attach hides it";
    EXPECT_EQ(handler->Item(), player->EquippedItem.Val()) << "detached: falls back to the player's";
    // 0.35 s lies inside the 0.4 s unequip motion. The box's own draw ended before that, during
    // the 0.6 s wait, so it cannot be what refuses the use.
    Wait(0.35f);
    EXPECT_FALSE(handler->TryUse(false, 0)) << "unequipping takes 0.4 s";
    handler->EquipItem(Item::Create("crowbar", 1));
    EXPECT_FALSE(box->gameObject().activeSelf());
    EXPECT_TRUE(crowbar->gameObject().activeSelf());
}

TEST_F(EquipmentHandlerTest, NoneAndItemsWithoutEquipmentAreHeldInBareHands) {
    handler->EquipItem(nullptr);
    EXPECT_TRUE(hands->gameObject().activeSelf());
    EXPECT_EQ(handler->EquipmentItem(), hands);
    // The clock is an item for which this rig has no equipment object, so the hands take its
    // place.
    handler->EquipItem(Item::Create("clock", 1));
    EXPECT_EQ(handler->EquipmentItem(), hands) << "not left with nothing attached";
}

TEST_F(EquipmentHandlerTest, AimNeedsAnItemThatAimsAndSlowsTheMovement) {
    handler->EquipItem(nullptr);
    Wait(0.3f);
    EXPECT_FALSE(handler->TryStartAim()) << "bare hands do not aim";
    handler->EquipItem(Item::Create("box", 1));
    // Waiting past the 0.5 s draw matters, since an unfinished draw would refuse the aim as well.
    Wait(0.6f);
    EXPECT_TRUE(handler->TryStartAim());
    EXPECT_FLOAT_EQ(player->MovementSpeedFactor.Val(), 0.5f);
    // Stopping the aim has to bring the factor back to 1, or the player would stay at half speed.
    handler->OnAimStop();
    EXPECT_FLOAT_EQ(player->MovementSpeedFactor.Val(), 1.f);
}

TEST_F(EquipmentHandlerTest, ResetForgetsTheAttachedItemAndAllowsUseAtOnce) {
    handler->EquipItem(Item::Create("box", 1));
    // The box is still being drawn here. A next use time of -1 lies before the start of the clock,
    // so nothing of that draw is left to wait for.
    handler->Reset();
    EXPECT_EQ(handler->EquipmentItem(), hands);
    EXPECT_FLOAT_EQ(handler->NextTimeCanUseItem(), -1.f);
}

TEST_F(EquipmentHandlerTest, UseRaysWithoutSpreadPointAlongTheAnchor) {
    GameObject* anchor = engine.CreateObject("Anchor");
    // A yaw of 90 degrees turns forward from +Z to +X, so rays that ignored the anchor would fail
    // on x.
    anchor->transform().SetEulerAngles({0, 90, 0});
    std::vector<UseRay> rays;
    handler->GenerateItemUseRays(nullptr, anchor->transform(), 3, 0, rays);
    ASSERT_EQ(rays.size(), 3u);
    for (const UseRay& ray : rays) {
        EXPECT_NEAR(ray.Direction.x, 1, 1e-5f);
        EXPECT_NEAR(ray.Direction.z, 0, 1e-5f);
    }
    handler->GenerateItemUseRays(nullptr, anchor->transform(), 200, 5, rays);
    // The bound is 5 times the square root of 2, about 7.07 degrees, which leaves room for 5
    // degrees on each of two axes at once, plus rounding.
    for (const UseRay& ray : rays)
        EXPECT_LE(math::Angle(ray.Direction, anchor->transform().forward()), 5 * 1.415f + 1e-3f);
}

class MisnamedEquipmentTest : public EquipmentFixture {
protected:
    // Runs after the base rig has added Box and before the handler is added, so Spare Box is the
    // later of the two for one item. Typo names an item the database lacks.
    void AddItems(GameObject& handlerObject) override {
        AddItem<HeldBox>(handlerObject, "Spare Box", "box", "BoxInfo");
        AddItem<HeldBox>(handlerObject, "Typo", "bxo", "BoxInfo");
    }
};

TEST_F(MisnamedEquipmentTest, TheFirstOfTwoForOneItemWinsAndAnUnknownNameIsLeftOut) {
    EXPECT_EQ(handler->GetEquipmentItem(31), box);
    EXPECT_EQ(log.Count(Log::Level::Warning,
                        "There are multiple equipment items that correspond to the same item under 'Equipment'"),
              1);
    EXPECT_FALSE(handler->ContainsEquipmentItem(0)) << "the unknown name does not stand in for bare hands";
    EXPECT_TRUE(log.Contains("The equipment item 'Typo' corresponds to no item in the database"));
}

}  // namespace
}  // namespace equipment_test
