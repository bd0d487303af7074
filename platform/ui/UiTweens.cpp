/*
 * Builds tweens by giving Tween::To a target, an end value, a duration and a getter and setter.
 */
#include "platform/ui/UiTweens.h"

#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace platform {

Tween UiTweens::MoveAnchored(RectTransform& rect, const Vector2& to, float seconds) {
    return Tween::To(
        rect, to, seconds, [](RectTransform& r) { return r.anchoredPosition(); },
        [](RectTransform& r, const Vector2& v) { r.SetAnchoredPosition(v); });
}

Tween UiTweens::Fill(Image& image, float to, float seconds) {
    // The lambdas capture nothing and reach the image only through the reference passed in.
    return Tween::To(
        image, to, seconds, [](Image& i) { return i.fillAmount; },
        [](Image& i, float v) { i.fillAmount = v; });
}

}  // namespace platform
