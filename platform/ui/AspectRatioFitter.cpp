/*
 * Sizes a rectangle to keep the ratio width / height. The horizontal pass handles the modes that
 * derive the width or size both sides from the parent; the vertical pass handles
 * WidthControlsHeight, and reads a width that has to be settled by then. Both do nothing without a
 * RectTransform or with a ratio of 0 or less.
 */
#include "platform/ui/AspectRatioFitter.h"

#include "platform/data/TypeRegistry.h"
#include "platform/ui/RectTransform.h"

namespace platform {
namespace {
const bool registered = TypeRegistry::Add<AspectRatioFitter>().done();
}

void AspectRatioFitter::SetLayoutHorizontal() {
    auto* rect = RectTransform::Of(transform());
    if (!rect || aspectRatio <= 0) return;
    switch (aspectMode) {
        case AspectMode::HeightControlsWidth:
            rect->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal,
                                            rect->rect().height * aspectRatio);
            break;
        case AspectMode::FitInParent:
        case AspectMode::EnvelopeParent: {
            rect->SetAnchors({0, 0}, {1, 1});
            rect->SetAnchoredPosition({0, 0});
            const Vector2 parent = rect->parentRect().size();
            // With anchors stretched to the parent, the size delta is the difference from the
            // parent's size. Parent 200 by 100, ratio 1: fitting sets x to -100, giving 100 by
            // 100; enveloping sets y to 100, giving 200 by 200.
            Vector2 delta(0);
            // Fit: the side that would overflow is shortened; envelope: the other side is lengthened.
            if ((parent.y * aspectRatio < parent.x) != (aspectMode == AspectMode::FitInParent))
                delta.y = parent.x / aspectRatio - parent.y;
            else
                delta.x = parent.y * aspectRatio - parent.x;
            rect->SetSizeDelta(delta);
            break;
        }
        default:
            break;
    }
}

void AspectRatioFitter::SetLayoutVertical() {
    auto* rect = RectTransform::Of(transform());
    if (!rect || aspectRatio <= 0 || aspectMode != AspectMode::WidthControlsHeight) return;
    rect->SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, rect->rect().width / aspectRatio);
}

void AspectRatioFitter::Reflect(FieldVisitor& v) {
    Field(v, "aspectMode", aspectMode);
    Field(v, "aspectRatio", aspectRatio);
}

}  // namespace platform
