#pragma once
#include "platform/core/Component.h"
#include "platform/data/EventBinding.h"
#include "platform/data/FieldVisitor.h"

// A trigger that runs its authored event when the player walks in: a set piece's cue, such as
// starting the sleeping figure's wake timer when the player first comes into its room.
class PlayerTrigger : public platform::Component {
    HM_COMPONENT(PlayerTrigger)

public:
    platform::EventBinding onEnter;

    void Reflect(platform::FieldVisitor& v) override;
    void OnTriggerEnter(platform::Collider& other) override;
};
