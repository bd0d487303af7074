#pragma once
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Tween.h"
#include "platform/data/FieldVisitor.h"

namespace Varnholt {
class CameraPhysicsHandler;
}

// A short shake of its object's local rotation, authored on the player's camera and restarted when
// the player tries a locked door. The door turns the camera's physics handler off first, since the
// handler writes the same pose every frame; whether the shake turns it back on is this record's.
class ShakeTween : public platform::Component {
    HM_COMPONENT(ShakeTween)

public:
    float Duration = 0.4f;                      // seconds of game time
    platform::Vector3 Strength{1.5f, 2.5f, 0};  // degrees at the start, fading to nothing
    float Vibrato = 12;                         // swings per second
    // Turned back on when the shake ends; empty: it stays as it was.
    platform::Ref<Varnholt::CameraPhysicsHandler> PhysicsHandler;

    void Reflect(platform::FieldVisitor& v) override;

    // From the start again, about the pose the object has when no shake is running.
    void Restart();
    bool IsShaking() const { return tween_.IsPlaying(); }

private:
    void Apply(float progress);
    void Finish();

    platform::Tween tween_;
    platform::Quaternion rest_{1, 0, 0, 0};
    float progress_ = 0;
};
