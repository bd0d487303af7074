#pragma once
#include <memory>

#include "framework/actor/Entity.h"

namespace Varnholt {

// An entity that moves and uses items.
class Humanoid : public Entity {
    HM_COMPONENT(Humanoid)

public:
    // Multiplies movement's target speed; set by the equipment handler.
    Value<float> MovementSpeedFactor{1.f};
    Value<std::shared_ptr<Items::Item>> EquippedItem;
    Value<platform::Ref<Equipment::EquipmentItem>> ActiveEquipmentItem;
    // True while the interact control is held.
    Value<bool> Interact{false};
    // (item, instantly). Tryer: the equipment controller.
    Attempt<std::shared_ptr<Items::Item>, bool> EquipItem;
    Attempt<std::shared_ptr<Items::Item>> SwapItem;
    // Tryer: the humanoid inventory control.
    Attempt<std::shared_ptr<Items::Item>> DropItem;
    // (continuously, use type). Tryer: the equipment controller.
    Attempt<bool, int> UseItem;
    Activity Walk;
    Activity Run;
    Activity Crouch;
    Activity Prone;
    Activity Jump;
    Activity Aim;
    Activity Reload;
    Activity Healing;
};

}  // namespace Varnholt
