/*
 * Plays the player's side of interaction in the fixture room: turn the eye, see what is aimed at,
 * hold the control and look at what changed. RoomFixture supplies the loaded room, input and a
 * recording game, so a test can compare containers, messages and calls to the game after each
 * step. The first tests settle how a target is chosen by ray, cone and line of sight. The rest
 * cover what an interaction does: full and partly full containers, weapons, duplicates, trigger
 * pickups, carried boxes and the three input devices. Aim and prompt are refreshed by engine
 * frames, so a change to the scene needs a step before it is checked.
 */
#include <gtest/gtest.h>

#include <SDL_gamecontroller.h>

#include "framework/items/EquipmentPickup.h"
#include "framework/items/ItemInfo.h"
#include "framework/items/ItemMessages.h"
#include "framework/items/ItemPickup.h"
#include "framework/items/ItemSlot.h"
#include "framework/items/ItemsTestSupport.h"
#include "framework/items/Outline1.h"
#include "platform/core/Screen.h"
#include "platform/input/ControlNames.h"

namespace items_test {
namespace {

// The helpers look objects up by path on each call, so they follow the scene as it is at that
// moment.
class InteractionTest : public RoomFixture {
protected:
    InteractiveObject* Clock() { return Object("Clock")->GetComponent<InteractiveObject>(); }
    InteractiveObject* Door() { return Object("Door")->GetComponent<InteractiveObject>(); }
    bool Highlighted(const std::string& path) {
        return Object(path)->GetComponent<Outline1>()->OutlinedMeshCount() == 1;
    }
    // The target is a container flag, not a container's name: "MyCategory" leads to Loot and
    // "Storage" to Backpack. Spawn steps no frame, so a test must run one before the new pickup
    // can be aimed at.
    ItemPickup* LootPickup(const std::string& item, const Vector3& at, int count = 1,
                           const std::string& target = "MyCategory") {
        return Spawn<ItemPickup>(item, at,
                                 R"({"m_InteractionText": "Take {0}", "m_Item": ")" + item +
                                     R"(", "m_ItemCount": )" + std::to_string(count) +
                                     R"(, "m_TargetContainers": ")" + target + R"("})");
    }
};

TEST_F(InteractionTest, LookingAtAPickupShowsItsPromptWithTheControlAndItsOutline) {
    EXPECT_EQ(Aimed(), Clock());
    EXPECT_TRUE(player->RaycastInfo.Val()->IsInteractive);
    EXPECT_EQ(Clock()->InteractionText.Val(), "Take CLOCK");
    // The pickup's own text has no control in it; PlayerInteraction puts the label in front.
    EXPECT_EQ(interaction->Prompt.Val(), "[E] Take CLOCK") << "on desktop, the key until a touch is seen";
    EXPECT_TRUE(Object("Clock")->GetComponent<Outline1>()->enabled());
    EXPECT_TRUE(Highlighted("Clock"));
    // One call for one change of aim. Looking away adds a single false.
    EXPECT_EQ(game.pickButton, (std::vector<bool>{true}));

    Look(90);
    EXPECT_EQ(Aimed(), nullptr);
    EXPECT_FALSE(Highlighted("Clock"));
    EXPECT_EQ(interaction->Prompt.Val(), "");
    EXPECT_EQ(game.pickButton, (std::vector<bool>{true, false}));
}

TEST_F(InteractionTest, TakingAPickupPutsItIntoItsContainerWithAMessage) {
    Interact();
    EXPECT_EQ(Container("Loot").GetItemCount("clock"), 1);
    EXPECT_EQ(inventory->GetItemCount("clock"), 1) << "and nowhere else";
    EXPECT_FALSE(Object("Clock")->activeSelf());
    EXPECT_EQ(ItemMessages::LastMessage(), "Picked up <color=#F99921>clock</color>");
    EXPECT_EQ(game.tasks, (std::vector<std::string>{"clock"}));
    EXPECT_EQ(game.sounds, (std::vector<std::string>{"pickitem"}));
    // The clock is inactive now, so another frame is needed to choose the next target.
    engine.Step(kDt);
    EXPECT_EQ(Aimed(), Door()) << "the door, 25 degrees off, is next in the cone";
    EXPECT_FALSE(Highlighted("Clock"));
}

