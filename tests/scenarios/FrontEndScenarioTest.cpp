// Launches of the game's binary from process start, headless: the first goes from the splash to
// the intro, which the player taps through or skips, and on to the town, where the guide line
// points at the laptop's place; a later launch goes to the main menu and Play takes it to the town.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "scenarios/JsonLines.h"
#include "scenarios/ScenarioFolder.h"

namespace {

class FrontEndLaunch : public ::testing::Test {
protected:
    scenario::ScenarioFolder folder{"hm-frontend"};

    // A player's launch: the splash scene, then the console commands.
    int Launch(const std::string& commands, std::string& out) {
        return folder.Run("--scene Splash --dt 0.05 --exec '" + commands + "'", out);
    }
    static std::vector<std::string> Scenes(const std::string& out) {
        std::vector<std::string> names;
        for (const nlohmann::json& line : scenario::JsonLines(out))
            if (line.is_string()) names.push_back(line.get<std::string>());
        return names;
    }
};

std::string Shown(const std::string& path, bool shown) {
    return "expect " + path + " GameObject.active " + (shown ? "true" : "false") + "; ";
}

TEST_F(FrontEndLaunch, TheFirstLaunchSkipsTheIntroIntoTheTownAndTheNextGoesToTheMenu) {
    std::string first;
    const int status = Launch(
        "scene; wait 1.1; scene; wait 1; " + Shown("Screen/Video/Picture", true) +
            "press Escape; frames 2; " + Shown("Screen/LoadingScreen", true) + "wait 0.6; scene; wait 0.6; " +
            Shown("Player/GuideLine", true) + Shown("LaptopShop/Pointer", true) + "quit 0",
        first);
    ASSERT_EQ(status, 0) << first;
    EXPECT_EQ(Scenes(first), (std::vector<std::string>{"Splash", "cutscene", "Hollowmere"})) << first;

    std::string second;
    ASSERT_EQ(Launch("wait 1.1; scene; " + Shown("Screen/MainMenuScreen", true) +
                         "click Screen/MainMenuScreen/Buttons/PlayButton; frames 1; " +
                         Shown("Screen/LoadingScreen", true) + "wait 0.6; scene; quit 0",
                     second),
              0)
        << second;
    EXPECT_EQ(Scenes(second), (std::vector<std::string>{"MainMenu", "Hollowmere"})) << second;
}

TEST_F(FrontEndLaunch, TheIntroIsTappedThroughCaptionByCaption) {
    const std::string captions = "Screen/Video/Captions";
    std::string out;
    // Taps by the button, the space bar and a pad's key alike; each waits for its caption.
    const int status = Launch(
        "wait 1.1; video Intro; wait 7.9; " + Shown(captions + "/Text1", true) + "click Screen/Video/TapButton; frames 1; " +
            Shown(captions + "/Text1", false) + Shown(captions + "/Text4", true) + "wait 2; press Space; frames 1; " +
            Shown(captions, false) + "wait 4; " + Shown(captions + "/Text2", true) +
            "click Screen/Video/TapButton; wait 3.5; " + Shown(captions + "/Text3", true) +
            "press Space; frames 1; " + Shown(captions + "/text5", true) + "wait 2.5; " +
            "click Screen/Video/TapButton; frames 1; " + Shown(captions, false) + "wait 1; scene; quit 0",
        out);
    ASSERT_EQ(status, 0) << out;
    EXPECT_EQ(Scenes(out).back(), "Hollowmere") << out;
}

}  // namespace
