// The job fixture scene played by the real binary from a console script, which checks the save
// file on disk after each step of a job.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>

namespace {

namespace fs = std::filesystem;

// A throw-away assets folder: the real assets, with the fixture scene as its only scene, and an
// empty data folder beside it.
class FixtureRun : public ::testing::Test {
protected:
    fs::path root = fs::temp_directory_path() / ("hm-jobflow-" + std::to_string(getpid()));
    fs::path assets = root / "assets";
    fs::path data = root / "data";

    void SetUp() override {
        fs::remove_all(root);
        fs::create_directories(assets / "scenes");
        fs::create_directories(data);
        for (const auto& entry : fs::directory_iterator(HM_SOURCE_DIR "/assets"))
            if (entry.path().filename() != "scenes")
                fs::create_directory_symlink(entry.path(), assets / entry.path().filename());
        fs::copy_file(HM_SOURCE_DIR "/tests/fixtures/game/scenes/JobFixture.json",
                      assets / "scenes/JobFixture.json");
    }
    void TearDown() override {
        std::error_code ignored;
        fs::remove_all(root, ignored);
    }

    // Runs the binary headless on the fixture scene; returns its exit status, its output in `out`.
    int Run(const std::string& consoleArgs, std::string& out) {
        const std::string command = std::string(HM_BINARY) +
                                    " --headless --dt 0.05 --scene JobFixture --assets '" + assets.string() +
                                    "' --data-dir '" + data.string() + "' " + consoleArgs + " 2>&1";
        FILE* pipe = popen(command.c_str(), "r");
        if (!pipe) return -1;
        char buffer[4096];
        while (size_t n = fread(buffer, 1, sizeof buffer, pipe)) out.append(buffer, n);
        const int status = pclose(pipe);
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
};

TEST_F(FixtureRun, AJobFromItsEmailToTheNextOfferSavesEachStep) {
    std::string out;
    const int status = Run("--script " HM_SOURCE_DIR "/tests/fixtures/game/JobFlow.script", out);
    EXPECT_EQ(status, 0) << out;
    EXPECT_NE(out.find("job flow done"), std::string::npos) << out;
    EXPECT_EQ(out.find("error"), std::string::npos) << out;
}

TEST_F(FixtureRun, ASaveFileThatDiffersStopsTheScript) {
    std::string out;
    const int status = Run("--exec 'frames 2; expectsave GameLevels 3; echo not reached'", out);
    EXPECT_EQ(status, 1) << out;
    EXPECT_NE(out.find("expected 3, found 0"), std::string::npos) << out;
    EXPECT_EQ(out.find("not reached"), std::string::npos) << out;
}

}  // namespace
