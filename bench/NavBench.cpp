#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>

#include "platform/core/Engine.h"
#include "platform/core/Transform.h"
#include "platform/nav/NavGeometry.h"
#include "platform/nav/NavMeshSurface.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"

namespace {

using namespace platform;

void StaticBox(const Vector3& center, const Vector3& size, float yaw = 0) {
    GameObject* object = GameObject::Create("Box");
    object->transform().SetPosition(center);
    object->transform().SetEulerAngles({0, yaw, 0});
    object->AddComponent<BoxCollider>()->size = size;
}

// A house of 10 x 8 m: floor, four walls with a doorway in the front, an inner wall with a door
// gap, a table, a bed, a cupboard and a car-sized box in front.
void House(const Vector3& at, float yaw) {
    const Quaternion turn = math::Euler(0, yaw, 0);
    const auto box = [&](const Vector3& local, const Vector3& size) { StaticBox(at + turn * local, size, yaw); };
    box({0, 0.05f, 0}, {10, 0.1f, 8});
    box({0, 1.5f, 4}, {10, 3, 0.2f});
    box({-5, 1.5f, 0}, {0.2f, 3, 8});
    box({5, 1.5f, 0}, {0.2f, 3, 8});
    box({-3, 1.5f, -4}, {4, 3, 0.2f});
    box({3, 1.5f, -4}, {4, 3, 0.2f});
    box({1, 1.5f, 0}, {0.2f, 3, 5});
    box({-2, 0.4f, 1}, {1.6f, 0.8f, 0.9f});
    box({3, 0.3f, 2.5f}, {1.8f, 0.6f, 2});
    box({-4.4f, 1, -2}, {0.8f, 2, 1.5f});
    box({0, 0.75f, -7}, {4.2f, 1.5f, 1.8f});
}

// The town: 300 x 300 m of ground, 100 houses in a grid of streets, with kerbs along them.
void Town() {
    StaticBox({0, -0.5f, 0}, {300, 1, 300});
    for (int row = 0; row < 10; ++row) {
        for (int column = 0; column < 10; ++column) {
            const Vector3 at(-135 + 30.f * static_cast<float>(column), 0, -135 + 30.f * static_cast<float>(row));
            House(at, static_cast<float>((row + column) % 4) * 90);
        }
        StaticBox({0, 0.08f, -120 + 30.f * static_cast<float>(row)}, {300, 0.16f, 0.3f});
    }
}

void BM_NavMeshBuildOfATown(benchmark::State& state) {
    Engine engine;
    PhysicsWorld physics;
    Town();
    auto* surface = GameObject::Create("Navigation")->AddComponent<NavMeshSurface>();
    for (auto _ : state) {
        surface->Build();
        benchmark::DoNotOptimize(surface->mesh().polygonCount());
    }
    state.counters["polygons"] = static_cast<double>(surface->mesh().polygonCount());
    state.counters["tiles"] = static_cast<double>(surface->mesh().tileCount());
}
BENCHMARK(BM_NavMeshBuildOfATown)->Unit(benchmark::kMillisecond)->Iterations(3);

// The same town built as a window's scene switch builds it: gathering the colliders once, then
// tiles for SceneManager-stepped frames of NavMeshSurface::kFrameBudgetSeconds each. The figures
// that matter are the longest frame's share and the number of frames until paths are found.
void BM_NavMeshBuildOfATownSpreadOverFrames(benchmark::State& state) {
    Engine engine;
    PhysicsWorld physics;
    Town();
    NavGeometry geometry;
    double longest = 0, gathering = 0;
    int frames = 0;
    using Clock = std::chrono::steady_clock;
    const auto since = [](Clock::time_point start) { return std::chrono::duration<double, std::milli>(Clock::now() - start).count(); };
    for (auto _ : state) {
        NavMesh mesh;
        const Clock::time_point start = Clock::now();
        geometry.Clear();
        NavGeometry::Collect(nullptr, -1, geometry);
        mesh.BeginBuild(geometry, NavMeshSettings{});
        gathering = since(start);
        frames = 0;
        longest = 0;
        for (bool done = false; !done; ++frames) {
            const Clock::time_point frame = Clock::now();
            done = mesh.BuildSome(geometry, NavMeshSurface::kFrameBudgetSeconds);
            longest = std::max(longest, since(frame));
        }
        benchmark::DoNotOptimize(mesh.polygonCount());
    }
    state.counters["gather_ms"] = gathering;
    state.counters["longest_frame_ms"] = longest;
    state.counters["frames"] = frames;
}
BENCHMARK(BM_NavMeshBuildOfATownSpreadOverFrames)->Unit(benchmark::kMillisecond)->Iterations(3);

// A door swings in one house: the tiles round it are rebuilt.
void BM_NavMeshTileRebuildForADoor(benchmark::State& state) {
    Engine engine;
    PhysicsWorld physics;
    Town();
    auto* surface = GameObject::Create("Navigation")->AddComponent<NavMeshSurface>();
    surface->Build();
    const Bounds door{{-135, 1.2f, -139}, {0.6f, 1.2f, 0.6f}};
    for (auto _ : state) {
        surface->MarkDirty(door);
        surface->RebuildDirtyTiles();
    }
}
BENCHMARK(BM_NavMeshTileRebuildForADoor)->Unit(benchmark::kMillisecond);

// 1,000 paths between houses across the town.
void BM_ThousandPathQueries(benchmark::State& state) {
    Engine engine;
    PhysicsWorld physics;
    Town();
    auto* surface = GameObject::Create("Navigation")->AddComponent<NavMeshSurface>();
    surface->Build();
    const NavMesh& mesh = surface->mesh();
    std::vector<std::pair<Vector3, Vector3>> trips;
    uint32_t seed = 7;
    const auto next = [&seed] {
        seed = seed * 1664525u + 1013904223u;
        return static_cast<float>(seed >> 8) / static_cast<float>(1u << 24);
    };
    for (int i = 0; i < 1000; ++i)
        trips.push_back({{next() * 280 - 140, 0, next() * 280 - 140}, {next() * 280 - 140, 0, next() * 280 - 140}});
    NavMeshPath path;
    int found = 0;
    for (auto _ : state) {
        found = 0;
        for (const auto& [from, to] : trips) found += mesh.CalculatePath(from, to, path) ? 1 : 0;
        benchmark::DoNotOptimize(found);
    }
    state.counters["found"] = found;
}
BENCHMARK(BM_ThousandPathQueries)->Unit(benchmark::kMillisecond);

}  // namespace
