/*
 * Fires the rifle on the effects rig and reads the view angles, the recoil spring and the shake
 * count to tell which kind of recoil acted. A series of shots moves the view along the pattern;
 * once it ends, a delay runs and then the view is pulled back, so the tests hold the trigger, wait
 * for the end of the series and only then measure the return. The base fixture supplies the recoil
 * settings, and the derived ones change the pellet count or empty the pattern.
 */
#include <gtest/gtest.h>

#include <set>

#include "WeaponEffectsTestSupport.h"

namespace equipment_test {
namespace {

// Pitch speeds (degrees per second) told apart by their size, so each frame shows which entry of
// the pattern moved the view.
const std::vector<Vector2> kPattern = {{-10, 0}, {-20, 4}, {-40, -4}};

class RecoilTest : public WeaponEffectsFixture {
protected:
    ProjectileWeaponRecoilInfo RecoilInfo() override {
        ProjectileWeaponRecoilInfo info;
        // Copied from the member and not from kPattern, so a derived fixture can change the
        // pattern before this runs.
        info.CameraRecoil.RecoilPattern = pattern;
        info.CameraRecoil.RecoilControlDelay = 0.5f;
        info.ViewModelRecoil.ShootForce.m_RotForce = Vector3(-5, 0, 0);
        info.CameraRecoil.ShootForce.m_RotForce = Vector3(-2, 0, 0);
        info.CameraRecoil.ShootShake.RotationAmplitude = Vector3(1);
        return info;
    }

    // Holds the trigger for `seconds`, noting which pattern entry moved the view on each frame.
    std::vector<int> HoldNoting(float seconds) {
        std::vector<int> entries;
        // Adding 0.5 rounds to the nearest frame, so a quotient just under a whole number doesn't
        // lose one.
        const int frames = static_cast<int>(seconds / kDt + 0.5f);
        for (int i = 0; i < frames; ++i) {
            const float before = view->LookAngles().x;
            // The first argument is false on the first frame and true afterwards, which marks a
            // trigger kept down.
            player->UseItem.Try(i > 0, 0);
            engine.Step(kDt);
            const float speed = (view->LookAngles().x - before) / kDt;
            // An entry is noted when the measured speed is within 0.5 of its pitch speed and it
            // differs from the last one noted: frames at -10, -10, -20, -40 give 0, 1, 2. Frames
            // that match no entry add nothing.
            for (int e = 0; e < static_cast<int>(pattern.size()); ++e)
                if (std::abs(speed - pattern[e].x) < 0.5f && (entries.empty() || entries.back() != e))
                    entries.push_back(e);
        }
        return entries;
    }

    void WaitForTheSeriesToEnd() {
        // Capped at 120 frames, so a series that doesn't end fails the assertion instead of
        // hanging the run.
        for (int i = 0; i < 120 && recoil->AdditiveRecoilActive(); ++i) engine.Step(kDt);
        ASSERT_FALSE(recoil->AdditiveRecoilActive());
    }

