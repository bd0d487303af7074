/*
 * Checks how the game answers its command line, mostly by running the real binary in a child
 * process and judging it by exit status and printed text. RunGame builds the shell command and
 * collects both, while the refusal table calls the parser directly and needs no process. Tests
 * that write files take a fresh folder from TempDir, pass it as the data folder and remove it at
 * the end. Window runs skip themselves where no GL context can be had.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/CommandLine.h"

namespace {

struct Outcome {
    // Stays -1 when the command could not be started or did not exit normally.
    int status = -1;
    std::string output;  // stdout and stderr together
};

// `environment`: an env(1) prefix, such as "env -u NAME".
Outcome RunGame(const std::string& arguments, const std::string& environment = "env") {
    // Windowed runs draw offscreen: no display is needed.
    const std::string command =
        environment + " SDL_VIDEODRIVER=offscreen " + std::string(HM_BINARY) + " " + arguments + " 2>&1";
    Outcome outcome;
    // popen hands the line to a shell, so quotes inside `arguments` work as they do at a prompt.
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return outcome;
    std::array<char, 4096> buffer{};
    while (size_t n = fread(buffer.data(), 1, buffer.size(), pipe)) outcome.output.append(buffer.data(), n);
    // pclose returns a wait status, not the exit code. A run ended by a signal becomes -1, so a
    // crash cannot pass for one of the expected codes.
    const int raw = pclose(pipe);
    outcome.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    return outcome;
}

std::filesystem::path TempDir(const char* name) {
    auto dir = std::filesystem::temp_directory_path() /
               (std::string("hm-args-") + name + "-" + std::to_string(getpid()));
    // Clears whatever an earlier run with the same process id may have left behind.
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir;
}

TEST(StartupArguments, BadArgumentsPrintUsageAndExitTwo) {
    // The list mixes unknown flags, missing values, values that are not numbers and numbers the
    // game does not accept.
    for (const char* bad : {"--bogus", "--frames", "--frames -3", "--frames ten", "--dt 0", "--seconds nan",
                            "--fps 2000", "--fps x", "--fps 45", "--size 1280", "--size 10x10", "--dpi 0", "--dpi phone"}) {
        const Outcome outcome = RunGame(bad);
        EXPECT_EQ(outcome.status, 2) << bad;
        EXPECT_NE(outcome.output.find("usage: hollowmere"), std::string::npos) << bad;
    }
}

// Nothing on the command line is ignored in silence: a flag the mode cannot honour is refused.
TEST(StartupArguments, FlagsAModeCannotHonourAreRefusedByName) {
    const struct {
        const char* arguments;
        // A part of the error message that names the offending flag or the conflict.
        const char* named;
    } cases[] = {
        {"--headless --screenshot shot.png", "--screenshot needs a window"},
        {"--headless --size 800x600", "--size needs a window"},
        {"--headless --stats", "--stats needs a window"},
        {"--headless --dpi 400", "--dpi needs a window"},
        {"--headless --fps 30", "--fps needs a window"},
        {"--headless --fullscreen", "--fullscreen needs a window"},
        {"--frames 3 --seconds 1", "give one of them"},
        {"--size 800x600 --fullscreen", "fullscreen takes the display's size"},
    };
    for (const auto& c : cases) {
        std::string error;
        std::vector<std::string> args;
        // Splits at white space only, so an argument in this table cannot contain a space or
        // quotes.
        std::istringstream words(c.arguments);
        for (std::string word; words >> word;) args.push_back(word);
        EXPECT_FALSE(app::CommandLine::Parse(args, error)) << c.arguments;
        EXPECT_NE(error.find(c.named), std::string::npos) << c.arguments << ": " << error;
    }
}

TEST(StartupArguments, AStartProblemIsToldOnce) {
    const auto dir = TempDir("once");
    const Outcome scene = RunGame("--headless --scene Nowhere --data-dir " + dir.string());
    EXPECT_EQ(scene.status, 1);
    const size_t first = scene.output.find("Nowhere");
    ASSERT_NE(first, std::string::npos) << scene.output;
    // The search resumes at the end of the line with the first mention, so the name may appear
    // twice within that line but not on a later one.
    EXPECT_EQ(scene.output.find("Nowhere", scene.output.find('\n', first)), std::string::npos) << scene.output;
    // The folder above it was just created empty, so this path is certain not to exist.
    const Outcome assets = RunGame("--headless --assets " + (dir / "missing").string());
    EXPECT_EQ(assets.status, 2);
    EXPECT_NE(assets.output.find("is not a folder"), std::string::npos) << assets.output;
    EXPECT_EQ(assets.output.find("was not loaded"), std::string::npos) << assets.output;
    std::filesystem::remove_all(dir);
}

// A window run honours what a headless run does: a size for its screenshot, --seconds, --exec.
TEST(StartupArguments, WindowRunsTakeASizeSecondsAndConsoleCommands) {
    const auto dir = TempDir("window");
    const std::string shot = (dir / "phone.png").string();
    const Outcome sized = RunGame("--size 640x296 --frames 2 --screenshot " + shot + " --data-dir " + dir.string());
    // Only the lack of a window leads to a skip; any other failure falls through to the assertion
    // below.
    if (sized.status != 0 && sized.output.find("no window") != std::string::npos)
        GTEST_SKIP() << "no GL context here: " << sized.output;
    ASSERT_EQ(sized.status, 0) << sized.output;
    std::ifstream png(shot, std::ios::binary);
    // A PNG has its width at byte 16 and its height at byte 20, so the first 24 bytes are enough.
    std::array<unsigned char, 24> header{};
    png.read(reinterpret_cast<char*>(header.data()), header.size());
    const auto word = [&](size_t at) {
        // The numbers are stored with the highest byte first: 0, 0, 2, 128 gives 2 * 256 + 128 =
        // 640.
        return header[at] << 24 | header[at + 1] << 16 | header[at + 2] << 8 | header[at + 3];
    };
    EXPECT_EQ(word(16), 640) << "PNG width";
    EXPECT_EQ(word(20), 296) << "PNG height";

    // The single quotes keep the semicolon from the shell, so both commands reach the game as one
    // argument.
    const Outcome timed = RunGame("--seconds 0.5 --dt 0.05 --exec 'echo hello; scene' --data-dir " + dir.string());
    EXPECT_EQ(timed.status, 0) << timed.output;
    EXPECT_NE(timed.output.find("\"hello\""), std::string::npos) << timed.output;
    EXPECT_NE(timed.output.find("\"Hollowmere\""), std::string::npos) << timed.output;
    // Neither --frames nor --seconds is given, so it is the command that has to end the run, and
    // its number must come out as the exit status.
    const Outcome quit = RunGame("--exec 'quit 3' --data-dir " + dir.string());
    EXPECT_EQ(quit.status, 3) << quit.output;
    std::filesystem::remove_all(dir);
}

TEST(StartupArguments, HeadlessFramesRunAndExitZero) {
    const auto dir = TempDir("frames");
    const Outcome outcome = RunGame("--headless --frames 30 --dt 0.02 --data-dir " + dir.string());
    EXPECT_EQ(outcome.status, 0) << outcome.output;
    std::filesystem::remove_all(dir);
}

TEST(StartupArguments, DisplayChoicesBecomeThePlayersSettings) {
    const auto dir = TempDir("display");
    const Outcome windowed = RunGame("--frames 2 --dt 0.02 --windowed --fps 30 --data-dir " + dir.string());
    if (windowed.status != 0 && windowed.output.find("no window") != std::string::npos)
        GTEST_SKIP() << "no GL context here: " << windowed.output;
    ASSERT_EQ(windowed.status, 0) << windowed.output;
    // Read after the game has exited, so the choices must have reached the disk and not just the
    // running window.
    std::ifstream prefs(dir / "prefs.json");
    const std::string text((std::istreambuf_iterator<char>(prefs)), std::istreambuf_iterator<char>());
    EXPECT_NE(text.find("\"FrameCap\": 30"), std::string::npos) << text;
    EXPECT_NE(text.find("\"Fullscreen\": 0"), std::string::npos) << text;
    std::filesystem::remove_all(dir);
}

// Without a sound card the player reads our one warning, not the sound libraries' own paragraph.
TEST(StartupArguments, NoSoundCardGivesOneClearWarning) {
    const auto dir = TempDir("sound");
    // Both variables are removed from the child's environment, so settings on the machine running
    // the tests cannot change which driver is tried or how much the library prints.
    const Outcome outcome =
        RunGame("--frames 1 --data-dir " + dir.string(), "env -u ALSOFT_LOGLEVEL -u ALSOFT_DRIVERS");
    // Removed before the skips below, so the folder goes away on each path out of the test.
    std::filesystem::remove_all(dir);
    if (outcome.output.find("no window") != std::string::npos) GTEST_SKIP() << "no GL context here";
    if (outcome.output.find("Sound device:") != std::string::npos) GTEST_SKIP() << "this machine has sound";
    EXPECT_NE(outcome.output.find("No sound device could be opened"), std::string::npos) << outcome.output;
    EXPECT_EQ(outcome.output.find("ALSA lib"), std::string::npos) << outcome.output;
    EXPECT_EQ(outcome.output.find("AL lib"), std::string::npos) << outcome.output;
}

TEST(StartupArguments, UnwritableDataFolderIsReportedWithItsPath) {
    const auto dir = TempDir("blocked");
    // A regular file stands where a parent folder would be needed, so creating the data folder
    // fails even for a user whom permissions do not stop.
    std::ofstream(dir / "file") << "not a folder";
    const std::string dataDir = (dir / "file" / "data").string();
    const Outcome outcome = RunGame("--headless --frames 1 --data-dir " + dataDir);
    EXPECT_NE(outcome.status, 0);
    EXPECT_NE(outcome.output.find(dataDir), std::string::npos) << outcome.output;
    std::filesystem::remove_all(dir);
}

}  // namespace
