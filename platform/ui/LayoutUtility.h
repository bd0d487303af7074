#pragma once
#include "platform/ui/RectTransform.h"

namespace platform {

// Reads the layout sizes an object's enabled layout elements report (axis 0 width, 1 height).
class LayoutUtility {
public:
    static float GetMinSize(const RectTransform& rect, int axis);
    static float GetPreferredSize(const RectTransform& rect, int axis);
    static float GetFlexibleSize(const RectTransform& rect, int axis);
    static float GetMinWidth(const RectTransform& rect) { return GetMinSize(rect, 0); }
    static float GetPreferredWidth(const RectTransform& rect) { return GetPreferredSize(rect, 0); }
    static float GetMinHeight(const RectTransform& rect) { return GetMinSize(rect, 1); }
    static float GetPreferredHeight(const RectTransform& rect) { return GetPreferredSize(rect, 1); }
    // True when an enabled ILayoutIgnorer on the object asks to be left out.
    static bool IgnoresLayout(const GameObject& object);
};

}  // namespace platform
