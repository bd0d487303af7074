#pragma once
#include "platform/core/Math.h"

namespace platform {

// The tint a widget is drawn with on top of its own colour: colour transitions and cross-fades
// write here so that the authored colour stays untouched.
class CanvasRenderer {
public:
    const Color& GetColor() const { return color_; }
    void SetColor(const Color& color) { color_ = color; }
    float GetAlpha() const { return color_.a; }
    void SetAlpha(float alpha) { color_.a = alpha; }

private:
    Color color_{1, 1, 1, 1};
};

}  // namespace platform
