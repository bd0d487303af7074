#pragma once
#include "platform/core/Component.h"
#include "platform/data/FieldVisitor.h"

class DoorAnimation;

// A trigger that shuts two doors behind the player (unless they are locked).
class closeDoor : public platform::Component {
    HM_COMPONENT(closeDoor)

public:
    platform::Ref<DoorAnimation> Door1;
    platform::Ref<DoorAnimation> Door2;

    void Reflect(platform::FieldVisitor& v) override;
    void OnTriggerEnter(platform::Collider& other) override;
};
