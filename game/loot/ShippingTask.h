#pragma once
#include "platform/core/Component.h"
#include "platform/data/FieldVisitor.h"

// On a shipping task's item: where the goods are to be delivered.
class ShippingTask : public platform::Component {
    HM_COMPONENT(ShippingTask)

public:
    // The shipping bin's marker: shown while the delivery is open, hidden once it is settled.
    platform::Ref<platform::GameObject> ShippingTarget;

    void Reflect(platform::FieldVisitor& v) override;
};
