/*
 * Runs an animator with three layers through a steady mix of parameter changes and checks that,
 * once warm, its frames add nothing to the allocation count.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/anim/AnimRigs.h"
#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorSystem.h"
#include "platform/core/Engine.h"
#include "tests/support/AllocationCounter.h"

namespace {

using namespace platform;

TEST(AnimatorAllocation, AWarmAnimatorFrameAllocatesNothing) {
#ifdef __SANITIZE_ADDRESS__
    GTEST_SKIP() << "allocations are not counted under the address sanitizer";
#endif
    Engine engine;
    AnimatorSystem animators(engine);
    const auto controller = anim_rigs::ThreeLayerController();
    Animator* a = anim_rigs::Rig("Figure")->AddComponent<Animator>();
    a->SetController(controller);
    const auto frame = [&](int i) {
        a->SetFloat("Speed", 1 + std::sin(0.05f * i));
        if (i % 20 == 0) a->SetTrigger("Fire");
        if (i % 45 == 0) a->SetBool("Aim", !a->GetBool("Aim"));
        if (i % 70 == 0) a->SetTrigger("Reload");
        engine.Step(1.f / 60);
    };
    // The first 400 frames let buffers grow to their working size. The counted 400 continue the
    // same numbering, so they include 20 Fire, 9 Aim and 6 Reload inputs and not just quiet
    // frames.
    for (int i = 0; i < 400; ++i) frame(i);
    const long before = AllocationCounter::Count();
    for (int i = 400; i < 800; ++i) frame(i);
    EXPECT_EQ(AllocationCounter::Count() - before, 0);
    EXPECT_NE(a->GetCurrentStateName(), "");
}

}  // namespace
