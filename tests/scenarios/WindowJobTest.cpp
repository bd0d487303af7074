// The third job on the real town, entered through a window: from a career at player level 3, a
// pistol bought, the job to 7 Elm Court taken, the ladder from the side of the house stood against
// the back extension's flat roof, climbed, in through the study's roof door, and the silver
// taken. The script checks the save file on disk at each step; this test reads back its `state`
// lines.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "scenarios/JsonLines.h"
#include "scenarios/ScenarioFolder.h"

namespace {

using nlohmann::json;

TEST(WindowJob, ALadderStoodAgainstTheExtensionTakesThePlayerInAtTheStudyDoorWithTheDoorsLocked) {
    scenario::ScenarioFolder folder{"hm-windowjob"};
    folder.ThirdJobOffered();
    std::string out;
    ASSERT_EQ(folder.Run("--dt 0.05 --script " HM_SOURCE_DIR "/tests/fixtures/career/WindowJob.script", out), 0)
        << out;
    ASSERT_NE(out.find("window job done"), std::string::npos) << out;
    EXPECT_EQ(out.find("\"error\""), std::string::npos) << out;
    std::vector<json> s;
    for (json& line : scenario::JsonLines(out))
        if (line.is_object() && line.contains("scene")) s.push_back(std::move(line));
    ASSERT_EQ(s.size(), 9u) << out;

    EXPECT_EQ(s[1]["cash"], 8800.0) << "the pistol's price, once";
    EXPECT_EQ(s[2]["job"]["house"], "7 Elm Court");
    EXPECT_EQ(s[3]["job"]["started"], true);
    std::vector<json> arrays;
    for (const json& line : scenario::JsonLines(out))
        if (line.is_array()) arrays.push_back(line);
    ASSERT_EQ(arrays.size(), 1u) << out;
    const json& ladder = arrays[0];
    EXPECT_NEAR(ladder[0].get<float>(), 3.2f, 0.5f) << "under the study's door: " << ladder;
    EXPECT_NEAR(ladder[1].get<float>(), 0.03f, 0.05f) << "standing on the lawn: " << ladder;
    EXPECT_GT(ladder[2].get<float>(), 26 + 7.1f) << "clear of the extension's roof: " << ladder;
    // Elm Court stands at z 26 with its back to +z: the extension's roof is 2.5 m up, the upper
    // floor 2.95 m, its study door in the back wall at local z 5.
    const json& climbing = s[5];
    EXPECT_GT(climbing["player"][1].get<float>(), 0.5f) << "on the ladder";
    const json& roof = s[6];
    EXPECT_NEAR(roof["player"][1].get<float>(), 2.5f, 0.1f) << "off at the top, onto the roof";
    EXPECT_GT(roof["player"][2].get<float>(), 26 + 5.1f);
    const json& study = s[7];
    EXPECT_NEAR(study["player"][1].get<float>(), 2.95f, 0.1f) << "in on the upper floor";
    EXPECT_LT(study["player"][2].get<float>(), 26 + 5.f);
    EXPECT_EQ(s[8]["job"]["tasks"][0]["done"], true) << "the silver";
    EXPECT_EQ(s[8]["cash"], 9000.0);
}

}  // namespace
