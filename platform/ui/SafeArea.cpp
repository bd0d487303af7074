/*
 * Turns the screen's safe area into anchor fractions of the parent rectangle; zero size delta and
 * position then add no margin of their own, and a screen that reports no size leaves the rectangle
 * untouched.
 */
#include "platform/ui/SafeArea.h"

#include "platform/core/Screen.h"
#include "platform/data/TypeRegistry.h"
#include "platform/ui/UiObject.h"

namespace platform {
namespace {
const bool registered = TypeRegistry::Add<SafeArea>().done();
}

void SafeArea::SetLayoutHorizontal() {
    const float width = static_cast<float>(Screen::width());
    const float height = static_cast<float>(Screen::height());
    if (width <= 0 || height <= 0) return;
    const Vector4 area = Screen::safeArea();
    RectTransform& rect = UiObject::Rect(gameObject());
    rect.SetAnchors({area.x / width, area.y / height},
                    {(area.x + area.z) / width, (area.y + area.w) / height});
    rect.SetSizeDelta({0, 0});
    rect.SetAnchoredPosition({0, 0});
}

}  // namespace platform
