// A burst of 30 pistol shots in PlayerTestRoom, headless, with every effect of a shot: the model and
// camera kicks, the recoil pattern, a tracer, a muzzle flash, the light flash and an ejected casing,
// then a frame. The pools are warmed by a first burst; reports heap allocations per burst and the
// effect work per frame (the shot's effects plus the frame that moves them).
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <vector>

#include "framework/actor/Player.h"
#include "framework/equipment/EquipmentHandler.h"
#include "framework/equipment/Gun.h"
#include "framework/equipment/ProjectileWeaponVFX.h"
#include "framework/items/Inventory.h"
#include "framework/items/Item.h"
#include "framework/items/ItemContainerFlags.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/data/AssetDatabase.h"
#include "platform/data/SceneManager.h"
#include "platform/physics/PhysicsWorld.h"
#include "tests/support/AllocationCounter.h"

namespace {

using namespace platform;
using Varnholt::Equipment::EquipmentHandler;
using Varnholt::Equipment::Gun;

constexpr float kFrame = 1.f / 60;
constexpr int kBurst = 30;

struct Range {
    Engine engine;
    PhysicsWorld physics{engine};
    SceneManager scenes{engine};
    Varnholt::Player* player = nullptr;
    EquipmentHandler* handler = nullptr;
    std::shared_ptr<Varnholt::Items::Item> item;

    Range() {
        AssetDatabase::Clear();
        scenes.LoadNow("PlayerTestRoom");
        player = engine.activeScene().roots().back()->GetComponent<Varnholt::Player>();
        handler = player->gameObject().GetComponentInChildren<EquipmentHandler>(true);
        engine.StepFrames(10, kFrame);
        item = Varnholt::Items::Item::Create("pistol", 1);
        player->Inventory()->AddItem(item, true, false, Varnholt::Items::ItemContainerFlags::Holster);
        player->EquipItem.Try(item, true);
        engine.StepFrames(90, kFrame);
    }
    Gun* Held() const { return dynamic_cast<Gun*>(handler->EquipmentItem()); }
};

void BM_ShotEffectsBurst(benchmark::State& state) {
    Range range;
    Gun* gun = range.Held();
    if (!gun || !gun->gameObject().GetComponent<Varnholt::Equipment::ProjectileWeaponVFX>()) {
        state.SkipWithError("the pistol with its effects was not drawn");
        return;
    }
    const Vector3 muzzle = gun->transform().position();
    const std::vector<Vector3> points = {muzzle + Vector3(0, 0, 8)};
    auto burst = [&] {
        double worst = 0;
        for (int i = 0; i < kBurst; ++i) {
            const auto begin = std::chrono::steady_clock::now();
            range.handler->UsingItem.ForceStart();
            gun->FireHitPoints.Send(points);
            range.engine.Step(kFrame);
            const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - begin).count();
            worst = std::max(worst, ms);
        }
        range.handler->UsingItem.ForceStop();
        range.engine.StepFrames(60 * 6, kFrame);  // everything back in its pool
        return worst;
    };
    burst();  // warm-up: the pools are full and the frame buffers have their size
    const long start = AllocationCounter::Count();
    double worst = 0;
    for (auto _ : state) worst = std::max(worst, burst());
    state.counters["allocs/burst"] = benchmark::Counter(static_cast<double>(AllocationCounter::Count() - start),
                                                        benchmark::Counter::kAvgIterations);
    state.counters["worst frame ms"] = worst;
    state.SetLabel("30 shots, a frame each, with the whole frame timed");
}
BENCHMARK(BM_ShotEffectsBurst)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
