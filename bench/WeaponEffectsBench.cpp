// A burst of 30 pistol shots in the training yard, headless, with every effect of a shot: the model
// and camera kicks, the recoil pattern, a tracer, a muzzle flash, the light flash and an ejected
// casing, then a frame. The yard has the pools (a room without them spawns no pooled effect at all,
// and its count says nothing). The pools are warmed by a first burst; reports heap allocations per
// burst and the effect work per frame (the shot's effects plus the frame that moves them). Goal 0;
// part of what is left: an object with a body and a collider, activated again, registers its
// physics again (6 allocations). A volley of crossbow bolts into a wall, each stuck and quivering,
// reports its allocations per shot the same way.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <vector>

#include "framework/actor/Player.h"
#include "framework/equipment/EquipmentHandler.h"
#include "framework/equipment/Gun.h"
#include "framework/equipment/LauncherWeapon.h"
#include "framework/equipment/ProjectileWeaponVFX.h"
#include "framework/items/Inventory.h"
#include "framework/items/Item.h"
#include "framework/items/ItemContainerFlags.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/data/AssetDatabase.h"
#include "platform/data/SceneManager.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Physics.h"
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

    explicit Range(const char* weapon = "pistol", const char* scene = "PlayerTestRoom") {
        AssetDatabase::Clear();
        scenes.LoadNow(scene);
        player = engine.activeScene().roots().back()->GetComponent<Varnholt::Player>();
        handler = player->gameObject().GetComponentInChildren<EquipmentHandler>(true);
        engine.StepFrames(10, kFrame);
        item = Varnholt::Items::Item::Create(weapon, 1);
        player->Inventory()->AddItem(item, true, false, Varnholt::Items::ItemContainerFlags::Holster);
        player->EquipItem.Try(item, true);
        engine.StepFrames(90, kFrame);
    }
    Gun* Held() const { return dynamic_cast<Gun*>(handler->EquipmentItem()); }
};

void BM_ShotEffectsBurst(benchmark::State& state) {
    Range range("pistol", "TrainingYard");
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

// Once the bolt pool is full every shot takes back its oldest bolt: no shot, launch, impact or
// quiver should allocate.
void BM_CrossbowVolley(benchmark::State& state) {
    using Varnholt::Equipment::LauncherWeapon;
    Range range("crossbow", "TrainingYard");  // its pools and surfaces serve the bolts
    auto* crossbow = dynamic_cast<LauncherWeapon*>(range.handler->EquipmentItem());
    if (!crossbow || !crossbow->ProjectilePool()) {
        state.SkipWithError("the crossbow with its bolt pool was not drawn");
        return;
    }
    const Transform& view = range.handler->transform();
    const std::vector<Varnholt::Equipment::UseRay> rays = {{view.position(), view.forward()}};
    // Walls hold stuck bolts on an evenly scaled parent.
    GameObject* holder = range.engine.CreateObject("Wall holder");
    holder->transform().SetPositionAndRotation(view.position() + view.forward() * 8.f,
                                               math::LookRotation(view.forward(), math::kUp));
    GameObject* wall = range.engine.CreateObject("Wall", holder);
    wall->transform().SetLocalScale(Vector3(6, 4, 0.2f));
    wall->AddComponent<BoxCollider>();
    Physics::SyncTransforms();
    const int shots = 2 * LauncherWeapon::kPoolMaxSize;
    auto volley = [&] {
        for (int i = 0; i < shots; ++i) {
            crossbow->Shoot(rays);
            range.engine.StepFrames(30, kFrame);  // launched, stuck and quivered to rest
        }
    };
    volley();  // warm-up: the pool at its largest, the surface effects' pools full
    const long start = AllocationCounter::Count();
    for (auto _ : state) volley();
    const double perShot = static_cast<double>(AllocationCounter::Count() - start) /
                           static_cast<double>(state.iterations() * shots);
    state.counters["allocs/shot"] = perShot;
    // Goal 0. What is left comes from taking a bolt from its pool: the physics world registers a
    // body each time one is activated.
    state.SetLabel("bolts into a wall, 30 frames a shot; goal 0 allocs/shot");
}
BENCHMARK(BM_CrossbowVolley)->Unit(benchmark::kMillisecond)->Iterations(2);

}  // namespace
