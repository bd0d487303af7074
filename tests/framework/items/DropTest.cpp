// A humanoid dropping items of its inventory into the world (tests/fixtures/items/drop): the throw,
// the drop behind at a wall, the refusals, the shop's no-pickup drop, and the report of where a
// loot item came to rest, put back first if it fell out of the world.
#include "ItemsTestSupport.h"
#include "framework/actor/Humanoid.h"
#include "framework/items/InventoryHumanoidControl.h"
#include "framework/items/ItemPickup.h"
#include "framework/items/ItemSlot.h"
#include "platform/core/Time.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/Rigidbody.h"

namespace items_test {
namespace {

// Bit 8 of a layer mask is 1 << 8 = 256, the value Owner authors as m_WallsLayer, so the two have
// to change together.
constexpr int kWallLayer = 8;

// Owner() steps the first frame, so a test puts its ground and walls down before calling it and
// hands out items through Give afterwards.
class DropTest : public ::testing::Test {
protected:
    static constexpr float kDt = 1.f / 60;

    AssetsAt assets{HM_SOURCE_DIR "/tests/fixtures/items/drop"};
    RecordingGame game;
    Engine engine;
    // Built from the engine and declared after it, so it is also destroyed before it.
    PhysicsWorld physics{engine};
    Varnholt::Humanoid* owner = nullptr;
    Inventory* inventory = nullptr;
    InventoryHumanoidControl* control = nullptr;
    GameObject* pickups = nullptr;

    // A fixed seed, so that whatever is drawn from the shared generator repeats from run to run.
    void SetUp() override { Random::Shared().Seed(5); }

    GameObject* Box(const std::string& name, const Vector3& center, const Vector3& size, int layer = 0) {
        GameObject* object = GameObject::Create(name);
        object->transform().SetPosition(center);
        object->SetLayer(layer);
        object->AddComponent<BoxCollider>()->size = size;
        return object;
    }
    // Centred at -0.5 with a height of 1, so its top lies at y = 0, where the tests put the
    // owner's feet.
    void Ground(float size = 60) { Box("Ground", {0, -0.5f, 0}, {size, 1, size}); }

    // The owner at `feet`, turned by `yaw`, looking along `look`; its entity starts on the first frame.
    void Owner(const Vector3& feet, float yaw = 0, const Vector3& look = {0, -0.3f, 1}) {
        GameObject* object = engine.CreateObject("Owner", nullptr, nullptr, true);
        object->transform().SetPosition(feet);
        object->transform().SetEulerAngles({0, yaw, 0});
        auto* capsule = object->AddComponent<CharacterController>();
        capsule->height = 1.8f;
        capsule->radius = 0.35f;
        capsule->center = {0, 0.9f, 0};
        owner = object->AddComponent<Varnholt::Humanoid>();
        inventory = object->AddComponent<Inventory>();
        // Loot names no categories and so takes the clock and the note, while the holster is kept
        // to melee weapons.
        Author(*inventory, R"({"m_InitialContainers": [
            {"m_Name": "Holster", "m_Flag": "Holster", "m_Size": 2, "m_OneStackPerItem": true, "m_ValidCategories": ["Melee Weapon"]},
            {"m_Name": "Backpack", "m_Flag": "Storage", "m_Size": 2, "m_ValidCategories": ["Ammo"]},
            {"m_Name": "Loot", "m_Flag": "MyCategory", "m_Size": 4}]})");
        control = object->AddComponent<InventoryHumanoidControl>();
        // The drop point is 1.2 above and 0.8 ahead of the owner's feet; the tests check for these
        // numbers.
        Author(*control,
               R"({"m_WallsLayer": {"value": 256}, "m_DropOffset": [0, 1.2, 0.8], "m_DropSpeed": 6})");
        // Released after its parts are added and authored, so they start with these settings.
        engine.Release(*object);
        pickups = GameObject::Create("Pickups");
        game.droppedParent = pickups;
        // Brings the physics world up to date with the transforms set so far, before the first
        // step.
        Physics::SyncTransforms();
        engine.Step(kDt);
        owner->LookDirection.Set(glm::normalize(look));
    }
    // Returns the very instance it put in, ready to be passed to DropItem. A failed add is
    // reported with the item's name but does not stop the test.
    std::shared_ptr<Item> Give(const std::string& name, const std::string& container = "Loot") {
        std::shared_ptr<Item> item = Make(name);
        EXPECT_TRUE(inventory->GetContainerWithName(container)->AddItem(item, false)) << name;
        return item;
    }
    void Seconds(float seconds) { engine.StepSeconds(seconds, kDt); }
};

