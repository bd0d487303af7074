#pragma once
#include "platform/core/Component.h"
#include "platform/ui/LayoutInterfaces.h"

namespace platform {

// Keeps its rectangle inside the screen's safe area (clear of notches and rounded corners); put it
// directly under a root canvas and the screen's content below it.
class SafeArea : public Component, public ILayoutController {
    HM_COMPONENT(SafeArea)

public:
    void SetLayoutHorizontal() override;
    void SetLayoutVertical() override {}
    bool controlsSelf() const override { return true; }
};

}  // namespace platform
