// A new game in the real gameplay scene, played by the binary from console commands: the first
// job is offered, the pause key pauses and resumes, and MAIN MENU, which has no scene to go to
// yet, brings the player back with a message.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>

namespace {

namespace fs = std::filesystem;

class NewGame : public ::testing::Test {
protected:
    fs::path data = fs::temp_directory_path() / ("hm-newgame-" + std::to_string(getpid()));

    void SetUp() override {
        fs::remove_all(data);
        fs::create_directories(data);
    }
    void TearDown() override {
        std::error_code ignored;
        fs::remove_all(data, ignored);
    }

    // Runs the binary headless on the gameplay scene with `commands`; returns its exit status.
    int Run(const std::string& commands, std::string& out) {
        const std::string command = std::string(HM_BINARY) + " --headless --dt 0.05 --data-dir '" +
                                    data.string() + "' --exec '" + commands + "' 2>&1";
        FILE* pipe = popen(command.c_str(), "r");
        if (!pipe) return -1;
        char buffer[4096];
        while (size_t n = fread(buffer, 1, sizeof buffer, pipe)) out.append(buffer, n);
        const int status = pclose(pipe);
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
};

TEST_F(NewGame, OffersTheFirstJobPausesOnEscapeAndComesBackFromTheMissingMainMenu) {
    const std::string pause = "GameManagers/Hud/PausePn GameObject.active";
    std::string out;
    const int status = Run(
        "frames 2; expectsave PlaceLaptop true; wait 3.4; "
        "expect GameManagers MyUImanager.EmailCounter 1; "
        "expect GameManagers/Hud/Safe/Notification GameObject.active true; "
        "press Escape; frames 2; expect " + pause + " true; expect GameManagers PopUpManager.ScreenOn true; "
        "press Escape; frames 2; expect " + pause + " false; expect GameManagers PopUpManager.ScreenOn false; "
        "press Escape; frames 2; click GameManagers/Hud/PausePn/Menu/Buttons/MenuButton; wait 1.2; "
        "expect " + pause + " false; expect GameManagers/Hud/LoadingScreen GameObject.active false; "
        "expect GameManagers/Hud/Banner GameObject.active true; "
        "get GameManagers/Hud/Banner/Message Text.text; echo \"new game done\"; quit 0",
        out);
    EXPECT_EQ(status, 0) << out;
    EXPECT_NE(out.find("new game done"), std::string::npos) << out;
    EXPECT_NE(out.find("The main menu is not in this version of the game yet. Back to the game."),
              std::string::npos)
        << out;
}

}  // namespace
