// The console's press, hold and axis commands.
#include "InputTestSupport.h"
#include "platform/core/Time.h"
#include "platform/data/ConsoleCommands.h"

namespace platform::testing_input {
namespace {

using namespace controls;

// Calls the handler directly and drops the lines it prints. An unknown command becomes a failed
// result, so a test reports it instead of calling through a null pointer.
ConsoleResult RunCommand(const std::string& name, std::vector<std::string> args) {
    const ConsoleCommands::Handler* handler = ConsoleCommands::Find(name);
    if (!handler) return ConsoleResult{false, "no command " + name, -1};
    std::vector<std::string> out;
    return (*handler)(args, out);
}

// The command runs between two frames. The next frame shows the button down and held, and the one
// after shows it released, with no second command needed.
TEST_F(InputTest, PressIsPressedForExactlyTheNextFrame) {
    Frame();
    ASSERT_TRUE(RunCommand("press", {"Jump"}).ok);
    Frame();
    EXPECT_TRUE(input.GetButtonDown(kJump));
    EXPECT_TRUE(input.GetButton(kJump));
    Frame();
    EXPECT_FALSE(input.GetButtonDown(kJump));
    EXPECT_FALSE(input.GetButton(kJump));
    EXPECT_TRUE(input.GetButtonUp(kJump));
}

TEST_F(InputTest, PressAndHoldTakeKeysToo) {
    ASSERT_TRUE(RunCommand("press", {"K"}).ok);
    Frame();
    EXPECT_TRUE(input.GetKeyDown(KeyCode::K));
    // 0.05 s at 60 frames a second is 3 frames. The loop runs 10, so a hold that lasted too long
    // would be counted as well.
    ASSERT_TRUE(RunCommand("hold", {"Q", "0.05"}).ok);
    int heldFrames = 0;
    for (int i = 0; i < 10; ++i) {
        Frame();
        heldFrames += input.GetKey(KeyCode::Q) ? 1 : 0;
    }
    EXPECT_EQ(heldFrames, 3);
}

// A key held or pressed by script does what the key does at the keyboard: W walks, Space jumps.
TEST_F(InputTest, ScriptedKeysDriveTheControlsBoundToThem) {
    ASSERT_TRUE(RunCommand("hold", {"W", "0.05"}).ok);
    Frame();
    EXPECT_EQ(Move().y, 1.f);
    // With the frame above this makes 6, well past the 3 that 0.05 s lasts.
    for (int i = 0; i < 5; ++i) Frame();
    EXPECT_EQ(Move().y, 0.f) << "the hold ends";
    ASSERT_TRUE(RunCommand("press", {"Space"}).ok);
    Frame();
    EXPECT_TRUE(input.GetButtonDown(kJump));
    EXPECT_FALSE(input.rigVisible()) << "a script is no touch";
}

// The refusal has to help whoever typed it: an axis name is recognised as an axis, and an unknown
// name brings a list of what would work.
TEST_F(InputTest, HoldSaysWhatNamesItTakes) {
    const ConsoleResult axis = RunCommand("hold", {"Horizontal", "1"});
    EXPECT_FALSE(axis.ok);
    EXPECT_NE(axis.message.find("axis Horizontal"), std::string::npos) << axis.message;
    const ConsoleResult unknown = RunCommand("hold", {"Fly", "1"});
    EXPECT_FALSE(unknown.ok);
    EXPECT_NE(unknown.message.find("Jump"), std::string::npos) << "lists the buttons: " << unknown.message;
}

// With the time scale at 0, scaled time stands still, so a hold counted in it would never end. In
// real time 0.5 s is 30 of the 60 frames, with a single "down" edge at the start.
TEST_F(InputTest, HoldLastsItsRealSecondsEvenWhilePaused) {
    Frame();
    Time::SetTimeScale(0);
    ASSERT_TRUE(RunCommand("hold", {"Run", "0.5"}).ok);
    int heldFrames = 0, pressedFrames = 0;
    for (int i = 0; i < 60; ++i) {
        Frame();
        heldFrames += input.GetButton(kRun) ? 1 : 0;
        pressedFrames += input.GetButtonDown(kRun) ? 1 : 0;
    }
    // The time scale is shared by the whole process, so it is put back before the checks.
    Time::SetTimeScale(1);
    EXPECT_EQ(heldFrames, 30);
    EXPECT_EQ(pressedFrames, 1);
}

// 0.1 s is 6 frames of the 8 sampled; the last two read zero. The value is passed through
// unscaled, which allows an exact comparison.
TEST_F(InputTest, AxisHoldsItsValueForItsTime) {
    ASSERT_TRUE(RunCommand("axis", {"Vertical", "0.75", "0.1"}).ok);
    std::vector<float> seen;
    for (int i = 0; i < 8; ++i) {
        Frame();
        seen.push_back(input.GetAxisRaw(kVertical));
    }
    EXPECT_EQ(seen, (std::vector<float>{0.75f, 0.75f, 0.75f, 0.75f, 0.75f, 0.75f, 0, 0}));
}

TEST_F(InputTest, CommandsRefuseBadArguments) {
    // The cases cover a missing name or duration, unknown names, a negative duration and text that
    // is no number. "nan" has its own entry because common number parsers accept it.
    const std::pair<std::string, std::vector<std::string>> bad[] = {
        {"press", {}},
        {"press", {"Fly"}},
        {"hold", {"Jump"}},
        {"hold", {"Jump", "-1"}},
        {"hold", {"Jump", "soon"}},
        {"axis", {"Horizontal", "1"}},
        {"axis", {"Sideways", "1", "1"}},
        {"axis", {"Horizontal", "nan", "1"}},
    };
    for (const auto& [name, args] : bad) {
        const ConsoleResult result = RunCommand(name, args);
        EXPECT_FALSE(result.ok) << name << " " << testing::PrintToString(args);
        EXPECT_FALSE(result.message.empty());
    }
    // Run so that a Jump hold wrongly accepted above would show up as a held button.
    Frame();
    EXPECT_FALSE(input.GetButton(kJump)) << "a refused command does nothing";
}

}  // namespace
}  // namespace platform::testing_input
