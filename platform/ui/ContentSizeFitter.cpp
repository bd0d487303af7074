/*
 * Resizes a rectangle, one axis at a time, to the minimum or preferred size that LayoutUtility
 * reports for it; an unconstrained axis keeps its size.
 */
#include "platform/ui/ContentSizeFitter.h"

#include "platform/data/TypeRegistry.h"
#include "platform/ui/LayoutUtility.h"

namespace platform {
namespace {
const bool registered = TypeRegistry::Add<ContentSizeFitter>().done();
}

void ContentSizeFitter::Fit(int axis) {
    auto* rect = RectTransform::Of(transform());
    const FitMode mode = axis == 0 ? horizontalFit : verticalFit;
    if (!rect || mode == FitMode::Unconstrained) return;
    const float size = mode == FitMode::MinSize ? LayoutUtility::GetMinSize(*rect, axis)
                                                : LayoutUtility::GetPreferredSize(*rect, axis);
    // The cast relies on the Axis enumerators being numbered like the axis argument, 0 for
    // horizontal and 1 for vertical.
    rect->SetSizeWithCurrentAnchors(static_cast<RectTransform::Axis>(axis), size);
}

void ContentSizeFitter::Reflect(FieldVisitor& v) {
    Field(v, "horizontalFit", horizontalFit);
    Field(v, "verticalFit", verticalFit);
}

}  // namespace platform
