#pragma once
#include "platform/core/Component.h"
#include "platform/data/FieldVisitor.h"

class HouseManager;

// The house's exit trigger: with required tasks still open it warns the player (the alert panel
// keeps itself from reopening for a few seconds); once they are done it ends the job.
class ShowAlert : public platform::Component {
    HM_COMPONENT(ShowAlert)

public:
    platform::Ref<HouseManager> House;

    void Reflect(platform::FieldVisitor& v) override;
    void OnTriggerEnter(platform::Collider& other) override;

private:
    void EndJob();
};
