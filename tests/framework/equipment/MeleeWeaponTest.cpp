// Swings, bare hands and throws, played on the small player rig against a box with health in front
// of it: when a swing lands, which swing comes next, what the bare hands allow, and what leaves the
// hand and the inventory on a throw.
#include "EquipmentTestSupport.h"
#include "framework/actor/Entity.h"
#include "framework/actor/EntityDamageDealer.h"
#include "framework/actor/GenericVitals.h"
#include "framework/actor/Hitbox.h"
#include "framework/equipment/MeleeWeapon.h"
#include "framework/equipment/Projectile.h"
#include "framework/equipment/ThrowingWeapon.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"

namespace equipment_test {
namespace {

using Varnholt::Entity;

// One fixture under three alias names, so knife, bare hands and throws each report as their own
// suite on the same rig. AuthorParts reads the grenade pointer that AddItems fills, so the items
// have to exist before the parts are authored.
class MeleeFixture : public ControllerFixture {
protected:
    void AddItems(GameObject& handlerObject) override {
        knife = AddItem<MeleeWeapon>(handlerObject, "Knife", "knife", "KnifeInfo");
        grenade = AddItem<ThrowingWeapon>(handlerObject, "Grenade", "grenade", "GrenadeInfo");
        // The object's name and its parent form the path that AuthorParts gives as FPObject;
        // rename or move it and that path no longer leads to it.
        held = engine.CreateObject("Held Grenade", &grenade->gameObject());
    }
    void AddParts(GameObject& root) override {
        ControllerFixture::AddParts(root);
        root.AddComponent<Varnholt::EntityDamageDealer>();
    }
    void AuthorParts() override {
        ControllerFixture::AuthorParts();
        Author(*grenade,
               R"({"m_GeneralInfo": {"CorrespondingItem": "grenade", "EquipmentInfo": "GrenadeInfo"},
                            "m_ThrowingWeaponSettings": {"FPObject": {"path": "Player/Equipment/Grenade/Held Grenade"}}})");
        target = MakeTarget(Vector3(0, 0, 1));
    }

    // A box with health, `position` in front of the use anchor (the handler at the origin, facing +z).
    Entity* MakeTarget(const Vector3& position) {
        // With no parent the box sits at scene level, so its position is a world position and does
        // not follow the player.
        GameObject* box = engine.CreateObject("Target", nullptr);
        box->transform().SetPosition(position);
        Entity* entity = box->AddComponent<Entity>();
        // Unresisted, so the health lost is the swing's damage.
        Author(*box->AddComponent<Varnholt::GenericVitals>(),
               R"({"m_DamageResistance": {"m_GenericResistance": 0, "m_HitResistance": 0}})");
        box->AddComponent<BoxCollider>();
        box->AddComponent<Varnholt::Hitbox>();
        return entity;
    }
    float Health() const { return target->Health.Val(); }
    // Equips on the handler itself instead of through player->EquipItem, so no holster sequence
    // comes first. A failed ASSERT_EQ leaves only this helper: the calling test goes on, without
    // the wait.
    void Hold(EquipmentItem* item, const std::shared_ptr<Item>& inventoryItem) {
        handler->EquipItem(inventoryItem);
        ASSERT_EQ(handler->EquipmentItem(), item);
        Wait(0.3f);
    }
    // Asks the handler directly and returns whether the use was accepted, which says nothing yet
    // about a hit: damage comes only after the cast delay.
    bool Press() { return handler->TryUse(false, 0); }

