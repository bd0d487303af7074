// Break tasks and fires in the yard (tests/fixtures/world/scenario/BreakYard.json), played by the
// real binary: from BreakWithBatAndGrenade.script a bat swung at the window completes its task, and a
// grenade thrown at the explosive barrel sets it off, whose blast breaks the vase for the second
// task, each task paying once; from ShootAndBurn.script a pistol shot breaks the side window for the
// third task, a shot fuel barrel's flames spread to a woodpile, and a shot water barrel's leak puts
// the woodpile out.
#include <gtest/gtest.h>

#include <algorithm>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "scenarios/JsonLines.h"
#include "scenarios/ScenarioFolder.h"

namespace {

using Json = nlohmann::json;

class BreakYard : public ::testing::Test {
protected:
    scenario::ScenarioFolder folder{"hm-break-yard",
                                    {HM_SOURCE_DIR "/tests/fixtures/world/scenario/BreakYard.json"}};

    int Run(const std::string& script, std::string& out) {
        return folder.Run("--dt 0.05 --scene BreakYard --script " HM_SOURCE_DIR "/tests/fixtures/world/scenario/" +
                              script,
                          out);
    }
};

TEST_F(BreakYard, ABatBreaksTheWindowAndAGrenadesChainBreaksTheVaseEachTaskPaidOnce) {
    std::string out;
    ASSERT_EQ(Run("BreakWithBatAndGrenade.script", out), 0) << out;
    const std::vector<Json> v = scenario::JsonLines(out);
    ASSERT_EQ(v.size(), 9u) << out;
    const Json &before = v[0], &windowShown = v[1], &windowTask = v[2], &afterWindow = v[3], &held = v[4],
               &yard = v[5], &vaseShown = v[6], &vaseTask = v[7], &afterVase = v[8];

    EXPECT_FALSE(before.get<bool>());
    EXPECT_FALSE(windowShown.get<bool>()) << "the whole window is hidden once broken";
    EXPECT_TRUE(windowTask.get<bool>());
    EXPECT_FLOAT_EQ(afterWindow[0]["GameCash"].get<float>(), 10100) << "the window's task pays 100";

    EXPECT_EQ(held["equipment"], "Grenade") << held.dump();
    const Json& left = yard["children"];
    EXPECT_EQ(std::find(left.begin(), left.end(), "Barrel"), left.end())
        << "the barrel went off: " << yard.dump();
    EXPECT_NE(std::find(left.begin(), left.end(), "Vase"), left.end()) << "the vase is hidden, not gone";
    EXPECT_FALSE(vaseShown.get<bool>());
    EXPECT_TRUE(vaseTask.get<bool>());
    EXPECT_FLOAT_EQ(afterVase[0]["GameCash"].get<float>(), 10150)
        << "the vase's task pays 50, the window's not again";
    EXPECT_EQ(scenario::LoggedErrors(out), "") << out;
}

TEST_F(BreakYard, APistolShotBreaksTheSideWindowAndAFireSpreadsUntilWaterPutsItOut) {
    std::string out;
    ASSERT_EQ(Run("ShootAndBurn.script", out), 0) << out;
    const std::vector<Json> v = scenario::JsonLines(out);
    ASSERT_EQ(v.size(), 10u) << out;
    const Json &held = v[0], &windowShown = v[1], &windowTask = v[2], &afterWindow = v[3], &fuelLit = v[4],
               &pileBefore = v[5], &pileLit = v[6], &pileAfterWater = v[7], &pileBurntOut = v[8],
               &fuelAfterWater = v[9];

    EXPECT_EQ(held["equipment"], "Pistol") << held.dump();
    EXPECT_FALSE(windowShown.get<bool>()) << "the side window is hidden once shot";
    EXPECT_TRUE(windowTask.get<bool>());
    EXPECT_FLOAT_EQ(afterWindow[0]["GameCash"].get<float>(), 10070) << "the side window's task pays 70";

    EXPECT_TRUE(fuelLit.get<bool>()) << "the shot barrel bursts into flames";
    EXPECT_FALSE(pileBefore.get<bool>()) << "the woodpile catches only after the fuel has burnt a while";
    EXPECT_TRUE(pileLit.get<bool>()) << "the fuel's flames spread to the woodpile 2.3 m away";
    EXPECT_FALSE(pileAfterWater.get<bool>()) << "the leak puts the woodpile out";
    EXPECT_FALSE(pileBurntOut.get<bool>()) << "put out, not burnt out: it can be lit again";
    EXPECT_TRUE(fuelAfterWater.get<bool>()) << "the fuel's fire is out of the water's reach";
    EXPECT_EQ(scenario::LoggedErrors(out), "") << out;
}

}  // namespace
