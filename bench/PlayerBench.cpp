// One frame of the player walking through PlayerTestRoom, headless: the whole engine frame (input,
// movement on the character controller, camera, camera springs, the physics step), and the
// player's own parts alone (input, movement and camera called directly, no other frame work).
#include <benchmark/benchmark.h>

#include "framework/player/CameraPhysicsHandler.h"
#include "framework/player/PlayerCamera.h"
#include "framework/player/PlayerInput_PC.h"
#include "framework/player/PlayerMovement.h"
#include "platform/core/Engine.h"
#include "platform/core/Transform.h"
#include "platform/data/AssetDatabase.h"
#include "platform/data/SceneManager.h"
#include "platform/input/InputSystem.h"
#include "platform/physics/PhysicsWorld.h"

namespace {

using namespace platform;

constexpr float kFrame = 1.f / 60;

struct Room {
    Engine engine;
    PhysicsWorld physics{engine};
    InputSystem input{engine};
    SceneManager scenes{engine};
    GameObject* player = nullptr;

    Room() {
        AssetDatabase::Clear();
        scenes.LoadNow("PlayerTestRoom");
        player = engine.activeScene().roots().back().get();
        engine.StepFrames(30, kFrame);
    }
    // Walks in a circle round the room's open floor, so the run never ends at a wall.
    void Walk() {
        input.SetAxis("Vertical", 1, 1e6f);
        input.SetAxis("Mouse X", 0.4f, 1e6f);
    }
};

void BM_PlayerFrameInTheRoom(benchmark::State& state) {
    Room room;
    room.player->transform().SetPosition({-4, 0, 9});
    room.Walk();
    for (auto _ : state) room.engine.Step(kFrame);
    state.SetLabel("whole engine frame, walking");
}
BENCHMARK(BM_PlayerFrameInTheRoom)->Unit(benchmark::kMicrosecond);

void BM_PlayerPartsOnly(benchmark::State& state) {
    Room room;
    room.player->transform().SetPosition({-4, 0, 9});
    room.Walk();
    room.engine.StepFrames(5, kFrame);
    GameObject& player = *room.player;
    auto* input = player.GetComponent<Varnholt::PlayerInput_PC>();
    auto* movement = player.GetComponent<Varnholt::PlayerMovement>();
    auto* look = player.GetComponentInChildren<Varnholt::PlayerCamera>();
    auto* springs = player.GetComponentInChildren<Varnholt::CameraPhysicsHandler>();
    int frame = 0;
    for (auto _ : state) {
        input->Update();
        movement->Update();
        // About one physics step per frame at 60 frames and 50 steps a second.
        if (++frame % 6 != 0) springs->FixedUpdate();
        look->LateUpdate();
        springs->LateUpdate();
    }
    state.SetLabel("input + movement + camera + camera springs");
}
BENCHMARK(BM_PlayerPartsOnly)->Unit(benchmark::kMicrosecond);

}  // namespace
