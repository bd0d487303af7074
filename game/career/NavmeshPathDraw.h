#pragma once
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/data/FieldVisitor.h"

// The player's guide line along the walkable ground to a destination. Job code points it with
// `destination` and shows or hides its scene object. Only the destination is here so far: the
// path query and the drawing come with the houses and doors.
class NavmeshPathDraw : public platform::Component {
    HM_COMPONENT(NavmeshPathDraw)

public:
    platform::Vector3 destination{0};  // world position; all zero means no target

    void Reflect(platform::FieldVisitor& v) override;
};
