#pragma once
#include <string>
#include <vector>

#include <SDL_gamecontroller.h>

#include "platform/input/KeyCode.h"

namespace platform {

// Which desktop keys, mouse buttons and game controller inputs hold each named button, and which
// move the named axes. Mouse buttons count only while the cursor is locked: a free cursor points.
struct InputBindings {
    struct Button {
        std::string control;
        std::vector<KeyCode> keys;  // keys and mouse buttons (Mouse0 ...)
        std::vector<SDL_GameControllerButton> padButtons;
        SDL_GameControllerAxis padTrigger =
            SDL_CONTROLLER_AXIS_INVALID;  // a trigger pulled past the threshold
    };
    // A controller button that stands for a key, for the parts that listen for keys (pause, item wheel).
    struct PadKey {
        SDL_GameControllerButton padButton;
        KeyCode key;
    };

    std::vector<Button> buttons;
    std::vector<KeyCode> moveLeft, moveRight, moveForward, moveBack;
    std::vector<PadKey> padKeys;
    // Controller buttons that step "Mouse ScrollWheel" (equipment selection) by one press each.
    SDL_GameControllerButton padScrollUp = SDL_CONTROLLER_BUTTON_INVALID;
    SDL_GameControllerButton padScrollDown = SDL_CONTROLLER_BUTTON_INVALID;

    // WASD and arrows, mouse look, a key for each button; left stick moves, right stick looks,
    // triggers aim and fire.
    static InputBindings Defaults();

    // A controller button as a prompt shows it, upper case ("A", "LEFTSHOULDER"); empty when unnamed.
    static std::string PadButtonName(SDL_GameControllerButton button);
};

}  // namespace platform
