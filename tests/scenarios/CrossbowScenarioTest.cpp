// The game's player on a crossbow range (tests/fixtures/equipment/launcher/scenario/CrossbowRange.json),
// played by the real binary from ShootTheRange.script: the crossbow and a bundle of bolts are taken,
// a bolt hurts the dummy, a reload lays on the next, and a second bolt sticks in the wall.
#include <gtest/gtest.h>

#include <algorithm>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "scenarios/JsonLines.h"
#include "scenarios/ScenarioFolder.h"

namespace {

using Json = nlohmann::json;

#define HM_CROSSBOW_SCENARIO HM_SOURCE_DIR "/tests/fixtures/equipment/launcher/scenario/"

TEST(CrossbowRange, ABoltHurtsTheDummyAndAfterAReloadTheNextSticksInTheWall) {
    const scenario::ScenarioFolder folder{"hm-crossbow-range", {HM_CROSSBOW_SCENARIO "CrossbowRange.json"}};
    std::string out;
    ASSERT_EQ(folder.Run("--dt 0.02 --scene CrossbowRange --script " HM_CROSSBOW_SCENARIO "ShootTheRange.script", out), 0)
        << out;
    const std::vector<Json> v = scenario::JsonLines(out, scenario::Numbers::Keep);
    ASSERT_EQ(v.size(), 7u) << out;
    for (const Json& value : v) ASSERT_FALSE(value.is_object() && value.contains("error")) << value.dump();
    const Json &aim = v[0], &drawn = v[1], &healthBefore = v[2], &healthAfter = v[3], &shot = v[4],
               &reloaded = v[5], &bolts = v[6];

    EXPECT_EQ(aim["object"], "Crossbow");
    EXPECT_EQ(drawn["equipment"], "Crossbow");
    EXPECT_EQ(drawn["ammo"], Json::parse("[1, 10]")) << "a bolt on the rail and the bundle of ten";
    EXPECT_EQ(healthBefore, 100);
    // 45 m/s from 6 m away: nearly the whole 100 of a bolt at full speed.
    EXPECT_LT(healthAfter.get<float>(), 20) << "the bolt reached the dummy past the player's own body";
    EXPECT_EQ(shot["ammo"], Json::parse("[0, 10]"));
    EXPECT_EQ(reloaded["ammo"], Json::parse("[1, 9]"));

    // One bolt hangs on the dummy (evenly scaled), the other in the scene beside the stretched wall.
    ASSERT_TRUE(bolts.is_array()) << bolts.dump();
    std::vector<std::string> paths = bolts.get<std::vector<std::string>>();
    std::sort(paths.begin(), paths.end());
    EXPECT_EQ(paths, (std::vector<std::string>{"CrossbowBolt", "Dummy/CrossbowBolt"})) << bolts.dump();
    EXPECT_EQ(out.find("No Projectile prefab"), std::string::npos);
}

}  // namespace
