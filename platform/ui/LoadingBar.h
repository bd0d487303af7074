#pragma once
#include "platform/core/Component.h"

namespace platform {

// Fills its object's Image (type Filled) with the share of the scene load under way, so that a
// loading screen shows how far a stepped load has come; empty while no load runs.
class LoadingBar : public Component {
    HM_COMPONENT(LoadingBar)

public:
    void OnEnable() override;
    void Update() override;

private:
    void Show(float share);
};

}  // namespace platform
