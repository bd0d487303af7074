#pragma once

#include "platform/core/BuildTarget.h"

namespace platform {

// How raw device motion becomes the named axes. "Mouse X"/"Mouse Y" are look units: a camera turns
// its own sensitivity (degrees per unit) times the value, so every device is scaled to the same unit
// here. The player's own choices are lookSensitivity, invertY and the hold-or-toggle of run, crouch
// and aim (the same for keys, pad and touch rig); the rest are tuning.
// On a phone the thumbs are on the stick, the view and fire: run and aim latch with a tap.
inline constexpr bool kTouchFirst = BuildTarget::kPhone;

struct InputSettings {
    float lookSensitivity = 1;         // player's multiplier on all look input
    bool invertY = false;              // player's choice: moving up looks down
    bool toggleRun = kTouchFirst;      // a press starts running until the player stops; else held
    bool toggleCrouch = true;          // a press crouches until pressed again or a jump; else held
    bool toggleAim = kTouchFirst;      // a press aims until pressed again, reload or put away; else held
    float mouseLookPerPixel = 0.1f;    // look units per pixel of mouse motion
    float touchLookPerInch = 12;       // look units per inch of swipe, so phones and tablets feel alike
    float padLookPerSecond = 30;       // look units per second with the right stick fully pushed
    float padStickDeadZone = 0.2f;     // of full deflection, radial
    float padTriggerThreshold = 0.5f;  // trigger travel that counts as a press
    float scrollPerNotch = 0.1f;       // "Mouse ScrollWheel" per wheel notch
    float padScrollPerPress = 0.3f;    // per d-pad press: one selection step at the usual threshold

    // The player's choices from the preference store, and back.
    void LoadPlayerChoices();
    void SavePlayerChoices() const;
};

}  // namespace platform
