#pragma once
#include <optional>

#include "framework/equipment/CompassGameLink.h"

// Leads the player's compass to the house of the job under way. Registered once at start-up; it
// asks LevelManager each time, so it needs no wiring in the scene.
class CareerCompassLink final : public Varnholt::Equipment::CompassGameLink {
public:
    std::optional<platform::Vector3> CompassTarget() override;

    static CareerCompassLink& Shared();
};
