// The player's interaction update (the aim search) with 200 interactive objects within reach:
// looking straight at one (the view ray decides), looking between them (the nearest in the view
// cone is chosen, lines of sight in order of angle), and with all of them behind the player.
// Each also reports heap allocations per update; and the outline switched on and off as the aim
// enters and leaves an object.
#include <benchmark/benchmark.h>

#include <cmath>

#include "framework/actor/Player.h"
#include "framework/items/InteractiveObject.h"
#include "framework/items/Outline1.h"
#include "framework/items/PlayerInteraction.h"
#include "platform/core/Engine.h"
#include "platform/core/Random.h"
#include "platform/core/Transform.h"
#include "platform/data/TypeRegistry.h"
#include "platform/input/InputSystem.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsWorld.h"
#include "tests/support/AllocationCounter.h"

namespace {

using namespace platform;

constexpr float kFrame = 1.f / 60;
constexpr int kObjects = 200;
const Vector3 kEye{0, 1.6f, 0};

enum class Layout { StraightAhead, BetweenObjects, AllBehind };

struct Room {
    Engine engine;
    PhysicsWorld physics{engine};
    InputSystem input{engine};
    Varnholt::Items::PlayerInteraction* interaction = nullptr;

    explicit Room(Layout layout) {
        GameObject* player = engine.CreateObject("Player", nullptr, nullptr, true);
        auto* body = player->AddComponent<CharacterController>();
        body->height = 1.8f;
        body->radius = 0.35f;
        body->center = {0, 0.9f, 0};
        player->AddComponent<Varnholt::Player>();
        GameObject* eye = engine.CreateObject("Eye", player);
        eye->transform().SetLocalPosition(kEye);
        interaction = eye->AddComponent<Varnholt::Items::PlayerInteraction>();
        engine.Release(*player);
        Random random(17);
        for (int i = 0; i < kObjects; ++i) Place(random, layout, i);
        if (layout == Layout::StraightAhead) Object(kEye + Vector3(0, 0, 1.2f), 0.2f);
        Physics::SyncTransforms();
        engine.StepFrames(2, kFrame);
    }
    void Place(Random& random, Layout layout, int index) {
        for (;;) {
            Vector3 offset = random.InsideUnitSphere() * 1.9f;
            if (glm::length(offset) < 0.5f) continue;
            if (layout == Layout::AllBehind) offset.z = -std::abs(offset.z) - 0.4f;
            // Keep the view line itself clear, so that only the straight-ahead layout hits one.
            if (offset.z > 0 && std::hypot(offset.x, offset.y) < 0.15f) continue;
            if (glm::length(offset) > 1.95f) continue;
            Object(kEye + offset, 0.06f);
            (void)index;
            return;
        }
    }
    void Object(const Vector3& position, float size) {
        GameObject* object = engine.CreateObject("Interactive");
        object->transform().SetPosition(position);
        object->AddComponent<BoxCollider>()->size = Vector3(size);
        object->AddComponent<Varnholt::Items::InteractiveObject>();
    }
};

void Run(benchmark::State& state, Layout layout, const char* label) {
    Room room(layout);
    room.interaction->UpdateInteraction();
    const long start = AllocationCounter::Count();
    for (auto _ : state) room.interaction->UpdateInteraction();
    state.counters["allocs/iter"] = benchmark::Counter(static_cast<double>(AllocationCounter::Count() - start),
                                                       benchmark::Counter::kAvgIterations);
    state.SetLabel(label);
}

void BM_InteractionLookingAtOne(benchmark::State& state) {
    Run(state, Layout::StraightAhead, "200 in reach, the view ray hits one");
}
BENCHMARK(BM_InteractionLookingAtOne)->Unit(benchmark::kMicrosecond);

void BM_InteractionLookingBetween(benchmark::State& state) {
    Run(state, Layout::BetweenObjects, "200 in reach, nearest in the view cone");
}
BENCHMARK(BM_InteractionLookingBetween)->Unit(benchmark::kMicrosecond);

void BM_InteractionAllBehind(benchmark::State& state) {
    Run(state, Layout::AllBehind, "200 in reach, none in the view cone");
}
BENCHMARK(BM_InteractionAllBehind)->Unit(benchmark::kMicrosecond);

// The aim entering and leaving an object: its outline on and off around a mesh, the pick button.
void BM_OutlineOnAndOff(benchmark::State& state) {
    Engine engine;
    GameObject* object = engine.CreateObject("Clock", nullptr, nullptr, true);
    auto* interactive = object->AddComponent<Varnholt::Items::InteractiveObject>();
    object->AddComponent<Varnholt::Items::Outline1>()->SetEnabled(false);
    // By name: the renderer's headers and the physics' cannot share a file (both define Bounds).
    engine.CreateObject("Model", object)->AddComponent(TypeRegistry::Create("MeshRenderer"));
    engine.Release(*object);
    engine.Step(kFrame);
    interactive->OnRaycastStart(nullptr);  // the unlinked game says so once, here
    interactive->OnRaycastEnd(nullptr);
    const long start = AllocationCounter::Count();
    for (auto _ : state) {
        interactive->OnRaycastStart(nullptr);
        interactive->OnRaycastEnd(nullptr);
    }
    state.counters["allocs/iter"] = benchmark::Counter(static_cast<double>(AllocationCounter::Count() - start),
                                                       benchmark::Counter::kAvgIterations);
    if (object->GetComponent<Varnholt::Items::Outline1>()->OutlinedMeshCount() != 0)
        state.SkipWithError("left on");
}
BENCHMARK(BM_OutlineOnAndOff);

}  // namespace
