/*
 * Shakes a local rotation by running a tween of progress from 0 to 1 and laying a fading offset
 * over a remembered rest pose. Restart notes the pose and starts the tween, Apply writes each
 * step, and Finish puts the rest pose back before the physics handler takes over again.
 */
#include "game/career/ShakeTween.h"

#include <cmath>

#include "framework/player/CameraPhysicsHandler.h"
#include "platform/core/Transform.h"
#include "platform/data/TypeRegistry.h"

namespace {
const bool registered =
    platform::TypeRegistry::Add<ShakeTween>().Method("Restart", &ShakeTween::Restart).done();
constexpr float kTwoPi = 6.2831853f;
}  // namespace

void ShakeTween::Reflect(platform::FieldVisitor& v) {
    platform::Field(v, "Duration", Duration);
    platform::Field(v, "Strength", Strength);
    platform::Field(v, "Vibrato", Vibrato);
    platform::Field(v, "PhysicsHandler", PhysicsHandler);
}

void ShakeTween::Restart() {
    // The rest pose is read only when no shake is active. Read in the middle of one, it would be a
    // swung pose, and repeated restarts would let the object drift.
    if (tween_.IsActive())
        tween_.Kill();
    else
        rest_ = transform().localRotation();
    progress_ = 0;
    tween_ = platform::Tween::To(
                 *this, 1.f, Duration, [](ShakeTween& self) { return self.progress_; },
                 [](ShakeTween& self, float progress) { self.Apply(progress); })
                 .SetEase(platform::Ease::Linear)
                 .OnComplete([this] { Finish(); });
}

void ShakeTween::Apply(float progress) {
    progress_ = progress;
    const float fade = 1 - progress;
    // With the default 0.4 seconds and 12 swings a second, the x axis makes 4.8 swings; halfway
    // through it has made 2.4 at half strength.
    const float phase = progress * Duration * Vibrato * kTwoPi;
    // The axes swing out of step so the shake does not read as a nod.
    const platform::Vector3 offset{Strength.x * fade * std::sin(phase),
                                   Strength.y * fade * std::sin(phase * 1.3f + 1),
                                   Strength.z * fade * std::sin(phase * 0.7f + 2)};
    transform().SetLocalRotation(rest_ * platform::math::Euler(offset));
}

void ShakeTween::Finish() {
    transform().SetLocalRotation(rest_);
    if (PhysicsHandler) PhysicsHandler->SetEnabled(true);
}
