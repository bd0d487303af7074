#pragma once
#include "platform/core/Component.h"
#include "platform/data/FieldVisitor.h"

// The house's entry trigger: the player is inside. Shows the house boundary and the job's pickups
// and goes away.
class OffTarget : public platform::Component {
    HM_COMPONENT(OffTarget)

public:
    platform::Ref<platform::GameObject> HouseBoundry;  // may be empty
    platform::Ref<platform::GameObject> PickItems;     // may be empty

    void Reflect(platform::FieldVisitor& v) override;
    void OnTriggerEnter(platform::Collider& other) override;
};
