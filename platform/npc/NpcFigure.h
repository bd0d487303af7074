#pragma once
// The agents' humanoid: head, torso, two arms and two legs of box meshes, scaled and coloured per
// enemy, built under a child "Figure" when the component wakes. Its motions are clips on the
// object's Animator (assets/anim/npc: idle, walk and run blended by speed; a blow and a flinch
// over them), which the agent drives through the three calls below. An agent made in code gets
// an animator playing kDefaultController.
#include <array>

#include "platform/anim/Animator.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"

namespace platform {

class NpcFigure : public Component {
    HM_COMPONENT(NpcFigure)

public:
    float figureScale = 1;  // 1: 1.8 m tall
    Color bodyColor{0.25f, 0.3f, 0.45f, 1};
    Color headColor{0.85f, 0.68f, 0.55f, 1};
    Color legColor{0.2f, 0.2f, 0.22f, 1};

    void Reflect(FieldVisitor& v) override;

    // ---- What the agent drives -------------------------------------------------------------
    // Metres per second over the ground; a bigger figure takes longer strides for the same speed.
    void SetLocomotionSpeed(float metresPerSecond);
    void PlayAttack();
    void PlayHit();
    // Hidden (dead, its ragdoll showing) it is not animated either.
    void SetVisible(bool visible);
    // The rest pose, and the animator from its start.
    void ResetPose();

    enum PartIndex { kTorso, kHead, kArmLeft, kArmRight, kLegLeft, kLegRight, kPartCount };
    struct Part {
        Transform* pivot = nullptr;  // the joint it turns about
        Transform* shape = nullptr;  // the box, a child of the pivot
        Vector3 size{0};             // unscaled box size
        Vector3 restPosition{0};     // the pivot's, as built
    };
    const std::array<Part, kPartCount>& parts() const { return parts_; }
    // World position of a part's joint with the torso (neck, shoulders, hips).
    Vector3 JointPosition(PartIndex part) const;
    Animator* animator() const { return animator_.get(); }

    void Awake() override;

    static constexpr const char* kDefaultController = "anim/npc/Figure";
    static constexpr float kHipHeight = 0.9f;  // of a 1.8 m figure; the clips key the hips from it

private:
    void Build();
    void FindAnimator();
    void AddEyes(Transform& head);
    Transform* AddPart(PartIndex index, const char* name, Transform& parent, const Vector3& joint,
                       const Vector3& size, float hang, const Color& color);

    std::array<Part, kPartCount> parts_{};
    GameObject* root_ = nullptr;
    Transform* hips_ = nullptr;  // carries the torso and the legs, so they bob together
    Ref<Animator> animator_;
};

}  // namespace platform