// Angles to the clock and the door decide each case. At yaw -20 the clock is 20 degrees off and
// the door 5, so the door wins; at -10 it is 10 against 15, so the clock does. At -56 the door is
// 31 degrees off and nothing is aimed at, while 25 degrees is still accepted elsewhere, so the
// cone ends between the two.
TEST_F(InteractionTest, WhenTheRayMissesTheObjectNearestTheViewDirectionInReachIsAimedAt) {
    // The clock is straight ahead, the door 25 degrees to the left, both 1.5 m ahead.
    const struct {
        float yaw;
        const char* aimed;
    } cases[] = {{-10, "Clock"}, {-20, "Door"}, {-45, "Door"}, {-56, ""}, {15, "Clock"}, {40, ""}};
    for (const auto& c : cases) {
        Look(c.yaw);
        InteractiveObject* aimed = Aimed();
        EXPECT_EQ(aimed ? aimed->gameObject().name() : "", c.aimed) << "yaw " << c.yaw;
    }
    Look(0, -60);  // the clock lies 60 degrees below the view: out of the cone
    EXPECT_EQ(Aimed(), nullptr);
}

TEST_F(InteractionTest, AnObjectBehindAWallIsNeverAimedAt) {
    GameObject* wall = engine.CreateObject("Wall");
    // Seen from the eye, the wall covers roughly 21 to 37 degrees to the left. That hides the door
    // at 25 and leaves the clock straight ahead in view.
    wall->transform().SetPosition({-0.45f, 1.6f, 0.8f});
    wall->AddComponent<BoxCollider>()->size = {0.3f, 0.6f, 0.05f};
    // Brings the new collider's position into the physics world before the next frame casts rays
    // against it.
    Physics::SyncTransforms();
    // At 40 degrees the view ray passes left of the wall, so it is the check of sight to the door
    // that has to rule it out.
    Look(-40);
    EXPECT_EQ(Aimed(), nullptr) << "the door, 15 degrees off, is behind the wall; the clock 40 degrees off";
    Look(-25);
    EXPECT_EQ(Aimed(), Clock()) << "looking at the hidden door, the clock in sight 25 degrees off";
}

TEST_F(InteractionTest, ThePlayersOwnBodyDoesNotHideWhatLiesBelowTheEye) {
    // With the clock and door gone, the low pickup is the one candidate left. The line to it
    // starts inside the player's capsule, so the sight check must not count that capsule as an
    // obstacle.
    Object("Clock")->SetActive(false);
    Object("Door")->SetActive(false);
    ItemPickup* low = LootPickup("clock", {0, 0.95f, 1.2f});
    engine.Step(kDt);
    EXPECT_EQ(Aimed(), low) << "27 degrees below the view, seen past the capsule the eye is in";
}

TEST_F(InteractionTest, TheObjectTheRayHitsWinsOverOneNearerTheViewDirection) {
    // A coin right on the view line behind the clock's edge.
    auto* coin =
        Spawn<InteractiveObject>("Coin", {0.12f, 1.6f, 1.9f}, R"({"m_InteractionText": "Coin"})", 0.05f);
    // The view turns about 3.6 degrees, straight at the coin. By angle the coin would win at 0
    // degrees, but the ray meets the clock's box first.
    Look(glm::degrees(std::atan2(0.12f, 1.9f)));
    EXPECT_EQ(Aimed(), Clock());
    EXPECT_NE(Aimed(), coin);
}

