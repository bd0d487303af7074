// Impact effects from warm pools: a burst of 100 bullet hits in one frame on the real surfaces
// (a wood crate and packed earth, told by their textures), and the frame that follows with the
// effects playing. Each benchmark reports heap allocations per iteration.
#include <benchmark/benchmark.h>

#include <nlohmann/json.hpp>
#include <vector>

#include "framework/world/PoolingManager.h"
#include "framework/world/SurfaceManager.h"
#include "platform/core/Engine.h"
#include "platform/core/Random.h"
#include "platform/core/Transform.h"
#include "platform/data/AssetDatabase.h"
#include "platform/data/Json.h"
#include "platform/data/JsonFieldReader.h"
#include "platform/data/ReferenceScope.h"
#include "platform/data/TypeRegistry.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsWorld.h"
#include "tests/support/AllocationCounter.h"

namespace {

using namespace platform;
using Varnholt::Surfaces::SurfaceEffects;
using Varnholt::Surfaces::SurfaceManager;

constexpr float kFrame = 1.f / 60;
constexpr int kImpacts = 100;

struct Yard {
    Engine engine;
    PhysicsWorld physics{engine};
    std::vector<RaycastHit> hits;

    Yard() {
        Random::Shared().Seed(11);
        AssetDatabase::Clear();
        GameObject* managers = engine.CreateObject("Managers", nullptr, nullptr, true);
        managers->AddComponent<Varnholt::Pooling::PoolingManager>();
        Author(*managers->AddComponent<SurfaceManager>(), R"({"m_DefaultSurface": "Surfaces/Concrete"})");
        engine.Release(*managers);
        Box("Crate", Vector3(-1, 0.5f, 4), "material/fixture_crate");
        Box("Ground", Vector3(1, 0.5f, 4), "material/fixture_ground");
        Physics::SyncTransforms();
        for (int i = 0; i < kImpacts; ++i) {
            const Vector3 from((i % 2 ? 1.f : -1.f) + (i % 10) * 0.02f, 3, 4 + (i / 10) * 0.05f);
            RaycastHit hit;
            if (Physics::Raycast(from, Vector3(0, -1, 0), hit, 10)) hits.push_back(hit);
        }
        // Warm: every pooled effect has played once, so its particle buffers exist.
        for (int round = 0; round < 3; ++round) {
            Burst();
            engine.Step(kFrame);
        }
    }
    void Box(const char* name, const Vector3& position, const char* material) {
        GameObject* box = engine.CreateObject(name, nullptr, nullptr, true);
        box->transform().SetPosition(position);
        box->AddComponent<BoxCollider>();
        // By name: the renderer's headers and the physics' cannot share a file (both define Bounds).
        Component* renderer = box->AddComponent(TypeRegistry::Create("MeshRenderer"));
        Author(*renderer, std::string(R"({"mesh": "builtin/Box", "materials": [")") + material + "\"]}");
        engine.Release(*box);
    }
    static void Author(Component& component, const std::string& fields) {
        JsonFieldReader reader(ReferenceScope::World(), FieldSource{});
        reader.ReadComponent(component, Json::parse(fields));
    }
    void Burst() {
        for (const RaycastHit& hit : hits) SurfaceManager::SpawnEffect(hit, SurfaceEffects::BulletHit, 1);
    }
};

void BM_HundredImpactsInOneFrame(benchmark::State& state) {
    Yard yard;
    if (yard.hits.size() != kImpacts) state.SkipWithError("the rays missed the boxes");
    const long start = AllocationCounter::Count();
    for (auto _ : state) yard.Burst();
    state.counters["allocs/iter"] = benchmark::Counter(static_cast<double>(AllocationCounter::Count() - start),
                                                       benchmark::Counter::kAvgIterations);
    state.SetLabel("100 bullet hits, wood and earth, warm pools at their limit");
}
BENCHMARK(BM_HundredImpactsInOneFrame)->Unit(benchmark::kMicrosecond);

// The frame after a burst: 100 effects' particles simulating, one release due.
void BM_FrameAfterHundredImpacts(benchmark::State& state) {
    Yard yard;
    const long start = AllocationCounter::Count();
    for (auto _ : state) {
        state.PauseTiming();
        yard.Burst();
        state.ResumeTiming();
        yard.engine.Step(kFrame);
    }
    state.counters["allocs/iter"] = benchmark::Counter(static_cast<double>(AllocationCounter::Count() - start),
                                                       benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_FrameAfterHundredImpacts)->Unit(benchmark::kMicrosecond);

// What the surface manager costs a scene load: nine surfaces, seven pools each.
void BM_SurfaceManagerLoad(benchmark::State& state) {
    for (auto _ : state) {
        Engine engine;
        AssetDatabase::Clear();
        GameObject* managers = engine.CreateObject("Managers", nullptr, nullptr, true);
        managers->AddComponent<Varnholt::Pooling::PoolingManager>();
        managers->AddComponent<SurfaceManager>();
        engine.Release(*managers);
    }
}
BENCHMARK(BM_SurfaceManagerLoad)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
