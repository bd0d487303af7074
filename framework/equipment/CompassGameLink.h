#pragma once
#include <optional>

#include "platform/core/Math.h"

namespace Varnholt::Equipment {

// Where the game wants the compass to lead: the house of the job under way. The game registers
// itself at start-up; without it, or between jobs, the compass points north.
class CompassGameLink {
public:
    virtual ~CompassGameLink() = default;
    virtual std::optional<platform::Vector3> CompassTarget() = 0;

    static void Register(CompassGameLink* link) { s_Link = link; }
    static CompassGameLink* Get() { return s_Link; }

private:
    static inline CompassGameLink* s_Link = nullptr;
};

}  // namespace Varnholt::Equipment
