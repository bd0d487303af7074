#pragma once

namespace platform {

// How raw device motion becomes the named axes. "Mouse X"/"Mouse Y" are look units: a camera turns
// its own sensitivity (degrees per unit) times the value, so every device is scaled to the same unit
// here. The player's own choices are lookSensitivity and invertY; the rest are tuning.
struct InputSettings {
    float lookSensitivity = 1;         // player's multiplier on all look input
    bool invertY = false;              // player's choice: moving up looks down
    float mouseLookPerPixel = 0.1f;    // look units per pixel of mouse motion
    float touchLookPerInch = 12;       // look units per inch of swipe, so phones and tablets feel alike
    float padLookPerSecond = 30;       // look units per second with the right stick fully pushed
    float padStickDeadZone = 0.2f;     // of full deflection, radial
    float padTriggerThreshold = 0.5f;  // trigger travel that counts as a press
    float scrollPerNotch = 0.1f;       // "Mouse ScrollWheel" per wheel notch
    float padScrollPerPress = 0.3f;    // per d-pad press: one selection step at the usual threshold

    // The player's choices (sensitivity and invert) from the preference store, and back.
    void LoadPlayerChoices();
    void SavePlayerChoices() const;
};

}  // namespace platform
