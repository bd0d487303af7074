// The gameplay scene played headless with the desktop keys: the laptop key opens and closes the
// laptop, and Escape steps back out of the laptop (and an alert over it) before it ever pauses.
#include <gtest/gtest.h>

#include <string>

#include "scenarios/ScenarioFolder.h"

namespace {

class DesktopKeys : public ::testing::Test {
protected:
    scenario::ScenarioFolder folder{"hm-laptopkey"};

    // Runs the console commands headless; returns the exit status, the output in `out`.
    int Run(const std::string& commands, std::string& out) { return folder.Run("--exec '" + commands + "'", out); }
};

const std::string kLaptop = "GameManagers/Hud/Laptop";
const std::string kPause = "GameManagers/Hud/PausePn";

std::string Shown(const std::string& path, bool shown) {
    return "expect " + path + " GameObject.active " + (shown ? "true" : "false") + "; ";
}

TEST_F(DesktopKeys, TheLaptopKeyOpensAndClosesTheLaptopAndEscapeStepsBackOutOfIt) {
    const std::string inbox = kLaptop + "/EmailSection";
    const std::string start = kLaptop + "/EmailStart";
    const std::string toolsAlert = "GameManagers/Hud/AlertTool";
    folder.LaptopPlaced();
    std::string out;
    const int status = Run(
        // The first job's e-mail, read and accepted; accepting puts the laptop away.
        "wait 5.5; press Tab; frames 2; " + Shown(kLaptop, true) +
            "click " + start + "/EmailButton; click " + inbox + "/InboxView/Inbox/Email(Clone); "
            "click " + inbox + "/RightSection/AcceptJob; " + Shown(kLaptop, false) +
            // L opens it too; Escape goes back one screen at a time, and never pauses over it.
            "press L; frames 2; click " + start + "/EmailButton; " + Shown(inbox, true) +
            "press Escape; frames 2; " + Shown(start, true) + Shown(kLaptop, true) + Shown(kPause, false) +
            "press Escape; frames 2; " + Shown(kLaptop, false) + Shown(kPause, false) +
            // An alert over the laptop answers the keys first.
            "press Tab; frames 2; click " + start + "/ToolsButton/Lock; " + Shown(toolsAlert, true) +
            "press Tab; frames 2; " + Shown(kLaptop, true) +
            "press Escape; frames 2; " + Shown(toolsAlert, false) + Shown(kLaptop, true) +
            "expect GameManagers PopUpManager.ScreenOn false; "
            "press Tab; frames 2; " + Shown(kLaptop, false) +
            // With nothing open Escape pauses, and the laptop key waits behind the pause panel.
            "press Escape; frames 2; " + Shown(kPause, true) +
            "press Tab; frames 2; " + Shown(kLaptop, false) +
            "press Escape; frames 2; " + Shown(kPause, false) + "echo keys done",
        out);
    EXPECT_EQ(status, 0) << out;
    EXPECT_NE(out.find("keys done"), std::string::npos) << out;
}

TEST_F(DesktopKeys, TheKeyHintShowsForKeyboardPlayersOnly) {
    const std::string hint = "GameManagers/Hud/Safe/LaptopButton/KeyHint";
    std::string out;
    const int status =
        Run("frames 2; " + Shown(hint, true) + "tap 600 400; frames 1; " + Shown(hint, false) + "echo hint done", out);
    EXPECT_EQ(status, 0) << out;
    EXPECT_NE(out.find("hint done"), std::string::npos) << out;
}

}  // namespace
