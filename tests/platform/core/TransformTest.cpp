/*
 * Checks the rotation conventions, the angle and smoothing helpers, and the hierarchy, where a
 * world pose is built from the parent's pose and a local one. Hierarchy tests construct an Engine
 * before creating objects, then work through the plain pointers that Create returns. Vectors are
 * compared with a small tolerance, since rotations leave rounding errors.
 */
#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/core/Transform.h"

using namespace platform;

namespace {

void ExpectNear(const Vector3& actual, const Vector3& expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f);
    EXPECT_NEAR(actual.y, expected.y, 1e-4f);
    EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

TEST(MathTest, EulerConventions) {
    // Positive yaw turns forward towards +X, positive pitch tips it down and positive roll lifts
    // right towards up.
    ExpectNear(math::Euler(0, 90, 0) * math::kForward, {1, 0, 0});
    ExpectNear(math::Euler(90, 0, 0) * math::kForward, {0, -1, 0});
    ExpectNear(math::Euler(0, 0, 90) * math::kRight, {0, 1, 0});
    // The yaw of 200 has to come back as 200, not as the equal angle -160.
    const Vector3 angles{30, 200, 10};
    const Vector3 back = math::EulerAngles(math::Euler(angles));
    ExpectNear(back, angles);
    ExpectNear(math::LookRotation({1, 0, 0}) * math::kForward, {1, 0, 0});
}

TEST(MathTest, AngleHelpers) {
    EXPECT_NEAR(math::SignedAngle({0, 0, 1}, {1, 0, 0}, {0, 1, 0}), 90, 1e-3);
    EXPECT_NEAR(math::SignedAngle({0, 0, 1}, {-1, 0, 0}, {0, 1, 0}), -90, 1e-3);
    // The short way from 350 to 10 is +20, so half of it gives 360; the result is not wrapped to
    // 0.
    EXPECT_NEAR(math::LerpAngle(350, 10, 0.5f), 360, 1e-3);
    EXPECT_FLOAT_EQ(math::MoveTowards(0.f, 10.f, 3.f), 3.f);
    EXPECT_FLOAT_EQ(math::MoveTowards(9.f, 10.f, 3.f), 10.f);
    float velocity = 0;
    float value = 0;
    for (int i = 0; i < 200; ++i) value = math::SmoothDamp(value, 1.f, velocity, 0.1f, 0.02f);
    EXPECT_NEAR(value, 1.f, 1e-3);
}

TEST(TransformTest, WorldPoseFollowsTheParent) {
    Engine engine;
    GameObject* parent = GameObject::Create("parent");
    GameObject* child = GameObject::Create("child", parent);
    parent->transform().SetPosition({10, 0, 0});
    parent->transform().SetEulerAngles({0, 90, 0});
    child->transform().SetLocalPosition({0, 0, 1});
    ExpectNear(child->transform().position(), {11, 0, 0});
    ExpectNear(child->transform().forward(), {1, 0, 0});
    // The offset from the parent is (0, 5, -2); undoing the yaw of 90 maps world -Z to local +X,
    // which gives (2, 5, 0).
    child->transform().SetPosition({10, 5, -2});
    ExpectNear(child->transform().localPosition(), {2, 5, 0});
}

TEST(TransformTest, SetParentKeepsOrResetsTheWorldPose) {
    Engine engine;
    GameObject* a = GameObject::Create("a");
    GameObject* b = GameObject::Create("b");
    a->transform().SetPosition({5, 0, 0});
    b->transform().SetPosition({1, 2, 3});
    b->SetParent(a, true);
    ExpectNear(b->transform().position(), {1, 2, 3});
    // The local position under a is (1 - 5, 2, 3); kept as it is without a parent, it becomes the
    // world position.
    b->SetParent(nullptr, false);
    ExpectNear(b->transform().position(), {-4, 2, 3});
    b->SetParent(a, false);
    ExpectNear(b->transform().position(), {1, 2, 3});
    EXPECT_EQ(a->GetChild(0), b);
    a->SetParent(b);  // would make a cycle: refused
    EXPECT_EQ(a->parent(), nullptr);
}

TEST(TransformTest, SiblingOrder) {
    Engine engine;
    GameObject* root = GameObject::Create("root");
    GameObject* x = GameObject::Create("x", root);
    GameObject* y = GameObject::Create("y", root);
    GameObject* z = GameObject::Create("z", root);
    z->SetSiblingIndex(0);
    EXPECT_EQ(root->GetChild(0), z);
    EXPECT_EQ(x->GetSiblingIndex(), 1);
    x->SetAsLastSibling();
    EXPECT_EQ(root->GetChild(2), x);
    EXPECT_EQ(y->Path(), "root/y");
}

}  // namespace
