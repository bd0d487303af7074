#pragma once
#include "platform/core/Component.h"
#include "platform/data/EventBinding.h"
#include "platform/data/FieldVisitor.h"

// On a screen that the pause key steps back out of (the laptop, an alert, a reward panel): while
// the screen is open, the pause key runs OnBack, bound in the scene to the screen's own way out,
// instead of opening the pause panel over it. With several such screens open, the one opened last
// goes first.
class BackOnEscape : public platform::Component {
    HM_COMPONENT(BackOnEscape)

public:
    platform::EventBinding OnBack;  // the screen's own back or close button's call

    void Reflect(platform::FieldVisitor& v) override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    // Runs OnBack of the screen opened last; false when no such screen is open.
    static bool GoBack();
};
