/*
 * Times three physics workloads: a batch of ray casts, one character step and a pile of bodies
 * coming to rest. Each benchmark sets up an Engine, then a PhysicsWorld, and only then creates its
 * objects. The first two build their scene once, ahead of the timed loop, so they measure queries
 * and moves alone. The third needs untouched bodies for every run and builds its world inside the
 * loop, so that set-up is part of its time.
 */
#include <benchmark/benchmark.h>

#include "platform/core/Engine.h"
#include "platform/core/Random.h"
#include "platform/core/Transform.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"

namespace {

using namespace platform;

// Size is the full edge length: ground 1 m thick centred at y = -0.5 has its top at y = 0. No
// Rigidbody is added, so the box stays where it is put.
GameObject* StaticBox(const Vector3& position, const Vector3& size) {
    GameObject* object = GameObject::Create("Box");
    object->transform().SetPosition(position);
    object->AddComponent<BoxCollider>()->size = size;
    return object;
}

// Deterministic numbers in [0, 1).
struct Lcg {
    // The fixed seed gives every run the same scene and the same rays, which keeps timings
    // comparable.
    uint32_t state = 12345;
    float Next() {
        // Unsigned overflow wraps, as the generator needs. The shift keeps 24 bits, which a float
        // holds exactly, so the largest result is 16777215 / 16777216, still below 1.
        state = state * 1664525u + 1013904223u;
        return static_cast<float>(state >> 8) / static_cast<float>(1u << 24);
    }
};

// 10,000 ray casts of up to 50 m among 2,000 boxes, spheres and capsules spread over 100 x 100 m.
void BM_TenThousandRaycastsAmongTwoThousandColliders(benchmark::State& state) {
    Engine engine;
    PhysicsWorld physics;
    Lcg random;
    StaticBox({0, -0.5f, 0}, {100, 1, 100});
    // 1,999 props and the ground make the 2,000 colliders.
    for (int i = 0; i < 1999; ++i) {
        GameObject* object = GameObject::Create("Prop");
        // Braced lists are evaluated left to right, so the draws reach x, y and z in a fixed
        // order.
        object->transform().SetPosition(
            {random.Next() * 100 - 50, random.Next() * 4, random.Next() * 100 - 50});
        object->transform().SetEulerAngles({0, random.Next() * 360, 0});
        switch (i % 3) {
            case 0:
                object->AddComponent<BoxCollider>()->size = {0.5f + random.Next(), 0.5f + random.Next(),
                                                             0.5f + random.Next()};
                break;
            case 1:
                object->AddComponent<SphereCollider>()->radius = 0.2f + random.Next() * 0.5f;
                break;
            default:
                object->AddComponent<CapsuleCollider>()->radius = 0.3f;
                break;
        }
    }
    // No engine step runs in this benchmark, so the poses set above are synced by hand before the
    // first ray.
    physics.SyncTransforms();
    // Rays are drawn beforehand to keep the generator out of the timing.
    std::vector<Ray> rays;
    for (int i = 0; i < 10000; ++i) {
        const Vector3 origin{random.Next() * 100 - 50, 0.5f + random.Next() * 3, random.Next() * 100 - 50};
        const Vector3 direction{random.Next() - 0.5f, (random.Next() - 0.5f) * 0.3f, random.Next() - 0.5f};
        rays.emplace_back(origin, direction);
    }
    int hits = 0;
    for (auto _ : state) {
        RaycastHit hit;
        for (const Ray& ray : rays) hits += Physics::Raycast(ray, hit, 50) ? 1 : 0;
    }
    // Hits add up over all iterations, hence the division by rays times iterations.
    state.counters["hitRate"] = static_cast<double>(hits) / (10000.0 * state.iterations());
    state.SetItemsProcessed(state.iterations() * 10000);
}
BENCHMARK(BM_TenThousandRaycastsAmongTwoThousandColliders)->Unit(benchmark::kMillisecond);

// One walking step of the player's capsule through a furnished 10 x 10 m room: walls, a table,
// chairs, shelves, a sofa, boxes and a flight of stairs.
void BM_ControllerMoveThroughFurnishedRoom(benchmark::State& state) {
    Engine engine;
    PhysicsWorld physics;
    StaticBox({0, -0.5f, 0}, {12, 1, 12});
    for (const float side : {-5.f, 5.f}) {
        StaticBox({side, 1.5f, 0}, {0.2f, 3, 10});
        StaticBox({0, 1.5f, side}, {10, 3, 0.2f});
    }
    StaticBox({0, 2.9f, 0}, {10, 0.2f, 10});
    StaticBox({0, 0.4f, 0}, {1.6f, 0.8f, 0.9f});                                              // table
    for (int i = 0; i < 4; ++i) StaticBox({-1.2f + 0.8f * i, 0.25f, 1}, {0.4f, 0.5f, 0.4f});  // chairs
    for (int i = 0; i < 6; ++i)
        StaticBox({-4.6f, 0.3f + 0.4f * i, -3 + i * 0.05f}, {0.5f, 0.05f, 1.5f});               // shelves
    StaticBox({3.5f, 0.3f, -3.5f}, {2, 0.6f, 0.9f});                                            // sofa
    for (int i = 0; i < 10; ++i) StaticBox({-3 + 0.6f * i, 0.15f, -4.5f}, {0.3f, 0.3f, 0.3f});  // boxes
    // Each step stands on the floor: its centre is at half its height, so tops rise from 0.3 m to
    // 1.8 m.
    for (int i = 0; i < 6; ++i) StaticBox({3.5f, 0.15f * (i + 1), 1 + 0.3f * i}, {1, 0.3f * (i + 1), 0.3f});
    GameObject* player = GameObject::Create("Player");
    player->transform().SetPosition({-2, 0.08f, -2});
    auto* controller = player->AddComponent<CharacterController>();
    controller->center = {0, 1, 0};
    physics.SyncTransforms();
    engine.Step(1 / 60.f);
    controller->Move({0, -1, 0});
    float angle = 0;
    for (auto _ : state) {
        angle += 0.01f;
        // The constant -1 presses the capsule to the floor. Unhindered, x would swing 6 m either
        // side of its start, so the walk also runs into walls.
        const Vector3 walk{std::cos(angle) * 0.06f, -1, std::sin(angle * 1.3f) * 0.06f};
        benchmark::DoNotOptimize(controller->Move(walk));
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ControllerMoveThroughFurnishedRoom)->Unit(benchmark::kMicrosecond);

// 200 boxes and balls dropped in a loose stack into a walled pen, simulated at 50 Hz until all sleep.
// The balls have debris-like angular drag, or they would roll for half a minute.
void BM_TwoHundredFallingBodiesSettling(benchmark::State& state) {
    int steps = 0, awake = 0;
    for (auto _ : state) {
        Engine engine;
        PhysicsWorld physics;
        StaticBox({0, -0.5f, 0}, {40, 1, 40});
        for (const float side : {-6.f, 6.f}) {
            StaticBox({side, 1, 0}, {0.2f, 2, 12});
            StaticBox({0, 1, side}, {12, 2, 0.2f});
        }
        std::vector<Rigidbody*> bodies;
        for (int i = 0; i < 200; ++i) {
            GameObject* object = GameObject::Create("Debris");
            // Two layers of 10 x 10, relying on integer division: body 123 starts at x = -0.9, y =
            // 2.2, z = -1.6.
            object->transform().SetPosition(
                {(i % 10) * 0.7f - 3, 1 + (i / 100) * 0.8f + (i % 7) * 0.1f, ((i / 10) % 10) * 0.7f - 3});
            if (i % 2)
                object->AddComponent<BoxCollider>()->size = Vector3(0.4f);
            else
                object->AddComponent<SphereCollider>()->radius = 0.25f;
            bodies.push_back(object->AddComponent<Rigidbody>());
            // Even indices are the balls, matching the branch above.
            if (i % 2 == 0) bodies.back()->SetAngularDrag(1);
        }
        int run = 0;
        auto asleep = [&] {
            return std::all_of(bodies.begin(), bodies.end(), [](Rigidbody* b) { return b->IsSleeping(); });
        };
        // Gives up after 1,500 steps, 30 simulated seconds; bodies still moving then show up in
        // "awake".
        while (run < 1500 && !asleep()) {
            engine.Step(0.02f);
            ++run;
        }
        steps += run;
        // Overwritten on each run, so the counter reports the last one, while steps are summed and
        // averaged.
        awake = static_cast<int>(
            std::count_if(bodies.begin(), bodies.end(), [](Rigidbody* b) { return !b->IsSleeping(); }));
    }
    state.counters["awake"] = awake;
    state.counters["stepsToSleep"] = static_cast<double>(steps) / state.iterations();
    state.counters["stepsPerSecond"] =
        benchmark::Counter(static_cast<double>(steps), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_TwoHundredFallingBodiesSettling)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
