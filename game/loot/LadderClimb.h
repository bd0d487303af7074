#pragma once
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/data/FieldVisitor.h"
#include "platform/physics/LayerMask.h"

namespace Varnholt {
class Player;
}
namespace platform {
class Collider;
}

// A placed ladder the player climbs: walk up to it and push forward (stick, W or the touch rig's
// joystick) to go up, back to go down; at the top the player steps forward off it, onto a sill or
// a roof. Off while the ladder is carried; the put-down turns it on. Once the ladder has come to
// rest it holds still, so the navigation mesh learns it where it stands.
class LadderClimb : public platform::Component {
    HM_COMPONENT(LadderClimb)

public:
    float ClimbSpeed = 1.5f;     // metres per second at full input
    float Reach = 0.9f;          // how close (horizontally, metres) the player must be to climb
    float TopMargin = 0.9f;      // the feet stop this far below the top; the step-off follows
    float StepOff = 0.95f;       // metres forward, from the ladder, where the player steps off
    float SettleSeconds = 0.6f;  // at rest this long, the ladder is fixed in place
    platform::LayerMask StepOffBlockers{platform::LayerMask::kDefaultRaycastLayers};

    void Reflect(platform::FieldVisitor& v) override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    bool Climbing() const { return climbing_; }
    bool Settled() const { return settled_; }
    // World heights of the ladder's foot and top, from its solid collider.
    float Bottom() const;
    float Top() const;

private:
    Varnholt::Player* FindPlayer();
    platform::Collider* Solid() const;
    void Settle(float dt);
    bool CanStart(const Varnholt::Player& player) const;
    void Climb(Varnholt::Player& player, float input, float dt);
    bool TryStepOff(Varnholt::Player& player);
    void Release(Varnholt::Player& player);
    void SetMovement(Varnholt::Player& player, bool on);

    platform::Ref<Varnholt::Player> player_;
    platform::Ref<platform::Collider> solid_;  // the ladder's own solid collider, found at enable
    bool climbing_ = false;
    bool settled_ = false;
    float restingFor_ = 0;
};
