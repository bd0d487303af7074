#pragma once
#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"

namespace platform {

// One pointer (a finger or the mouse) as handlers see it. Positions are screen pixels from the
// bottom left.
struct PointerEventData {
    enum class Button { Left = 0, Right = 1, Middle = 2 };

    int pointerId = 0;
    Button button = Button::Left;
    Vector2 position{0};
    Vector2 delta{0};
    Vector2 pressPosition{0};
    Vector2 scrollDelta{0};
    Ref<GameObject> pointerEnter;     // what the pointer is over
    Ref<GameObject> pointerPress;     // what took the press
    Ref<GameObject> rawPointerPress;  // what was hit when it went down
    Ref<GameObject> pointerDrag;      // what receives drag events
    bool dragging = false;
    bool eligibleForClick = false;
    bool useDragThreshold = true;
    int clickCount = 0;
    float clickTime = 0;
    bool used = false;
};

}  // namespace platform