TEST_F(InteractionTest, ADoorRespondsToAnInteractionAndCountsHowLongItIsHeld) {
    int opened = 0, closed = 0;
    Door()->InteractionEvent().AddListener([&] { ++opened; });
    Door()->InteractionEndEvent().AddListener([&] { ++closed; });
    Look(-25);
    ASSERT_EQ(Aimed(), Door());
    // Not Interact(), which would run past the release: the progress has to be read while the
    // control is still held.
    input.HoldButton(controls::kInteract, 1);
    engine.StepSeconds(0.5f, kDt);
    EXPECT_EQ(opened, 1);
    // Progress is the time held, 0.5 after half a second, give or take two frames.
    EXPECT_NEAR(Door()->InteractionProgress.Val(), 0.5f, 2 * kDt);
    EXPECT_EQ(game.sounds, (std::vector<std::string>{"doorwood"}));
    Look(60);  // the interaction stays with the door while the aim moves on
    // With the half second before and the frame in Look, about 1.1 s have passed, so the
    // one-second hold has ended. The door gets its end event and its progress returns to 0, though
    // it is no longer aimed at.
    engine.StepSeconds(0.6f, kDt);
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(Door()->InteractionProgress.Val(), 0);
    EXPECT_TRUE(Door()->Picked);
}

TEST_F(InteractionTest, AFullLootContainerRefusesThePickupWithARedMessage) {
    // Bats fill the Loot slots, and a clock cannot join a stack of another item.
    for (int i = 0; i < 3; ++i) Container("Loot")[i].SetItem(Make("bat"), false);
    Interact();
    EXPECT_EQ(ItemMessages::LastMessage(), "<color=#FF0000>Inventory Full</color>");
    EXPECT_TRUE(Object("Clock")->activeSelf());
    EXPECT_TRUE(game.tasks.empty());
}

TEST_F(InteractionTest, AStackShowsItsCountInThePromptAndTheMessage) {
    Object("Clock")->SetActive(false);
    LootPickup("pistol ammo", {0, 1.6f, 1.2f}, 3, "Storage");
    // Off to the side, so the ray meets the ammo first; after that is taken, the eye turns about
    // 23 degrees to face the knife.
    LootPickup("knife", {0.5f, 1.6f, 1.2f}, 2, "Holster");
    engine.Step(kDt);
    EXPECT_EQ(Aimed()->InteractionText.Val(), "Take PISTOL AMMO x 3");
    Interact();
    EXPECT_EQ(ItemMessages::LastMessage(), "Picked up <color=#F99921>pistol ammo</color> x 3");
    EXPECT_EQ(Container("Backpack").GetItemCount("pistol ammo"), 3);
    Look(glm::degrees(std::atan2(0.5f, 1.2f)));
    EXPECT_EQ(Aimed()->InteractionText.Val(), "Take KNIFE")
        << "a knife does not stack: one, whatever was authored";
}

TEST_F(InteractionTest, APartlyTakenStackLeavesTheRestLying) {
    Object("Clock")->SetActive(false);
    // Ammo stacks to 5, so slot 0 is full and slot 1 has room for 2. Of the 4 lying there 2 go in,
    // which makes 10 held and leaves 2 in the pickup; the message names the amount taken, not the
    // amount offered.
    Container("Backpack")[0].SetItem(Make("pistol ammo", 5), false);
    Container("Backpack")[1].SetItem(Make("pistol ammo", 3), false);
    ItemPickup* pickup = LootPickup("pistol ammo", {0, 1.6f, 1.2f}, 4, "Storage");
    engine.Step(kDt);
    Interact();
    EXPECT_EQ(Container("Backpack").GetItemCount("pistol ammo"), 10);
    EXPECT_TRUE(pickup->gameObject().activeSelf());
    EXPECT_EQ(pickup->ItemInstance()->CurrentStackSize(), 2);
    EXPECT_EQ(pickup->InteractionText.Val(), "Take PISTOL AMMO x 2");
    EXPECT_EQ(ItemMessages::LastMessage(), "Picked up <color=#F99921>pistol ammo</color> x 2");
}

