#pragma once
#include "platform/core/Component.h"
#include "platform/ui/RectTransform.h"

namespace platform {

// Clips drawing and pointer hits of everything below it to its rectangle (a scroll view's viewport).
class RectMask2D final : public Component {
    HM_COMPONENT(RectMask2D)

public:
    RectTransform& rectTransform() const;
};

}  // namespace platform
