#pragma once
#include "platform/core/Component.h"
#include "platform/data/FieldVisitor.h"

namespace platform {
class Button;
}

// The laptop's shop zone: walking in opens the tools screen, where the first purchase (the laptop)
// waits, with a pointing hand and no way to close the screen before buying.
class BuyLaptop : public platform::Component {
    HM_COMPONENT(BuyLaptop)

public:
    platform::Ref<platform::Button> ToolsButton;  // opens the tools screen

    void Reflect(platform::FieldVisitor& v) override;
    void OnTriggerEnter(platform::Collider& other) override;
};
