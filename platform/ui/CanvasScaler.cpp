/*
 * Turns a screen size into the number of pixels per canvas unit, either as a fixed factor or from
 * the ratio of the screen to a reference resolution.
 */
#include "platform/ui/CanvasScaler.h"

#include <algorithm>
#include <cmath>

#include "platform/data/TypeRegistry.h"

namespace platform {
namespace {
const bool registered = TypeRegistry::Add<CanvasScaler>().done();
}

float CanvasScaler::ComputeScale(const Vector2& screenSize) const {
    if (uiScaleMode == ScaleMode::ConstantPixelSize) return scaleFactor > 0 ? scaleFactor : 1;
    // Keeps zero and negative sizes out of the division and the logarithms below.
    if (referenceResolution.x <= 0 || referenceResolution.y <= 0 || screenSize.x <= 0 || screenSize.y <= 0)
        return 1;
    const Vector2 ratio = screenSize / referenceResolution;
    switch (screenMatchMode) {
        case ScreenMatchMode::Expand:
            // The smaller ratio keeps the whole reference area on screen; Shrink takes the larger
            // one and may leave part of it outside.
            return std::min(ratio.x, ratio.y);
        case ScreenMatchMode::Shrink:
            return std::max(ratio.x, ratio.y);
        case ScreenMatchMode::MatchWidthOrHeight:
            break;
    }
    // Interpolated in log space, so that a match of 0.5 treats doubling width and height alike.
    const float match = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
    // With ratios 2 and 1 and a match of 0.5, the logs 1 and 0 meet at 0.5, a scale of about 1.41.
    const float logScale = std::log2(ratio.x) + (std::log2(ratio.y) - std::log2(ratio.x)) * match;
    return std::exp2(logScale);
}

void CanvasScaler::Reflect(FieldVisitor& v) {
    Field(v, "uiScaleMode", uiScaleMode);
    Field(v, "scaleFactor", scaleFactor);
    Field(v, "referenceResolution", referenceResolution);
    Field(v, "screenMatchMode", screenMatchMode);
    Field(v, "matchWidthOrHeight", matchWidthOrHeight);
}

}  // namespace platform
