// The player walked through PlayerTestRoom by the console script tests/fixtures/player/WalkTheRoom.txt,
// headless, as `hollowmere --headless --scene PlayerTestRoom --script ...` would run it.
#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app/Application.h"
#include "app/CommandLine.h"
#include "scenarios/JsonLines.h"

namespace {

using Json = nlohmann::json;

// The script's readings are matched by position alone, so adding, dropping or reordering a printed
// value in it shifts the indexes used below.
TEST(PlayerWalkTest, WalksUpTheStairsJumpsCrouchesLiesDownAndRunsIntoTheWall) {
    const std::filesystem::path data = std::filesystem::temp_directory_path() / "hm_player_walk";
    // The folder name is fixed, so whatever an earlier run saved there has to go before the game
    // starts.
    std::filesystem::remove_all(data);
    app::CommandLine line;
    line.headless = true;
    line.scene = "PlayerTestRoom";
    line.script = HM_SOURCE_DIR "/tests/fixtures/player/WalkTheRoom.txt";
    line.dataDir = data.string();
    // The game runs in this process, so capture has to begin before Run and end before the first
    // assertion can return.
    testing::internal::CaptureStdout();
    const int status = app::Application::Run(line);
    const std::string out = testing::internal::GetCapturedStdout();
    ASSERT_EQ(status, 0) << "an expect of the script failed:\n" << out;
    const std::vector<Json> v = scenario::JsonLines(out);
    // Fatal, because the checks below index up to v[18] without a bounds test.
    ASSERT_EQ(v.size(), 19u) << out;
    for (const Json& value : v) ASSERT_FALSE(value.is_object() && value.contains("error")) << value.dump();

    EXPECT_NEAR(v[0][1].get<float>(), 0.04f, 0.01f) << "starts standing on the floor";
    EXPECT_NEAR(v[1].get<float>(), 2.5f, 0.05f) << "walking speed across the floor";
    // Six steps of 0.18 m make 1.08, plus the 0.04 the player already stood at in v[0].
    EXPECT_NEAR(v[2][1].get<float>(), 1.08f + 0.04f, 0.02f) << "up the six steps onto the landing";
    EXPECT_GT(v[2][2].get<float>(), 5.8f);
    // 8.2 / 1.2 is about 6.83, so counts of 6, 7 and 8 pass.
    EXPECT_NEAR(v[3].get<int>(), 8.2f / 1.2f, 1.5f) << "a step per 1.2 m walked";
    EXPECT_EQ(v[4].get<int>(), 1) << "only the landing of the spawn, none on the stairs";
    EXPECT_GT(v[5][1].get<float>(), 1.12f + 0.4f) << "in the air a tenth of a second after the jump";
    EXPECT_EQ(v[6].get<int>(), 2);
    EXPECT_NEAR(v[7].get<float>(), 6.32f, 0.4f) << "the jump's landing speed";
    EXPECT_NEAR(v[8].get<float>(), 1.15f, 1e-4f) << "crouched capsule";
    // Views are offsets from the standing 1.65: 1.05 crouched here, 0.40 prone in v[11], and the
    // full height again in v[14].
    EXPECT_NEAR(v[9][1].get<float>(), 1.65f - 0.6f, 1e-3f) << "crouched view";
    EXPECT_NEAR(v[10].get<float>(), 0.72f, 1e-4f) << "prone capsule";
    EXPECT_NEAR(v[11][1].get<float>(), 1.65f - 1.25f, 1e-3f) << "prone view";
    EXPECT_NEAR(v[12].get<float>(), 2.2f * 0.24f, 0.05f) << "crawling sideways";
    EXPECT_NEAR(v[13].get<float>(), 1.8f, 1e-4f) << "standing again";
    EXPECT_NEAR(v[14][1].get<float>(), 1.65f, 1e-3f);
    EXPECT_GT(v[15].get<float>(), 3.5f) << "running";
    EXPECT_NEAR(v[16][1].get<float>(), 0.04f, 0.01f) << "down on the floor beyond the landing";
    EXPECT_NEAR(v[16][2].get<float>(), 14 - 0.15f - 0.35f - 0.04f, 0.02f) << "stopped by the wall";
    // The count runs on through the whole script: 1 at the spawn, 2 after the jump, 3 here.
    EXPECT_EQ(v[17].get<int>(), 3) << "landed once off the edge";
    EXPECT_GT(v[18].get<float>(), 4) << "fell about a metre";
}

}  // namespace
