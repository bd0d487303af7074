// The game's player in the gun room (tests/fixtures/equipment/guns/scenario/GunRoom.json), played by
// the real binary from ShootTheGuard.script: the pistol is taken and drawn, shots kill the guard,
// a reload refills the magazine from the backpack and the pistol is holstered; then the bat is taken
// and a swing takes health off a practice dummy.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "scenarios/JsonLines.h"
#include "scenarios/ScenarioFolder.h"

namespace {

using Json = nlohmann::json;

#define HM_GUN_SCENARIO HM_SOURCE_DIR "/tests/fixtures/equipment/guns/scenario/"

TEST(GunRoom, ThePistolKillsTheGuardIsReloadedAndHolsteredThenTheBatHitsTheDummy) {
    const scenario::ScenarioFolder folder{"hm-gun-room", {HM_GUN_SCENARIO "GunRoom.json"}};
    std::string out;
    ASSERT_EQ(folder.Run("--dt 0.05 --scene GunRoom --script " HM_GUN_SCENARIO "ShootTheGuard.script", out), 0)
        << out;
    const std::vector<Json> v = scenario::JsonLines(out, scenario::Numbers::Keep);
    ASSERT_EQ(v.size(), 14u) << out;
    for (const Json& value : v) ASSERT_FALSE(value.is_object() && value.contains("error")) << value.dump();
    const Json &aim = v[0], &drawn = v[1], &healthBefore = v[2], &fired = v[3], &healthAfter = v[4],
               &state = v[5], &lastShot = v[6], &reloading = v[7], &reloaded = v[8], &inventory = v[9],
               &holstered = v[10], &bat = v[11], &dummyBefore = v[12], &dummyAfter = v[13];

    EXPECT_EQ(aim["object"], "Pistol");
    EXPECT_EQ(drawn["equipment"], "Pistol");
    EXPECT_EQ(drawn["ammo"], Json::parse("[12, 30]")) << "a full magazine and the box of 30";
    EXPECT_EQ(healthBefore, 100);

    EXPECT_EQ(fired["state"], "Fire");
    EXPECT_EQ(fired["ammo"][0], 11);
    EXPECT_LT(healthAfter.get<float>(), 100) << "the shot reached the guard past the player's own body";
    EXPECT_GT(healthAfter.get<float>(), 0);

    EXPECT_EQ(state, "Dead") << "four pistol shots";
    EXPECT_EQ(lastShot["ammo"], Json::parse("[8, 30]"));

    EXPECT_EQ(reloading["state"], "Reload");
    EXPECT_EQ(reloading["ammo"], Json::parse("[8, 30]")) << "cartridges go in at the end";
    EXPECT_EQ(reloaded["ammo"], Json::parse("[12, 26]"));
    EXPECT_EQ(inventory["Backpack"][0], Json::parse(R"(["pistol ammo", 26])"));
    EXPECT_EQ(inventory["Holster"][0], Json::parse(R"(["pistol", 1])"));

    EXPECT_TRUE(holstered["item"].is_null()) << holstered.dump();
    EXPECT_EQ(holstered["equipment"], "Unarmed");
    EXPECT_EQ(bat["equipment"], "Bat") << "taking the bat draws it";
    EXPECT_EQ(dummyBefore, 100);
    EXPECT_LT(dummyAfter.get<float>(), 100) << "the swing reached the dummy";
    EXPECT_EQ(out.find("has no receiver for its event"), std::string::npos) << "the clips' marks are heard";
}

}  // namespace
