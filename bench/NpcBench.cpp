#include <benchmark/benchmark.h>

#include "platform/anim/AnimatorSystem.h"
#include "platform/core/Engine.h"
#include "platform/core/Transform.h"
#include "platform/nav/NavMeshSurface.h"
#include "platform/npc/NpcAgent.h"
#include "platform/npc/NpcNoise.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/PhysicsWorld.h"

namespace {

using namespace platform;

void StaticBox(const Vector3& center, const Vector3& size) {
    GameObject* object = GameObject::Create("Box");
    object->transform().SetPosition(center);
    object->AddComponent<BoxCollider>()->size = size;
}

// A 40 x 40 m yard with a few walls and `count` agents patrolling across it; the player stands in
// the middle, where most of them see and chase it, or far off, where they only walk their rounds.
// Their figures play on the animator, as in the game.
struct Yard {
    Engine engine;
    PhysicsWorld physics;
    AnimatorSystem animators{engine};
    std::vector<NpcAgent*> agents;

    Yard(int count, bool playerInTheYard) {
        StaticBox({0, -0.5f, 0}, {40, 1, 40});
        for (int i = 0; i < 6; ++i) StaticBox({-15 + 6.f * static_cast<float>(i), 1.5f, 6}, {3, 3, 0.3f});
        GameObject::Create("Navigation")->AddComponent<NavMeshSurface>();
        GameObject* player = GameObject::Create("Player");
        player->SetTag("Player");
        player->transform().SetPosition(playerInTheYard ? Vector3(0) : Vector3(500, 0, 500));
        auto* capsule = player->AddComponent<CapsuleCollider>();
        capsule->center = {0, 0.9f, 0};
        for (int i = 0; i < count; ++i) {
            const float x = -18 + 1.8f * static_cast<float>(i);
            GameObject* object = GameObject::Create("Guard");
            object->transform().SetPosition({x, 0, -12});
            auto* agent = object->AddComponent<NpcAgent>();
            agent->patrol = {{{x, 0, -12}, 0.5f}, {{x, 0, 14}, 0.5f}};
            agents.push_back(agent);
        }
        engine.StepFrames(120, 1.f / 60);  // warm: paths planned, buffers grown
    }
};

void BM_FrameWithAgents(benchmark::State& state) {
    Yard yard(static_cast<int>(state.range(0)), true);
    for (auto _ : state) yard.engine.Step(1.f / 60);
    state.counters["agents"] = static_cast<double>(state.range(0));
}
// 0 agents is the yard's own frame (physics, the player): the difference is the agents' cost.
BENCHMARK(BM_FrameWithAgents)->Arg(0)->Arg(20)->Unit(benchmark::kMicrosecond);

void BM_FrameWithTwentyPatrollingAgents(benchmark::State& state) {
    Yard yard(20, false);
    for (auto _ : state) yard.engine.Step(1.f / 60);
}
BENCHMARK(BM_FrameWithTwentyPatrollingAgents)->Unit(benchmark::kMicrosecond);

// Each shot sends the patrolling agents in hearing range to look.
void BM_ShotHeardByTwentyAgents(benchmark::State& state) {
    Yard yard(20, false);
    for (auto _ : state) NpcNoise::Emit({0, 1, 0}, 30, NoiseKind::Shot);
}
BENCHMARK(BM_ShotHeardByTwentyAgents)->Unit(benchmark::kMicrosecond);

}  // namespace
