#pragma once
#include "platform/core/Tween.h"

namespace platform {

class Image;
class RectTransform;

// Widget tweens on top of the generic value tweens.
class UiTweens {
public:
    // The anchored position, in canvas units.
    static Tween MoveAnchored(RectTransform& rect, const Vector2& to, float seconds);
    // An image's fill amount.
    static Tween Fill(Image& image, float to, float seconds);
};

}  // namespace platform