TEST_F(InteractionTest, AWeaponGoesToTheHolsterOnAShortPressAndIsSwappedInOnALongOne) {
    Object("Clock")->SetActive(false);
    auto* knife = Spawn<EquipmentPickup>("Knife", {0, 1.6f, 1.2f},
                                         R"({"m_Item": "knife", "m_TargetContainers": "Holster"})");
    engine.Step(kDt);
    // A 0.2 s press counts as short and a 0.5 s one as long; the limit lies between.
    Interact(0.2f);
    EXPECT_EQ(Container("Holster")[0].Item()->Name(), "knife");
    EXPECT_EQ(game.weaponsOwned, 1);
    EXPECT_EQ(ItemMessages::LastMessage(), "Picked up <color=#F99921>knife</color>");
    engine.Step(kDt);
    // Looked up by name, because the pointer from Spawn is no longer valid once the object is
    // destroyed.
    EXPECT_EQ(ObjectPath::Find("Knife"), nullptr) << "a weapon pickup is destroyed";
    (void)knife;

    std::vector<std::string> swapped;
    // Stands in for the controller that performs the swap: it notes the item's name and accepts by
    // returning true.
    struct Swapper {
        std::vector<std::string>* seen;
        bool operator()(const std::shared_ptr<Item>& item) const {
            seen->push_back(item->Name());
            return true;
        }
    };
    player->SwapItem.SetTryer(Swapper{&swapped});
    Spawn<EquipmentPickup>("Bat", {0, 1.6f, 1.2f}, R"({"m_Item": "bat", "m_TargetContainers": "Holster"})");
    engine.Step(kDt);
    Interact(0.5f);
    EXPECT_EQ(swapped, (std::vector<std::string>{"bat"}));
    // The knife is still in the holster here, yet the long press succeeds, since it goes through
    // SwapItem and not through the container.
    EXPECT_EQ(Container("Holster").GetItemCount("bat"), 0)
        << "the swap equips it; the holster is the controller's";
}

TEST_F(InteractionTest, AWeaponStaysLyingWhenTheHolstersSelectedSlotIsTaken) {
    Object("Clock")->SetActive(false);
    Container("Holster")[0].SetItem(Make("knife"), false);
    Spawn<EquipmentPickup>("Bat", {0, 1.6f, 1.2f}, R"({"m_Item": "bat", "m_TargetContainers": "Holster"})");
    engine.Step(kDt);
    Interact();
    // An extra frame, so that a pickup wrongly marked for destruction would be gone before the
    // lookup.
    engine.Step(kDt);
    ASSERT_NE(ObjectPath::Find("Bat"), nullptr);
    EXPECT_TRUE(ObjectPath::Find("Bat")->activeSelf());
    EXPECT_EQ(ItemMessages::LastMessage(), "<color=#FF0000>Holster Full</color>");
    EXPECT_EQ(inventory->GetItemCount("bat"), 0);
    EXPECT_EQ(game.weaponsOwned, 0);
}

TEST_F(InteractionTest, ASecondOfAKindTakesTheGamesDuplicateAndItsPickupStaysHidden) {
    Container("Loot")[0].SetItem(Make("clock"), false);
    // A copy of the clock's definition under another name, added to the database so that the
    // game's answer is a stored definition.
    auto duplicate = std::make_shared<ItemInfo>(*ItemDatabase::GetItemByName("clock"));
    duplicate->SetName("clock1");
    game.standsFor = ItemDatabase::Instance()->AddItemInCategory(duplicate, "clock");
    std::vector<ItemPickup*> before;
    // Passing true counts inactive pickups too, giving a baseline to compare with after the
    // interaction.
    engine.FindObjectsOfType(before, true);
    Interact();
    EXPECT_EQ(Container("Loot")[0].Item()->Name(), "clock1") << "the held one now stands for the duplicate";
    EXPECT_EQ(Container("Loot")[1].Item()->Name(), "clock");
    std::vector<ItemPickup*> active, all;
    engine.FindObjectsOfType(active, false);
    engine.FindObjectsOfType(all, true);
    EXPECT_TRUE(active.empty()) << "nothing was dropped into the room";
    // The one extra pickup belongs to the duplicate. It exists but is inactive, as is the clock
    // just taken.
    EXPECT_EQ(all.size(), before.size() + 1);
}