TEST_F(DropTest, ALootItemIsThrownAheadAndWhereItCameToRestIsReported2Point5SecondsLater) {
    Ground();
    Owner({0, 0, 0});
    const std::shared_ptr<Item> clock = Give("clock");
    ASSERT_TRUE(owner->DropItem.Try(clock));
    EXPECT_EQ(inventory->GetItemCount("clock"), 0);

    GameObject* dropped = control->LastDropped();
    ASSERT_NE(dropped, nullptr);
    EXPECT_EQ(dropped->parent(), pickups);
    EXPECT_EQ(dropped->GetComponent<ItemPickup>()->ItemInstance(), clock);
    auto* body = dropped->GetComponent<Rigidbody>();
    EXPECT_FALSE(body->isKinematic());
    EXPECT_TRUE(body->useGravity());
    // The look (0, -0.3, 1) is about 1.044 long, so a speed of 6 along it gives about 5.75 on z;
    // the limit of 4 leaves room.
    EXPECT_GT(body->velocity().z, 4.f) << "thrown along the look direction";
    EXPECT_NEAR(dropped->transform().position().z, 0.8f, 1e-3f);
    EXPECT_NEAR(dropped->transform().position().y, 1.2f, 1e-3f);

    // 2.4 s is just short of the report, and 2.4 + 0.15 = 2.55 s is just past it.
    Seconds(2.4f);
    EXPECT_TRUE(game.savedPositions.empty());
    Seconds(0.15f);
    ASSERT_EQ(game.savedPositions.size(), 1u);
    EXPECT_EQ(game.savedPositions[0].first, "clock");
    const Vector3 rest = game.savedPositions[0].second;
    EXPECT_GT(rest.z, 1.f) << "ahead of the owner";
    EXPECT_NEAR(rest.y, 0, 0.3f) << "on the ground";
}

TEST_F(DropTest, AWallCloseAheadDropsTheItemJustBehindTheOwnerFacingTheLookWithoutAThrow) {
    Ground();
    // The near face is at 0.5 - 0.1 = 0.4 and the far one at 0.6, so the usual drop point, 0.8
    // ahead, would lie beyond the wall.
    Box("Wall", {0.5f, 1.5f, 0}, {0.2f, 3, 4}, kWallLayer);  // ahead of an owner turned to +x
    Owner({0, 0, 0}, 90, {1, 0, 0});
    ASSERT_TRUE(owner->DropItem.Try(Give("clock")));
    GameObject* dropped = control->LastDropped();
    ASSERT_NE(dropped, nullptr);
    const Vector3 at = dropped->transform().position();
    // Behind is -x for an owner facing +x: 0.2 back from the feet, at the usual height.
    EXPECT_NEAR(at.x, -0.2f, 1e-3f);
    EXPECT_NEAR(at.y, 1.2f, 1e-3f);
    EXPECT_NEAR(at.z, 0, 1e-3f);
    const Vector3 facing = dropped->transform().forward();
    EXPECT_NEAR(facing.x, 1, 1e-3f);
    EXPECT_EQ(dropped->GetComponent<Rigidbody>()->velocity(), Vector3(0));
    EXPECT_EQ(dropped->GetComponent<Rigidbody>()->angularVelocity(), Vector3(0));
}

