// The game's player in the melee room (tests/fixtures/equipment/scenario/MeleeRoom.json), played by
// the real binary from SwingTheBat.script: it takes the bat, which is drawn, and swings it at the
// practice dummy by pressing the use control; in the guard room it swings it at a guard.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "scenarios/JsonLines.h"
#include "scenarios/ScenarioFolder.h"

namespace {

using Json = nlohmann::json;

class MeleeRoom : public ::testing::Test {
protected:
    scenario::ScenarioFolder folder{"hm-melee-room",
                                    {HM_SOURCE_DIR "/tests/fixtures/equipment/scenario/MeleeRoom.json",
                                     HM_SOURCE_DIR "/tests/fixtures/equipment/scenario/GuardRoom.json"}};

    int Run(std::string& out, const std::string& scene = "MeleeRoom",
            const std::string& script = "SwingTheBat") {
        return folder.Run("--dt 0.05 --scene " + scene +
                              " --script " HM_SOURCE_DIR "/tests/fixtures/equipment/scenario/" + script +
                              ".script",
                          out);
    }
};

TEST_F(MeleeRoom, TheBatTakenFromTheStoolHitsTheDummyOncePerSwingAfterItsWindUp) {
    std::string out;
    ASSERT_EQ(Run(out), 0) << out;
    const std::vector<Json> v = scenario::JsonLines(out);
    ASSERT_EQ(v.size(), 5u) << out;
    const Json &before = v[0], &drawn = v[1], &windUp = v[2], &first = v[3], &afterSecond = v[4];

    EXPECT_EQ(drawn["equipment"], "Bat") << drawn.dump();
    EXPECT_EQ(drawn["item"], "bat");
    EXPECT_TRUE(drawn["shown"].get<bool>());

    const float full = before.get<float>(), damage = 35;
    EXPECT_FLOAT_EQ(windUp.get<float>(), full) << "0.1 s in, the bat has not landed";
    EXPECT_FLOAT_EQ(first.get<float>(), full - damage);
    EXPECT_FLOAT_EQ(afterSecond.get<float>(), full - 2 * damage)
        << "the press within the cooldown gave no hit";
    EXPECT_EQ(scenario::LoggedErrors(out), "") << out;
}

TEST_F(MeleeRoom, ABatSwungAtAGuardTakesItsDamageOffTheGuard) {
    std::string out;
    ASSERT_EQ(Run(out, "GuardRoom", "SwingAtTheGuard"), 0) << out;
    const std::vector<Json> v = scenario::JsonLines(out);
    ASSERT_EQ(v.size(), 2u) << out;
    EXPECT_FLOAT_EQ(v[1].get<float>(), v[0].get<float>() - 35) << out;
}

}  // namespace
