// A new game in the real gameplay scene, played by the binary from console commands: the first
// job is offered, the pause key pauses and resumes, and MAIN MENU goes to the main menu.
#include <gtest/gtest.h>

#include <string>

#include "scenarios/ScenarioFolder.h"

namespace {

class NewGame : public ::testing::Test {
protected:
    scenario::ScenarioFolder folder{"hm-newgame"};

    // Runs the binary headless on the gameplay scene with `commands`; returns its exit status.
    int Run(const std::string& commands, std::string& out) {
        return folder.Run("--dt 0.05 --exec '" + commands + "'", out);
    }
};

TEST_F(NewGame, WithTheLaptopAtHomeOffersTheFirstJobPausesOnEscapeAndGoesToTheMainMenu) {
    const std::string pause = "GameManagers/Hud/PausePn GameObject.active";
    folder.LaptopPlaced();
    std::string out;
    const int status = Run(
        "frames 2; expectsave PlaceLaptop false; wait 5.4; "
        "expect GameManagers MyUImanager.EmailCounter 1; "
        "expect GameManagers/Hud/Safe/Notification GameObject.active true; "
        "press Escape; frames 2; expect " + pause + " true; expect GameManagers PopUpManager.ScreenOn true; "
        "press Escape; frames 2; expect " + pause + " false; expect GameManagers PopUpManager.ScreenOn false; "
        "press Escape; frames 2; click GameManagers/Hud/PausePn/Menu/Buttons/MenuButton; wait 1.2; "
        "scene; expect Screen/MainMenuScreen GameObject.active true; echo \"new game done\"; quit 0",
        out);
    EXPECT_EQ(status, 0) << out;
    EXPECT_NE(out.find("new game done"), std::string::npos) << out;
    EXPECT_NE(out.find("\"MainMenu\""), std::string::npos) << out;
}

}  // namespace
