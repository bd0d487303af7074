#pragma once
#include "platform/core/Component.h"

// On the shipping bin, beside its interactive object, whose event calls Open: the bin's prefab
// cannot point at the scene's inventory screen, so this finds it when used.
class ShippingBin : public platform::Component {
    HM_COMPONENT(ShippingBin)

public:
    // Opens the inventory screen at the bin, to sell loot and deliver a job's goods.
    void Open();
};
