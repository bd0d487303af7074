#pragma once
#include <memory>

#include "platform/core/Math.h"

namespace platform {

class Texture;

enum class CursorLockMode { None, Locked, Confined };

// The mouse cursor: locked (hidden in the window's centre, the mouse turns the view) or free, shown
// or hidden, and its image. Applied to the window when there is one; headless it only remembers.
class Cursor {
public:
    static CursorLockMode lockState();
    static void SetLockState(CursorLockMode mode);
    static bool visible();
    static void SetVisible(bool visible);
    // A custom image with its hot spot in pixels from the image's top left; nullptr restores the
    // system arrow.
    static void SetCursor(const std::shared_ptr<Texture>& image, Vector2 hotSpot);
    // Unlocked and shown, the state of a new run.
    static void Reset();
    // Applies the state to the window again (after the window gains focus or is created).
    static void Apply();
};

}  // namespace platform
