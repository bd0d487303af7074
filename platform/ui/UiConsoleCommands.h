#pragma once

namespace platform {

// The console's `click PATH`: presses the button at an object path, as a tap on it would.
class UiConsoleCommands {
public:
    static bool Register();
};

}  // namespace platform
