// The shop town played by the real binary from a console script: the laptop bought, carried home
// and placed, which brings the first e-mail; a weapon bought; a ladder carried to a high window
// and climbed, in through the window.
#include <gtest/gtest.h>

#include <string>

#include "scenarios/JsonLines.h"
#include "scenarios/ScenarioFolder.h"

namespace {

TEST(ShopTownRun, TheLaptopPlacedAWeaponBoughtAndALadderClimbedInAtAWindow) {
    scenario::ScenarioFolder folder{"hm-shoptown", {HM_SOURCE_DIR "/tests/fixtures/shop/ShopTown.json"}};
    std::string out;
    ASSERT_EQ(folder.Run("--dt 0.05 --scene ShopTown --script " HM_SOURCE_DIR "/tests/fixtures/shop/ShopTown.script",
                         out),
              0)
        << out;
    EXPECT_EQ(out.find("\"error\""), std::string::npos) << out;
    for (const char* step : {"first e-mail arrived", "pistol bought", "climbed in"})
        EXPECT_NE(out.find(step), std::string::npos) << step << "\n" << out;
    std::vector<nlohmann::json> positions;
    for (const nlohmann::json& line : scenario::JsonLines(out, scenario::Numbers::SkipNumbers))
        if (line.is_array() && line.size() == 3) positions.push_back(line);
    ASSERT_EQ(positions.size(), 2u) << out;
    EXPECT_LT(positions[0][2].get<float>(), -0.3f) << "in front of the house";
    EXPECT_NEAR(positions[1][1].get<float>(), 2.3f, 0.15f) << "up on the mezzanine";
    EXPECT_GT(positions[1][2].get<float>(), 0.3f) << "past the front wall, inside";
}

}  // namespace
