#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorSystem.h"
#include "platform/core/Engine.h"
#include "tests/platform/anim/AnimRigs.h"

namespace {

// One frame of 200 animators, each playing a three-layer controller on a five-object rig (a 1D
// blend of three clips, an aim layer and a reload layer, eight curves a clip), with game code
// setting parameters by id every frame and triggers now and then, so transitions keep happening.
void BM_TwoHundredAnimatorsOneFrame(benchmark::State& state) {
    using namespace platform;
    Engine engine;
    AnimatorSystem animators(engine);
    const auto controller = anim_rigs::ThreeLayerController();
    std::vector<Animator*> all;
    for (int i = 0; i < 200; ++i) {
        Animator* animator = anim_rigs::Rig("Figure")->AddComponent<Animator>();
        animator->SetController(controller);
        all.push_back(animator);
    }
    const int speed = Animator::StringToHash("Speed"), fire = Animator::StringToHash("Fire");
    const int aim = Animator::StringToHash("Aim"), reload = Animator::StringToHash("Reload");
    int frame = 0;
    const auto drive = [&] {
        ++frame;
        for (size_t i = 0; i < all.size(); ++i) {
            Animator& a = *all[i];
            a.SetFloat(speed, 1 + std::sin(0.01f * (frame + i)));
            if ((frame + i) % 40 == 0) a.SetTrigger(fire);
            if ((frame + i) % 90 == 0) a.SetBool(aim, !a.GetBool(aim));
            if ((frame + i) % 150 == 0) a.SetTrigger(reload);
        }
        engine.Step(1.f / 60);
    };
    for (int i = 0; i < 300; ++i) drive();  // warm: every state and transition seen
    for (auto _ : state) drive();
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(all.size()));
}
BENCHMARK(BM_TwoHundredAnimatorsOneFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
