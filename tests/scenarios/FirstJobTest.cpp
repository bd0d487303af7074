// The gameplay scene on the real assets, played from console scripts that name things by what
// they are: a new player's first job, 12 Mill Lane, from the laptop to the payout, the next
// e-mail and a sale at the bin; and the same job left in the middle and started again. The
// scripts check the save file on disk; these tests read back the `state` lines they print.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "scenarios/JsonLines.h"
#include "scenarios/ScenarioFolder.h"

namespace {

using nlohmann::json;

class FirstJob : public ::testing::Test {
protected:
    scenario::ScenarioFolder folder{"hm-firstjob"};

    int Run(const std::string& script, std::string& out) {
        return folder.Run("--dt 0.05 --script " HM_SOURCE_DIR "/tests/fixtures/career/" + script, out);
    }
    static std::vector<json> States(const std::string& out) {
        std::vector<json> states;
        for (json& line : scenario::JsonLines(out))
            if (line.is_object() && line.contains("scene")) states.push_back(std::move(line));
        return states;
    }
    static std::vector<bool> Done(const json& state) {
        std::vector<bool> done;
        for (const json& task : state["job"]["tasks"]) done.push_back(task["done"]);
        return done;
    }
};

TEST_F(FirstJob, FromTheLaptopToThePayoutTheNextEmailAndASaleAtTheBin) {
    std::string out;
    ASSERT_EQ(Run("FirstJob.script", out), 0) << out;
    ASSERT_NE(out.find("first job done"), std::string::npos) << out;
    EXPECT_EQ(out.find("\"error\""), std::string::npos) << out;
    const std::vector<json> s = States(out);
    ASSERT_EQ(s.size(), 10u) << out;

    EXPECT_EQ(s[0]["scene"], "Hollowmere");
    EXPECT_EQ(s[0]["job"]["house"], "12 Mill Lane");
    EXPECT_EQ(s[0]["job"]["started"], false);
    EXPECT_EQ(s[1]["panel"], "EmailStart") << "the laptop opens on its start screen";
    EXPECT_EQ(s[2]["job"]["started"], true);
    EXPECT_EQ(s[2]["panel"], nullptr) << "accepting closes the laptop";
    EXPECT_EQ(Done(s[4]), (std::vector<bool>{true, true, true}));
    EXPECT_EQ(s[4]["panel"], "LevelUpPn");
    EXPECT_EQ(s[5]["panel"], nullptr) << "the panel waits two seconds after the exit";
    EXPECT_EQ(s[6]["panel"], "LevelCompleteScreen");
    EXPECT_EQ(s[6]["cash"], 10850.0) << "three tasks and the level-up reward, each once";
    EXPECT_EQ(s[7]["job"]["index"], 1) << "the next e-mail offers the next job";
    EXPECT_EQ(s[8]["panel"], "Inventory") << "the bin opens the inventory screen";
    EXPECT_EQ(s[9]["cash"], 11450.0) << "the television sold for its price";
    EXPECT_EQ(s[9]["panel"], nullptr);
}

TEST_F(FirstJob, LeftInTheMiddleItKeepsWhatItPaidOnceAndPutsItsItemBack) {
    std::string first, second;
    ASSERT_EQ(Run("MidJobLeft.script", first), 0) << first;
    ASSERT_NE(first.find("left mid-job"), std::string::npos) << first;
    ASSERT_EQ(Run("MidJobBack.script", second), 0) << second;
    ASSERT_NE(second.find("back mid-job"), std::string::npos) << second;
    EXPECT_EQ(first.find("\"error\""), std::string::npos) << first;
    EXPECT_EQ(second.find("\"error\""), std::string::npos) << second;

    const std::vector<json> before = States(first), after = States(second);
    ASSERT_EQ(before.size(), 1u) << first;
    ASSERT_EQ(after.size(), 2u) << second;
    EXPECT_EQ(Done(before[0]), (std::vector<bool>{true, false, false}));
    EXPECT_EQ(after[0]["cash"], before[0]["cash"]);
    EXPECT_EQ(after[0]["xp"], before[0]["xp"]);
    EXPECT_EQ(after[0]["job"]["started"], false) << "the job is offered again, not running";
    EXPECT_EQ(Done(after[1]), (std::vector<bool>{false, false, false}));
    const std::vector<json> lines = scenario::JsonLines(second);
    ASSERT_GE(lines.size(), 2u);
    const json& pickups = lines[lines.size() - 2];
    ASSERT_TRUE(pickups.is_array()) << second;
    EXPECT_NE(std::find(pickups.begin(), pickups.end(), "World/MillLane/Job/Loot/Laptop"), pickups.end()) << pickups;
}

}  // namespace
