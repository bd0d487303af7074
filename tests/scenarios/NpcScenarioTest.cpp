// The guard of the fixture house played headless by the console script tests/fixtures/npc/GuardHouse.txt,
// in this process, with two fixture components standing in for what the actor framework and the
// career code provide: the player's damage receiver and the method the guard's death is bound to.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "app/Application.h"
#include "app/CommandLine.h"
#include "platform/data/FieldVisitor.h"
#include "platform/data/TypeRegistry.h"
#include "platform/npc/NpcDamageReceiver.h"

namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;
using namespace platform;

class NpcScenarioHitLog : public Component, public NpcDamageReceiver {
    HM_COMPONENT(NpcScenarioHitLog)
public:
    int hits = 0;
    float lastAmount = 0;
    void Reflect(FieldVisitor& v) override {
        Field(v, "hits", hits);
        Field(v, "lastAmount", lastAmount);
    }
    void TakeNpcDamage(const NpcHit& hit) override {
        ++hits;
        lastAmount = hit.amount;
    }
};

class NpcDeathTally : public Component {
    HM_COMPONENT(NpcDeathTally)
public:
    int calls = 0;
    void Reflect(FieldVisitor& v) override { Field(v, "calls", calls); }
    void Count() { ++calls; }
};

// The fixture house as the test plays it: a tally bound to the guard's death and the hit log on
// the player.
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
        if (object.value("name", "") == "Player")
            object["overrides"].push_back({{"component", "NpcScenarioHitLog"}});
    }
    std::ofstream(to) << scene.dump(2);
}

const bool registered = TypeRegistry::Add<NpcScenarioHitLog>().done() &&
                        TypeRegistry::Add<NpcDeathTally>().Method("Count", &NpcDeathTally::Count).done();

std::vector<Json> JsonLines(const std::string& text) {
    std::vector<Json> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        Json value = Json::parse(line, nullptr, false);
        if (!value.is_discarded()) lines.push_back(std::move(value));
    }
    return lines;
}

TEST(NpcScenarioTest, GuardComesToTheNoiseHitsThePlayerAndDiesOnceWhenDamagedToDeath) {
    const fs::path root = fs::temp_directory_path() / ("hm-npc-house-" + std::to_string(getpid()));
    fs::remove_all(root);
    fs::create_directories(root / "assets/scenes");
    fs::create_directories(root / "data");
    for (const auto& entry : fs::directory_iterator(HM_SOURCE_DIR "/assets"))
        if (entry.path().filename() != "scenes")
            fs::create_directory_symlink(entry.path(), root / "assets" / entry.path().filename());
    WriteScene(root / "assets/scenes/NpcTestHouse.json");

    app::CommandLine line;
    line.headless = true;
    line.scene = "NpcTestHouse";
    line.assetsDir = (root / "assets").string();
    line.dataDir = (root / "data").string();
    line.script = HM_SOURCE_DIR "/tests/fixtures/npc/GuardHouse.txt";
    testing::internal::CaptureStdout();
    const int status = app::Application::Run(line);
    const std::string out = testing::internal::GetCapturedStdout();
    fs::remove_all(root);
    ASSERT_EQ(status, 0) << "an expect of the script failed:\n" << out;
    const std::vector<Json> v = JsonLines(out);
    ASSERT_EQ(v.size(), 13u) << out;
    for (const Json& value : v) ASSERT_FALSE(value.is_object() && value.contains("error")) << value.dump();

    EXPECT_EQ(v[0].get<float>(), 100);
    EXPECT_GT(std::abs(v[1][0].get<float>() - -3), 0.5f) << "walked along its patrol route";
    EXPECT_GT(v[2][2].get<float>(), 1.5f) << "the player reached the doorway";
    const std::string engaged = v[3].get<std::string>();
    EXPECT_TRUE(engaged == "Attack" || engaged == "Chase") << engaged;
    EXPECT_EQ(v[4].get<std::string>(), "Player");
    EXPECT_GE(v[5].get<int>(), 1) << "the player was hit";
    EXPECT_EQ(v[6].get<float>(), 10);
    EXPECT_EQ(v[7].get<int>(), 1) << "the bound method ran once for two killing blows";
    EXPECT_EQ(v[8].get<int>(), 6) << "a ragdoll of six bodies";
    EXPECT_EQ(v[9].get<int>(), 1);
    EXPECT_EQ(v[10].get<std::string>(), "Patrol");
    EXPECT_EQ(v[11].get<float>(), 100);
    EXPECT_EQ(v[12].get<int>(), 0);
}

}  // namespace
