// The job houses of the gameplay scene played by the real binary from a console script.
#include <gtest/gtest.h>

#include <string>

#include "scenarios/ScenarioFolder.h"

namespace {

TEST(HouseJobs, TheFirstJobAtMillLaneRunsFromItsEmailToLeavingByTheGate) {
    scenario::ScenarioFolder folder{"hm-milllane"};
    std::string out;
    EXPECT_EQ(folder.Run("--dt 0.05 --script " HM_SOURCE_DIR "/tests/fixtures/houses/MillLaneJob.script", out), 0)
        << out;
    EXPECT_NE(out.find("mill lane done"), std::string::npos) << out;
    EXPECT_EQ(out.find("\"error\""), std::string::npos) << out;
}

}  // namespace
