// The job fixture scene played by the real binary from a console script, which checks the save
// file on disk after each step of a job.
#include <gtest/gtest.h>

#include <string>

#include "scenarios/ScenarioFolder.h"

namespace {

class FixtureRun : public ::testing::Test {
protected:
    scenario::ScenarioFolder folder{"hm-jobflow", {HM_SOURCE_DIR "/tests/fixtures/game/scenes/JobFixture.json"}};

    // Runs the binary headless on the fixture scene; returns its exit status, its output in `out`.
    int Run(const std::string& consoleArgs, std::string& out) {
        return folder.Run("--dt 0.05 --scene JobFixture " + consoleArgs, out);
    }
};

TEST_F(FixtureRun, AJobFromItsEmailToTheNextOfferSavesEachStep) {
    std::string out;
    const int status = Run("--script " HM_SOURCE_DIR "/tests/fixtures/game/JobFlow.script", out);
    EXPECT_EQ(status, 0) << out;
    EXPECT_NE(out.find("job flow done"), std::string::npos) << out;
    EXPECT_EQ(out.find("error"), std::string::npos) << out;
}

TEST_F(FixtureRun, ASaveFileThatDiffersStopsTheScript) {
    std::string out;
    const int status = Run("--exec 'frames 2; expectsave GameLevels 3; echo not reached'", out);
    EXPECT_EQ(status, 1) << out;
    EXPECT_NE(out.find("expected 3, found 0"), std::string::npos) << out;
    EXPECT_EQ(out.find("not reached"), std::string::npos) << out;
}

}  // namespace
