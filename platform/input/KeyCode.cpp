/*
 * Translates between key codes, their names and the numbers SDL gives keys and mouse buttons. Both
 * name lookups read the one table tied to the enum, with a code's numeric value as its index. SDL
 * key symbols are matched against four consecutive runs first and one by one after that. The
 * functions keep no state, so they can be called in any order.
 */
#include "platform/input/KeyCode.h"

#include <iterator>

namespace platform {

namespace {
constexpr auto& kNames = EnumTraits<KeyCode>::names;
// This catches a missing or surplus name but not two names in the wrong order, so a new key must
// take the same place in the enum and in the name list.
static_assert(std::size(kNames) == kKeyCodeCount, "one name per key code");

// Right only while the enumerators after first follow each other in SDL's order:
// Offset(KeyCode::A, 2) is KeyCode::C.
KeyCode Offset(KeyCode first, int steps) {
    return static_cast<KeyCode>(static_cast<int>(first) + steps);
}
}  // namespace

std::string_view KeyName(KeyCode key) {
    const int index = static_cast<int>(key);
    // KeyCode::Count is out of range too and reads as the first name.
    return index >= 0 && index < kKeyCodeCount ? kNames[index] : kNames[0];
}

// The match is exact and case-sensitive. "None" is a name like the others and gives KeyCode::None,
// while an unknown name gives an empty optional, so callers can tell the two apart.
std::optional<KeyCode> KeyFromName(std::string_view name) {
    for (int i = 0; i < kKeyCodeCount; ++i)
        if (name == kNames[i]) return static_cast<KeyCode>(i);
    return std::nullopt;
}

KeyCode KeyFromSdl(SDL_Keycode symbol) {
    if (symbol >= SDLK_a && symbol <= SDLK_z) return Offset(KeyCode::A, symbol - SDLK_a);
    if (symbol >= SDLK_0 && symbol <= SDLK_9) return Offset(KeyCode::Alpha0, symbol - SDLK_0);
    if (symbol >= SDLK_F1 && symbol <= SDLK_F12) return Offset(KeyCode::F1, symbol - SDLK_F1);
    // SDL numbers keypad 0 after keypad 9, not before keypad 1, so it cannot join this run and has
    // its own case below.
    if (symbol >= SDLK_KP_1 && symbol <= SDLK_KP_9) return Offset(KeyCode::Keypad1, symbol - SDLK_KP_1);
    switch (symbol) {
        case SDLK_BACKSPACE:
            return KeyCode::Backspace;
        case SDLK_TAB:
            return KeyCode::Tab;
        case SDLK_RETURN:
            return KeyCode::Return;
        case SDLK_ESCAPE:
        case SDLK_AC_BACK:
            return KeyCode::Escape;
        case SDLK_SPACE:
            return KeyCode::Space;
        case SDLK_DELETE:
            return KeyCode::Delete;
        case SDLK_INSERT:
            return KeyCode::Insert;
        case SDLK_HOME:
            return KeyCode::Home;
        case SDLK_END:
            return KeyCode::End;
        case SDLK_PAGEUP:
            return KeyCode::PageUp;
        case SDLK_PAGEDOWN:
            return KeyCode::PageDown;
        case SDLK_CAPSLOCK:
            return KeyCode::CapsLock;
        case SDLK_UP:
            return KeyCode::UpArrow;
        case SDLK_DOWN:
            return KeyCode::DownArrow;
        case SDLK_LEFT:
            return KeyCode::LeftArrow;
        case SDLK_RIGHT:
            return KeyCode::RightArrow;
        case SDLK_LSHIFT:
            return KeyCode::LeftShift;
        case SDLK_RSHIFT:
            return KeyCode::RightShift;
        case SDLK_LCTRL:
            return KeyCode::LeftControl;
        case SDLK_RCTRL:
            return KeyCode::RightControl;
        case SDLK_LALT:
            return KeyCode::LeftAlt;
        case SDLK_RALT:
            return KeyCode::RightAlt;
        case SDLK_MINUS:
            return KeyCode::Minus;
        case SDLK_EQUALS:
            return KeyCode::Equals;
        case SDLK_LEFTBRACKET:
            return KeyCode::LeftBracket;
        case SDLK_RIGHTBRACKET:
            return KeyCode::RightBracket;
        case SDLK_SEMICOLON:
            return KeyCode::Semicolon;
        case SDLK_QUOTE:
            return KeyCode::Quote;
        case SDLK_COMMA:
            return KeyCode::Comma;
        case SDLK_PERIOD:
            return KeyCode::Period;
        case SDLK_SLASH:
            return KeyCode::Slash;
        case SDLK_BACKSLASH:
            return KeyCode::Backslash;
        case SDLK_BACKQUOTE:
            return KeyCode::BackQuote;
        case SDLK_KP_0:
            return KeyCode::Keypad0;
        case SDLK_KP_ENTER:
            return KeyCode::KeypadEnter;
        default:
            return KeyCode::None;
    }
}

// SDL counts the middle button as 2 and the right as 3, while Mouse1 is the right and Mouse2 the
// middle; subtracting one would swap them. Other numbers give KeyCode::None.
KeyCode KeyFromMouseButton(int sdlButton) {
    switch (sdlButton) {
        case 1:
            return KeyCode::Mouse0;
        case 3:
            return KeyCode::Mouse1;
        case 2:
            return KeyCode::Mouse2;
        case 4:
            return KeyCode::Mouse3;
        case 5:
            return KeyCode::Mouse4;
        default:
            return KeyCode::None;
    }
}

}  // namespace platform
