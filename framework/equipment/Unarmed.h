#pragma once
#include "framework/equipment/EquipmentItem.h"

namespace Varnholt::Equipment {

// Bare hands: what the player holds when nothing is attached. It stands for no item definition.
class Unarmed : public EquipmentItem {
    HM_COMPONENT(Unarmed)
};

}  // namespace Varnholt::Equipment
