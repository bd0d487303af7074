// The job houses of the gameplay scene played by the real binary from a console script.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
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

TEST(HouseJobs, TheSecondJobLeavesTheVillaLockedUntilThePlayerTakesTheSpareKey) {
    scenario::ScenarioFolder folder{"hm-harbourroad"};
    std::string out;
    // One run: the first job, then the second.
    const std::filesystem::path script = folder.data() / "FirstTwoJobs.script";
    {
        std::ofstream both(script);
        for (const char* part : {"MillLaneJob.script", "HarbourRoadKey.script"})
            both << std::ifstream(std::string(HM_SOURCE_DIR "/tests/fixtures/houses/") + part).rdbuf() << "\n";
    }
    EXPECT_EQ(folder.Run("--dt 0.05 --script '" + script.string() + "'", out), 0) << out;
    EXPECT_NE(out.find("harbour road open"), std::string::npos) << out;
    EXPECT_EQ(out.find("\"error\""), std::string::npos) << out;
}

}  // namespace
