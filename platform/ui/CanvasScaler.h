#pragma once
#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace platform {

// How many screen pixels one canvas unit covers, so that one layout serves phones and tablets.
class CanvasScaler : public Component {
    HM_COMPONENT(CanvasScaler)

public:
    enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };
    enum class ScreenMatchMode { MatchWidthOrHeight, Expand, Shrink };

    ScaleMode uiScaleMode = ScaleMode::ConstantPixelSize;
    float scaleFactor = 1;                  // ConstantPixelSize
    Vector2 referenceResolution{800, 600};  // ScaleWithScreenSize
    ScreenMatchMode screenMatchMode = ScreenMatchMode::MatchWidthOrHeight;
    float matchWidthOrHeight = 0;  // 0 follows the width, 1 the height

    // The scale for a screen of `screenSize` pixels.
    float ComputeScale(const Vector2& screenSize) const;

    void Reflect(FieldVisitor& v) override;
};

}  // namespace platform

#include "platform/data/FieldVisitor.h"
HM_ENUM_NAMES(platform::CanvasScaler::ScaleMode, "ConstantPixelSize", "ScaleWithScreenSize");
HM_ENUM_NAMES(platform::CanvasScaler::ScreenMatchMode, "MatchWidthOrHeight", "Expand", "Shrink");
