#pragma once
// A small fixture for agent tests: a floor with a navigation mesh, a target tagged "Player" with a
// capsule, a receiver that counts the blows it takes, and the animation service for the figures.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/anim/AnimatorSystem.h"
#include "platform/core/Engine.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/nav/NavMeshSurface.h"
#include "platform/npc/NpcAgent.h"
#include "platform/npc/NpcDamageReceiver.h"
#include "platform/npc/NpcVisibility.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsWorld.h"

namespace npc_test {

using namespace platform;

class CountingReceiver : public Component, public NpcDamageReceiver {
public:
    std::vector<NpcHit> hits;
    std::vector<float> times;
    void TakeNpcDamage(const NpcHit& hit) override {
        hits.push_back(hit);
        times.push_back(Time::time());
    }
};

class NpcScene : public ::testing::Test {
protected:
    Engine engine;
    PhysicsWorld physics;
    AnimatorSystem animators{engine};

    GameObject* Box(const std::string& name, const Vector3& center, const Vector3& size) {
        GameObject* object = GameObject::Create(name);
        object->transform().SetPosition(center);
        object->AddComponent<BoxCollider>()->size = size;
        return object;
    }
    void Ground(float size = 40) {
        Box("Floor", {0, -0.5f, 0}, {size, 1, size});
        GameObject::Create("Navigation")->AddComponent<NavMeshSurface>();
    }
    GameObject* Player(const Vector3& feet) {
        GameObject* player = GameObject::Create("Player");
        player->SetTag("Player");
        player->transform().SetPosition(feet);
        auto* capsule = player->AddComponent<CapsuleCollider>();
        capsule->radius = 0.35f;
        capsule->height = 1.8f;
        capsule->center = {0, 0.9f, 0};
        receiver = player->AddComponent<CountingReceiver>();
        return player;
    }
    // An agent standing at `feet` facing +z (yaw 0), with the patrol route given.
    NpcAgent* Agent(const Vector3& feet, std::vector<NpcPatrolPoint> route = {}, float yaw = 0) {
        GameObject* object = GameObject::Create("Guard");
        object->transform().SetPosition(feet);
        object->transform().SetEulerAngles({0, yaw, 0});
        auto* agent = object->AddComponent<NpcAgent>();
        agent->patrol = std::move(route);
        return agent;
    }
    void Frames(int count) { engine.StepFrames(count, 1.f / 60); }
    void Seconds(float seconds) { engine.StepSeconds(seconds, 1.f / 60); }
    // Steps until `done` holds or `seconds` pass; true if it held.
    template <class Done>
    bool Until(float seconds, Done done) {
        for (float t = 0; t < seconds; t += 1.f / 60) {
            Frames(1);
            if (done()) return true;
        }
        return false;
    }

    CountingReceiver* receiver = nullptr;
};

}  // namespace npc_test
