// Firing a gun: the cadence of each fire mode at any frame rate, what the modes refuse, bursts, the
// fire-mode cycle, the series' spread and cadence curves, and what the rays do where they land.
#include <algorithm>
#include <cmath>

#include "GunTestSupport.h"
#include "framework/actor/IDamageable.h"
#include "platform/npc/NpcAgent.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"

namespace equipment_test {
namespace {

using GunFireTest = GunFixture;

// Each case draws one rifle and fires it for three seconds at two frame lengths, reading the shot
// count the fixture keeps from FireHitPoints. The number of frames differs almost fivefold (90
// against 432), so equal counts show that the rate comes from elapsed time and not from frames.
TEST_F(GunFireTest, TheCadenceIsTheSameAt30And144FramesPerSecond) {
    struct Case {
        const char* what;
        FireMode mode;
        bool held;  // else pressed on every frame
        float shotsPerSecond;
    };
    const Case cases[] = {
        {"full-auto held, 600 rounds a minute", FireMode::FullAuto, true, 10},
        {"semi-auto pressed as fast as frames come, 0.25 s apart", FireMode::SemiAuto, false, 4},
    };
    constexpr float kSeconds = 3;
    // A hundred cartridges outlast the fastest case, which fires about 30 in three seconds, so no
    // run is cut short by an empty magazine.
    Info().Shooting.MagazineSize = 100;
    for (const Case& c : cases) {
        std::shared_ptr<Item> item = DrawRifle(100, 0, c.mode);
        for (const float frame : {1.f / 30, 1.f / 144}) {
            // The same rifle stays drawn for both frame lengths, so its magazine is refilled
            // through the item it lives on.
            item->GetProperty("Ammo")->SetInteger(100);
            Wait(1);  // the last series ends
            shots = 0;
            if (c.held) {
                Hold(kSeconds, frame);
            } else {
                // The added half rounds to the nearest whole frame, since 3 / (1 / 30) may come
                // out just under 90 and would then be cut to 89. Each pass is a fresh press, so
                // the mode's own pause is all that limits the rate: 3 s at 4 a second is 12 shots.
                for (int i = 0; i < static_cast<int>(kSeconds / frame + 0.5f); ++i) {
                    Press();
                    engine.Step(frame);
                }
            }
            // One shot of tolerance covers the ends of the window: the first shot falls at time
            // zero, so 10 a second over 3 s may give 30 or 31.
            EXPECT_NEAR(shots, kSeconds * c.shotsPerSecond, 1) << c.what << " at " << 1 / frame << " fps";
        }
    }
}

TEST_F(GunFireTest, SafetyClicksAndSemiAutoFiresOncePerPressHoweverLongHeld) {
    struct Case {
        FireMode mode;
        int shots;
        int dryFires;
    };
    for (const Case& c : {Case{FireMode::Safety, 0, 1}, Case{FireMode::SemiAuto, 1, 0}}) {
        DrawRifle(5, 0, c.mode);
        // The counters run for the whole test, so they start again after each draw. Hold then
        // sends one press followed by held frames for two seconds, and only the press may have an
        // effect.
        shots = dryFires = 0;
        Hold(2, kDt);
        EXPECT_EQ(shots, c.shots) << static_cast<int>(c.mode);
        EXPECT_EQ(dryFires, c.dryFires) << "a held trigger never clicks again";
        EXPECT_EQ(Magazine(), 5 - c.shots);
        EXPECT_EQ(counting->Triggered("Fire"), 1) << "the shot, or the dry fire's motion";
        // The trigger counts would otherwise add up, and the second case would read two "Fire"
        // triggers instead of one.
        counting->triggers.clear();
    }
}

// Five cartridges make one full burst of three and leave two for the second, so a single magazine
// covers both the normal and the shortened burst. The shot counter is not reset in between, which
// is why it goes 1, 3, 5.
TEST_F(GunFireTest, ABurstSpreadsItsShotsAndEndsEarlyOnTheLastCartridge) {
    DrawRifle(5, 0, FireMode::Burst);
    ASSERT_TRUE(Press());
    EXPECT_EQ(shots, 1) << "the first shot is immediate";
    // Spread evenly over 0.3 s the shots leave at 0, 0.1 and 0.2 s, so all three are out by now
    // without another press.
    Wait(0.25f);
    EXPECT_EQ(shots, 3) << "three shots over 0.3 s";
    EXPECT_EQ(Magazine(), 2);
    Wait(0.5f);  // the burst's pause
    ASSERT_TRUE(Press());
    Wait(0.5f);
    EXPECT_EQ(shots, 5) << "two cartridges were left";
    EXPECT_EQ(Magazine(), 0);
    Wait(0.5f);
    EXPECT_FALSE(Press());
    EXPECT_EQ(dryFires, 1);
    EXPECT_EQ(shots, 5);
}

TEST_F(GunFireTest, FireModesCycleThroughWhatTheGunOffersAndAreStoredOnTheItem) {
    // The modes are bit flags, and an enum class has no built-in | operator, hence the casts: 2
    // for semi-auto and 8 for full-auto give 10.
    Info().Shooting.Modes = static_cast<FireMode>(static_cast<int>(FireMode::SemiAuto) | static_cast<int>(FireMode::FullAuto));
    std::shared_ptr<Item> item = DrawRifle(5, 0, FireMode::SemiAuto);
    // From 2 the next offered flag is 8, since 4 is not in the set. The step after that wraps
    // round to 2, and the third reaches 8 again.
    for (const int expected : {8, 2, 8}) {
        ASSERT_TRUE(player->ChangeUseMode.Try());
        EXPECT_EQ(rifle->SelectedFireMode(), expected);
        EXPECT_EQ(item->GetProperty("Fire Mode")->Integer(), expected);
        // A change of mode blocks further use for about 0.3 s, so the next attempt has to wait
        // that out.
        Wait(0.35f);
    }

    Info().Shooting.Modes = FireMode::SemiAuto;
    // The loop left the item on 8, which the gun no longer offers. The stored mode is set to the
    // one offered, and going through the box makes the gun equip the rifle afresh and read it.
    item->GetProperty("Fire Mode")->SetInteger(2);
    Draw(Item::Create("box", 1));
    Draw(item);
    EXPECT_FALSE(player->ChangeUseMode.Try()) << "nothing else is offered";
    // Even the refused change holds the trigger back. The two waits bracket the pause: no shot at
    // 0.25 s, a shot at 0.35 s.
    Wait(0.25f);
    EXPECT_FALSE(Press()) << "still no shot 0.3 s after the attempt";
    EXPECT_EQ(shots, 0);
    Wait(0.1f);
    EXPECT_TRUE(Press());

    Info().Shooting.Modes = FireMode::All;
    // Each flag leads to the next higher one and the highest wraps to 1. Zero, with no mode
    // selected, stays zero instead of picking one.
    for (const auto& [from, to] : {std::pair{1, 2}, {2, 4}, {4, 8}, {8, 1}, {0, 0}})
        EXPECT_EQ(rifle->GetNextFireModeIndex(from), to) << from;
}

TEST_F(GunFireTest, AnItemWithoutAFireModeKeepsTheLastModeButNeverWritesIntoTheLastItem) {
    std::shared_ptr<Item> first = DrawRifle(5, 0, FireMode::FullAuto);
    std::shared_ptr<Item> second = Item::Create("rifle", 1);
    // This has to be a reference, because the erase must change the item's own property list and
    // not a copy of it.
    auto& properties = second->Properties();
    properties.erase(std::remove_if(properties.begin(), properties.end(),
                                    [](const Varnholt::Items::ItemProperty& p) { return p.Name() == "Fire Mode"; }),
                     properties.end());
    // The second rifle takes another slot, so the first stays in the holster and its stored mode
    // can still be compared at the end.
    Holster()[1].SetItem(second, false);
    Draw(second);
    EXPECT_EQ(rifle->SelectedFireMode(), 8) << "kept from the last equip";
    EXPECT_FALSE(player->ChangeUseMode.Try()) << "nowhere to store a change";
    EXPECT_EQ(first->GetProperty("Fire Mode")->Integer(), 8) << "the first rifle's choice is its own";
}

// Fifteen shots of a 30-round magazine put the series at 0.5 on both curves. Spread is then 3 * 1
// = 3, and the cadence curve, rising from 1 to 3, gives a factor of 2.
TEST_F(GunFireTest, SpreadAndCadenceFollowTheFractionOfAMagazineFiredInTheSeries) {
    Info().Shooting.MagazineSize = 30;
    Info().Shooting.FireRateOverTime = Varnholt::Curve::Linear(0, 1, 1, 3);
    Info().Projectile.RaySpread = 3;
    Info().Projectile.SpreadOverTime = Varnholt::Curve::Linear(0, 0, 1, 2);
    DrawRifle(30, 0, FireMode::FullAuto);
    EXPECT_FLOAT_EQ(rifle->GetUseRaySpreadMod(), 0) << "before the series";
    // The first frame presses and the later ones hold, which keeps all shots in one series. The
    // limit of 600 frames ends the loop if the count never reaches 15, and the assertion after it
    // then stops the test.
    for (int frame = 0; frame < 600 && handler->ContinuouslyUsedTimes() < 15; ++frame) {
        player->UseItem.Try(frame > 0, 0);
        engine.Step(kDt);
    }
    ASSERT_EQ(handler->ContinuouslyUsedTimes(), 15);
    EXPECT_FLOAT_EQ(rifle->GetUseRaySpreadMod(), 3) << "curve at 0.5 is 1";
    EXPECT_FLOAT_EQ(rifle->GetTimeBetweenUses(), 0.05f) << "twice the cadence: 0.1 s / 2";
}

TEST(HitscanImpactTest, DamageAndPushFallOffAlongTheDistanceCurve) {
    const GunSettings::HitscanImpact impact;
    // The values fit a factor of 1 at the muzzle, 0.5 at 0.8 of a 150 m reach and 0 at its end. So
    // 60 / 150 = 0.4 gives 0.75 * 15 = 11.25, and 135 / 150 = 0.9 gives 0.25 * 15 = 3.75. Past the
    // end it stays zero and does not turn negative.
    const std::pair<float, float> cases[] = {{0, 15}, {60, 11.25f}, {120, 7.5f}, {135, 3.75f}, {150, 0}, {400, 0}};
    for (const auto& [distance, expected] : cases) {
        EXPECT_NEAR(impact.GetDamageAtDistance(distance), expected, 1e-4f) << distance;
        EXPECT_NEAR(impact.GetImpulseAtDistance(distance), expected, 1e-4f) << distance;
    }
    GunSettings::HitscanImpact nowhere;
    nowhere.m_MaxDistance = 0;
    EXPECT_EQ(nowhere.GetDamageAtDistance(0), 0) << "no reach, no damage, and no division by zero";
}

// Something in the world that takes damage and keeps the records.
class DamageRecords : public Component, public Varnholt::IDamageable {
    // The name given here differs from the class name because the launcher tests have a component
    // class called DamageRecords too.
    HM_COMPONENT(GunTestDamageRecords)
public:
    // One entry for each call, in order of arrival, so the size is the number of hits.
    std::vector<Varnholt::DamageInfo> taken;
    void TakeDamage(const Varnholt::DamageInfo& damage) override { taken.push_back(damage); }
};

class GunHitTest : public GunFixture {
protected:
    // A two-metre box whose near face is `distance` ahead of the muzzle.
    GameObject* Target(const std::string& name, float distance) {
        GameObject* target = engine.CreateObject(name, nullptr);
        // The centre lies one metre behind the near face because the box is two metres deep: a
        // distance of 120 puts it at z = 121.
        target->transform().SetPosition(Vector3(0, 0, distance + 1));
        target->transform().SetLocalScale(Vector3(2));
        target->AddComponent<platform::BoxCollider>();
        return target;
    }
};

TEST_F(GunHitTest, EveryPelletDamagesWhatItHitsAndARayThatHitsNothingStillGivesAPoint) {
    Info().Projectile.RayCount = 3;
    auto* wall = Target("Wall", 120)->AddComponent<DamageRecords>();
    DrawRifle(5, 0);
    ASSERT_TRUE(Press());
    ASSERT_EQ(wall->taken.size(), 3u) << "three pellets";
    // This refers into the vector, which a further hit may reallocate, so it is read only before
    // the next shot.
    const Varnholt::DamageInfo& hit = wall->taken.front();
    EXPECT_NEAR(hit.Delta, -7.5f, 0.1f) << "half damage at 120 m";
    EXPECT_EQ(hit.DamageType, Varnholt::DamageType::Bullet);
    // Delta holds one pellet's damage, but the impulse in each record is the sum for the shot: 3 *
    // 7.5 = 22.5.
    EXPECT_NEAR(hit.HitImpulse, 3 * 7.5f, 0.3f) << "the push of all pellets";
    EXPECT_NEAR(hit.HitPoint.z, 120, 0.01f);
    EXPECT_EQ(hit.HitDirection, Vector3(0, 0, 1));
    EXPECT_EQ(hit.Source.get(), player);
    EXPECT_EQ(hit.HitObject.get(), &wall->transform());
    ASSERT_EQ(lastPoints.size(), 3u);
    EXPECT_NEAR(lastPoints[2].z, 120, 0.01f);

    // The near face now stands at 151 m, one metre past the 150 m at which damage ends.
    wall->transform().SetPosition(Vector3(0, 0, 152));
    Wait(0.3f);
    ASSERT_TRUE(Press());
    EXPECT_EQ(wall->taken.size(), 3u) << "beyond the gun's reach";
    // The listener overwrites lastPoints on each shot, so these three points belong to the miss: a
    // ray without a hit still reports one.
    ASSERT_EQ(lastPoints.size(), 3u);
    EXPECT_NEAR(lastPoints[0].z, 10, 1e-4f) << "a miss is drawn 10 m ahead";
}

TEST_F(GunHitTest, ShotsPushBodiesAndKillAnAgent) {
    GameObject* crate = Target("Crate", 5);
    auto* body = crate->AddComponent<platform::Rigidbody>();
    // Without gravity the crate stays in the line of fire, and the velocity measured below comes
    // from the shot.
    body->SetUseGravity(false);
    auto* guard = Target("Guard", 10)->AddComponent<platform::NpcAgent>();
    // This replaces the place Target chose and puts the guard well behind the crate, which shields
    // it from the first shot.
    guard->transform().SetPosition(Vector3(0, 0, 30));
    // At ten shots a second, twenty cartridges cover the one shot at the crate and nearly two
    // seconds of fire at the guard.
    Info().Shooting.MagazineSize = 20;
    DrawRifle(20, 0, FireMode::FullAuto);
    Press();
    engine.Step(kDt);
    EXPECT_GT(body->velocity().z, 0) << "pushed along the ray";

    // With the crate out of the way the rays reach the guard, and one frame passes before the
    // trigger is held.
    crate->SetActive(false);
    engine.Step(kDt);
    Hold(2, kDt);
    EXPECT_TRUE(guard->dead()) << "health " << guard->currentHealth() << " after " << shots << " shots";
}

}  // namespace
}  // namespace equipment_test
