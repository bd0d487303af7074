#pragma once
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Tween.h"
#include "platform/data/FieldVisitor.h"

namespace Varnholt::Items {
class InteractiveObject;
}

// Swings one door between its closed and open rotation, or refuses while the door is locked. The
// door's object also carries the InteractiveObject whose interaction event calls OpenCloseDoor(true).
class DoorAnimation : public platform::Component {
    HM_COMPONENT(DoorAnimation)

public:
    static constexpr float kSwingSeconds = 1.2f;  // unscaled, so a door finishes swinging in a pause
    static constexpr float kLockedTextSeconds = 1.f;

    platform::Vector3 OpenPositon{0};    // world euler angles of the open door, degrees
    platform::Vector3 ClosePosition{0};  // run time: the world euler angles it was authored with
    bool CloseState = true;              // the door is closed
    bool woodenDoor = false;             // not read here; the interactive object picks the sound

    void Reflect(platform::FieldVisitor& v) override;
    // Before anything can ask the door to shut (the house locks its doors in its own Start).
    void Awake() override;

    // `yes`: the player tried the door, so a locked one says so and shakes the camera.
    void OpenCloseDoor(bool yes);
    void SetAgain();

private:
    Varnholt::Items::InteractiveObject* Door() const;
    void Swing(const platform::Vector3& eulerDegrees);
    static void ShakePlayerCamera();

    platform::Tween swing_;
};
