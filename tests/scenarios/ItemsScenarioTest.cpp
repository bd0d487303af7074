// The game's player in the items yard (tests/fixtures/items/scenario/ItemsYard.json), played by the
// real binary from the console script TakeTheClock.script: it looks at the clock on the table,
// takes it, the yard is saved and loaded again.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "scenarios/ScenarioFolder.h"
#include "scenarios/JsonLines.h"

namespace {

using Json = nlohmann::json;

class ItemsYard : public ::testing::Test {
protected:
    scenario::ScenarioFolder folder{"hm-items-yard", {HM_SOURCE_DIR "/tests/fixtures/items/scenario/ItemsYard.json"}};

    int Run(std::string& out) {
        return folder.Run("--dt 0.05 --scene ItemsYard --script " HM_SOURCE_DIR
                          "/tests/fixtures/items/scenario/TakeTheClock.script",
                          out);
    }
};

int Count(const Json& containers, const std::string& item) {
    int count = 0;
    for (const auto& [name, slots] : containers.items())
        for (const Json& slot : slots)
            if (slot.is_array() && slot[0] == item) count += slot[1].get<int>();
    return count;
}

int LyingInTheWorld(const Json& pickups, const std::string& item) {
    int count = 0;
    for (const Json& pickup : pickups)
        if (pickup["item"] == item && pickup["active"].get<bool>()) count += pickup["count"].get<int>();
    return count;
}

TEST_F(ItemsYard, TheClockIsTakenIntoTheLootAndNoItemIsMadeOrLostAcrossASaveAndARestart) {
    std::string out;
    ASSERT_EQ(Run(out), 0) << out;
    const std::vector<Json> v = scenario::JsonLines(out, scenario::Numbers::SkipNumbers);
    ASSERT_EQ(v.size(), 10u) << out;
    for (const Json& value : v) ASSERT_FALSE(value.is_object() && value.contains("error")) << value.dump();
    const Json &aimBefore = v[0], &pickupsBefore = v[1], &inventory = v[2], &message = v[3],
               &pickupsAfter = v[4], &aimAfter = v[5], &save = v[6], &inventoryRestarted = v[7],
               &pickupsRestarted = v[8], &aimRestarted = v[9];

    EXPECT_EQ(aimBefore["object"], "Clock");
    EXPECT_EQ(aimBefore["text"], "Take CLOCK");
    EXPECT_EQ(aimBefore["prompt"], "[E] Take CLOCK") << "on desktop, the key until a touch is seen";
    EXPECT_TRUE(aimBefore["outline"].get<bool>());

    EXPECT_EQ(inventory["Loot"][0], Json::parse(R"(["clock", 1])"));
    EXPECT_EQ(Count(inventory, "clock"), 1) << "in the loot container and nowhere else";
    EXPECT_EQ(message, "Picked up <color=#F99921>clock</color>");
    EXPECT_EQ(LyingInTheWorld(pickupsAfter, "clock"), 0);
    EXPECT_EQ(pickupsAfter.size(), pickupsBefore.size()) << "nothing was dropped or made";
    EXPECT_EQ(LyingInTheWorld(pickupsAfter, "vase"), 1);
    EXPECT_TRUE(aimAfter["object"].is_null());

    // Each clock is either lying or held, before, after, and after the restart.
    EXPECT_EQ(LyingInTheWorld(pickupsBefore, "clock"), 1);
    EXPECT_EQ(LyingInTheWorld(pickupsAfter, "clock") + Count(inventory, "clock"), 1);
    // The inventory is rebuilt empty on a scene load and the scene lays the clock out again; held
    // loot would come back from the save's loot records, which the game writes once it is linked.
    EXPECT_EQ(save[0]["InevtoryData"], Json::array());
    EXPECT_EQ(Count(inventoryRestarted, "clock"), 0);
    EXPECT_EQ(LyingInTheWorld(pickupsRestarted, "clock"), 1);
    EXPECT_EQ(LyingInTheWorld(pickupsRestarted, "vase"), 1);
    EXPECT_EQ(aimRestarted["object"], "Clock");

    // The missing game side is told once, not on every call.
    size_t told = 0;
    for (size_t at = out.find("no game link registered"); at != std::string::npos;
         at = out.find("no game link registered", at + 1))
        ++told;
    EXPECT_EQ(told, 1u) << out;
}

}  // namespace
