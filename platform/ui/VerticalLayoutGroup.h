#pragma once
#include "platform/ui/HorizontalOrVerticalLayoutGroup.h"

namespace platform {

// Children stacked top to bottom, as lists cloned from a template are.
class VerticalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
    HM_COMPONENT(VerticalLayoutGroup)

public:
    void CalculateLayoutInputHorizontal() override;
    void CalculateLayoutInputVertical() override { CalcAlongAxis(1, true); }
    void SetLayoutHorizontal() override { SetChildrenAlongAxis(0, true); }
    void SetLayoutVertical() override { SetChildrenAlongAxis(1, true); }
};

}  // namespace platform
