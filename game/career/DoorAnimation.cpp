/*
 * Toggles a door between two world rotations, with CloseState telling which way the next call
 * swings it. OpenCloseDoor first asks the InteractiveObject on the same object whether the door is
 * locked; a locked door does not move and answers a player's try with a text and a camera shake.
 * Code that wants a given direction, such as HouseManager, sets CloseState before the call.
 */
#include "game/career/DoorAnimation.h"

#include "framework/items/InteractiveObject.h"
#include "framework/player/CameraPhysicsHandler.h"
#include "game/career/MyGameManager.h"
#include "game/career/ShakeTween.h"
#include "platform/core/Transform.h"
#include "platform/data/TypeRegistry.h"
#include "platform/render/Camera.h"

namespace {
const bool registered = platform::TypeRegistry::Add<DoorAnimation>()
                            .Method("OpenCloseDoor", &DoorAnimation::OpenCloseDoor)
                            .Method("SetAgain", &DoorAnimation::SetAgain)
                            .done();
}  // namespace

void DoorAnimation::Reflect(platform::FieldVisitor& v) {
    platform::Field(v, "OpenPositon", OpenPositon);
    platform::Field(v, "ClosePosition", ClosePosition);
    platform::Field(v, "CloseState", CloseState);
    platform::Field(v, "woodenDoor", woodenDoor);
}

// The world rotation, like OpenPositon, since the swing tweens world rotations: a door of a house
// turned in the world would otherwise shut at its local angle, askew in its frame.
void DoorAnimation::Awake() {
    ClosePosition = transform().eulerAngles();
}

Varnholt::Items::InteractiveObject* DoorAnimation::Door() const {
    return GetComponent<Varnholt::Items::InteractiveObject>();
}

void DoorAnimation::OpenCloseDoor(bool yes) {
    Varnholt::Items::InteractiveObject* door = Door();
    if (door && door->DoorLocked) {
        // A scripted call on a locked door ends here, with CloseState unchanged.
        if (!yes) return;
        ShakePlayerCamera();
        door->InteractionText.Set("Locked");
        Invoke(&DoorAnimation::SetAgain, kLockedTextSeconds);
        return;
    }
    if (CloseState) {
        Swing(OpenPositon);
        // The state flips as the swing starts, so a call made halfway through turns the door back.
        CloseState = false;
    } else {
        Swing(ClosePosition);
        CloseState = true;
    }
}

void DoorAnimation::SetAgain() {
    if (Varnholt::Items::InteractiveObject* door = Door()) door->InteractionText.SetAndDontUpdate("Door");
}

void DoorAnimation::Swing(const platform::Vector3& eulerDegrees) {
    // Two tweens on one transform would both write its rotation, so the old one ends before the
    // new one takes over from where the door is.
    swing_.Kill();
    swing_ = platform::Tween::Rotate(transform(), eulerDegrees, kSwingSeconds).SetUnscaledTime();
}

void DoorAnimation::ShakePlayerCamera() {
    platform::Camera* camera =
        MyGameManager::instance ? MyGameManager::instance->PlayerCamera.get() : nullptr;
    if (!camera) return;
    if (auto* physics = camera->GetComponent<Varnholt::CameraPhysicsHandler>()) physics->SetEnabled(false);
    if (auto* shake = camera->GetComponent<ShakeTween>()) shake->Restart();
}
