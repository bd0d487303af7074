#pragma once
#include "platform/core/Component.h"

// A placed object's layer goes back to the default a second of real time after it appears, once
// it has fallen clear of the player who put it down.
class SetMyLayer : public platform::Component {
    HM_COMPONENT(SetMyLayer)

public:
    void OnEnable() override;

private:
    platform::Routine ResetLayer();
};
