#include <gtest/gtest.h>
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

struct Outcome {
    int status = -1;
    std::string output;  // stdout and stderr together
};

Outcome RunGame(const std::string& arguments) {
    // Windowed runs draw offscreen: no display is needed.
    const std::string command =
        "SDL_VIDEODRIVER=offscreen " + std::string(HM_BINARY) + " " + arguments + " 2>&1";
    Outcome outcome;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return outcome;
    std::array<char, 4096> buffer{};
    while (size_t n = fread(buffer.data(), 1, buffer.size(), pipe)) outcome.output.append(buffer.data(), n);
    const int raw = pclose(pipe);
    outcome.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    return outcome;
}

std::filesystem::path TempDir(const char* name) {
    auto dir = std::filesystem::temp_directory_path() /
               (std::string("hm-args-") + name + "-" + std::to_string(getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir;
}

TEST(StartupArguments, BadArgumentsPrintUsageAndExitTwo) {
    for (const char* bad : {"--bogus", "--frames", "--frames -3", "--frames ten", "--dt 0", "--seconds nan",
                            "--fps 2000", "--fps x"}) {
        const Outcome outcome = RunGame(std::string("--headless ") + bad);
        EXPECT_EQ(outcome.status, 2) << bad;
        EXPECT_NE(outcome.output.find("usage: hollowmere"), std::string::npos) << bad;
    }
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
    std::ifstream prefs(dir / "prefs.json");
    const std::string text((std::istreambuf_iterator<char>(prefs)), std::istreambuf_iterator<char>());
    EXPECT_NE(text.find("\"FrameCap\": 30"), std::string::npos) << text;
    EXPECT_NE(text.find("\"Fullscreen\": 0"), std::string::npos) << text;
    std::filesystem::remove_all(dir);
}

TEST(StartupArguments, UnwritableDataFolderIsReportedWithItsPath) {
    const auto dir = TempDir("blocked");
    std::ofstream(dir / "file") << "not a folder";
    const std::string dataDir = (dir / "file" / "data").string();
    const Outcome outcome = RunGame("--headless --frames 1 --data-dir " + dataDir);
    EXPECT_NE(outcome.status, 0);
    EXPECT_NE(outcome.output.find(dataDir), std::string::npos) << outcome.output;
    std::filesystem::remove_all(dir);
}

}  // namespace
