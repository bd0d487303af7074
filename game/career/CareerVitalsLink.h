#pragma once
#include "framework/actor/VitalsGameLink.h"

// What the player's vitals and death ask of the career: the dead flag, the failed job and the save.
// MyGameManager registers the one instance while it lives.
class CareerVitalsLink final : public Varnholt::VitalsGameLink {
public:
    // The job's sleeping target has no health component in this version: nothing takes it.
    bool DeductTargetHealth(platform::Transform& hitObject, int amount) override;
    void SetPlayerDead() override;
    bool FailRunningJob() override;
    void Save() override;

    static CareerVitalsLink& Shared();
};
