#pragma once
#include "platform/ui/RectTransform.h"

namespace platform {

struct LayoutSizes {
    float min = 0, preferred = 0, flexible = 0;
};

// Reads the layout sizes an object's enabled layout elements report (axis 0 width, 1 height).
class LayoutUtility {
public:
    // All three in one look at the components; preferred is at least min.
    static LayoutSizes GetSizes(const RectTransform& rect, int axis);
    static float GetMinSize(const RectTransform& rect, int axis) { return GetSizes(rect, axis).min; }
    static float GetPreferredSize(const RectTransform& rect, int axis) {
        return GetSizes(rect, axis).preferred;
    }
    static float GetFlexibleSize(const RectTransform& rect, int axis) {
        return GetSizes(rect, axis).flexible;
    }
    static float GetMinWidth(const RectTransform& rect) { return GetMinSize(rect, 0); }
    static float GetPreferredWidth(const RectTransform& rect) { return GetPreferredSize(rect, 0); }
    static float GetMinHeight(const RectTransform& rect) { return GetMinSize(rect, 1); }
    static float GetPreferredHeight(const RectTransform& rect) { return GetPreferredSize(rect, 1); }
    // True when an enabled ILayoutIgnorer on the object asks to be left out.
    static bool IgnoresLayout(const GameObject& object);
};

}  // namespace platform
