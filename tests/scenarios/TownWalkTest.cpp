// The gameplay scene played headless: the player walks out of the home's front door, down the
// garden path, up the kerb and across High Street to the green, on the real town's ground.
#include <gtest/gtest.h>

#include <string>

#include "scenarios/JsonLines.h"
#include "scenarios/ScenarioFolder.h"

namespace {

TEST(TownWalk, FromTheHomesFrontDoorAcrossHighStreetToTheGreen) {
    scenario::ScenarioFolder folder{"hm-townwalk"};
    std::string out;
    // Inside, facing the open front door; the walk goes straight north through the hedge's gap.
    const int status = folder.Run(
        "--dt 0.02 --exec 'frames 5; set Player Transform.position [1,0.15,-16.5]; "
        "set Player Transform.localEulerAngles [0,0,0]; frames 2; hold W 10; "
        "frames 100; get Player Transform.position; frames 400; get Player Transform.position'",
        out);
    ASSERT_EQ(status, 0) << out;
    const auto lines = scenario::JsonLines(out, scenario::Numbers::SkipNumbers);
    ASSERT_EQ(lines.size(), 2u) << out;
    const float outside = lines[0][2], across = lines[1][2];
    EXPECT_GT(outside, -12.5f) << "out of the front door after 2 s";
    EXPECT_GT(across, 5.5f) << "over High Street and onto the green";
    EXPECT_NEAR(float(lines[1][0]), 1.f, 0.3f) << "the walk kept its line";
}

// The shipping bin by the front door answers the player who looks at it.
TEST(TownWalk, TheShippingBinByTheFrontDoorOpensTheInventoryAtItsShippingFace) {
    scenario::ScenarioFolder folder{"hm-townbin"};
    std::string out;
    const int status = folder.Run(
        "--dt 0.05 --exec 'frames 5; set Player Transform.position [3.2,0,-10.6]; "
        "set Player Transform.localEulerAngles [0,180,0]; frames 10; axis \"Mouse Y\" -1 0.5; frames 12; "
        "aim Player; press Interact; frames 5; "
        "expect GameManagers/Hud/Inventory GameObject.active true; "
        "expect GameManagers/Hud/Inventory/ShippingButton GameObject.active true; echo bin done'",
        out);
    EXPECT_EQ(status, 0) << out;
    const auto lines = scenario::JsonLines(out, scenario::Numbers::SkipNumbers);
    ASSERT_FALSE(lines.empty()) << out;
    EXPECT_EQ(lines.front()["object"], "Town/HomeLot/ShippingBin") << out;
    EXPECT_NE(out.find("bin done"), std::string::npos) << out;
}

}  // namespace
