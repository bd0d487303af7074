// The loot town played by the real binary from console scripts: a job with item, optional and
// shipping tasks from its e-mail to its payout, and a job left unfinished and taken back at the
// next start. The scripts check the save file on disk as they go.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>

namespace {

namespace fs = std::filesystem;

// A throw-away assets folder (the real assets, the loot town as its only scene) and data folder.
class LootTownRun : public ::testing::Test {
protected:
    fs::path root = fs::temp_directory_path() / ("hm-lootjob-" + std::to_string(getpid()));
    fs::path assets = root / "assets";
    fs::path data = root / "data";

    void SetUp() override {
        fs::remove_all(root);
        fs::create_directories(assets / "scenes");
        fs::create_directories(data);
        for (const auto& entry : fs::directory_iterator(HM_SOURCE_DIR "/assets"))
            if (entry.path().filename() != "scenes")
                fs::create_directory_symlink(entry.path(), assets / entry.path().filename());
        fs::copy_file(HM_SOURCE_DIR "/tests/fixtures/loot/LootTown.json", assets / "scenes/LootTown.json");
    }
    void TearDown() override {
        std::error_code ignored;
        fs::remove_all(root, ignored);
    }

    // Runs the binary headless on the town with a script; its exit status, its output in `out`.
    int Run(const std::string& script, std::string& out) {
        const std::string command = std::string(HM_BINARY) +
                                    " --headless --dt 0.05 --scene LootTown --assets '" + assets.string() +
                                    "' --data-dir '" + data.string() + "' --script " +
                                    HM_SOURCE_DIR "/tests/fixtures/loot/" + script + " 2>&1";
        FILE* pipe = popen(command.c_str(), "r");
        if (!pipe) return -1;
        char buffer[4096];
        while (size_t n = fread(buffer, 1, sizeof buffer, pipe)) out.append(buffer, n);
        const int status = pclose(pipe);
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
};

TEST_F(LootTownRun, AJobFromItsEmailToThePayoutAtTheShippingBin) {
    std::string out;
    EXPECT_EQ(Run("LootJob.script", out), 0) << out;
    EXPECT_NE(out.find("loot job done"), std::string::npos) << out;
    EXPECT_EQ(out.find("\"error\""), std::string::npos) << out;
}

TEST_F(LootTownRun, AJobLeftUnfinishedGivesItsItemsBackAtTheNextStart) {
    std::string first, second;
    ASSERT_EQ(Run("LootJobLeft.script", first), 0) << first;
    ASSERT_NE(first.find("left mid-job"), std::string::npos) << first;
    EXPECT_EQ(Run("LootJobBack.script", second), 0) << second;
    EXPECT_NE(second.find("taken back"), std::string::npos) << second;
    EXPECT_NE(second.find(R"({"rows":[["Row-tv","1x"]],"held":["tv"]})"), std::string::npos) << second;
}

}  // namespace
