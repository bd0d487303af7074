#pragma once
#include "platform/core/Component.h"
#include "platform/ui/LayoutInterfaces.h"

namespace platform {

// Sizes its own rectangle to what its content reports: a list's content grows with its entries.
class ContentSizeFitter : public Component, public ILayoutController {
    HM_COMPONENT(ContentSizeFitter)

public:
    enum class FitMode { Unconstrained, MinSize, PreferredSize };

    FitMode horizontalFit = FitMode::Unconstrained;
    FitMode verticalFit = FitMode::Unconstrained;

    void SetLayoutHorizontal() override { Fit(0); }
    void SetLayoutVertical() override { Fit(1); }
    bool controlsSelf() const override { return true; }

    void Reflect(FieldVisitor& v) override;

private:
    void Fit(int axis);
};

}  // namespace platform

#include "platform/data/FieldVisitor.h"
HM_ENUM_NAMES(platform::ContentSizeFitter::FitMode, "Unconstrained", "MinSize", "PreferredSize");
