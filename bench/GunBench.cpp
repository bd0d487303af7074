// A shot of each of the player's guns in PlayerTestRoom, headless, at a wall 8 m ahead: the shot
// itself (sound, animator, ammunition, the rays with their damage records) without the impact
// effects, which ImpactBench measures. Reports heap allocations per shot.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "framework/actor/Player.h"
#include "framework/equipment/EquipmentHandler.h"
#include "framework/equipment/Gun.h"
#include "framework/items/Inventory.h"
#include "framework/items/Item.h"
#include "framework/items/ItemContainerFlags.h"
#include "framework/items/ItemProperty.h"
#include "platform/core/Engine.h"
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
using Varnholt::Equipment::UseRay;

constexpr float kFrame = 1.f / 60;

// The player in its test room with one gun drawn and a wall to shoot at. The engine comes first
// because the physics world and the scene manager are built on it and must go before it does.
struct Range {
    Engine engine;
    PhysicsWorld physics{engine};
    SceneManager scenes{engine};
    Varnholt::Player* player = nullptr;
    EquipmentHandler* handler = nullptr;
    std::shared_ptr<Varnholt::Items::Item> item;
    std::vector<UseRay> rays;

    explicit Range(const char* gun) {
        AssetDatabase::Clear();
        scenes.LoadNow("PlayerTestRoom");
        // The player is taken as the last root of the scene, so this must run before the wall is
        // created, and the scene file must keep the player last.
        player = engine.activeScene().roots().back()->GetComponent<Varnholt::Player>();
        handler = player->gameObject().GetComponentInChildren<EquipmentHandler>(true);
        GameObject* wall = engine.CreateObject("Wall", nullptr, nullptr, true);
        // The wall is placed along +z, which is ahead only while the player starts facing that
        // way. With a unit box, the scale makes it 6 wide, 3 high and 0.2 thick, its base level
        // with the player's position.
        wall->transform().SetPosition(player->transform().position() + Vector3(0, 1.5f, 8));
        wall->transform().SetLocalScale(Vector3(6, 3, 0.2f));
        wall->AddComponent<BoxCollider>();
        engine.Release(*wall);
        engine.StepFrames(10, kFrame);
        item = Varnholt::Items::Item::Create(gun, 1);
        // The item goes into the holster before it is equipped. The shared pointer is kept so that
        // the benchmark can reach the same item's ammunition later.
        player->Inventory()->AddItem(item, true, false, Varnholt::Items::ItemContainerFlags::Holster);
        player->EquipItem.Try(item, true);
        // A second and a half for the draw to finish; Held() is read only after this.
        engine.StepFrames(90, kFrame);
        // Brings the colliders up to date with the last frame's transforms, since the shots are
        // fired without stepping the engine again.
        Physics::SyncTransforms();
    }
    // Null when the handler holds something other than a gun, which the benchmark reports as an
    // error.
    Gun* Held() const { return dynamic_cast<Gun*>(handler->EquipmentItem()); }
};

// range(0): 0 pistol, 1 shotgun (eight pellets).
void BM_GunShot(benchmark::State& state) {
    Range range(state.range(0) == 0 ? "pistol" : "shotgun");
    Gun* gun = range.Held();
    if (!gun) {
        state.SkipWithError("the gun was not drawn");
        return;
    }
    Varnholt::Items::ItemProperty* ammo = range.item->GetProperty("Ammo");
    const Transform* anchor = range.handler->ItemUseTransform();
    // The rays are made once and reused, so every shot has the same spread and hits the same
    // points, and making them is not part of the measured cost. The gun decides how many there
    // are: one for the pistol, eight for the shotgun.
    range.handler->GenerateItemUseRays(range.player, *anchor, gun->GetUseRaysAmount(), gun->GetUseRaySpreadMod(),
                                       range.rays);
    gun->Shoot(range.rays);  // warm: the hit buffers have their size
    const long start = AllocationCounter::Count();
    for (auto _ : state) {
        // Refilled before each shot so that the gun cannot run dry, however many iterations are
        // run. This small cost is inside the timing.
        ammo->SetInteger(2);
        gun->Shoot(range.rays);
    }
    state.counters["allocs/iter"] = benchmark::Counter(static_cast<double>(AllocationCounter::Count() - start),
                                                       benchmark::Counter::kAvgIterations);
    state.SetLabel(state.range(0) == 0 ? "pistol, one ray" : "shotgun, eight rays");
}
BENCHMARK(BM_GunShot)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
