// The loot town played from console scripts that name things by what they are (#Type, labels,
// teleport, lookat), so that they outlive the town's layout: a new player's first job from the
// laptop to the payout and the sale at the bin, and a job left in the middle and started again.
// The scripts check the save file on disk; these tests read back the `state` lines they print.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "scenarios/JsonLines.h"
#include "scenarios/ScenarioFolder.h"

namespace {

using nlohmann::json;

class CareerRun : public ::testing::Test {
protected:
    scenario::ScenarioFolder folder{"hm-career", {HM_SOURCE_DIR "/tests/fixtures/loot/LootTown.json"}};

    int Run(const std::string& script, std::string& out) {
        return folder.Run("--dt 0.05 --scene LootTown --script " HM_SOURCE_DIR "/tests/fixtures/loot/" + script, out);
    }
};

TEST_F(CareerRun, ANewPlayersFirstJobFromTheLaptopToTheSaleAtTheBin) {
    std::string out;
    ASSERT_EQ(Run("NewCareer.script", out), 0) << out;
    ASSERT_NE(out.find("new career done"), std::string::npos) << out;
    EXPECT_EQ(out.find("\"error\""), std::string::npos) << out;
    const std::vector<json> states = scenario::States(out);
    ASSERT_EQ(states.size(), 10u) << out;

    EXPECT_EQ(states[0]["scene"], "LootTown");
    EXPECT_EQ(states[0]["cash"], 10000.0);
    EXPECT_EQ(states[0]["job"]["started"], false);
    EXPECT_EQ(states[1]["panel"], "EmailStart") << "the laptop opens on its start screen";
    EXPECT_EQ(states[2]["job"]["started"], true);
    EXPECT_EQ(states[2]["panel"], nullptr) << "accepting closes the laptop";
    // Walked in through the door: the player stands inside the house (its front wall at z 16).
    EXPECT_GT(states[3]["player"][2].get<float>(), 16.5f);
    EXPECT_EQ(scenario::TasksDone(states[4]), (std::vector<bool>{true, true, true, false}));
    EXPECT_EQ(states[4]["panel"], "LevelUpPn");
    EXPECT_LT(states[5]["player"][2].get<float>(), 15.f) << "walked out of the house";
    EXPECT_EQ(states[6]["panel"], "Inventory") << "the bin opens the inventory screen";
    EXPECT_EQ(states[7]["panel"], "LevelCompleteScreen");
    EXPECT_EQ(states[7]["level"], 2);
    EXPECT_EQ(states[8]["panel"], "LevelUpPn") << "the second level-up waited behind the panel";
    EXPECT_EQ(states[9]["cash"], 11950.0);
    EXPECT_EQ(states[9]["panel"], nullptr);
}

TEST_F(CareerRun, AJobLeftInTheMiddleKeepsWhatItPaidOnceAndPutsItsItemsBack) {
    std::string first, second;
    ASSERT_EQ(Run("MidJobLeft.script", first), 0) << first;
    ASSERT_NE(first.find("left mid-job"), std::string::npos) << first;
    ASSERT_EQ(Run("MidJobBack.script", second), 0) << second;
    ASSERT_NE(second.find("back mid-job"), std::string::npos) << second;
    EXPECT_EQ(second.find("\"error\""), std::string::npos) << second;

    const std::vector<json> before = scenario::States(first), after = scenario::States(second);
    ASSERT_EQ(before.size(), 1u) << first;
    ASSERT_EQ(after.size(), 2u) << second;
    EXPECT_EQ(scenario::TasksDone(before[0]), (std::vector<bool>{true, false, false, false}));
    EXPECT_EQ(after[0]["cash"], before[0]["cash"]);
    EXPECT_EQ(after[0]["xp"], before[0]["xp"]);
    EXPECT_EQ(after[0]["job"]["started"], false) << "the job is offered again, not running";
    EXPECT_EQ(scenario::TasksDone(after[1]), (std::vector<bool>{false, false, false, false}));
    // The clock lies in the house again.
    std::vector<json> lines = scenario::JsonLines(second);
    ASSERT_FALSE(lines.empty());
    const json& pickups = lines[lines.size() - 2];
    ASSERT_TRUE(pickups.is_array()) << second;
    EXPECT_NE(std::find(pickups.begin(), pickups.end(), "World/House/Job/Loot/Clock"), pickups.end()) << pickups;
}

TEST_F(CareerRun, TeleportAndLookAtPlaceThePlayerAndReportWhatTheyCannotDo) {
    std::string out;
    folder.Run("--dt 0.05 --scene LootTown --exec 'frames 2; teleport #ShippingBin; frames 2; state; aim #Player; "
               "teleport 0 0 10; frames 1; lookat #ShippingBin; get #PlayerCamera Transform.forward; "
               "teleport #Nope; teleport 1 2; teleport a b c; teleport #Player; lookat Nowhere; "
               "lookat #ItemPickup[9]; state now'",
               out);
    const std::vector<json> lines = scenario::JsonLines(out);
    ASSERT_EQ(lines.size(), 10u) << out;
    // Beside the bin (at 2, 0, 2), on the ground, facing it: it is what the player aims at.
    const json& at = lines[0]["player"];
    EXPECT_NEAR(at[1].get<float>(), 0.f, 0.05f);
    EXPECT_LT(std::hypot(at[0].get<float>() - 2, at[2].get<float>() - 2), 1.6f) << at;
    EXPECT_EQ(lines[1]["object"], "World/PlayerHome/ShippingBin");
    // From 8 m down the road the view turns to the bin, a little to the right and down.
    const json& forward = lines[2];
    EXPECT_GT(forward[0].get<float>(), 0.15f);
    EXPECT_LT(forward[1].get<float>(), 0.f);
    EXPECT_LT(forward[2].get<float>(), -0.9f);

    const std::vector<std::string> errors = {"teleport: '#Nope': no component type 'Nope'",
                                             "usage: teleport PATH|X Y Z",
                                             "usage: teleport PATH|X Y Z (three numbers)",
                                             "teleport: '#Player' is the player",
                                             "lookat: no object at path 'Nowhere'",
                                             "lookat: '#ItemPickup[9]': 1 active object carries ItemPickup",
                                             "usage: state"};
    for (size_t i = 0; i < errors.size(); ++i) EXPECT_EQ(lines[3 + i]["error"], errors[i]) << lines[3 + i];
}

}  // namespace
