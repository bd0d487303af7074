#pragma once
// What gameplay code reads: the current input system's state for this frame, by name or key code.
// With no input system (a bare engine in a test) every read is zero or false.
#include <string>
#include <string_view>

#include "platform/core/Math.h"
#include "platform/input/InputSystem.h"
#include "platform/input/KeyCode.h"

namespace platform {

class Input {
public:
    static float GetAxisRaw(std::string_view axis);
    static bool GetButton(std::string_view button);      // held
    static bool GetButtonDown(std::string_view button);  // pressed this frame
    static bool GetButtonUp(std::string_view button);    // released this frame
    static bool GetKey(KeyCode key);
    static bool GetKeyDown(KeyCode key);
    static bool GetKeyUp(KeyCode key);
    static bool anyKeyDown();
    static const std::string& inputString();
    static bool GetMouseButton(int button);
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);
    static Vector2 mousePosition();
    static int touchCount();
    static Touch GetTouch(int index);
};

}  // namespace platform
