#pragma once
#include "platform/core/Component.h"

// On a full-screen panel (the laptop, the pause panel): while the panel is open the player's Pause
// activity is on, so walking and looking input does not reach the player behind it. With several
// such panels open, the last one to close lets the player go.
class PanelPausesPlayer : public platform::Component {
    HM_COMPONENT(PanelPausesPlayer)

public:
    void OnEnable() override;
    void OnDisable() override;

private:
    bool OthersOpen() const;
};
