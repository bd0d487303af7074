#pragma once
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/ui/CanvasRenderer.h"
#include "platform/ui/RectTransform.h"

namespace platform {

class UiDrawContext;

// Base of everything drawn on a canvas: a colour, whether it catches pointer rays, and the canvas
// renderer tint that transitions and cross-fades animate.
class Graphic : public Component {
public:
    Color color{1, 1, 1, 1};
    bool raycastTarget = true;

    // Swaps a RectTransform in if the object was made with a plain Transform.
    RectTransform& rectTransform() const;
    CanvasRenderer& canvasRenderer() { return canvasRenderer_; }
    const CanvasRenderer& canvasRenderer() const { return canvasRenderer_; }
    // The colour drawn: own colour times the canvas renderer tint.
    Color drawColor() const;

    // Animates the canvas renderer tint towards `target` (alpha only when `useAlpha`), on unscaled
    // time when `ignoreTimeScale`. A zero duration or an inactive object applies it at once.
    void CrossFadeColor(const Color& target, float duration, bool ignoreTimeScale, bool useAlpha);
    void CrossFadeAlpha(float alpha, float duration, bool ignoreTimeScale);

    // True when the screen point hits this widget's rectangle.
    virtual bool Raycast(const Vector2& screenPoint) const;
    virtual void Draw(UiDrawContext& context) = 0;

    void OnDisable() override;
    void Reflect(FieldVisitor& v) override;

private:
    Routine Fade(Color from, Color to, float duration, bool unscaled);

    CanvasRenderer canvasRenderer_;
    RoutineHandle fade_;
};

}  // namespace platform
