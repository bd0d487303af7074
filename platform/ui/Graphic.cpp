/*
 * Gives drawable widgets their colour, their hit test and their cross-fades. The authored colour
 * stays as it is; fades change the tint in the canvas renderer, and drawColor multiplies the two.
 * CrossFadeAlpha goes through CrossFadeColor, which replaces any running fade, so one routine at a
 * time writes the tint.
 */
#include "platform/ui/Graphic.h"

#include <algorithm>

#include "platform/core/Time.h"
#include "platform/data/FieldVisitor.h"
#include "platform/data/TypeRegistry.h"
#include "platform/ui/UiObject.h"

namespace platform {
namespace {
const bool registered = TypeRegistry::AddAbstract<Graphic>().done();

Color LerpColor(const Color& a, const Color& b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}
}  // namespace

RectTransform& Graphic::rectTransform() const {
    return UiObject::Rect(gameObject());
}

Color Graphic::drawColor() const {
    const Color& tint = canvasRenderer_.GetColor();
    return {color.r * tint.r, color.g * tint.g, color.b * tint.b, color.a * tint.a};
}

void Graphic::CrossFadeColor(const Color& target, float duration, bool ignoreTimeScale, bool useAlpha) {
    Color to = target;
    // Starting from the current tint lets a fade that interrupts another continue without a jump.
    const Color from = canvasRenderer_.GetColor();
    if (!useAlpha) to.a = from.a;
    if (fade_) StopRoutine(fade_);
    fade_ = {};
    // Without time to spend, or on an inactive widget, the tint goes straight to its target and no
    // routine is started.
    if (duration <= 0 || !isActiveAndEnabled()) {
        canvasRenderer_.SetColor(to);
        return;
    }
    fade_ = StartRoutine(Fade(from, to, duration, ignoreTimeScale));
}

void Graphic::CrossFadeAlpha(float alpha, float duration, bool ignoreTimeScale) {
    Color to = canvasRenderer_.GetColor();
    to.a = alpha;
    CrossFadeColor(to, duration, ignoreTimeScale, true);
}

Routine Graphic::Fade(Color from, Color to, float duration, bool unscaled) {
    float elapsed = 0;
    while (elapsed < duration) {
        co_await NextFrame{};
        elapsed += unscaled ? Time::unscaledDeltaTime() : Time::deltaTime();
        // The cap makes the last step land on the target: with a duration of 0.25 and frames of
        // 0.1, the fractions are 0.4, 0.8 and 1.
        canvasRenderer_.SetColor(LerpColor(from, to, std::min(elapsed / duration, 1.0f)));
    }
}

bool Graphic::Raycast(const Vector2& screenPoint) const {
    return rectTransform().ContainsScreenPoint(screenPoint);
}

void Graphic::OnDisable() {
    fade_ = {};
}

void Graphic::Reflect(FieldVisitor& v) {
    Field(v, "color", color);
    Field(v, "raycastTarget", raycastTarget);
}

}  // namespace platform