TEST_F(DropTest, ADropIsRefusedWithoutAPickupTemplateOutsideTheInventoryOrTooSoonAfterTheLast) {
    Ground();
    Owner({0, 0, 0});
    // None of these refusals may start the wait between drops: the first accepted drop below
    // follows them with no time in between.
    EXPECT_FALSE(owner->DropItem.Try(nullptr));
    EXPECT_FALSE(owner->DropItem.Try(Give("note"))) << "a kind without a pickup";
    EXPECT_EQ(inventory->GetItemCount("note"), 1);
    EXPECT_FALSE(owner->DropItem.Try(Make("clock"))) << "a clock the inventory does not hold";

    const std::shared_ptr<Item> first = Give("clock"), second = Give("clock");
    ASSERT_NE(first, second);
    EXPECT_TRUE(owner->DropItem.Try(first));
    EXPECT_FALSE(owner->DropItem.Try(second)) << "within 0.1 s of the last drop";
    EXPECT_EQ(inventory->GetItemCount("clock"), 1);
    Seconds(0.12f);
    EXPECT_TRUE(owner->DropItem.Try(second));
    // Two accepted drops make two pickups; the refused tries left nothing in the world.
    EXPECT_EQ(pickups->childCount(), 2u);
}

TEST_F(DropTest, TheShopsPutAwayTakesTheItemWithoutAPickupOnceAndAMeleeWeaponsRestIsNotReported) {
    Ground();
    Owner({0, 0, 0});
    // Asks for the next drop to go without a pickup. The drop still succeeds and takes the knife
    // out of the holster.
    game.dropWithoutPickup = true;
    ASSERT_TRUE(owner->DropItem.Try(Give("knife", "Holster")));
    EXPECT_EQ(inventory->GetItemCount("knife"), 0);
    EXPECT_EQ(pickups->childCount(), 0u);
    EXPECT_EQ(control->LastDropped(), nullptr);

    // Longer than the 0.1 s between drops, so the second knife is not refused for coming too soon.
    Seconds(0.2f);
    ASSERT_TRUE(owner->DropItem.Try(Give("knife", "Holster")));
    EXPECT_EQ(pickups->childCount(), 1u) << "the flag is spent by one drop";
    // Past the 2.5 s after which loot would have been reported.
    Seconds(3);
    EXPECT_TRUE(game.savedPositions.empty());
}

TEST_F(DropTest, LootThatFellOutOfTheWorldIsPutBackWhereItsOwnerStoodBeforeItsPlaceIsReported) {
    Box("Ledge", {0, -0.5f, 0}, {2, 1, 2});  // nothing beyond its edge to land on
    Owner({0, 0, 0});
    // The item starts at z = 0.8 and the ledge ends at z = 1, so the throw soon carries it over
    // the edge.
    ASSERT_TRUE(owner->DropItem.Try(Give("clock")));
    GameObject* dropped = control->LastDropped();
    Seconds(2.6f);
    ASSERT_EQ(game.savedPositions.size(), 1u);
    // The owner's feet are at the origin, so the saved place has to be zero on each axis. The
    // object itself must have been moved there too, which the distance check below shows.
    const Vector3 saved = game.savedPositions[0].second;
    EXPECT_NEAR(saved.x, 0, 1e-3f);
    EXPECT_NEAR(saved.y, 0, 1e-3f);
    EXPECT_NEAR(saved.z, 0, 1e-3f);
    EXPECT_LT(glm::distance(dropped->transform().position(), saved), 0.05f);
    // One more second, in which the clock would drop away if the ledge did not hold it.
    Seconds(1);
    EXPECT_NEAR(dropped->transform().position().y, 0, 0.05f) << "it rests on the ledge";
}

TEST_F(DropTest, TheEntitysDeathEmptiesEveryContainerWithoutDroppingAnything) {
    Ground();
    Owner({0, 0, 0});
    Give("clock");
    Give("knife", "Holster");
    // The items are gone from both containers, yet no pickup may appear below the parent of
    // dropped objects.
    owner->Death.Send();
    EXPECT_EQ(inventory->GetItemCount("clock"), 0);
    EXPECT_EQ(inventory->GetItemCount("knife"), 0);
    EXPECT_EQ(pickups->childCount(), 0u);
}

}  // namespace
}  // namespace items_test
