// The job houses of the gameplay scene played by the real binary from a console script.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <string>

#include "scenarios/ScenarioFolder.h"

namespace {

// Plays the house jobs from console scripts and takes a job as finished when its script's closing
// text appears in the output with no error object. The first job runs from its own script; later
// ones go through RunJobs, which joins the scripts in the order given, so each list must begin
// with the jobs that come before.
TEST(HouseJobs, TheFirstJobAtMillLaneRunsFromItsEmailToLeavingByTheGate) {
    scenario::ScenarioFolder folder{"hm-milllane"};
    folder.LaptopPlaced();
    std::string out;
    EXPECT_EQ(folder.Run("--dt 0.05 --script " HM_SOURCE_DIR "/tests/fixtures/houses/MillLaneJob.script", out), 0)
        << out;
    EXPECT_NE(out.find("mill lane done"), std::string::npos) << out;
    EXPECT_EQ(out.find("\"error\""), std::string::npos) << out;
}

// The jobs after the first need the jobs before them: one run plays them in turn.
std::string RunJobs(const scenario::ScenarioFolder& folder, std::initializer_list<const char*> scripts) {
    folder.LaptopPlaced();
    const std::filesystem::path script = folder.data() / "Jobs.script";
    {
        // The enclosing block closes the stream, which flushes the joined script to disk before
        // the game opens it.
        std::ofstream all(script);
        // The newline after each part keeps its last command from running into the first command
        // of the next.
        for (const char* part : scripts)
            all << std::ifstream(std::string(HM_SOURCE_DIR "/tests/fixtures/houses/") + part).rdbuf() << "\n";
    }
    std::string out;
    // EXPECT rather than ASSERT, as googletest's fatal checks cannot be used in a function that
    // returns a value.
    EXPECT_EQ(folder.Run("--dt 0.05 --script '" + script.string() + "'", out), 0) << out;
    EXPECT_EQ(out.find("\"error\""), std::string::npos) << out;
    return out;
}

TEST(HouseJobs, TheSecondJobOpensTheLockedVillaWithTheSpareKeyAndEndsAtTheGate) {
    scenario::ScenarioFolder folder{"hm-harbourroad"};
    const std::string out = RunJobs(folder, {"MillLaneJob.script", "HarbourRoadJob.script"});
    EXPECT_NE(out.find("harbour road done"), std::string::npos) << out;
}

TEST(HouseJobs, TheThirdJobWakesTheMinderAndHisDeathCompletesTheKillTask) {
    scenario::ScenarioFolder folder{"hm-elmcourt"};
    const std::string out = RunJobs(folder, {"MillLaneJob.script", "HarbourRoadJob.script", "ElmCourtJob.script"});
    EXPECT_NE(out.find("elm court minder dealt with"), std::string::npos) << out;
}

}  // namespace
