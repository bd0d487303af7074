#pragma once
// A small fixture for physics tests: an engine, its physics world, and builders for bodies.
#include <gtest/gtest.h>

#include <string>

#include "platform/core/Engine.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"

namespace physics_test {

using namespace platform;

class PhysicsScene : public ::testing::Test {
protected:
    Engine engine;
    PhysicsWorld physics;  // after the engine: goes first, and the engine's teardown finds no world

    GameObject* Box(const std::string& name, const Vector3& position, const Vector3& size, int layer = 0,
                    bool trigger = false) {
        GameObject* object = GameObject::Create(name);
        object->SetLayer(layer);
        object->transform().SetPosition(position);
        auto* box = object->AddComponent<BoxCollider>();
        box->size = size;
        box->isTrigger = trigger;
        Physics::SyncTransforms();
        return object;
    }
    GameObject* Ball(const std::string& name, const Vector3& position, float radius, int layer = 0) {
        GameObject* object = GameObject::Create(name);
        object->SetLayer(layer);
        object->transform().SetPosition(position);
        object->AddComponent<SphereCollider>()->radius = radius;
        Physics::SyncTransforms();
        return object;
    }
    Rigidbody* Body(GameObject* object, float mass = 1) {
        auto* body = object->AddComponent<Rigidbody>();
        body->SetMass(mass);
        return body;
    }
    GameObject* Floor(float top = 0, float size = 40) {
        return Box("Floor", {0, top - 0.5f, 0}, {size, 1, size});
    }
    // A player-sized controller whose feet are at `feet`.
    CharacterController* Player(const Vector3& feet) {
        GameObject* object = GameObject::Create("Player");
        object->transform().SetPosition(feet);
        auto* controller = object->AddComponent<CharacterController>();
        controller->height = 2;
        controller->radius = 0.5f;
        controller->center = {0, 1, 0};
        return controller;
    }
    // The player's feet: the origin of its object.
    static Vector3 Feet(const CharacterController& controller) { return controller.transform().position(); }
};

}  // namespace physics_test
