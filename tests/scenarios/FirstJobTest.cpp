// The gameplay scene on the real assets, played from console scripts that name things by what
// they are: a new game from buying the laptop to the first job's payout, the next e-mail and a
// sale at the bin; and the first job left in the middle and started again. The
// scripts check the save file on disk; these tests read back the `state` lines they print.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "scenarios/JsonLines.h"
#include "scenarios/ScenarioFolder.h"

namespace {

using nlohmann::json;

// Runs console scripts in the real binary and judges them by their printed output: the exit
// status, a closing text and the absence of an error object come first, then the state lines are
// read by position. Googletest builds a new fixture for each test, so a folder is shared only by
// the runs inside one test, and a second Run there starts from what the first one left. Adding or
// removing a state line in a script shifts the indexes used here.
class FirstJob : public ::testing::Test {
protected:
    scenario::ScenarioFolder folder{"hm-firstjob"};

    int Run(const std::string& script, std::string& out) {
        return folder.Run("--dt 0.05 --script " HM_SOURCE_DIR "/tests/fixtures/career/" + script, out);
    }
};

TEST_F(FirstJob, ANewGameBuysTheLaptopSetsItDownAtHomeAndPlaysJobZeroToThePayout) {
    std::string out;
    ASSERT_EQ(Run("FirstJob.script", out), 0) << out;
    ASSERT_NE(out.find("first job done"), std::string::npos) << out;
    EXPECT_EQ(out.find("\"error\""), std::string::npos) << out;
    const std::vector<json> s = scenario::States(out);
    // Fatal, because the checks below index up to s[12] and a shorter list would be read past its
    // end.
    ASSERT_EQ(s.size(), 13u) << out;

    EXPECT_EQ(s[0]["scene"], "Hollowmere");
    EXPECT_EQ(s[0]["cash"], 1000.0) << "a new career's cash";
    EXPECT_EQ(s[1]["panel"], "Inventory") << "the shop's counter opens the shop";
    EXPECT_EQ(s[2]["cash"], 500.0) << "the laptop's price, once";
    EXPECT_EQ(s[3]["job"]["started"], false);
    EXPECT_LT(s[3]["player"][2].get<float>(), -13.5f) << "carried in through the front door";
    EXPECT_EQ(s[4]["panel"], "EmailStart") << "the laptop set down brings the first e-mail";
    EXPECT_EQ(s[5]["job"]["started"], true);
    EXPECT_EQ(s[5]["panel"], nullptr) << "accepting closes the laptop";
    EXPECT_EQ(scenario::TasksDone(s[7]), (std::vector<bool>{true, true, true}));
    EXPECT_EQ(s[7]["panel"], "LevelUpPn");
    EXPECT_EQ(s[8]["panel"], nullptr) << "the panel waits two seconds after the exit";
    EXPECT_EQ(s[9]["panel"], "LevelCompleteScreen");
    // The laptop left 500, so the tasks and the level-up reward bring in 475 together; a reward
    // paid twice would overshoot the exact 975.
    EXPECT_EQ(s[9]["cash"], 975.0) << "three tasks and the level-up reward, each once";
    EXPECT_EQ(s[10]["job"]["index"], 1) << "the next e-mail offers the next job";
    EXPECT_EQ(s[11]["panel"], "Inventory") << "the bin opens the inventory screen";
    // 975 plus 100 for the television.
    EXPECT_EQ(s[12]["cash"], 1075.0) << "the television sold for its price";
    EXPECT_EQ(s[12]["panel"], nullptr);

    // The guide line: to the shop's counter, then to the spot on the desk, then, with the job
    // taken, to the gate of 12 Mill Lane.
    std::vector<json> arrays;
    // The state lines are objects, so keeping only arrays separates the guide line's points and
    // the object list from them, still in printed order.
    for (const json& line : scenario::JsonLines(out))
        if (line.is_array()) arrays.push_back(line);
    ASSERT_EQ(arrays.size(), 4u) << out;
    EXPECT_NEAR(arrays[0][2].get<float>(), 5.6f, 0.5f) << arrays[0];
    EXPECT_NEAR(arrays[1][0].get<float>(), -3.2f, 0.5f) << arrays[1];
    EXPECT_NEAR(arrays[1][2].get<float>(), -13.7f, 0.5f) << arrays[1];
    // Unlike its neighbours, the third array is a list of object paths, searched by whole path.
    EXPECT_NE(std::find(arrays[2].begin(), arrays[2].end(), "Town/HomeLot/Desk/Laptop"), arrays[2].end())
        << "the laptop stands on the desk: " << arrays[2];
    EXPECT_NEAR(arrays[3][0].get<float>(), 30.6f, 0.5f) << arrays[3];
    EXPECT_NEAR(arrays[3][2].get<float>(), 30.f, 0.5f) << arrays[3];
}

// Two launches share one folder: the first stops with one task done, the second starts from its
// save. Money and experience must carry over while the job's progress starts afresh.
TEST_F(FirstJob, LeftInTheMiddleItKeepsWhatItPaidOnceAndPutsItsItemBack) {
    std::string first, second;
    ASSERT_EQ(Run("MidJobLeft.script", first), 0) << first;
    ASSERT_NE(first.find("left mid-job"), std::string::npos) << first;
    ASSERT_EQ(Run("MidJobBack.script", second), 0) << second;
    ASSERT_NE(second.find("back mid-job"), std::string::npos) << second;
    EXPECT_EQ(first.find("\"error\""), std::string::npos) << first;
    EXPECT_EQ(second.find("\"error\""), std::string::npos) << second;

    const std::vector<json> before = scenario::States(first), after = scenario::States(second);
    ASSERT_EQ(before.size(), 1u) << first;
    ASSERT_EQ(after.size(), 2u) << second;
    EXPECT_EQ(scenario::TasksDone(before[0]), (std::vector<bool>{true, false, false}));
    // Compared with the first run's own figures rather than constants, so the check holds whatever
    // the task pays: a reward lost or paid again on loading would break the equality.
    EXPECT_EQ(after[0]["cash"], before[0]["cash"]);
    EXPECT_EQ(after[0]["xp"], before[0]["xp"]);
    EXPECT_EQ(after[0]["job"]["started"], false) << "the job is offered again, not running";
    // The first task was done before leaving, yet once the job is started again all three are
    // open.
    EXPECT_EQ(scenario::TasksDone(after[1]), (std::vector<bool>{false, false, false}));
    const std::vector<json> lines = scenario::JsonLines(second);
    // Guards the subtraction below: size() is unsigned, so with a single line, 1 - 2 would wrap to
    // a huge index.
    ASSERT_GE(lines.size(), 2u);
    // Counted from the end, so the script must print exactly one JSON line after the list of
    // pickups.
    const json& pickups = lines[lines.size() - 2];
    ASSERT_TRUE(pickups.is_array()) << second;
    EXPECT_NE(std::find(pickups.begin(), pickups.end(), "World/MillLane/Job/Loot/Laptop"), pickups.end()) << pickups;
    EXPECT_NE(std::find(pickups.begin(), pickups.end(), "World/MillLane/Job/Tv"), pickups.end())
        << "the television is back in the house: " << pickups;
}

TEST_F(FirstJob, ALaterVisitToTheLaptopStallLeavesTheInventoryClosable) {
    // Has to come before Run, since the game works from what the folder holds when it is launched.
    folder.LaptopPlaced();
    std::string out;
    ASSERT_EQ(Run("StallAgain.script", out), 0) << out;
    ASSERT_NE(out.find("stall again done"), std::string::npos) << out;
    EXPECT_EQ(out.find("\"error\""), std::string::npos) << out;
    const std::vector<json> s = scenario::States(out);
    ASSERT_EQ(s.size(), 3u) << out;
    EXPECT_EQ(s[0]["panel"], nullptr) << "no shop opens over the street";
    EXPECT_EQ(s[1]["panel"], "Inventory");
    // The same panel that was open in the state before must be gone here, which is what shows it
    // could be closed.
    EXPECT_EQ(s[2]["panel"], nullptr);
}

}  // namespace
