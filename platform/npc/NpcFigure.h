#pragma once
// The agents' humanoid: head, torso, two arms and two legs of box meshes, scaled and coloured per
// enemy, built under a child "Figure" when the component wakes. Until the agents move to the
// animator, its motions are procedural: legs and arms swing with the walking or running speed,
// and the attack and the hit reaction are short swings of an arm and of the upper body. Callers
// use only the three calls below, so a clip-driven figure can take its place unchanged.
#include <array>

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace platform {

class NpcFigure : public Component {
    HM_COMPONENT(NpcFigure)

public:
    float figureScale = 1;              // 1: 1.8 m tall
    Color bodyColor{0.25f, 0.3f, 0.45f, 1};
    Color headColor{0.85f, 0.68f, 0.55f, 1};
    Color legColor{0.2f, 0.2f, 0.22f, 1};
    float runSpeed = 4;                 // metres per second at which the run swing is full

    void Reflect(FieldVisitor& v) override;

    // ---- What the agent drives -------------------------------------------------------------
    void SetLocomotionSpeed(float metresPerSecond) { speed_ = metresPerSecond; }
    void PlayAttack() { attackTime_ = 0; }
    void PlayHit() { hitTime_ = 0; }
    void SetVisible(bool visible);
    void ResetPose();

    enum PartIndex { kTorso, kHead, kArmLeft, kArmRight, kLegLeft, kLegRight, kPartCount };
    struct Part {
        Transform* pivot = nullptr;  // the joint it turns about
        Transform* shape = nullptr;  // the box, a child of the pivot
        Vector3 size{0};             // unscaled box size
    };
    const std::array<Part, kPartCount>& parts() const { return parts_; }
    // World position of a part's joint with the torso (neck, shoulders, hips).
    Vector3 JointPosition(PartIndex part) const;

    void Awake() override;
    void LateUpdate() override;

    static constexpr float kAttackSeconds = 0.45f;
    static constexpr float kHitSeconds = 0.3f;

private:
    void Build();
    void AddEyes(Transform& head);
    Transform* AddPart(PartIndex index, const char* name, Transform& parent, const Vector3& joint,
                       const Vector3& size, float hang, const Color& color);

    std::array<Part, kPartCount> parts_{};
    GameObject* root_ = nullptr;
    float speed_ = 0;
    float phase_ = 0;
    float swing_ = 0;  // current swing amplitude in degrees, eased towards the speed's
    float attackTime_ = kAttackSeconds;
    float hitTime_ = kHitSeconds;
};

}  // namespace platform
