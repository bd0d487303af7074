#pragma once
#include "platform/core/Component.h"
#include "platform/data/FieldVisitor.h"

// A keyboard hint beside a HUD button (the laptop's key): shown while the player plays with
// keyboard and mouse, hidden while they play by touch, where there is no such key.
class DesktopHint : public platform::Component {
    HM_COMPONENT(DesktopHint)

public:
    platform::Ref<platform::GameObject> Hint;  // the hint's object, not this component's own

    void Reflect(platform::FieldVisitor& v) override;
    void OnEnable() override;
    // The device in use can change at any frame; the hint follows it.
    void Update() override;

private:
    void Show(bool show);

    int shown_ = -1;  // -1 not set yet, else 0 hidden or 1 shown
};
