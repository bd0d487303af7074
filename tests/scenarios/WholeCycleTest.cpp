// A whole cycle of the gameplay scene's jobs played by the real binary from a new game, by input
// alone (console commands as a tester plays: teleport, look, walk, the controls, buttons by their
// labels): the laptop bought and set down, then each job from its e-mail to its end by the route of
// tests/scenarios/routes, the level-ups collected where they fall, and the save file checked after
// every job. The next offer after the last job is the first job again.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "scenarios/JsonLines.h"
#include "scenarios/ScenarioFolder.h"
#include "scenarios/routes/Cycle.h"

namespace {

using nlohmann::json;
using scenario::routes::JobRoute;
using scenario::routes::Step;

json ReadAsset(const std::string& relative) {
    std::ifstream in(std::string(HM_SOURCE_DIR "/assets/") + relative);
    std::stringstream text;
    text << in.rdbuf();
    return json::parse(text.str(), nullptr, false, true);  // the assets carry // comments
}

// The player's economy as the save should hold it, followed through the script as it is written.
struct Career {
    std::vector<int> levelRewards;
    float cash = 0, xp = 0;
    int level = 1, threshold = 20;  // a new career: the scene starts it at level 1
    int levelUpsDue = 0;

    // The experience of a step arrives: each threshold passed is one level-up panel to collect.
    void Earn(const Step& step) {
        cash += step.cash;
        xp += step.xp;
        while (xp >= threshold) {
            threshold += level <= 1 ? 40 : 60;
            ++level;
            ++levelUpsDue;
        }
    }
    // The level-up panels due, each collected: its reward is paid as it closes.
    std::string CollectLevelUps(float firstWait) {
        std::string out;
        for (int n = levelUpsDue - 1; n >= 0; --n) {
            const int reached = level - n;
            const size_t index = std::min<size_t>(reached - 2, levelRewards.size() - 1);
            cash += levelRewards[index];
            out += "wait " + std::to_string(n == levelUpsDue - 1 ? firstWait : 3.5f) + "\nclick \"COLLECT\"\nwait 1\n" +
                   "expectsave Level " + std::to_string(reached) + "\n";
        }
        levelUpsDue = 0;
        return out;
    }
};

std::string Number(float value) {
    std::ostringstream out;
    out << value << (value == static_cast<int>(value) ? ".0" : "");
    return out.str();
}

constexpr float kLaptopPrice = 500;

std::string NewGame(float cash) {
    return "frames 2\nexpectsave GameCash " + Number(cash) + "\nexpectsave PlaceLaptop true\n"
    // Out of the front door, across High Street to the laptop stall, and home with the laptop.
    "axis Horizontal 1 0.7\nwait 0.7\naxis Vertical 1 4\nwait 4\nlookat #BuyLaptop\naxis Vertical 1 8\nwait 8\n"
    "click \"Buy\"\nframes 2\nclick \"Carry home\"\nwait 0.5\nlookat #moveObstacle\naxis Vertical 1 6.2\nwait 6.2\n"
    "lookat #DoorAnimation\naxis Vertical 1 3\naxis Horizontal -0.08 3\nwait 3\naxis Vertical 1 0.5\nwait 0.5\n"
    "axis Horizontal 1 1.4\nwait 1.4\nclick \"Set the laptop down\"\nframes 2\nexpectsave PlaceLaptop false\n"
    "expectsave GameCash " + Number(cash - kLaptopPrice) + "\n"
    // The first e-mail, 3 s after the laptop is down.
    "wait 3.5\n";
}

std::string TakeTheJob(int index) {
    return "press Tab\nframes 2\nclick \"E-mail\"\nclick \"Job offer\"\nclick \"ACCEPT JOB\"\nframes 2\n"
           "expect #LevelManager LevelManager.CurrentLevel " + std::to_string(index) +
           "\nexpectsave LevelInProgress true\nstate\n";
}

std::string Play(const JobRoute& route, int index, Career& career) {
    std::string out = "echo \"job " + std::to_string(index) + ": " + route.house + "\"\n";
    for (const Step& step : route.prepare) {
        out += step.commands;
        career.Earn(step);
    }
    out += TakeTheJob(index);
    for (size_t i = 0; i < route.steps.size(); ++i) {
        const Step& step = route.steps[i];
        out += step.commands;
        career.Earn(step);
        // A level-up's panel opens about 5 s after the pay: collected before the route goes on.
        // The job's last step queues its end first, whose panel comes before it.
        if (i + 1 < route.steps.size()) out += career.CollectLevelUps(5.5f);
    }
    out += "wait 4.5\nstate\nclick \"CONTINUE\"\n" + career.CollectLevelUps(3.f) + "wait 2\n";
    out += "expectsave GameLevels " + std::to_string(index + 1) + "\n";
    out += "expectsave CompleteLevels[" + std::to_string(index) + "].LevelNumber " + std::to_string(index) + "\n";
    out += "expectsave LevelInProgress false\nexpectsave ItemNames []\n";
    out += "expectsave Xp " + Number(career.xp) + "\nexpectsave Level " + std::to_string(career.level) + "\n";
    out += "expectsave GameCash " + Number(career.cash) + "\nstate\n";
    // The next e-mail, 10 s after the job's panel opened.
    return out + "wait 8\n";
}

TEST(WholeCycle, ANewGamePlaysEveryJobOfTheCycleByInputAndComesRoundToTheFirstAgain) {
    const json scene = ReadAsset("scenes/Hollowmere.json");
    const json career = ReadAsset("prefabs/game/Career.json");
    ASSERT_FALSE(scene.is_discarded());
    ASSERT_FALSE(career.is_discarded());
    // The jobs, and what the scene authors over the career prefab: a new career's record and the
    // level rewards.
    json levels, rewards, newCareer;
    for (const json& component : career["components"])
        if (component.value("type", "") == "MyGameManager") rewards = component["fields"]["XpLevelRewards"];
    for (const json& object : scene["objects"]) {
        if (object.value("name", "") == "LevelManager") levels = object["components"][0]["fields"];
        for (const json& over : object.value("overrides", json::array())) {
            const json& fields = over.value("fields", json::object());
            if (over.value("component", "") == "MyGameManager" && fields.contains("XpLevelRewards"))
                rewards = fields["XpLevelRewards"];
            if (over.value("component", "") == "DataHandler" && fields.contains("alldata"))
                newCareer = fields["alldata"][0];
        }
    }
    ASSERT_TRUE(rewards.is_array() && !rewards.empty()) << "no XpLevelRewards";

    const std::vector<JobRoute> routes = scenario::routes::CycleRoutes();
    ASSERT_EQ(routes.size(), levels["Levels"].size()) << "a route for every job of the list";
    ASSERT_GE(levels["CycleLength"].get<int>(), static_cast<int>(routes.size()));
    for (size_t i = 0; i < routes.size(); ++i)
        ASSERT_EQ(routes[i].house, levels["Levels"][i]["HouseAdress"]) << "route " << i;

    Career player{rewards.get<std::vector<int>>()};
    player.cash = newCareer.value("GameCash", 10000.f);
    std::string script = NewGame(player.cash);
    player.cash -= kLaptopPrice;
    for (size_t i = 0; i < routes.size(); ++i) script += Play(routes[i], static_cast<int>(i), player);
    script += "expect #LevelManager LevelManager.CurrentLevel 0\nexpectsave GameLevels 0\n"
              "expect #MyUImanager MyUImanager.EmailCounter 1\necho \"cycle done\"\nquit 0\n";

    scenario::ScenarioFolder folder{"hm-cycle"};
    const std::filesystem::path file = folder.data() / "Cycle.script";
    std::ofstream(file) << script;
    if (const char* keep = std::getenv("HM_KEEP_CYCLE_SCRIPT")) std::ofstream(keep) << script;
    std::string out;
    ASSERT_EQ(folder.Run("--dt 0.05 --script '" + file.string() + "'", out), 0) << out;
    EXPECT_NE(out.find("cycle done"), std::string::npos) << out;
    EXPECT_EQ(out.find("\"error\""), std::string::npos) << out;

    // One `state` as each job is taken, one on its panel and one after its checks.
    const std::vector<json> states = scenario::States(out);
    ASSERT_EQ(states.size(), routes.size() * 3) << out;
    for (size_t i = 0; i < routes.size(); ++i) {
        SCOPED_TRACE(routes[i].house);
        EXPECT_EQ(states[i * 3]["job"]["index"], i);
        EXPECT_EQ(states[i * 3]["job"]["started"], true);
        EXPECT_EQ(states[i * 3 + 1]["panel"], "LevelCompleteScreen");
        for (const json& task : states[i * 3 + 1]["job"]["tasks"]) EXPECT_TRUE(task["done"]) << task;
    }
    EXPECT_GE(states.back()["level"].get<int>(), 5) << "the level-ups fall during the first cycle";
}

}  // namespace