    std::vector<Vector2> pattern = kPattern;
};

TEST_F(RecoilTest, ThePatternIsWalkedInShotOrderAndRestartsWithEverySeries) {
    DrawRifle(5, 0, FireMode::FullAuto);
    // Shots at 0, 0.1 and 0.2 s; the last entry holds until the series ends.
    EXPECT_EQ(HoldNoting(0.25f), (std::vector<int>{0, 1, 2}));
    WaitForTheSeriesToEnd();
    EXPECT_EQ(HoldNoting(0.15f), (std::vector<int>{0, 1})) << "a new series begins at the first entry";
}

TEST_F(RecoilTest, AfterTheDelayTheViewIsPulledBackToWhereTheSeriesBegan) {
    DrawRifle(5, 0, FireMode::FullAuto);
    const float start = view->LookAngles().x;
    HoldNoting(0.3f);
    WaitForTheSeriesToEnd();
    const float lifted = view->LookAngles().x;
    // Looking up lowers the pitch. About 0.1 s at each of 10, 20 and 40 degrees per second lifts
    // the view by some 7 degrees, so 3 is an easy margin.
    ASSERT_LT(lifted, start - 3);
    Wait(0.3f);
    EXPECT_FLOAT_EQ(view->LookAngles().x, lifted) << "the pull-back waits its delay";
    Wait(4);
    EXPECT_FALSE(recoil->RecoilControlActive());
    EXPECT_NEAR(view->LookAngles().x, start, 0.4f);
}

TEST_F(RecoilTest, FiringDuringTheWaitCancelsThePullBack) {
    DrawRifle(5, 0, FireMode::FullAuto);
    HoldNoting(0.3f);
    Wait(0.2f);
    const float before = view->LookAngles().x;
    Press();
    engine.Step(kDt);
    EXPECT_TRUE(recoil->AdditiveRecoilActive());
    // One frame at the first entry's -10 leaves an offset of 10 * kDt, opposite in sign to the
    // view's movement. Anything kept from the earlier series would make it larger.
    EXPECT_NEAR(recoil->RecoilToAdd().x, 10 * kDt, 1e-4f) << "the offset to pull back starts from zero";
    Wait(0.3f);  // the semi-automatic shot's series has ended; its own wait is still running
    EXPECT_FALSE(recoil->RecoilControlActive());
    EXPECT_LT(view->LookAngles().x, before);
}

TEST_F(RecoilTest, RemoveRecoilShrinksEachAxisAndStopsAtZero) {
    struct Case {
        Vector2 recoil;
        float amount;
        Vector2 expected;
    };
    for (const Case& c : {Case{{10, -4}, 0.5f, {5, -2}}, Case{{10, -4}, 1.5f, {0, 0}},
                          Case{{0, 3}, 0.25f, {0, 2.25f}}, Case{{-6, 6}, 0, {-6, 6}}}) {
        Vector2 recoil = c.recoil;
        ProjectileWeaponRecoil::RemoveRecoil(recoil, c.amount);
        EXPECT_EQ(recoil, c.expected) << c.recoil.x << "," << c.recoil.y << " by " << c.amount;
    }
}

class ShotgunRecoilTest : public RecoilTest {
protected:
    void SetUp() override {
        RecoilTest::SetUp();
        Info().Projectile.RayCount = 8;
    }
};

TEST_F(ShotgunRecoilTest, EveryPelletKicksButAShotShakesOnce) {
    DrawRifle(5, 0);
    // The spring may already be moving after the draw, so the kick is measured as a difference.
    const Vector3 calm = motion->RotationRecoilSpring().Velocity();
    const size_t shakes = cameraPhysics->ShakeCount();
    Press();
    ASSERT_EQ(lastPoints.size(), 8u);
    EXPECT_EQ(cameraPhysics->ShakeCount(), shakes + 1);
    // Eight pellets at -5 each add up to -40, while the shake count above rises by one for the
    // whole shot.
    EXPECT_NEAR(motion->RotationRecoilSpring().Velocity().x - calm.x, -5 * 8, 1e-3f);
}

class NoPatternRecoilTest : public RecoilTest {
protected:
    ProjectileWeaponRecoilInfo RecoilInfo() override {
        // Has to come before the base call, which copies the pattern into the settings.
        pattern.clear();
        return RecoilTest::RecoilInfo();
    }
};

TEST_F(NoPatternRecoilTest, WithoutAPatternTheViewStaysButTheModelKicks) {
    DrawRifle(5, 0, FireMode::FullAuto);
    const float start = view->LookAngles().x;
    HoldNoting(0.3f);
    EXPECT_FLOAT_EQ(view->LookAngles().x, start);
    Wait(3);
    EXPECT_FLOAT_EQ(view->LookAngles().x, start);
    // Shows that shots were fired at all; without it, a view that stays still could just mean a
    // rifle that didn't shoot.
    EXPECT_NE(motion->RotationRecoilSpring().RawPosition(), Vector3(0));
}

}  // namespace
}  // namespace equipment_test
