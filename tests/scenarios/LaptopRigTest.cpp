// The gameplay scene played headless: the touch rig gives way to the laptop while it is open.
#include <gtest/gtest.h>

#include <string>

#include "scenarios/ScenarioFolder.h"

namespace {

class GameplayRun : public ::testing::Test {
protected:
    scenario::ScenarioFolder folder{"hm-laptoprig"};

    int Run(const std::string& commands, std::string& out) { return folder.Run("--exec '" + commands + "'", out); }
};

constexpr const char* kRig = "Player/HUD/TouchControls/Controls";

// The state of the rig's widgets in each "dump" of them, in order: "1" shown, "0" hidden.
std::string RigStates(const std::string& out) {
    const std::string shown = std::string("\"path\":\"") + kRig + "\",\"active\":true";
    const std::string hidden = std::string("\"path\":\"") + kRig + "\",\"active\":false";
    std::string states;
    for (size_t at = out.find(kRig); at != std::string::npos; at = out.find(kRig, at + 1)) {
        if (out.compare(at - 8, shown.size(), shown) == 0) states += '1';
        if (out.compare(at - 8, hidden.size(), hidden) == 0) states += '0';
    }
    return states;
}

TEST_F(GameplayRun, TheRigHidesWhileTheLaptopIsOpen) {
    const std::string dump = std::string("dump ") + kRig;
    std::string out;
    const int status = Run("frames 2; " + dump + "; tap 600 400; frames 1; " + dump +
                               "; click GameManagers/Hud/Safe/LaptopButton; frames 2; " + dump +
                               "; call GameManagers MyUImanager.Back; frames 2; " + dump,
                           out);
    ASSERT_EQ(status, 0) << out;
    // Hidden on desktop before any touch, shown after one, hidden under the laptop, back after it.
    EXPECT_EQ(RigStates(out), "0101") << out;
}

}  // namespace
