#pragma once

namespace platform {

// The console's `click PATH|"Label"`: presses the button at an object path, or the one active,
// interactable button whose label reads so, as a tap on it would.
class UiConsoleCommands {
public:
    static bool Register();
};

}  // namespace platform
