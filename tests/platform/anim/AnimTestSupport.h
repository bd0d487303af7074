#pragma once
// An engine with the animation service over the animation fixtures (tests/fixtures/anim as the
// assets folder), and an object "Rig" with a child "Box" that the fixture clips move.
#include <gtest/gtest.h>

#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorSystem.h"
#include "platform/core/Engine.h"
#include "platform/core/Paths.h"
#include "platform/core/Transform.h"
#include "platform/data/AssetDatabase.h"
#include "platform/render/Light.h"

namespace anim_test {

class AnimTest : public ::testing::Test {
protected:
    AnimTest() {
        platform::Paths::SetStreamingAssetsPath(HM_SOURCE_DIR "/tests/fixtures/anim");
        platform::AssetDatabase::Clear();
        rig = platform::GameObject::Create("Rig");
        box = platform::GameObject::Create("Box", rig);
        light = box->AddComponent<platform::Light>();
        engine.clock().maximumDeltaTime = 10;  // long frames are what some tests are about
    }
    ~AnimTest() override {
        platform::Paths::SetStreamingAssetsPath("");
        platform::AssetDatabase::Clear();
    }
    platform::Animator& Animate(const char* controller) {
        animator = rig->AddComponent<platform::Animator>();
        animator->controller.SetPath(controller);
        animator->Rebind();
        return *animator;
    }
    void Frames(int count, float dt = 1.f / 60) { engine.StepFrames(count, dt); }
    float BoxY() const { return box->transform().localPosition().y; }

    platform::Engine engine;
    platform::AnimatorSystem animators{engine};
    platform::GameObject* rig = nullptr;
    platform::GameObject* box = nullptr;
    platform::Light* light = nullptr;
    platform::Animator* animator = nullptr;
};

}  // namespace anim_test
