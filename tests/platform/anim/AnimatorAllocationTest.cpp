#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <cstdlib>
#include <new>

#include "platform/anim/AnimRigs.h"
#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorSystem.h"
#include "platform/core/Engine.h"

// Counts heap allocations while a test asks for it. Not inlined, so that the compiler sees new and
// delete pairs, not malloc and free. Left to the address sanitizer when it runs, which owns them.
namespace {
std::atomic<bool> counting{false};
std::atomic<int> allocations{0};
}  // namespace

#ifndef __SANITIZE_ADDRESS__
__attribute__((noinline)) void* operator new(std::size_t size) {
    if (counting) ++allocations;
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
__attribute__((noinline)) void operator delete(void* p) noexcept {
    std::free(p);
}
__attribute__((noinline)) void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
#endif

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
    for (int i = 0; i < 400; ++i) frame(i);
    counting = true;
    for (int i = 400; i < 800; ++i) frame(i);
    counting = false;
    EXPECT_EQ(allocations.load(), 0);
    EXPECT_NE(a->GetCurrentStateName(), "");
}

}  // namespace
