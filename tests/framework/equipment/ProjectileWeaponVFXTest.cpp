/*
 * Fires and reloads the rifle and checks the objects its effects take from their pools: how many
 * are in use, where they appear and when they go back. The fixture supplies templates, delays and
 * offsets through VFXInfo; the tests then compare the pools' own counts with the active objects
 * found in the scene. Timing carries much of the meaning, since casings and magazines appear only
 * after their delays and pooled objects count as in use until their release.
 */
#include <gtest/gtest.h>

#include "WeaponEffectsTestSupport.h"

namespace equipment_test {
namespace {

class WeaponVFXTest : public WeaponEffectsFixture {
protected:
    ProjectileWeaponVFXInfo VFXInfo() override {
        ProjectileWeaponVFXInfo info;
        info.ParticleEffects.MuzzleFlashTemplate = EffectPrefab("MuzzleFlash", false);
        info.ParticleEffects.TracerTemplate = EffectPrefab("Tracer", false);
        info.ParticleEffects.TracerOffset = Vector3(0, -0.05f, 0);
        info.CasingEjection.CasingTemplate = EffectPrefab("Casing", true);
        info.CasingEjection.SpawnDelay = 0.05f;
        info.CasingEjection.SpawnVelocity = Vector3(2, 1, 0);
        info.CasingEjection.SpawnOffset = Vector3(0.1f, 0, 0);
        info.CasingEjection.AimSpawnOffset = Vector3(0, 0.2f, 0);
        info.MagazineEjection.MagazineTemplate = EffectPrefab("Magazine", true);
        info.MagazineEjection.SpawnDelay = 0.2f;
        return info;
    }

    // The active objects the pools handed out under that name.
    std::vector<GameObject*> Taken(const std::string& name) {
        std::vector<GameObject*> found;
        for (const auto& root : engine.activeScene().roots()) Collect(root->transform(), name, found);
        return found;
    }

    static void Collect(Transform& at, const std::string& name, std::vector<GameObject*>& found) {
        // activeInHierarchy also leaves out an object whose parent is switched off. The walk goes
        // on below a match, so nested objects are found too.
        if (at.gameObject().name() == name && at.gameObject().activeInHierarchy()) found.push_back(&at.gameObject());
        for (size_t i = 0; i < at.childCount(); ++i) Collect(*at.GetChild(i), name, found);
    }

