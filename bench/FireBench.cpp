// A frame of a water barrel leaking from three holes among twenty burning fires, two of them within
// the jets' reach, once warm. Reports heap allocations per frame: the jets look for fires every
// frame and should allocate nothing doing it.
#include <benchmark/benchmark.h>

#include <nlohmann/json.hpp>
#include <algorithm>
#include <string>
#include <vector>

#include "framework/player/DamageInfo.h"
#include "framework/world/Fire.h"
#include "framework/world/WaterBarrel.h"
#include "platform/core/Engine.h"
#include "platform/core/Transform.h"
#include "platform/data/Json.h"
#include "platform/data/JsonFieldReader.h"
#include "platform/data/ReferenceScope.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "tests/support/AllocationCounter.h"

namespace {

using namespace platform;

constexpr float kFrame = 1.f / 60;

// The engine is declared first because the physics world is built on it and must be destroyed
// before it. The fire pointers do not own their components.
struct FireYard {
    Engine engine;
    PhysicsWorld physics{engine};
    std::vector<Varnholt::Fire*> fires;

    FireYard() {
        // Five columns 1.2 apart and four rows 1.5 apart: fire 7 has column 2 and row 1, so it
        // stands at x = 1.8, z = 1. The first two columns lie at x = -0.6 and 0.6, so their
        // triggers of radius 0.7 both overlap the line x = 0, where the barrel's holes are.
        for (int i = 0; i < 20; ++i) {
            const float x = static_cast<float>(i % 5) * 1.2f - 0.6f;
            const float z = static_cast<float>(i / 5) * 1.5f - 0.5f;
            Flames(Vector3(x, 0, z));
        }
        GameObject* object = engine.CreateObject("Water");
        object->transform().SetPosition(Vector3(0, 0, -2));
        object->AddComponent<BoxCollider>();
        // The body is added before the barrel's fields are read, because m_Rigidbody finds it by
        // the path "Water". Without gravity the barrel does not fall, as there is no ground here.
        object->AddComponent<Rigidbody>()->SetUseGravity(false);
        auto* barrel = object->AddComponent<Varnholt::WaterBarrel>();
        // Water enough for the whole run.
        Author(*barrel, R"({"m_Rigidbody": {"path": "Water"}, "m_WaterFX": "prefabs/world/WaterJet",
            "m_WaterQuantity": 1e9})");
        engine.Step(kFrame);
        // One hit per hole, at three heights on the side of the barrel that faces the fires.
        for (float y : {0.2f, 0.5f, 0.8f})
            barrel->TakeDamage(Varnholt::DamageInfo(-10, Vector3(0, y, -1.5f), Vector3(0, 0, 1), 0, nullptr, nullptr));
        // Two seconds of frames, enough for the jets to put out the fires they reach and for
        // first-use allocations to be over before anything is counted.
        for (int i = 0; i < 120; ++i) engine.Step(kFrame);
    }
    // Each call also steps the whole yard by one frame, so earlier fires are slightly older than
    // later ones. The huge lifetime keeps a fire from burning out by itself, so a drop in
    // Burning() can be put down to the water.
    void Flames(const Vector3& at) {
        GameObject* object = engine.CreateObject("Fire");
        object->transform().SetPosition(at);
        auto* trigger = object->AddComponent<SphereCollider>();
        trigger->radius = 0.7f;
        trigger->isTrigger = true;
        auto* fire = object->AddComponent<Varnholt::Fire>();
        Author(*fire, R"({"m_Lifetime": 1e9})");
        engine.Step(kFrame);
        fire->ActivateDamage(nullptr);
        fires.push_back(fire);
    }
    long Burning() const {
        return std::count_if(fires.begin(), fires.end(), [](const Varnholt::Fire* f) { return f->Burning(); });
    }
    // Sets component fields from JSON text, as scene data would. Object paths in the text are
    // looked up in the whole world, so the objects they name must already exist.
    static void Author(Component& component, const std::string& fields) {
        JsonFieldReader reader(ReferenceScope::World(), FieldSource{});
        reader.ReadComponent(component, Json::parse(fields));
    }
};

void BM_LeakingBarrelAmongFires(benchmark::State& state) {
    FireYard yard;
    // 20 fires less the 2 within reach leaves 18. Any other count means the layout no longer gives
    // the case named in the label, so the run is reported as an error.
    if (yard.Burning() != 18) state.SkipWithError("the jets did not put out the two fires within reach");
    // The count starts after the yard is built, so set-up is left out. kAvgIterations divides the
    // difference by the iterations: 600 allocations over 300 frames would show as 2.
    const long start = AllocationCounter::Count();
    for (auto _ : state) yard.engine.Step(kFrame);
    state.counters["allocs/iter"] = benchmark::Counter(static_cast<double>(AllocationCounter::Count() - start),
                                                       benchmark::Counter::kAvgIterations);
    state.SetLabel("3 jets, 20 fires, 2 within reach");
}
BENCHMARK(BM_LeakingBarrelAmongFires)->Unit(benchmark::kMicrosecond);

}  // namespace
