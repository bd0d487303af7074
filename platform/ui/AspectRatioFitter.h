#pragma once
#include "platform/core/Component.h"
#include "platform/ui/LayoutInterfaces.h"

namespace platform {

// Keeps its rectangle at a width-to-height ratio, from one of its sides or from the parent.
class AspectRatioFitter : public Component, public ILayoutController {
    HM_COMPONENT(AspectRatioFitter)

public:
    enum class AspectMode { None, WidthControlsHeight, HeightControlsWidth, FitInParent, EnvelopeParent };

    AspectMode aspectMode = AspectMode::None;
    float aspectRatio = 1;  // width / height

    void SetLayoutHorizontal() override;
    void SetLayoutVertical() override;
    bool controlsSelf() const override { return true; }

    void Reflect(FieldVisitor& v) override;
};

}  // namespace platform

#include "platform/data/FieldVisitor.h"
HM_ENUM_NAMES(platform::AspectRatioFitter::AspectMode, "None", "WidthControlsHeight", "HeightControlsWidth",
              "FitInParent", "EnvelopeParent");