    // The result of Find is dereferenced unchecked, so the name must be that of an existing point
    // on the rifle.
    Transform& Point(const char* name) { return *rifle->transform().Find(name); }
};

TEST_F(WeaponVFXTest, PoolsAreSizedByTheMagazineAndReusedAfterTheirRelease) {
    ASSERT_NE(vfx->CasingPool(), nullptr);
    EXPECT_EQ(vfx->CasingPool()->currentSize(), 10);
    EXPECT_EQ(vfx->TracerPool()->currentSize(), 10);
    EXPECT_EQ(vfx->MagazinePool()->currentSize(), 3);
    DrawRifle(5, 10, FireMode::FullAuto);
    // Long enough to empty the magazine of five. The 0.1 s after it covers the last casing's 0.05
    // s spawn delay.
    Hold(0.6f, kDt);
    ASSERT_EQ(shots, 5);
    Wait(0.1f);
    EXPECT_EQ(vfx->CasingPool()->inUseCount(), 5);
    EXPECT_EQ(Taken("Casing").size(), 5u);
    Wait(5.5f);  // casings go back after 5 s
    EXPECT_EQ(vfx->CasingPool()->inUseCount(), 0);
    ASSERT_TRUE(player->Reload.TryStart());
    Wait(3);
    Hold(0.6f, kDt);
    Wait(0.1f);
    // The shot count runs on from the first magazine. Ten casings have been ejected, but no more
    // than five were out at once, so the pool keeps its size of 10.
    EXPECT_EQ(shots, 10);
    EXPECT_EQ(vfx->CasingPool()->inUseCount(), 5);
    EXPECT_EQ(vfx->CasingPool()->currentSize(), 10) << "the second magazine's casings are the first one's";
    EXPECT_EQ(vfx->MuzzleFlashPool()->currentSize(), 10);
}

TEST_F(WeaponVFXTest, OnlyAnEmptyMagazineIsDropped) {
    DrawRifle(3, 10);
    ASSERT_TRUE(player->Reload.TryStart());
    Wait(3);
    EXPECT_EQ(vfx->MagazinePool()->inUseCount(), 0) << "cartridges were left in it";
    // The same reload with nothing loaded. The checks at 0.15 s and 0.25 s lie on either side of
    // the 0.2 s spawn delay.
    DrawRifle(0, 10);
    ASSERT_TRUE(player->Reload.TryStart());
    Wait(0.15f);
    EXPECT_EQ(vfx->MagazinePool()->inUseCount(), 0) << "it waits its delay";
    Wait(0.1f);
    EXPECT_EQ(vfx->MagazinePool()->inUseCount(), 1);
    const std::vector<GameObject*> dropped = Taken("Magazine");
    ASSERT_EQ(dropped.size(), 1u);
    // The magazine may have been moving for up to 0.05 s, so it only has to be near its ejection
    // point.
    EXPECT_LT(glm::distance(dropped[0]->transform().position(), Point("MagazineEjection").position()), 0.5f);
}

TEST_F(WeaponVFXTest, AimingStartsTracersAtTheMuzzleAndUsesTheAimCasingOffset) {
    struct Case {
        bool aiming;
        Vector3 tracerOffset;
        Vector3 casingOffset;
    };
    // The expected offsets repeat those in VFXInfo: from the hip the tracer starts 0.05 below the
    // muzzle, while aiming its offset drops to zero and the casing uses AimSpawnOffset.
    for (const Case& c : {Case{false, {0, -0.05f, 0}, {0.1f, 0, 0}}, Case{true, {0, 0, 0}, {0, 0.2f, 0}}}) {
        SCOPED_TRACE(c.aiming ? "aiming" : "from the hip");
        Wait(6);  // everything of the last case is back in its pool
        DrawRifle(5, 0);
        if (c.aiming) {
            ASSERT_TRUE(player->Aim.TryStart());
        }
        Wait(0.5f);
        Press();
        ASSERT_EQ(lastPoints.size(), 1u);
        const std::vector<GameObject*> tracers = Taken("Tracer");
        ASSERT_EQ(tracers.size(), 1u);
        const Transform& muzzle = Point("Muzzle");
        // The offset is turned into the muzzle's directions first, so the check holds however the
        // rifle is pointed.
        EXPECT_LT(glm::distance(tracers[0]->transform().position(), muzzle.position() + muzzle.TransformDirection(c.tracerOffset)), 1e-4f);
        EXPECT_EQ(Taken("MuzzleFlash").size(), 1u);
        EXPECT_EQ(Taken("MuzzleFlash")[0]->transform().parent(), &muzzle);
        const Transform& ejection = Point("CasingEjection");
        const Vector3 casingAt = ejection.position() + ejection.TransformDirection(c.casingOffset);
        // A single step longer than the 0.05 s spawn delay, so the casing appears within it and
        // has had little time to fly.
        engine.Step(0.06f);
        const std::vector<GameObject*> casings = Taken("Casing");
        ASSERT_EQ(casings.size(), 1u);
        // One step of flight at most.
        EXPECT_LT(glm::distance(casings[0]->transform().position(), casingAt), 0.2f);
        if (c.aiming) player->Aim.ForceStop();
        // Puts the rifle away, so the next case draws it anew and doesn't inherit the aim or the
        // loaded rounds.
        player->EquipItem.Try(nullptr, false);
        Wait(1);
    }
}

}  // namespace
}  // namespace equipment_test
