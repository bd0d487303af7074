// Break tasks in the yard (tests/fixtures/world/scenario/BreakYard.json), played by the real binary
// from BreakWithBatAndGrenade.script: a bat swung at the window completes its task, and a grenade
// thrown at the explosive barrel sets it off, whose blast breaks the vase for the second task.
// Each task pays once.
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

    int Run(std::string& out) {
        return folder.Run("--dt 0.05 --scene BreakYard --script " HM_SOURCE_DIR
                          "/tests/fixtures/world/scenario/BreakWithBatAndGrenade.script",
                          out);
    }
};

TEST_F(BreakYard, ABatBreaksTheWindowAndAGrenadesChainBreaksTheVaseEachTaskPaidOnce) {
    std::string out;
    ASSERT_EQ(Run(out), 0) << out;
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

}  // namespace
