#pragma once
// The routes of one cycle of jobs, in the order the job list offers them: each house's first job,
// then the second jobs. A house added to the town brings its routes in a header of its own here
// and its lines in this list at its jobs' places (WholeCycleTest checks the two lists agree).
#include <vector>

#include "scenarios/routes/BungalowRoute.h"
#include "scenarios/routes/ElmCourt.h"
#include "scenarios/routes/HarbourRoad.h"
#include "scenarios/routes/MillLane.h"

namespace scenario::routes {

inline std::vector<JobRoute> CycleRoutes() {
    return {MillLaneFirst(), HarbourRoadFirst(), ElmCourtFirst(), BungalowFirst(), MillLaneSecond(),
            HarbourRoadSecond()};
}

}  // namespace scenario::routes