    PhysicsWorld physics;
    MeleeWeapon* knife = nullptr;
    ThrowingWeapon* grenade = nullptr;
    GameObject* held = nullptr;
    Entity* target = nullptr;
};

using MeleeWeaponTest = MeleeFixture;

TEST_F(MeleeWeaponTest, ASwingLandsAfterItsCastDelayAndASecondPressWithinTheCooldownIsRefused) {
    Hold(knife, Item::Create("knife", 1));
    int uses = 0;
    // Counts landings, not presses: the count is still 0 at 0.15 s, when the press has long been
    // accepted, and 1 at 0.25 s.
    knife->Events().OnUse.AddListener([&] { ++uses; });
    const float full = Health();
    ASSERT_TRUE(Press());
    Wait(0.15f);
    EXPECT_FLOAT_EQ(Health(), full) << "the blade is still on its way";
    EXPECT_EQ(uses, 0);
    EXPECT_FALSE(Press()) << "within the cooldown";
    Wait(0.1f);
    EXPECT_EQ(uses, 1);
    const float first = full - Health();
    // This test does not choose the swing selection, so either of the knife's two swings may come
    // first and both damages are accepted.
    EXPECT_TRUE(first == 10 || first == 20) << first;
    // Now 0.75 s after the first press and about 0.6 s after the refused one, so a hit from a
    // press wrongly queued would have shown in the health.
    Wait(0.5f);
    EXPECT_FLOAT_EQ(full - Health(), first) << "the refused press gave no second hit";
    EXPECT_TRUE(Press()) << "the cooldown is over";
}

TEST_F(MeleeWeaponTest, ATargetThatLeavesDuringTheCastDelayIsMissed) {
    Hold(knife, Item::Create("knife", 1));
    const float full = Health();
    ASSERT_TRUE(Press());
    // The box moves from 1 to 3 in front after the press was accepted. Health stays full only if
    // the swing looks for its target when it lands, not when it starts.
    target->transform().SetPosition(Vector3(0, 0, 3));
    Wait(0.3f);
    EXPECT_FLOAT_EQ(Health(), full);
}

TEST_F(MeleeWeaponTest, AHitPushesALooseBodyAlongTheSwing) {
    // Clears the spot for the crate; otherwise two boxes would share the place in front of the
    // player and the swing could meet the wrong one.
    target->transform().SetPosition(Vector3(0, 0, 3));
    GameObject* crate = engine.CreateObject("Crate", nullptr);
    crate->transform().SetPosition(Vector3(0, 0, 1));
    crate->AddComponent<BoxCollider>();
    auto* body = crate->AddComponent<Rigidbody>();
    // Without gravity the crate stays at the blade's height during the cast delay, and the
    // velocity read later comes from the hit alone.
    body->SetUseGravity(false);
    Hold(knife, Item::Create("knife", 1));
    ASSERT_TRUE(Press());
    Wait(0.25f);
    const Vector3 velocity = body->velocity();
    EXPECT_GT(velocity.z, 0.1f) << "pushed away from the player";
    // The bound scales with the push: at a forward speed of 2, up to 0.2 sideways is accepted.
    EXPECT_LT(std::abs(velocity.x), 0.1f * velocity.z) << "sideways only as far as the ray's spread";
}

TEST_F(MeleeWeaponTest, SwingsFollowTheSelectionMethod) {
    // The two swings of the knife deal 10 and 20: the damage tells which one came.
    using Settings = MeleeWeaponInfo::MeleeSettingsInfo;
    using Method = Varnholt::ItemSelection::Method;
    struct Case {
        const char* what;
        // Plain function pointers, so the lambdas in the table can't capture anything; whatever a
        // case needs has to come through the arguments.
        void (*author)(Settings&);
        float pause;  // seconds between presses
        bool (*expected)(const std::vector<float>& damage);
    };
    // Compares neighbours only, so it doesn't matter which swing opens: 10, 20, 10, 20 and 20, 10,
    // 20, 10 both pass, while 10, 10 fails at the second entry.
    const auto alternates = [](const std::vector<float>& d) {
        for (size_t i = 1; i < d.size(); ++i)
            if (d[i] == d[i - 1]) return false;
        return true;
    };
    const Case cases[] = {
        {"one swing is always that one",
         [](Settings& s) {
             // Keeps the first swing and gives it a damage that neither original swing has, so
             // four times 7 shows that the edited list is the one in use.
             s.Swings.resize(1);
             s.Swings[0].HitDamage = 7;
         },
         0.6f, [](const std::vector<float>& d) { return d == std::vector<float>(4, 7); }},
        {"in sequence the swings alternate", [](Settings& s) { s.SwingSelection = Method::Sequence; }, 0.6f,
         alternates},
        {"after a pause longer than the reset delay the first swing comes again",
         [](Settings& s) {
             // The 1.5 s pause outlasts the 1 s reset delay, so all four presses should give the
             // first swing's 10. The plain sequence case pauses 0.6 s, just enough for the
             // cooldown.
             s.SwingSelection = Method::Sequence;
             s.ResetSwingsIfNotUsed = true;
             s.ResetSwingsDelay = 1;
         },
         1.5f, [](const std::vector<float>& d) { return d == std::vector<float>(4, 10); }},
    };
    auto* info = dynamic_cast<MeleeWeaponInfo*>(&knife->EInfo());
    ASSERT_TRUE(info);
    // A copy by value. The cases edit the knife's info in place, and each starts again from this
    // copy; without it the single swing of the first case would carry over into the sequence
    // cases.
    const Settings original = info->MeleeSettings;
    for (const Case& c : cases) {
        info->MeleeSettings = original;
        c.author(info->MeleeSettings);
        Hold(knife, Item::Create("knife", 1));
        // Lets any swing, cooldown or 1 s reset delay left from the case before run out before the
        // first press.
        Wait(1.5f);
        std::vector<float> taken;
        for (int i = 0; i < 4; ++i) {
            // Health is refilled before each press, so what is missing afterwards is the damage of
            // this one swing and not a running total.
            target->Health.Set(100);
            ASSERT_TRUE(Press()) << c.what << ", press " << i;
            Wait(c.pause);
            taken.push_back(100 - Health());
        }
        EXPECT_TRUE(c.expected(taken)) << c.what << ": " << ::testing::PrintToString(taken);
    }
}

TEST_F(MeleeWeaponTest, RandomExcludeLastNeverRepeatsASwing) {
    Hold(knife, Item::Create("knife", 1));
    // Starting from 0 makes the first comparison useful too: a first swing that misses takes 0 and
    // fails.
    float last = 0;
    for (int i = 0; i < 8; ++i) {
        // Refilling also keeps the target from running out: eight alternating swings of 10 and 20
        // add up to 120, more than the 100 it has.
        target->Health.Set(100);
        ASSERT_TRUE(Press());
        Wait(0.55f);
        const float taken = 100 - Health();
        EXPECT_NE(taken, last) << "press " << i;
        last = taken;
    }
}

using UnarmedTest = MeleeFixture;

TEST_F(UnarmedTest, TheFirstPressRaisesTheArmsLaterOnesPunchAndTheArmsDropWhenIdle) {
    // Equipping null selects the bare hands.
    handler->EquipItem(nullptr);
    Wait(0.6f);
    const float full = Health();
    EXPECT_FALSE(Press()) << "the first press only raises the hands";
    EXPECT_TRUE(hands->ArmsAreVisible());
    Wait(0.3f);
    EXPECT_FLOAT_EQ(Health(), full);
    EXPECT_TRUE(Press());
    Wait(0.2f);
    EXPECT_FLOAT_EQ(full - Health(), 5) << "a punch";
    // With the 0.2 s before it this makes 2.9 s since the punch, just short of the 3 s idle time;
    // the next 0.2 s brings it to 3.1 s and the arms are down.
    Wait(2.7f);
    EXPECT_TRUE(hands->ArmsAreVisible()) << "3 s after the last press";
    Wait(0.2f);
    EXPECT_FALSE(hands->ArmsAreVisible());
}

TEST_F(UnarmedTest, NothingHappensInTheAirAndStoppingARunBlocksPunchesForOneCooldown) {
    handler->EquipItem(nullptr);
    Wait(0.6f);
    player->IsGrounded.Set(false);
    EXPECT_FALSE(Press());
    EXPECT_FALSE(hands->ArmsAreVisible()) << "a press in the air does nothing";
    player->IsGrounded.Set(true);
    Wait(0.6f);
    // Refused like the press in the air, but with another effect: on the ground it raises the
    // arms, which the next line checks.
    EXPECT_FALSE(Press());
    ASSERT_TRUE(hands->ArmsAreVisible());
    player->Run.ForceStart();
    player->Run.ForceStop();
    EXPECT_FALSE(hands->ArmsAreVisible()) << "the run's end drops the arms";
    EXPECT_FALSE(Press()) << "raising again";
    // The arms are up by now, so this press would otherwise punch; only the block left by the
    // stopped run refuses it. After 0.55 s the same press is accepted.
    EXPECT_FALSE(Press()) << "blocked for the first swing's cooldown";
    Wait(0.55f);
    EXPECT_TRUE(Press());
}

using ThrowingWeaponTest = MeleeFixture;

TEST_F(ThrowingWeaponTest, AThrowLaunchesOneProjectileAndUsesUpOneOfTheStack) {
    ItemContainer& backpack = *inventory->GetContainerWithName("Backpack");
    std::shared_ptr<Item> grenades = Item::Create("grenade", 2);
    backpack[0].SetItem(grenades, false);
    Draw(grenades);
    ASSERT_EQ(handler->EquipmentItem(), grenade);
    // Set before the throw, so the sideways speed of 1 can be told apart from the forward launch
    // speed of 15.
    player->Velocity.Set(Vector3(1, 0, 0));
    ASSERT_TRUE(player->UseItem.Try(false, 0));
    EXPECT_FALSE(player->UseItem.Try(false, 0)) << "one throw at a time";
    // Brackets the two delays: the held model is visible at 0.18 s and hidden at 0.23 s, and the
    // projectile exists at 0.28 s.
    Wait(0.18f);
    EXPECT_TRUE(held->activeSelf());
    Wait(0.05f);
    EXPECT_FALSE(held->activeSelf()) << "hidden at half the model delay";
    Wait(0.05f);
    std::vector<Projectile*> flying;
    engine.FindObjectsOfType(flying);
    ASSERT_EQ(flying.size(), 1u) << "launched at half the spawn delay";
    Projectile* ball = flying.front();
    EXPECT_EQ(ball->Launcher(), player);
    const Vector3 velocity = ball->GetComponent<Rigidbody>()->velocity();
    EXPECT_NEAR(velocity.x, 1, 0.3f) << "carries the player's velocity";
    EXPECT_NEAR(velocity.z, 15, 0.5f);
    EXPECT_EQ(grenades->CurrentStackSize(), 1) << "one of the two is gone";
    EXPECT_EQ(handler->EquipmentItem(), grenade) << "the next one is in the hand";
    EXPECT_TRUE(held->activeSelf());

    Wait(0.3f);
    ASSERT_TRUE(player->UseItem.Try(false, 0));
    Wait(0.5f);
    flying.clear();
    engine.FindObjectsOfType(flying);
    // The first grenade is still in the scene, so the second throw brings the count to 2.
    EXPECT_EQ(flying.size(), 2u);
    EXPECT_EQ(backpack[0].Item(), nullptr) << "the last one leaves the inventory";
    EXPECT_EQ(handler->EquipmentItem(), hands) << "bare hands at once";
    Wait(0.5f);
    // The bare hands may accept the press themselves, so its result alone proves nothing; only an
    // accepted press together with a running throw would be wrong. The unchanged count of 2 below
    // confirms it.
    EXPECT_FALSE(player->UseItem.Try(false, 0) && grenade->IsThrown()) << "nothing left to throw";
    flying.clear();
    engine.FindObjectsOfType(flying);
    EXPECT_EQ(flying.size(), 2u);
}

}  // namespace
}  // namespace equipment_test
