/*
 * Builds the default table that ties each named button to keys, mouse buttons and controller
 * inputs, and turns controller buttons into prompt text. Defaults fills a fresh value and returns
 * it, so a caller can change its copy without affecting others.
 */
#include "platform/input/InputBindings.h"

#include <cctype>

#include "platform/input/ControlNames.h"

namespace platform {

InputBindings InputBindings::Defaults() {
    using namespace controls;
    using K = KeyCode;
    InputBindings b;
    auto button = [&b](std::string_view control, std::vector<KeyCode> keys,
                       std::vector<SDL_GameControllerButton> pad,
                       SDL_GameControllerAxis trigger = SDL_CONTROLLER_AXIS_INVALID) {
        b.buttons.push_back(Button{std::string(control), std::move(keys), std::move(pad), trigger});
    };
    button(kInteract, {K::E}, {SDL_CONTROLLER_BUTTON_Y});
    button(kJump, {K::Space}, {SDL_CONTROLLER_BUTTON_A});
    button(kRun, {K::LeftShift}, {SDL_CONTROLLER_BUTTON_LEFTSTICK});
    button(kCrouch, {K::C, K::LeftControl}, {SDL_CONTROLLER_BUTTON_B});
    button(kProne, {K::Z}, {SDL_CONTROLLER_BUTTON_DPAD_DOWN});
    button(kDrop, {K::G}, {SDL_CONTROLLER_BUTTON_DPAD_UP});
    button(kChangeUseMode, {K::B}, {SDL_CONTROLLER_BUTTON_DPAD_LEFT});
    button(kAlternateUse, {K::V, K::Mouse3}, {SDL_CONTROLLER_BUTTON_RIGHTSTICK});
    // SDL reports the triggers as axes, so this row and the one for kAim have an empty pad list
    // and name an axis instead.
    button(kUseEquipment, {K::Mouse0}, {}, SDL_CONTROLLER_AXIS_TRIGGERRIGHT);
    button(kReloadEquipment, {K::R}, {SDL_CONTROLLER_BUTTON_X});
    button(kAim, {K::Mouse1}, {}, SDL_CONTROLLER_AXIS_TRIGGERLEFT);
    button(kHeal, {K::H}, {SDL_CONTROLLER_BUTTON_DPAD_RIGHT});
    b.moveLeft = {K::A, K::LeftArrow};
    b.moveRight = {K::D, K::RightArrow};
    b.moveForward = {K::W, K::UpArrow};
    b.moveBack = {K::S, K::DownArrow};
    b.padKeys = {{SDL_CONTROLLER_BUTTON_START, K::Escape}, {SDL_CONTROLLER_BUTTON_BACK, K::Q}};
    // The shoulders step through the held equipment; wheel down selects the next slot, so the right
    // shoulder scrolls down.
    b.padScrollUp = SDL_CONTROLLER_BUTTON_LEFTSHOULDER;
    b.padScrollDown = SDL_CONTROLLER_BUTTON_RIGHTSHOULDER;
    return b;
}

std::string InputBindings::PadButtonName(SDL_GameControllerButton button) {
    // SDL returns null for a button it has no name for, and a std::string must not be built from
    // null.
    const char* sdlName = SDL_GameControllerGetStringForButton(button);
    std::string name = sdlName ? sdlName : "";
    // toupper is undefined for negative values other than EOF, so each char goes through unsigned
    // char first. SDL's "dpup" becomes "DPUP".
    for (char& c : name) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return name;
}

}  // namespace platform
