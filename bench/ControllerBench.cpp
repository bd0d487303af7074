// The character controller's move solver on its own, on plain frame data: a grounded walking move
// among furniture and at the edge of a drop, and the same walk through the controller component.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Transform.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/CharacterMoveSolver.h"
#include "platform/physics/PhysicsWorld.h"

namespace {

using namespace platform;

struct Room {
    Engine engine;
    PhysicsWorld physics;
    CharacterController* controller = nullptr;

    Room() {
        Box({0, -0.5f, 0}, {12, 1, 12});
        for (const float side : {-5.f, 5.f}) {
            Box({side, 1.5f, 0}, {0.2f, 3, 10});
            Box({0, 1.5f, side}, {10, 3, 0.2f});
        }
        Box({0, 0.4f, 0}, {1.6f, 0.8f, 0.9f});                                              // table
        for (int i = 0; i < 4; ++i) Box({-1.2f + 0.8f * i, 0.25f, 1}, {0.4f, 0.5f, 0.4f});  // chairs
        for (int i = 0; i < 6; ++i) Box({3.5f, 0.15f * (i + 1), 1 + 0.3f * i}, {1, 0.3f * (i + 1), 0.3f});
        Box({-3, 1, -3}, {2, 2, 2});  // a crate to walk off
        GameObject* player = GameObject::Create("Player");
        player->transform().SetPosition({-2, 0.08f, -2});
        controller = player->AddComponent<CharacterController>();
        controller->center = {0, 1, 0};
        physics.SyncTransforms();
        engine.Step(1 / 60.f);
    }
    static void Box(const Vector3& centre, const Vector3& size) {
        GameObject* object = GameObject::Create("Box");
        object->transform().SetPosition(centre);
        object->AddComponent<BoxCollider>()->size = size;
    }
};

void SolveMoves(benchmark::State& state, const Vector3& centre) {
    Room room;
    std::vector<CharacterSweepHit> hits;
    hits.reserve(16);
    float angle = 0;
    for (auto _ : state) {
        angle += 0.01f;
        CharacterMoveSolver solver(*room.controller, room.physics, hits);
        const Vector3 walk{std::cos(angle) * 0.04f, -1, std::sin(angle) * 0.04f};
        benchmark::DoNotOptimize(solver.Move({centre, walk, 1 / 60.f, true}));
    }
    state.SetItemsProcessed(state.iterations());
}

void BM_SolverGroundedMoveOnTheFloor(benchmark::State& state) {
    SolveMoves(state, {-2, 1.08f, -2});
}
BENCHMARK(BM_SolverGroundedMoveOnTheFloor)->Unit(benchmark::kMicrosecond);

// On the crate's top, the axis just past its edge: the press finds only the rim and lets go.
void BM_SolverGroundedMoveAtTheEdgeOfADrop(benchmark::State& state) {
    SolveMoves(state, {-1.95f, 3.08f, -3});
}
BENCHMARK(BM_SolverGroundedMoveAtTheEdgeOfADrop)->Unit(benchmark::kMicrosecond);

void BM_ControllerWalksRoundTheRoom(benchmark::State& state) {
    Room room;
    float angle = 0;
    for (auto _ : state) {
        angle += 0.01f;
        const Vector3 walk{std::cos(angle) * 0.06f, room.controller->isGrounded() ? -1.f : -0.1f,
                           std::sin(angle * 1.3f) * 0.06f};
        benchmark::DoNotOptimize(room.controller->Move(walk));
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ControllerWalksRoundTheRoom)->Unit(benchmark::kMicrosecond);

}  // namespace
