#pragma once
#include "platform/core/Component.h"
#include "platform/nav/NavMeshIgnored.h"

// Keeps the colliders of its object and those below it out of the navigation mesh: a stair's
// balustrade, which the player must not walk through but whose thin wall, voxelised beside a
// sloping lane, would leave the navigation mesh no way up.
class OffNavigation : public platform::Component, public platform::NavMeshIgnored {
    HM_COMPONENT(OffNavigation)
};
