// The bungalow's night job at 9 Harbour Road, played by its route (routes/BungalowRoute.h) from the
// e-mail accepted to the job complete, on a copy of the town whose third job is the bungalow's, from
// a career with two jobs behind it (the whole cycle plays it in its own place). The script checks the save file on disk at each step; the test reads back
// its `state` lines.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "scenarios/JsonLines.h"
#include "scenarios/ScenarioFolder.h"
#include "scenarios/routes/BungalowRoute.h"

namespace {

using nlohmann::json;
using nlohmann::ordered_json;

// The town with the bungalow's job in the third place of the job list, the place of 7 Elm Court.
void WriteTownWithTheBungalowThird(const scenario::ScenarioFolder& folder) {
    std::ifstream in(HM_SOURCE_DIR "/assets/scenes/Hollowmere.json");
    std::stringstream text;
    text << in.rdbuf();
    ordered_json scene = ordered_json::parse(text.str(), nullptr, true, true);
    for (ordered_json& object : scene["objects"]) {
        if (object.value("name", "") != "LevelManager") continue;
        ordered_json& levels = object["components"][0]["fields"]["Levels"];
        for (ordered_json& level : levels)
            if (level["HouseAdress"] == "9 Harbour Road") std::swap(level, levels[2]);
        ASSERT_EQ(levels[2]["HouseAdress"], "9 Harbour Road");
    }
    std::ofstream(folder.assets() / "scenes" / "Hollowmere.json") << scene.dump(1);
}

// The route with the save checked once the tasks are done (the counters run for 3 s), the level-up
// that this job brings collected, and the job's end read back from the save.
std::string Script() {
    const std::string tasksDone = R"(wait 3
expectsave GameCash 10800.0
expectsave ItemNames ["watch","cash","speaker"]
get World/Bungalow/PatioPane GameObject.active
get World/Bungalow/Job/Tv GameObject.active
get World/Bungalow/Job/FuelDrum GameObject.active
state
click "COLLECT"
wait 2
)";
    return R"(frames 2
wait 6
state
)" + scenario::BungalowRoute(tasksDone) +
           R"(wait 4
state
expectsave LevelInProgress false
expectsave GameLevels 3
expectsave CompleteLevels[0].LevelNumber 2
expectsave ItemNames []
echo "bungalow job done"
quit 0
)";
}

TEST(BungalowJob, InThroughThePatioPaneTheLootTakenTheTvSmashedAndOutAtTheFrontTheJobIsComplete) {
    scenario::ScenarioFolder folder{"hm-bungalowjob", {}, scenario::ScenarioFolder::Assets::OwnAssets};
    WriteTownWithTheBungalowThird(folder);
    folder.ThirdJobOffered();
    const auto script = folder.data() / "Bungalow.script";
    std::ofstream(script) << Script();
    std::string out;
    ASSERT_EQ(folder.Run("--dt 0.05 --script '" + script.string() + "'", out), 0) << out;
    ASSERT_NE(out.find("bungalow job done"), std::string::npos) << out;
    EXPECT_EQ(out.find("\"error\""), std::string::npos) << out;
    EXPECT_EQ(scenario::LoggedErrors(out), "") << "a plan the builders refuse, say";
    const std::vector<json> s = scenario::States(out);
    ASSERT_EQ(s.size(), 3u) << out;
    EXPECT_EQ(s[0]["job"]["house"], "9 Harbour Road");
    EXPECT_EQ(s[0]["job"]["started"], false);
    const std::vector<bool> allDone(4, true);
    EXPECT_EQ(scenario::TasksDone(s[1]), allDone) << s[1];
    EXPECT_EQ(s[1]["level"], 4) << "the job's experience brings the next level";
    std::vector<bool> shown;
    for (const json& line : scenario::JsonLines(out, scenario::Numbers::SkipNumbers))
        if (line.is_boolean()) shown.push_back(line.get<bool>());
    EXPECT_EQ(shown, (std::vector<bool>{false, false, true})) << "the pane and the TV broken, the drum left alone";
    EXPECT_EQ(s[2]["job"]["started"], false) << "the job is over";
    EXPECT_EQ(s[2]["panel"], "LevelCompleteScreen");
    EXPECT_LT(s[2]["player"][0].get<float>(), -24.f) << "out past the front of the lot";
}

}  // namespace
