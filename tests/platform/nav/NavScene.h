/*
 * Gives each test a fresh engine and physics world, with helpers that place box colliders, bake a
 * surface over them and step time at 60 frames a second.
 */
#pragma once
// A small fixture for navigation tests: an engine with a physics world and builders for boxes.
#include <gtest/gtest.h>

#include <string>

#include "platform/core/Engine.h"
#include "platform/core/Transform.h"
#include "platform/nav/NavMeshSurface.h"
#include "platform/nav/Navigation.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsWorld.h"

namespace nav_test {

using namespace platform;

class NavScene : public ::testing::Test {
protected:
    // Declared before the physics world, so it is built first and destroyed last.
    Engine engine;
    PhysicsWorld physics;

    GameObject* Box(const std::string& name, const Vector3& center, const Vector3& size) {
        GameObject* object = GameObject::Create(name);
        object->transform().SetPosition(center);
        object->AddComponent<BoxCollider>()->size = size;
        return object;
    }
    // Sunk by half its thickness, so the walking surface is at y = 0.
    GameObject* Floor(float size = 30) { return Box("Floor", {0, -0.5f, 0}, {size, 1, size}); }
    // Bakes at once: boxes meant for the first mesh must be placed before this call.
    NavMeshSurface* Surface() {
        auto* surface = GameObject::Create("Navigation")->AddComponent<NavMeshSurface>();
        surface->EnsureBuilt();
        return surface;
    }
    void Frames(int count) { engine.StepFrames(count, 1.f / 60); }
};

}  // namespace nav_test
