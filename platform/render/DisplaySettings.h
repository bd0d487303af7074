#pragma once

namespace platform {

class DisplayTarget;

// The player's display choices: fullscreen, vertical sync and the frame cap. They live in the
// preference store; Apply changes them while the game runs, through the open window, so that game
// code (the settings panel, F11) never needs to know whether there is one.
struct DisplaySettings {
    static constexpr const char* kFullscreenKey = "Fullscreen";
    static constexpr const char* kVSyncKey = "VSync";
    static constexpr const char* kFrameCapKey = "FrameCap";

    bool fullscreen = false;
    bool vsync = true;
    int frameCap = 60;  // frames per second: 30, 60, or 0 for no cap

    bool operator==(const DisplaySettings&) const = default;

    // What the preference store holds; a frame cap outside the choices (an older build's, or a
    // hand-edited file) reads as 60.
    static DisplaySettings Stored();
    static int ValidFrameCap(int stored);
    // The window's settings while one is open, else the stored ones.
    static DisplaySettings Current();
    // Keeps what differs from Current() as the player's setting and hands `settings` to the open
    // window. A run whose window was given its size on the command line keeps a stored fullscreen
    // choice that this call leaves alone. With no window (headless) the choices are only kept, and
    // the log says so once.
    static void Apply(const DisplaySettings& settings);
    // Changes with every Apply, so that a screen showing the settings can tell it must look again
    // (F11 while the settings panel is open).
    static unsigned changes();

    // The open window registers itself as it opens and leaves as it closes.
    static void SetTarget(DisplayTarget* target);
    static void ClearTarget(const DisplayTarget* target);
};

}  // namespace platform
