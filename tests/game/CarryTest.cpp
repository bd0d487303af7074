// Carrying and placing on the shop fixture town: a box picked up, blocked and free spots, put down
// and picked up again; one thing at a time; a ladder placed, learnt by the navigation geometry and
// climbed up, off at the top through the house's high window, and down again.
#include "ShopTestSupport.h"
#include "framework/items/InteractiveObject.h"
#include "framework/items/ItemGameLink.h"
#include "framework/player/PlayerMovement.h"
#include "game/career/LevelManager.h"
#include "game/career/MyUImanager.h"
#include "game/loot/BoxHandler.h"
#include "game/loot/CheckCanPlace.h"
#include "game/loot/LadderClimb.h"
#include "platform/render/MeshRenderer.h"
#include "platform/nav/NavGeometry.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"

namespace shoptest {
namespace {

using platform::Vector3;

// Helpers for the things in the player's hands. The held box and ladder under Player/Carry are
// objects of their own: picking up hides the one in the world, and putting down leaves a copy at
// the scene's root.
class Carry : public ShopScene {
protected:
    // Interact on a world box or ladder, as the player's interaction does.
    static void Interact(GameObject* thing) {
        // A failed ASSERT leaves only this helper, not the test that called it. The event is
        // invoked directly, so the player's distance and line of sight play no part.
        ASSERT_NE(thing, nullptr);
        thing->GetComponent<Varnholt::Items::InteractiveObject>()->InteractionEvent().Invoke();
    }
    BoxHandler& HeldBox() { return *Get<BoxHandler>("Player/Carry/HeldBox"); }
    CheckCanPlace& HeldLadder() { return *Get<CheckCanPlace>("Player/Carry/HeldLadder"); }
    // The player stands at `feet`, facing +z (the house's front wall is ahead).
    void StandAt(const Vector3& feet) {
        Player()->transform().SetPosition(feet);
        // The quaternion takes w first, so this is no rotation at all. The two frames after it let
        // the placement checks catch up with the new spot.
        Player()->transform().SetRotation(platform::Quaternion(1, 0, 0, 0));
        Frames(2);
    }
    // A wall piece on the default layer, as the placement checks see walls.
    GameObject* Blocker(const Vector3& at, const Vector3& size) {
        GameObject* made = run->engine.CreateObject("Blocker");
        made->transform().SetPosition(at);
        made->AddComponent<platform::BoxCollider>()->size = size;
        // Callers read Hit straight after this returns, so the checks get two frames to notice the
        // new collider.
        Frames(2);
        return made;
    }
    // The placed copies lying at the scene's root, newest last.
    std::vector<GameObject*> Placed(const std::string& name) {
        // Matches by the start of the name and looks at roots only, so the boxes and ladders lying
        // under Town are not counted. Copies picked up again are inactive, and those about to be
        // destroyed can still be in the list; both are left out.
        std::vector<GameObject*> found;
        for (const auto& root : run->engine.activeScene().roots())
            if (root->name().starts_with(name) && root->activeSelf() && !root->destroyRequested())
                found.push_back(root.get());
        return found;
    }
};

TEST_F(Carry, ABoxIsRefusedWhereItWouldSitInAWallAndPutDownWhereItFits) {
    StandAt({23, 0, -7});
    Interact(Find("Town/YardBox"));
    EXPECT_FALSE(Find("Town/YardBox")->activeSelf());
    EXPECT_TRUE(HeldBox().Holding);
    EXPECT_TRUE(Shown("Player/Carry/CarryHud/Safe/PutDownBox"));
    EXPECT_FALSE(Shown("GameManagers/Hud/Safe/InventoryHudButton"));
    EXPECT_FALSE(Shown("GameManagers/Hud/Safe/LaptopButton"));

    // The wall is placed from the held box's own position, so the test does not depend on how it
    // is carried. The cube spans 0.25 to 0.55 m above that point.
    const Vector3 held = HeldBox().transform().position();
    GameObject* wall = Blocker(held + Vector3(0, 0.4f, 0), {0.3f, 0.3f, 0.3f});
    EXPECT_TRUE(HeldBox().Hit);
    EXPECT_FALSE(Shown("Player/Carry/CarryHud/Safe/PutDownBox"));
    EXPECT_TRUE(HeldBox().isMaterialAdded) << "the held box turns red";
    // Called directly, past the hidden button: the refusal has to be in the method as well as in
    // the HUD.
    HeldBox().DropBox();
    EXPECT_TRUE(HeldBox().Holding) << "not put down into the wall";

    // Destroyed at once rather than at the end of a frame, so both frames that follow run without
    // it.
    run->engine.DestroyImmediate(wall);
    Frames(2);
    EXPECT_FALSE(HeldBox().Hit);
    EXPECT_FALSE(HeldBox().isMaterialAdded);
    EXPECT_TRUE(Shown("Player/Carry/CarryHud/Safe/PutDownBox"));
    // This time through the button, which also proves that it is wired to the drop.
    ASSERT_TRUE(Get<platform::Button>("Player/Carry/CarryHud/Safe/PutDownBox")->Press());
    EXPECT_FALSE(HeldBox().Holding);
    EXPECT_FALSE(Shown("Player/Carry/HeldBox"));
    EXPECT_TRUE(Shown("GameManagers/Hud/Safe/InventoryHudButton"));
    const std::vector<GameObject*> boxes = Placed("Box");
    ASSERT_EQ(boxes.size(), 1u);
    auto* body = boxes[0]->GetComponent<platform::Rigidbody>();
    ASSERT_NE(body, nullptr);
    // A kinematic body would hang where it was let go; this one has to fall. Its centre then rests
    // at half of its 0.6 m.
    EXPECT_FALSE(body->isKinematic());
    Wait(2.f);
    EXPECT_NEAR(boxes[0]->transform().position().y, 0.3f, 0.05f) << "fallen to the ground, 0.6 m tall";

    Interact(boxes[0]);
    EXPECT_TRUE(HeldBox().Holding) << "a put-down box is picked up again";
    EXPECT_FALSE(boxes[0]->activeSelf());
}

TEST_F(Carry, OneThingAtATime) {
    Interact(Find("Town/YardBox"));
    ASSERT_TRUE(HeldBox().Holding);
    Interact(Find("Town/YardLadder"));
    // A refused pick-up must leave the ladder standing in the town, not just out of the player's
    // hands.
    EXPECT_TRUE(Find("Town/YardLadder")->activeSelf());
    EXPECT_FALSE(CheckCanPlace::Carrying());
    EXPECT_TRUE(Varnholt::Items::ItemGameLink::Current().IsCarryingBox()) << "no pick-up prompt while carrying";
    // Nothing blocks the box here, so the hands are free for the ladder. The box left behind is
    // used again at the end of the test.
    HeldBox().DropBox();

    Interact(Find("Town/YardLadder"));
    ASSERT_TRUE(CheckCanPlace::Carrying());
    record().PlaceLaptop = false;
    Screen().OpenShop();
    // The first press buys the knife and the second tries to equip it. Only the first may succeed
    // while the ladder is held.
    ASSERT_TRUE(Entry("knife").Lock->Press());
    ASSERT_TRUE(Entry("knife").Equip->Press());
    EXPECT_EQ(State(Entry("knife")), "owned") << "no weapon is taken in hand while carrying";
    EXPECT_EQ(Player()->EquippedItem.Val(), nullptr);
    Screen().CloseInventory();
    ASSERT_FALSE(Placed("Box").empty());
    // The opposite case of the one above: ladder in hand, box refused.
    Interact(Placed("Box").front());
    EXPECT_FALSE(HeldBox().Holding);
}

TEST_F(Carry, PickingUpPutsTheWeaponAwayButKeepsItInTheHolster) {
    record().PlaceLaptop = false;
    Screen().OpenShop();
    ASSERT_TRUE(Entry("crowbar").Lock->Press());
    ASSERT_TRUE(Entry("crowbar").Equip->Press());
    Screen().CloseInventory();
    // Proves that the crowbar was really in hand; without it the null check after the pick-up
    // would show nothing.
    ASSERT_NE(Player()->EquippedItem.Val(), nullptr);
    Interact(Find("Town/YardBox"));
    EXPECT_EQ(Player()->EquippedItem.Val(), nullptr);
    // Only the hand is emptied. The holster still counts one crowbar, and the shop lists it as
    // owned rather than equipped.
    EXPECT_EQ(HolsterCount("crowbar"), 1);
    Screen().OpenShop();
    EXPECT_EQ(State(Entry("crowbar")), "owned");
}

TEST_F(Carry, InsideAJobsHouseBeforeItsTasksNothingIsPickedUp) {
    // The two flags together block the pick-up: in the house, tasks not done.
    LevelManager::instance->EnterInHouse = true;
    LevelManager::instance->AllHouseTask = false;
    Interact(Find("Town/YardLadder"));
    EXPECT_TRUE(Shown("GameManagers/Hud/AlertPn"));
    EXPECT_TRUE(Find("Town/YardLadder")->activeSelf());
    EXPECT_FALSE(CheckCanPlace::Carrying());
    // The inventory button is hidden while something is carried, so seeing it shows that carrying
    // never began.
    EXPECT_TRUE(Shown("GameManagers/Hud/Safe/InventoryHudButton"));
}

TEST_F(Carry, ALadderIsPlacedOnItsLayerListedAndNotUnderAnOverhang) {
    StandAt({10, 0, -10});
    Interact(Find("Town/YardLadder"));
    ASSERT_TRUE(CheckCanPlace::Carrying());
    const Vector3 foot = HeldLadder().transform().position();
    // The slab spans 2.9 to 3.1 m above the foot. The ground around the foot stays free, so only a
    // check over the ladder's height can find it.
    GameObject* eaves = Blocker(foot + Vector3(0, 3, 0), {1, 0.2f, 1});
    EXPECT_TRUE(HeldLadder().Hit);
    EXPECT_FALSE(Shown("Player/Carry/CarryHud/Safe/PutDownLadder"));
    HeldLadder().DropStair();
    EXPECT_TRUE(CheckCanPlace::Carrying()) << "a blocked ladder is not put down";
    run->engine.DestroyImmediate(eaves);
    Frames(2);
    ASSERT_TRUE(Get<platform::Button>("Player/Carry/CarryHud/Safe/PutDownLadder")->Press());
    ASSERT_EQ(HeldLadder().Stairs.size(), 1u);
    GameObject* first = HeldLadder().Stairs[0].get();
    EXPECT_EQ(first->layer(), CheckCanPlace::kPlacedLayer);
    EXPECT_TRUE(first->GetComponent<LadderClimb>()->enabled());
    std::vector<platform::MeshRenderer*> parts;
    first->GetComponentsInChildren<platform::MeshRenderer>(parts, true);
    // With no renderers the loop below would pass without checking a thing.
    ASSERT_FALSE(parts.empty());
    for (platform::MeshRenderer* part : parts)
        EXPECT_EQ(&part->sharedMaterial(), HeldLadder().original.shared().get()) << "put down, the ladder loses the highlight";

    // Picking the first ladder up again does not take it off the list, so the next placement makes
    // two entries, both here and in the level manager.
    Interact(first);
    StandAt({12, 0, -10});
    HeldLadder().DropStair();
    EXPECT_EQ(HeldLadder().Stairs.size(), 2u) << "a second placement adds a second entry";
    EXPECT_EQ(LevelManager::instance->Stairs.size(), 2u) << "the job's reset finds them";
}

TEST_F(Carry, APlacedLadderIsClimbedUpOffAtTheTopThroughTheWindowAndDownAgain) {
    StandAt({17, 0, -7});
    Interact(Find("Town/YardLadder"));
    // Under the house's window, the ladder a little in front of the wall.
    StandAt({19.3f, 0, -1.65f});
    // A blocked ladder is not put down, so a wrong spot is caught here and not as a confusing
    // failure further on.
    ASSERT_FALSE(HeldLadder().Hit);
    HeldLadder().DropStair();
    ASSERT_EQ(HeldLadder().Stairs.size(), 1u);
    GameObject* ladder = HeldLadder().Stairs[0].get();
    auto* climb = ladder->GetComponent<LadderClimb>();
    // The ladder needs time to come to rest. Once settled its body is kinematic and no longer
    // moved by forces, so it can be climbed and built into the navigation mesh.
    Wait(1.5f);
    ASSERT_TRUE(climb->Settled());
    EXPECT_TRUE(ladder->GetComponent<platform::Rigidbody>()->isKinematic());
    // The mask ~0 has every bit set, so no layer is ruled out by it.
    EXPECT_TRUE(platform::NavGeometry::Counts(*ladder->GetComponent<platform::BoxCollider>(), ~0))
        << "the navigation mesh takes the standing ladder in";

    // Down from half-way: back on the ground, walking again.
    run->input.SetAxis("Vertical", 1, 1.2f);
    Wait(1.2f);
    // After 1.2 s the player is still on the ladder. Walking is switched off for the climb and
    // must come back on leaving it, as checked after the way down.
    ASSERT_TRUE(climb->Climbing());
    EXPECT_GT(Player()->transform().position().y, 0.5f);
    EXPECT_FALSE(Player()->GetComponent<Varnholt::PlayerMovement>()->enabled());
    run->input.SetAxis("Vertical", -1, 2.f);
    // Two seconds down against 1.2 s up, so the ground is reached with time to spare.
    Wait(2.f);
    EXPECT_FALSE(climb->Climbing());
    EXPECT_NEAR(Player()->transform().position().y, 0.f, 0.1f);
    EXPECT_TRUE(Player()->GetComponent<Varnholt::PlayerMovement>()->enabled());

    // Up and off at the top, in through the window onto the mezzanine.
    run->input.SetAxis("Vertical", 1, 3.f);
    // The axis is held for 3 s; the remaining half second lets the player come to rest on the
    // floor inside before the position is read.
    Wait(3.5f);
    EXPECT_FALSE(climb->Climbing());
    const Vector3 inside = Player()->transform().position();
    // The climb began in front of the wall, near z = -1.65, so a z above 0.3 means the player came
    // through the window. The height tells the mezzanine from the ground floor.
    EXPECT_GT(inside.z, 0.3f) << "past the front wall";
    EXPECT_NEAR(inside.y, 2.3f, 0.15f) << "standing on the mezzanine";
}

}  // namespace
}  // namespace shoptest
