/*
 * Times one tick of the tween manager over 1,000 tweens, each on an object of its own. Only the
 * manager is ticked, never the whole engine, so no other per-frame work enters the result.
 */
#include <benchmark/benchmark.h>

#include "platform/core/Engine.h"
#include "platform/core/Transform.h"
#include "platform/core/Tween.h"
#include "platform/core/TweenManager.h"

namespace {

// Gives the value tweens a plain float to drive through a getter and a setter.
class Gauge : public platform::Component {
public:
    float level = 0;
};

// The tween manager's cost per frame for 1,000 running tweens: scales, moves, rotations and value
// tweens in equal parts, endless yoyos so that none ends during the measurement.
void BM_TweenTickWithThousandTweens(benchmark::State& state) {
    using namespace platform;
    Engine engine;
    for (int i = 0; i < 1000; ++i) {
        GameObject* object = GameObject::Create("o");
        Transform& t = object->transform();
        Tween tween;
        switch (i % 4) {
            case 0:
                tween = Tween::Scale(t, 1.25f, 0.5f);
                break;
            case 1:
                tween = Tween::Move(t, {1, 2, 3}, 0.7f);
                break;
            case 2:
                tween = Tween::Rotate(t, Vector3(0, 90, 0), 1.1f);
                break;
            default: {
                Gauge& gauge = *object->AddComponent<Gauge>();
                tween = Tween::To(
                    gauge, 1.f, 0.3f, [](Gauge& g) { return g.level; },
                    [](Gauge& g, float v) { g.level = v; });
            }
        }
        // The eases are dealt out in turn by index, so the result is an average over the curves
        // and not the cost of one.
        tween.SetEase(static_cast<Ease>(i % Easing::kCount)).SetLoops(-1, LoopType::Yoyo).SetUnscaledTime();
    }
    // A local copy with a fixed step of 1/60 s: each tick advances the tweens equally, however
    // long it really took.
    Clock clock = engine.clock();
    clock.deltaTime = clock.unscaledDeltaTime = 1.f / 60;
    // One tick ahead of the loop keeps the tweens' first update out of the timing.
    engine.tweens().Tick(clock);
    for (auto _ : state) engine.tweens().Tick(clock);
    state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_TweenTickWithThousandTweens)->Unit(benchmark::kMicrosecond);

}  // namespace
