#pragma once
// The routes of one cycle of jobs, in the order the job list offers them.
#include <vector>

#include "scenarios/routes/ElmCourt.h"
#include "scenarios/routes/HarbourRoad.h"
#include "scenarios/routes/MillLane.h"

namespace scenario::routes {

inline std::vector<JobRoute> CycleRoutes() {
    return {MillLaneFirst(), HarbourRoadFirst(), ElmCourtFirst(), MillLaneSecond(), HarbourRoadSecond()};
}

}  // namespace scenario::routes
