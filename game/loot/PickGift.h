#pragma once
#include "platform/core/Component.h"

// A gift that goes away when the player walks into it.
class PickGift : public platform::Component {
    HM_COMPONENT(PickGift)

public:
    void OnTriggerEnter(platform::Collider& other) override;
};
