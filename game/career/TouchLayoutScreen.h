#pragma once
#include "platform/core/Component.h"
#include "platform/data/FieldVisitor.h"

// Opens the touch controls' layout screen (TouchRigEditor) from a settings screen and goes back
// to it: the settings are hidden meanwhile, so that the controls are placed over the whole screen.
class TouchLayoutScreen : public platform::Component {
    HM_COMPONENT(TouchLayoutScreen)

public:
    platform::Ref<platform::GameObject> Screen;    // the layout screen; starts hidden
    platform::Ref<platform::GameObject> Settings;  // the settings screen it was opened from

    void Reflect(platform::FieldVisitor& v) override;

    void Open();
    void Close();
};
