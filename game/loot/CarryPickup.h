#pragma once
#include <string>

#include "platform/core/Component.h"
#include "platform/data/FieldVisitor.h"

// A box or a ladder lying in the world: its interaction hands it to the held copy in the player's
// view (BoxHandler or CheckCanPlace), which the world object's own prefab cannot reference.
class CarryPickup : public platform::Component {
    HM_COMPONENT(CarryPickup)

public:
    bool Ladder = false;  // a ladder; else a box

    void Reflect(platform::FieldVisitor& v) override;
    void PickUp();
};
