#include "platform/npc/NpcFigure.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Engine.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/data/FieldVisitor.h"
#include "platform/data/TypeRegistry.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"

namespace platform {

namespace {
const bool registered = TypeRegistry::Add<NpcFigure>().done();

constexpr float kPi = 3.14159265f;
constexpr float kWalkSwing = 25;  // degrees of leg swing at walking pace
constexpr float kRunSwing = 42;
constexpr float kStridePerMetre = 3.2f;  // radians of the swing cycle per metre walked

float Pulse(float time, float duration) {
    return time < duration ? std::sin(kPi * time / duration) : 0.f;
}
}  // namespace

void NpcFigure::Reflect(FieldVisitor& v) {
    Field(v, "figureScale", figureScale);
    Field(v, "bodyColor", bodyColor);
    Field(v, "headColor", headColor);
    Field(v, "legColor", legColor);
    Field(v, "runSpeed", runSpeed);
}

void NpcFigure::Awake() {
    Build();
}

Transform* NpcFigure::AddPart(PartIndex index, const char* name, Transform& parent, const Vector3& joint,
                              const Vector3& size, float hang, const Color& color) {
    GameObject* pivot = GameObject::Create(name, &parent.gameObject());
    pivot->transform().SetLocalPosition(joint);
    GameObject* shape = GameObject::Create("Shape", pivot);
    // The box hangs below its joint (legs, arms) or stands on it (torso, head).
    shape->transform().SetLocalPosition({0, hang * size.y * 0.5f, 0});
    shape->transform().SetLocalScale(size);
    auto* renderer = shape->AddComponent<MeshRenderer>();
    renderer->mesh = Asset<Mesh>(std::string("builtin/Box"));
    renderer->SetSharedMaterials({Material::Create(color)});
    parts_[index] = Part{&pivot->transform(), &shape->transform(), size};
    return &pivot->transform();
}

// A dark band across the front of the head: players read where a guard looks from it.
void NpcFigure::AddEyes(Transform& head) {
    GameObject* eyes = GameObject::Create("Eyes", &head.gameObject());
    eyes->transform().SetLocalPosition({0, 0.18f, 0.121f});
    eyes->transform().SetLocalScale({0.17f, 0.045f, 0.01f});
    auto* renderer = eyes->AddComponent<MeshRenderer>();
    renderer->mesh = Asset<Mesh>(std::string("builtin/Box"));
    renderer->SetSharedMaterials({Material::Create(Color(0.08f, 0.08f, 0.1f, 1))});
}

void NpcFigure::Build() {
    // A clone of an agent brings a copy of the original's figure along: build a fresh one.
    if (GameObject* copied = gameObject().Find("Figure")) {
        copied->SetName("Figure (copy)");
        copied->SetActive(false);
        Engine::current().Destroy(copied);
    }
    root_ = GameObject::Create("Figure", &gameObject());
    root_->transform().SetLocalScale(Vector3(figureScale));
    Transform& root = root_->transform();
    Transform* torso = AddPart(kTorso, "Torso", root, {0, 0.9f, 0}, {0.44f, 0.62f, 0.24f}, 1, bodyColor);
    Transform* head = AddPart(kHead, "Head", *torso, {0, 0.62f, 0}, {0.24f, 0.28f, 0.24f}, 1, headColor);
    AddEyes(*head);
    AddPart(kArmLeft, "ArmLeft", *torso, {-0.29f, 0.56f, 0}, {0.12f, 0.62f, 0.12f}, -1, bodyColor);
    AddPart(kArmRight, "ArmRight", *torso, {0.29f, 0.56f, 0}, {0.12f, 0.62f, 0.12f}, -1, bodyColor);
    AddPart(kLegLeft, "LegLeft", root, {-0.11f, 0.9f, 0}, {0.16f, 0.9f, 0.18f}, -1, legColor);
    AddPart(kLegRight, "LegRight", root, {0.11f, 0.9f, 0}, {0.16f, 0.9f, 0.18f}, -1, legColor);
}

Vector3 NpcFigure::JointPosition(PartIndex part) const {
    return parts_[part].pivot->position();
}

void NpcFigure::SetVisible(bool visible) {
    if (root_) root_->SetActive(visible);
}

void NpcFigure::ResetPose() {
    speed_ = phase_ = swing_ = 0;
    attackTime_ = kAttackSeconds;
    hitTime_ = kHitSeconds;
    for (const Part& part : parts_)
        if (part.pivot) part.pivot->SetLocalRotation(Quaternion(1, 0, 0, 0));
}

void NpcFigure::LateUpdate() {
    if (!root_ || !root_->activeSelf()) return;
    const float dt = Time::deltaTime();
    if (dt <= 0) return;
    const float run = std::clamp((speed_ - 1.5f) / std::max(runSpeed - 1.5f, 0.1f), 0.f, 1.f);
    const float wanted = speed_ < 0.05f ? 0.f : kWalkSwing + (kRunSwing - kWalkSwing) * run;
    swing_ += (wanted - swing_) * std::min(1.f, dt * 8);
    phase_ = std::fmod(phase_ + speed_ * kStridePerMetre * dt, 2 * kPi);
    attackTime_ = std::min(attackTime_ + dt, kAttackSeconds);
    hitTime_ = std::min(hitTime_ + dt, kHitSeconds);

    const float leg = swing_ * std::sin(phase_);
    // A pitch of +90 turns forward to down, so a negative pitch swings a hanging limb forwards.
    parts_[kLegLeft].pivot->SetLocalEulerAngles({leg, 0, 0});
    parts_[kLegRight].pivot->SetLocalEulerAngles({-leg, 0, 0});
    parts_[kArmLeft].pivot->SetLocalEulerAngles({-0.7f * leg, 0, 0});
    parts_[kArmRight].pivot->SetLocalEulerAngles({0.7f * leg - 100 * Pulse(attackTime_, kAttackSeconds), 0, 0});
    parts_[kTorso].pivot->SetLocalEulerAngles({4 * run - 14 * Pulse(hitTime_, kHitSeconds), 0, 0});
}

}  // namespace platform
