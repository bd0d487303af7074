// The guard of the fixture house played headless by the console script tests/fixtures/npc/GuardHouse.txt,
// in this process, with a fixture component standing in for the career code's method that the
// guard's death is bound to. The guard's blows land on the player's own hit box.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app/Application.h"
#include "app/CommandLine.h"
#include "platform/data/FieldVisitor.h"
#include "platform/data/TypeRegistry.h"
#include "scenarios/ScenarioFolder.h"
#include "scenarios/JsonLines.h"

namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;
using namespace platform;

class NpcDeathTally : public Component {
    HM_COMPONENT(NpcDeathTally)
public:
    int calls = 0;
    void Reflect(FieldVisitor& v) override { Field(v, "calls", calls); }
    void Count() { ++calls; }
};

// The fixture house as the test plays it: a tally bound to the guard's death.
void WriteScene(const fs::path& to) {
    std::ifstream in(HM_SOURCE_DIR "/tests/fixtures/npc/scenes/NpcTestHouse.json");
    Json scene = Json::parse(in, nullptr, true, true);
    Json& objects = scene["objects"];
    objects.push_back({{"name", "DeathTally"}, {"components", Json::array({{{"type", "NpcDeathTally"}}})}});
    for (Json& object : objects) {
        if (object.value("name", "") == "Guard")
            object["overrides"].push_back({{"component", "NpcAgent"},
                                           {"fields", {{"OnDeath", Json::array({{{"target", {{"path", "DeathTally"}}},
                                                                                 {"method", "NpcDeathTally.Count"}}})}}}});
    }
    std::ofstream(to) << scene.dump(2);
}

const bool registered = TypeRegistry::Add<NpcDeathTally>().Method("Count", &NpcDeathTally::Count).done();

TEST(NpcScenarioTest, GuardComesToTheNoiseHitsThePlayerAndDiesOnceWhenDamagedToDeath) {
    const scenario::ScenarioFolder folder("hm-npc-house", {}, scenario::ScenarioFolder::Assets::OwnAssets);
    WriteScene(folder.assets() / "scenes/NpcTestHouse.json");

    app::CommandLine line;
    line.headless = true;
    line.scene = "NpcTestHouse";
    line.assetsDir = folder.assets().string();
    line.dataDir = folder.data().string();
    line.script = HM_SOURCE_DIR "/tests/fixtures/npc/GuardHouse.txt";
    testing::internal::CaptureStdout();
    const int status = app::Application::Run(line);
    const std::string out = testing::internal::GetCapturedStdout();
    ASSERT_EQ(status, 0) << "an expect of the script failed:\n" << out;
    const std::vector<Json> v = scenario::JsonLines(out);
    ASSERT_EQ(v.size(), 13u) << out;
    for (const Json& value : v) ASSERT_FALSE(value.is_object() && value.contains("error")) << value.dump();

    EXPECT_EQ(v[0].get<float>(), 100);
    EXPECT_GT(std::abs(v[1][0].get<float>() - -3), 0.5f) << "walked along its patrol route";
    EXPECT_GT(v[2][2].get<float>(), 1.5f) << "the player reached the doorway";
    const std::string engaged = v[3].get<std::string>();
    EXPECT_TRUE(engaged == "Attack" || engaged == "Chase") << engaged;
    EXPECT_EQ(v[4].get<std::string>(), "Player");
    // Blows of 10, less the player's resistance of a tenth.
    const float lost = 100 - v[5].get<float>();
    EXPECT_GE(lost, 9) << "the player was hit";
    EXPECT_NEAR(std::fmod(lost, 9.f), 0, 1e-3f) << lost;
    EXPECT_FALSE(v[6].get<bool>()) << "and still stands";
    EXPECT_EQ(v[7].get<int>(), 1) << "the bound method ran once for two killing blows";
    EXPECT_EQ(v[8].get<int>(), 6) << "a ragdoll of six bodies";
    EXPECT_EQ(v[9].get<int>(), 1);
    EXPECT_EQ(v[10].get<std::string>(), "Patrol");
    EXPECT_EQ(v[11].get<float>(), 100);
    EXPECT_EQ(v[12].get<int>(), 0);
}

}  // namespace
