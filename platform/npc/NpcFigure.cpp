#include "platform/npc/NpcFigure.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/core/Transform.h"
#include "platform/data/FieldVisitor.h"
#include "platform/data/TypeRegistry.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"

namespace platform {

namespace {
const bool registered = TypeRegistry::Add<NpcFigure>().done();

// The controller's parameters, by id: the agent sets the speed every frame.
const int kSpeed = Animator::StringToHash("Speed");
const int kAttack = Animator::StringToHash("Attack");
const int kHit = Animator::StringToHash("Hit");
}  // namespace

void NpcFigure::Reflect(FieldVisitor& v) {
    Field(v, "figureScale", figureScale);
    Field(v, "bodyColor", bodyColor);
    Field(v, "headColor", headColor);
    Field(v, "legColor", legColor);
}

void NpcFigure::Awake() {
    Build();
    FindAnimator();
}

void NpcFigure::FindAnimator() {
    Animator* animator = GetComponent<Animator>();
    if (!animator) {
        animator = gameObject().AddComponent<Animator>();
        animator->controller.SetPath(kDefaultController);
    }
    animator_ = animator;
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
    parts_[index] = Part{&pivot->transform(), &shape->transform(), size, joint};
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

// The clips name these objects by path (Figure/Hips/Torso/ArmLeft, ...): keep the names and the
// joints in step with tools/anim/make_npc_clips.py.
void NpcFigure::Build() {
    // A clone of an agent brings a copy of the original's figure along: build a fresh one.
    if (GameObject* copied = gameObject().Find("Figure")) {
        copied->SetName("Figure (copy)");
        copied->SetActive(false);
        Engine::current().Destroy(copied);
    }
    root_ = GameObject::Create("Figure", &gameObject());
    root_->transform().SetLocalScale(Vector3(std::max(figureScale, 0.01f)));
    GameObject* hips = GameObject::Create("Hips", root_);
    hips->transform().SetLocalPosition({0, kHipHeight, 0});
    hips_ = &hips->transform();
    Transform* torso = AddPart(kTorso, "Torso", *hips_, {0, 0, 0}, {0.44f, 0.62f, 0.24f}, 1, bodyColor);
    Transform* head = AddPart(kHead, "Head", *torso, {0, 0.62f, 0}, {0.24f, 0.28f, 0.24f}, 1, headColor);
    AddEyes(*head);
    AddPart(kArmLeft, "ArmLeft", *torso, {-0.29f, 0.56f, 0}, {0.12f, 0.62f, 0.12f}, -1, bodyColor);
    AddPart(kArmRight, "ArmRight", *torso, {0.29f, 0.56f, 0}, {0.12f, 0.62f, 0.12f}, -1, bodyColor);
    AddPart(kLegLeft, "LegLeft", *hips_, {-0.11f, 0, 0}, {0.16f, 0.9f, 0.18f}, -1, legColor);
    AddPart(kLegRight, "LegRight", *hips_, {0.11f, 0, 0}, {0.16f, 0.9f, 0.18f}, -1, legColor);
}

Vector3 NpcFigure::JointPosition(PartIndex part) const {
    return parts_[part].pivot->position();
}

void NpcFigure::SetLocomotionSpeed(float metresPerSecond) {
    if (Animator* animator = animator_.get())
        animator->SetFloat(kSpeed, metresPerSecond / std::max(figureScale, 0.01f));
}

void NpcFigure::PlayAttack() {
    if (Animator* animator = animator_.get()) animator->SetTrigger(kAttack);
}

void NpcFigure::PlayHit() {
    if (Animator* animator = animator_.get()) animator->SetTrigger(kHit);
}

void NpcFigure::SetVisible(bool visible) {
    if (root_) root_->SetActive(visible);
    if (Animator* animator = animator_.get()) animator->SetEnabled(visible);
}

void NpcFigure::ResetPose() {
    if (hips_) hips_->SetLocalPosition({0, kHipHeight, 0});
    for (const Part& part : parts_) {
        if (!part.pivot) continue;
        part.pivot->SetLocalPosition(part.restPosition);
        part.pivot->SetLocalRotation(Quaternion(1, 0, 0, 0));
    }
    // Switched off and on, an animator starts again from its default states and parameters.
    Animator* animator = animator_.get();
    if (!animator || !animator->enabled()) return;
    animator->SetEnabled(false);
    animator->SetEnabled(true);
}

}  // namespace platform
