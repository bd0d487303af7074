// Holster selection: what is drawn at the start, by scrolling and by typed digits, and when an item
// arrives in the holster.
#include "EquipmentTestSupport.h"
#include "framework/equipment/EquipmentSelection.h"
#include "platform/input/InputSystem.h"

namespace equipment_test {
namespace {

// Adds the selection beside the controller that answers its equip requests. Slots count from 0, so
// the three-slot holster has 0 to 2.
class EquipmentSelectionTest : public ControllerFixture {
protected:
    void AddParts(GameObject& root) override {
        ControllerFixture::AddParts(root);
        root.AddComponent<EquipmentSelection>();
    }
    // One scroll step of the wheel toward the next slot, then the pause before the next step.
    void ScrollDown() {
        player->ScrollValue.Set(-0.3f);
        engine.Step(kDt);
        // Back to 0 before the wait, or the wheel would scroll again as soon as the pause ran out.
        player->ScrollValue.Set(0);
        Wait(0.35f);
    }
    int Selected() { return Holster().SelectedSlot.Val(); }

    // Built from the base fixture's engine, which is constructed before this member and destroyed
    // after it.
    InputSystem input{engine};
};

TEST_F(EquipmentSelectionTest, TheStartDrawsTheFirstSlotAndAnArrivingItemIsDrawnAtOnce) {
    EXPECT_EQ(Selected(), 0);
    EXPECT_EQ(player->EquippedItem.Val(), nullptr) << "an empty first slot draws bare hands";
    // Gets past the opening moments, in which an item arriving in another slot would stay
    // holstered.
    Wait(0.4f);
    std::shared_ptr<Item> bought = Holstered("crowbar", 2);
    EXPECT_EQ(Selected(), 2);
    EXPECT_EQ(player->EquippedItem.Val(), bought);
}

TEST_F(EquipmentSelectionTest, SoonAfterTheStartOnlyAnItemFillingTheSelectedSlotOfAnEmptyHandIsDrawn) {
    engine.Step(kDt);
    Holstered("box", 1);
    engine.Step(kDt);
    EXPECT_EQ(player->EquippedItem.Val(), nullptr) << "another slot filled at the start stays holstered";
    std::shared_ptr<Item> taken = Holstered("crowbar", 0);  // picked up into the selected slot
    Wait(0.4f);
    EXPECT_EQ(Selected(), 0);
    EXPECT_EQ(player->EquippedItem.Val(), taken);
}

TEST_F(EquipmentSelectionTest, ScrollingSkipsEmptySlotsAndWrapsAround) {
    Wait(0.4f);
    std::shared_ptr<Item> first = Holstered("box", 0);
    // The crowbar's arrival does not take the selection from the box: the scroll below has to
    // start at slot 0 to land on 2, as from 2 it would wrap to 0.
    std::shared_ptr<Item> last = Holstered("crowbar", 2);
    Wait(0.4f);
    ScrollDown();
    EXPECT_EQ(Selected(), 2) << "slot 1 is empty";
    ScrollDown();
    EXPECT_EQ(Selected(), 0) << "wrapped past the end";
    EXPECT_EQ(player->EquippedItem.Val(), first);
}

TEST_F(EquipmentSelectionTest, ScrollingAnEmptyHolsterSelectsNothingAndStillPauses) {
    Wait(0.4f);
    player->ScrollValue.Set(-0.3f);
    engine.Step(kDt);
    EXPECT_EQ(Selected(), 0);
    Holstered("box", 1);
    // The arriving box may select its own slot, so the selection is put back to 0. A later move to
    // 1 can then come from the scroll alone, which is still held at -0.3.
    Holster().SelectedSlot.Set(0);
    Wait(0.1f);
    EXPECT_EQ(Selected(), 0) << "the pause after the empty step holds, though the scroll goes on";
    Wait(0.3f);
    EXPECT_EQ(Selected(), 1);
}

TEST_F(EquipmentSelectionTest, TypingADigitSelectsTheSlotBeforeIt) {
    // Holstered right after the start, the crowbar is not drawn on arrival, so the selection has
    // yet to change when the digit 3 picks index 2.
    std::shared_ptr<Item> third = Holstered("crowbar", 2);
    Wait(0.4f);
    input.PressKey(KeyCode::Alpha3);
    input.TypeText("3");
    engine.Step(kDt);
    EXPECT_EQ(Selected(), 2);
    EXPECT_EQ(player->EquippedItem.Val(), third);
}

TEST_F(EquipmentSelectionTest, TheKeyOfTheChosenWeaponDrawsItAgainOnceItWasPutAway) {
    std::shared_ptr<Item> third = Holstered("crowbar", 2);
    Wait(0.4f);
    auto type3 = [&] {
        input.PressKey(KeyCode::Alpha3);
        input.TypeText("3");
        engine.Step(kDt);
        Wait(0.4f);
    };
    type3();
    ASSERT_EQ(player->EquippedItem.Val(), third);
    // The hand is emptied while slot 2 stays selected. Typing 3 again therefore changes no slot,
    // and a draw that hung on a change of slot would leave the hand empty.
    player->EquipItem.Try(nullptr, true);  // put away, as carrying a box does
    Wait(0.4f);
    ASSERT_EQ(player->EquippedItem.Val(), nullptr);
    type3();
    EXPECT_EQ(Selected(), 2);
    EXPECT_EQ(player->EquippedItem.Val(), third);
}

}  // namespace
}  // namespace equipment_test
