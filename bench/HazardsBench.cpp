// A blast in a crowded yard: 30 actors of three hit boxes each, 20 loose crates and 10 breakable
// posts within its reach, once warm. Reports heap allocations per blast.
#include <benchmark/benchmark.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "framework/actor/Entity.h"
#include "framework/actor/GenericVitals.h"
#include "framework/actor/Hitbox.h"
#include "framework/world/DestructibleObject.h"
#include "framework/world/Explosion.h"
#include "platform/core/Engine.h"
#include "platform/core/Transform.h"
#include "platform/data/Json.h"
#include "platform/data/JsonFieldReader.h"
#include "platform/data/ReferenceScope.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "tests/support/AllocationCounter.h"

namespace {

using namespace platform;

constexpr float kFrame = 1.f / 60;

// The engine is declared first, since the physics world is built on it and must be destroyed
// earlier. The actors, posts and blast are plain pointers to components that belong to the
// engine's objects.
struct Crowd {
    Engine engine;
    PhysicsWorld physics{engine};
    std::vector<Varnholt::Entity*> actors;
    std::vector<Varnholt::DestructibleObject*> posts;
    Varnholt::Explosion* blast = nullptr;

    Crowd() {
        // Six columns and five rows in front of the blast: actor 29 has column 5 and row 4, so it
        // stands at x = 2.5, z = 6.
        for (int i = 0; i < 30; ++i)
            Actor(Vector3(static_cast<float>(i % 6) - 2.5f, 0, 2 + static_cast<float>(i / 6)));
        for (int i = 0; i < 20; ++i) {
            GameObject* crate =
                Box("Crate", Vector3(static_cast<float>(i % 5) - 2, 0.5f, -2 - static_cast<float>(i / 5)));
            // Nothing lies under the crates, so without gravity they stay at their height during
            // the one step below.
            crate->AddComponent<Rigidbody>()->SetUseGravity(false);
        }
        for (int i = 0; i < 10; ++i) {
            auto* post = Box("Post", Vector3(-4, 0.5f, static_cast<float>(i) - 5))
                             ->AddComponent<Varnholt::DestructibleObject>();
            // Too strong to break: the blast takes the same path every time.
            Author(*post, R"({"m_InitialHealth": 1e9})");
            posts.push_back(post);
        }
        GameObject* centre = engine.CreateObject("Blast");
        blast = centre->AddComponent<Varnholt::Explosion>();
        // The blast stays at the origin, as no position is set. The farthest box centre is the top
        // limb of a corner actor, about 6.7 away, so a radius of 12 takes in everything with room
        // to spare.
        Author(*blast, R"({"m_Damage": 1, "m_Radius": 12})");
        engine.Step(kFrame);
        // Colliders must match their transforms before the first blast looks for them.
        Physics::SyncTransforms();
        // Three blasts before counting starts, so that memory allocated on first use is not
        // charged to the measured ones.
        for (int round = 0; round < 3; ++round) Explode();
    }
    // The position is in world space even when there is a parent, which is why Actor adds its own
    // position to each limb's height.
    GameObject* Box(const char* name, const Vector3& position, GameObject* parent = nullptr) {
        GameObject* box = engine.CreateObject(name, parent);
        box->transform().SetPosition(position);
        box->AddComponent<BoxCollider>();
        return box;
    }
    // The entity and its vitals sit on the parent, which has no collider; the three limbs below it
    // carry the colliders. One blast therefore meets the same actor through three boxes.
    void Actor(const Vector3& at) {
        GameObject* actor = engine.CreateObject("Actor");
        actor->transform().SetPosition(at);
        actors.push_back(actor->AddComponent<Varnholt::Entity>());
        actor->AddComponent<Varnholt::GenericVitals>();
        for (float height : {0.4f, 1.1f, 1.7f})
            Box("Limb", at + Vector3(0, height, 0), actor)->AddComponent<Varnholt::Hitbox>();
    }
    static void Author(Component& component, const std::string& fields) {
        JsonFieldReader reader(ReferenceScope::World(), FieldSource{});
        reader.ReadComponent(component, Json::parse(fields));
    }
    void Explode() {
        // Health is put back before every blast, so damage does not add up over thousands of
        // iterations and each blast meets the same living actors. These 30 writes are part of the
        // measured time.
        for (Varnholt::Entity* actor : actors) actor->Health.Set(100);
        blast->Explode(nullptr);
    }
};

void BM_BlastInACrowd(benchmark::State& state) {
    Crowd crowd;
    const long start = AllocationCounter::Count();
    // The engine is not stepped between blasts, so pushed crates do not move and each iteration
    // finds the same objects at the same distances. The time is that of the blast alone, without a
    // physics step.
    for (auto _ : state) crowd.Explode();
    state.counters["allocs/iter"] = benchmark::Counter(static_cast<double>(AllocationCounter::Count() - start),
                                                       benchmark::Counter::kAvgIterations);
    state.SetLabel("30 actors x 3 hit boxes, 20 crates, 10 posts");
}
BENCHMARK(BM_BlastInACrowd)->Unit(benchmark::kMicrosecond);

}  // namespace
