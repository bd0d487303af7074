// The compass's lead from the career: the house of the job under way, and nothing between jobs.
#include "JobTestSupport.h"
#include "game/career/CareerCompassLink.h"

namespace jobtest {
namespace {

using CompassJob = JobScene;

TEST_F(CompassJob, TheCompassLeadsToTheRunningJobsHouseOnly) {
    Find("World/House0")->transform().SetPosition(platform::Vector3(12, 0, -4));
    EXPECT_EQ(Varnholt::Equipment::CompassGameLink::Get(), &CareerCompassLink::Shared());
    EXPECT_FALSE(CareerCompassLink::Shared().CompassTarget()) << "no job accepted yet";
    OfferAndAccept();
    const std::optional<platform::Vector3> target = CareerCompassLink::Shared().CompassTarget();
    ASSERT_TRUE(target);
    EXPECT_EQ(*target, platform::Vector3(12, 0, -4));
    levels->LeveStart = false;
    EXPECT_FALSE(CareerCompassLink::Shared().CompassTarget()) << "the job is over";
}

}  // namespace
}  // namespace jobtest
