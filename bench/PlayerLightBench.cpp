#include <benchmark/benchmark.h>

#include <string>

#include "HeadlessGameplay.h"
#include "framework/player/PlayerNpcVisibility.h"
#include "framework/world/TimeOfDay.h"
#include "platform/core/Transform.h"
#include "platform/data/ObjectPath.h"
#include "platform/npc/NpcVisibility.h"
#include "platform/render/Light.h"
#include "tests/support/AllocationCounter.h"

namespace {

// One measurement of the light on the player in the real town by night, on High Street among the
// lit lamps: every light of the scene looked at, a ray to each within reach. The player makes one
// four times a second.
void BM_PlayerLightMeasureInTownAtNight(benchmark::State& state) {
    using namespace platform;
    const bench::BenchDataFolder folder("hm-bench-light");
    bench::HeadlessGameplay game;
    std::string error;
    if (!game.scenes.LoadNow("Hollowmere", &error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    game.engine.StepFrames(30, 1.f / 60);
    GameObject* sun = ObjectPath::Find("Town/Sun");
    GameObject* player = ObjectPath::Find("Player");
    auto* sky = sun ? sun->GetComponent<Varnholt::TimeOfDay>() : nullptr;
    auto* lighting = player ? player->GetComponent<Varnholt::PlayerNpcVisibility>() : nullptr;
    if (!sky || !lighting) {
        state.SkipWithError("no Town/Sun TimeOfDay or player PlayerNpcVisibility");
        return;
    }
    sky->SetHour(22);
    player->transform().SetPosition({6, 0, -9});
    game.engine.StepFrames(30, 1.f / 60);
    lighting->MeasureLight();  // the hit buffer grows once
    const long start = AllocationCounter::Count();
    for (auto _ : state) lighting->MeasureLight();
    state.counters["allocs/iter"] = benchmark::Counter(static_cast<double>(AllocationCounter::Count() - start),
                                                       benchmark::Counter::kAvgIterations);
    const auto* visibility = player->GetComponent<NpcVisibility>();
    state.counters["light"] = visibility ? visibility->light : -1;
    state.counters["lights"] = static_cast<double>(Light::all().size());
}
BENCHMARK(BM_PlayerLightMeasureInTownAtNight)->Unit(benchmark::kMicrosecond);

}  // namespace