TEST_F(InteractionTest, ATriggerPickupIsTakenByWalkingIntoItAndNotByInteraction) {
    GameObject* object = engine.CreateObject("Ammo", nullptr, nullptr, true);
    // Within the trigger's 0.4 m of the player from the start, so contact comes without any
    // movement or button.
    object->transform().SetPosition({0, 0.9f, 0.2f});
    auto* pickup = object->AddComponent<ItemPickup>();
    Author(*pickup, R"({"m_Item": "pistol ammo", "m_ItemCount": 2, "m_TargetContainers": "Storage",
                        "m_PickUpMethod": "TriggerBased", "m_TriggerRadius": 0.4})");
    engine.Release(*object);
    // Holds as soon as the object is released, before a frame has run.
    EXPECT_FALSE(pickup->InteractionEnabled());
    engine.StepFrames(3, kDt);
    EXPECT_EQ(Container("Backpack").GetItemCount("pistol ammo"), 2);
    EXPECT_FALSE(object->activeSelf());
}

TEST_F(InteractionTest, WhileABoxIsCarriedAnotherBoxIsNotHighlighted) {
    Object("Clock")->SetActive(false);
    game.carryingBox = true;
    auto* box = Spawn<InteractiveObject>("Box", {0, 1.6f, 1.2f}, R"({"Box": true})");
    // Added switched off, so it would be on afterwards only if aiming at the box had enabled it.
    box->gameObject().AddComponent<Outline1>()->SetEnabled(false);
    // Forgets the call made when SetUp first aimed at the clock.
    game.pickButton.clear();
    engine.Step(kDt);
    EXPECT_EQ(Aimed(), box);
    EXPECT_FALSE(box->GetComponent<Outline1>()->enabled());
    EXPECT_EQ(game.pickButton, (std::vector<bool>{false})) << "hidden as the clock was left, never shown";
}

TEST_F(InteractionTest, TheKeyThePadAndTheTouchButtonAllTakeThePickupAndThePromptNamesThem) {
    // The touch buttons are placed from the screen size and safe area, so both are set, and a
    // frame run, before a button's position is read.
    Screen::Set(1280, 720, 160);
    Screen::SetSafeArea({0, 0, 1280, 720});
    engine.Step(kDt);
    const auto& buttons = input.rig().layout().buttons;
    // Finds the interact button's index in the layout, which ButtonCenter takes. The search has no
    // end check and relies on the layout containing that control.
    size_t use = 0;
    while (buttons[use].control != controls::kInteract) ++use;
    const Vector2 useButton = input.rig().ButtonCenter(use);
    // Each press function takes true for down and false for up. The touch uses the same finger id
    // for both, so the release ends the touch it began.
    const struct {
        const char* device;
        const char* label;
        std::function<void(bool)> press;
    } sources[] = {
        {"key", "E", [&](bool down) { down ? input.KeyDown(KeyCode::E) : input.KeyUp(KeyCode::E); }},
        {"pad", "Y", [&](bool down) { input.PadButton(1, SDL_CONTROLLER_BUTTON_Y, down); }},
        {"touch", "USE",
         [&](bool down) { down ? input.TouchDown(7, useButton) : input.TouchUp(7, useButton); }},
    };
    Object("Clock")->SetActive(false);
    for (const auto& source : sources) {
        // Each round lays out a fresh clock, since the previous one was taken.
        ItemPickup* clock = LootPickup("clock", {0, 1.6f, 1.2f});
        engine.Step(kDt);
        source.press(true);
        engine.Step(kDt);
        // Read while the control is still down, because the pickup and its prompt are gone after
        // the release. The label follows the device used last.
        EXPECT_EQ(interaction->Prompt.Val(), std::string("[") + source.label + "] Take CLOCK")
            << source.device;
        source.press(false);
        engine.StepFrames(2, kDt);
        EXPECT_FALSE(clock->gameObject().activeSelf()) << source.device;
        // Clears the taken pickup away before the next device's turn.
        engine.Destroy(&clock->gameObject());
    }
    // One clock per device. The game offers no duplicate here, since standsFor stays null, so all
    // three keep the name "clock".
    EXPECT_EQ(Container("Loot").GetItemCount("clock"), 3);
}

}  // namespace
}  // namespace items_test
