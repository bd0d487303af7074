/*
 * Checks the spring that gives kicked objects their motion, and the force types fed to it. A force
 * enters through AddForce and shows in velocity and position at once; FixedUpdate then advances
 * both by one step, and Update applies the result to a transform. Apart from the frame update
 * test, the springs have no transform and are stepped by hand, so the expected numbers count
 * calls, not seconds.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "framework/actor/RecoilForce.h"
#include "framework/actor/Spring.h"
#include "framework/actor/SpringForce.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"

namespace {

using platform::Vector3;
using Varnholt::Spring;

// Zero stiffness removes the pull back to rest and zero damping removes the loss, so velocity then
// changes through forces alone. Adjust takes the stiffness first.
Spring Free(float damping = 0) {
    Spring spring(Spring::Type::DontUpdate, nullptr);
    spring.Adjust(Vector3(0), Vector3(damping));
    return spring;
}

TEST(SpringTest, WithoutStiffnessItKeepsItsVelocityLessTheDamping) {
    Spring spring = Free(0.1f);
    spring.AddForce(Vector3(1, 0, 0));
    EXPECT_FLOAT_EQ(spring.RawPosition().x, 1) << "a force shows in the position at once";
    spring.FixedUpdate();
    EXPECT_FLOAT_EQ(spring.Velocity().x, 0.9f);
    EXPECT_FLOAT_EQ(spring.RawPosition().x, 1.9f);
    // One step is already done, so 50 more make 51 factors of 0.9, about 0.0046.
    for (int i = 0; i < 50; ++i) spring.FixedUpdate();
    EXPECT_NEAR(spring.Velocity().x, std::pow(0.9f, 51.f), 1e-6f);
}

TEST(SpringTest, StiffnessPullsBackToRest) {
    Spring spring(Spring::Type::DontUpdate, nullptr);
    spring.Adjust(Spring::Data::Default());
    spring.AddForce(Vector3(0, 1, 0));
    for (int i = 0; i < 200; ++i) spring.FixedUpdate();
    EXPECT_NEAR(spring.RawPosition().y, 0, 1e-4f);
    EXPECT_EQ(Spring::Data::Default().ToString(), "Stiffness: (0.1, 0.1, 0.1) | Damping: (0.25, 0.25, 0.25)");
}

TEST(SpringTest, DistributedForcesSpreadEvenlyOverTheirSteps) {
    struct Case {
        int distribution;
        std::vector<float> velocities;  // after the call, then after each step
    };
    // Force 10 over 5 gives 2 with the call and 2 in each of the next 4 steps; the last entry
    // shows that nothing more follows. Distributions 1 and 0 both deliver it whole with the call.
    const Case cases[] = {
        {5, {2, 4, 6, 8, 10, 10}},
        {1, {10, 10}},
        {0, {10, 10}},
    };
    for (const Case& c : cases) {
        Spring spring = Free();
        spring.AddForce(Vector3(0, 10, 0), c.distribution);
        for (size_t i = 0; i < c.velocities.size(); ++i) {
            EXPECT_NEAR(spring.Velocity().y, c.velocities[i], 1e-5f) << c.distribution << " step " << i;
            spring.FixedUpdate();
        }
    }
    Spring capped = Free();
    capped.AddDistributedForce(Vector3(0, 10, 0), 150);
    EXPECT_NEAR(capped.Velocity().y, 0.1f, 1e-6f) << "150 counts as 100";
    // The call delivered the first of 100 parts of 0.1, so 99 steps complete the 10.
    for (int i = 0; i < 99; ++i) capped.FixedUpdate();
    EXPECT_NEAR(capped.Velocity().y, 10, 1e-4f);
    capped.FixedUpdate();
    EXPECT_NEAR(capped.Velocity().y, 10, 1e-4f) << "nothing left after 100 steps";

    // The parts are 4 / 4 = 1 and 2 / 2 = 1. Both land in the call and in the first step, giving 2
    // and then 4; after that the longer force alone is left, giving 5.
    Spring added = Free();
    added.AddForce(Varnholt::SpringForce{Vector3(0, 4, 0), 4});
    added.AddForce(Varnholt::SpringForce{Vector3(0, 2, 0), 2});
    EXPECT_FLOAT_EQ(added.Velocity().y, 2);
    added.FixedUpdate();
    EXPECT_FLOAT_EQ(added.Velocity().y, 4) << "queued parts add up slot by slot";
    added.FixedUpdate();
    EXPECT_FLOAT_EQ(added.Velocity().y, 5);
}

TEST(SpringTest, ResetStopsEverythingAtOnceAndNaNBecomesZero) {
    Spring spring = Free();
    spring.AddDistributedForce(Vector3(3, 3, 3), 10);
    // Nine of the ten parts are still queued here. If they survived the reset, the next step would
    // set the spring moving again.
    spring.Reset();
    spring.FixedUpdate();
    EXPECT_EQ(spring.RawPosition(), Vector3(0));
    EXPECT_EQ(spring.Velocity(), Vector3(0));
    spring.AddForce(Vector3(std::numeric_limits<float>::quiet_NaN(), 1, 0));
    EXPECT_EQ(spring.RawPosition().x, 0);
    EXPECT_EQ(spring.RawPosition().y, 1);
}

TEST(SpringTest, FrameUpdateSmoothsAndAppliesByType) {
    platform::Engine engine;
    platform::GameObject* object = platform::GameObject::Create("Pivot");
    platform::Transform& t = object->transform();
    Spring position(Spring::Type::OverrideLocalPosition, &t, Vector3(0), 0);
    Spring rotation(Spring::Type::AddToLocalRotation, &t, Vector3(0), 30);
    position.AddForce(Vector3(0, 0.5f, 0));
    rotation.AddForce(Vector3(0, 10, 0));
    // The test calls no FixedUpdate, so Update reads the positions AddForce left, 0.5 and 10. With
    // dt 0.01 and speed 30 the rotation covers 0.3 of the way, 3 degrees, while speed 0 turns
    // smoothing off rather than freezing the spring.
    engine.Step(0.01f);  // the frame time the updates read
    position.Update();
    rotation.Update();
    EXPECT_EQ(t.localPosition(), Vector3(0, 0.5f, 0)) << "no smoothing: the position itself";
    EXPECT_NEAR(t.localEulerAngles().y, 10 * 0.3f, 1e-3f) << "smoothed by clamp01(dt * LerpSpeed)";
}

TEST(SpringForceTest, ScalingKeepsAtLeastOneStepAndRecoilPositionIsAHundredthOfItsForce) {
    const Varnholt::SpringForce scaled = Varnholt::SpringForce{Vector3(1, 2, 3), 0} * 2;
    EXPECT_EQ(scaled.Force, Vector3(2, 4, 6));
    EXPECT_EQ(scaled.Distribution, 1);

    Varnholt::RecoilForce recoil;
    recoil.m_PosForce = {0, 0, -50};
    EXPECT_EQ(recoil.PositionForce(), Vector3(0, 0, -0.5f));
    recoil.m_RotForce = {10, -10, 0};
    // With jitter 0.5 the factor on y is 1 - r, between 0 and 1, so -10 stays within -10 to 0.
    recoil.JitterForce = {1, 0.5f, 1};
    platform::Random::Shared().Seed(3);
    for (int i = 0; i < 100; ++i) {
        const Vector3 jittered = recoil.RotationForce();
        EXPECT_GE(jittered.x, -10) << "c (1 - 2r) with r in 0..1";
        EXPECT_LE(jittered.x, 10);
        EXPECT_GE(jittered.y, -10) << "a negative component shrinks toward zero like a positive one";
        EXPECT_LE(jittered.y, 0);
    }
}

}  // namespace
