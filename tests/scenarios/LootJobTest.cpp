// The loot town played by the real binary from console scripts: a job with item, optional and
// shipping tasks from its e-mail to its payout, and a job left unfinished and taken back at the
// next start. The scripts check the save file on disk as they go.
#include <gtest/gtest.h>

#include <string>

#include "scenarios/ScenarioFolder.h"

namespace {

class LootTownRun : public ::testing::Test {
protected:
    scenario::ScenarioFolder folder{"hm-lootjob", {HM_SOURCE_DIR "/tests/fixtures/loot/LootTown.json"}};

    // Runs the binary headless on the town with a script; its exit status, its output in `out`.
    int Run(const std::string& script, std::string& out) {
        return folder.Run("--dt 0.05 --scene LootTown --script " HM_SOURCE_DIR "/tests/fixtures/loot/" + script, out);
    }
};

TEST_F(LootTownRun, AJobFromItsEmailToThePayoutAtTheShippingBin) {
    std::string out;
    EXPECT_EQ(Run("LootJob.script", out), 0) << out;
    EXPECT_NE(out.find("loot job done"), std::string::npos) << out;
    EXPECT_EQ(out.find("\"error\""), std::string::npos) << out;
}

TEST_F(LootTownRun, AJobLeftUnfinishedGivesItsItemsBackAtTheNextStart) {
    std::string first, second;
    ASSERT_EQ(Run("LootJobLeft.script", first), 0) << first;
    ASSERT_NE(first.find("left mid-job"), std::string::npos) << first;
    EXPECT_EQ(Run("LootJobBack.script", second), 0) << second;
    EXPECT_NE(second.find("taken back"), std::string::npos) << second;
    EXPECT_NE(second.find(R"({"rows":[["Row-tv","1x"]],"held":["tv"]})"), std::string::npos) << second;
}

}  // namespace
