#include <benchmark/benchmark.h>

#include "platform/core/Engine.h"

namespace {

class Spinner : public platform::Component {
public:
    void Update() override { angle += 1.f; }
    float angle = 0;
};

// The kernel's cost per frame for 10,000 objects with one updating component each.
void BM_FrameWithTenThousandUpdaters(benchmark::State& state) {
    platform::Engine engine;
    for (int i = 0; i < 10000; ++i) platform::GameObject::Create("o")->AddComponent<Spinner>();
    engine.Step(1.f / 60);
    for (auto _ : state) engine.Step(1.f / 60);
    state.SetItemsProcessed(state.iterations() * 10000);
}
BENCHMARK(BM_FrameWithTenThousandUpdaters)->Unit(benchmark::kMicrosecond);

}  // namespace
