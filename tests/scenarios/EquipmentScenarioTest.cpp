// The game's player in the pistol room (tests/fixtures/equipment/scenario/PistolRoom.json), played by
// the real binary from DrawThePistol.script: it takes the pistol from the table, the pistol is drawn,
// typing an empty slot's number holsters it and typing its own draws it again.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "scenarios/ScenarioFolder.h"
#include "scenarios/JsonLines.h"

namespace {

using Json = nlohmann::json;

class PistolRoom : public ::testing::Test {
protected:
    scenario::ScenarioFolder folder{"hm-pistol-room", {HM_SOURCE_DIR "/tests/fixtures/equipment/scenario/PistolRoom.json"}};

    int Run(std::string& out) {
        return folder.Run("--dt 0.05 --scene PistolRoom --script " HM_SOURCE_DIR
                          "/tests/fixtures/equipment/scenario/DrawThePistol.script",
                          out);
    }
};

bool DrawnOrIdle(const Json& equipment) {
    return equipment["state"] == "Equip" || equipment["state"] == "Idle";
}

TEST_F(PistolRoom, ThePistolTakenFromTheTableIsDrawnHolsteredAndDrawnAgainByNumber) {
    std::string out;
    ASSERT_EQ(Run(out), 0) << out;
    const std::vector<Json> v = scenario::JsonLines(out, scenario::Numbers::SkipNumbers);
    ASSERT_EQ(v.size(), 6u) << out;
    for (const Json& value : v) ASSERT_FALSE(value.is_object() && value.contains("error")) << value.dump();
    const Json &before = v[0], &aim = v[1], &inventory = v[2], &drawn = v[3], &holstered = v[4],
               &redrawn = v[5];

    EXPECT_TRUE(before["item"].is_null());
    EXPECT_EQ(before["equipment"], "Unarmed");
    EXPECT_EQ(aim["object"], "Pistol");
    EXPECT_EQ(inventory["Holster"][0], Json::parse(R"(["pistol", 1])"));

    // The pickup lands in the holster, which draws it without a key.
    EXPECT_EQ(drawn["item"], "pistol");
    EXPECT_EQ(drawn["equipment"], "Pistol");
    EXPECT_TRUE(drawn["shown"].get<bool>());
    EXPECT_TRUE(DrawnOrIdle(drawn)) << drawn.dump();

    // Slot 2 is empty: bare hands.
    EXPECT_TRUE(holstered["item"].is_null()) << holstered.dump();
    EXPECT_EQ(holstered["equipment"], "Unarmed");

    // Typing 1 draws it again.
    EXPECT_EQ(redrawn["item"], "pistol");
    EXPECT_EQ(redrawn["equipment"], "Pistol");
    EXPECT_TRUE(redrawn["shown"].get<bool>());
    EXPECT_TRUE(DrawnOrIdle(redrawn)) << redrawn.dump();

    // Every holster weapon has its equipment under the player's handler.
    const size_t warned = out.find("No equipment item under");
    const std::string warning =
        warned == std::string::npos ? "" : out.substr(warned, out.find('\n', warned) - warned);
    for (const char* weapon : {"pistol", "knife", "bat", "crowbar", "revolver", "shotgun", "grenade"})
        EXPECT_EQ(warning.find("'" + std::string(weapon) + "'"), std::string::npos) << warning;
}

}  // namespace
