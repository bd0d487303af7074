// A guard beats the player to death during a job, played headless by the console script
// tests/fixtures/player/PlayerDeath.script on the job fixture with the real player prefab, in this
// process: a stand-in for the loot inventory (which the loot module provides) takes the task items
// back out of the save record.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app/Application.h"
#include "app/CommandLine.h"
#include "game/career/JobInventory.h"
#include "game/loot/DataHandler.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/data/FieldVisitor.h"
#include "platform/data/TypeRegistry.h"
#include "scenarios/ScenarioFolder.h"

namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;

// Takes one of a task item back out of the saved loot, as the loot inventory does.
class PlayerDeathLoot : public platform::Component, public JobInventory {
    HM_COMPONENT(PlayerDeathLoot)
public:
    std::vector<std::string> takenBack;
    void Reflect(platform::FieldVisitor& v) override {
        Field(v, "takenBack", takenBack, platform::FieldKind::RunTime);
    }
    void AlreadyLaptopOn() override {}
    platform::Button* ToolsButton() const override { return nullptr; }
    void UnlockStartingWeapon(platform::GameObject&) override {}
    void SaveWeaponPositon(platform::GameObject&) override {}
    platform::GameObject* ShippingTarget(platform::GameObject&) const override { return nullptr; }
    void TakeBackTaskItem(platform::GameObject& taskItem) override {
        takenBack.push_back(taskItem.name());
        if (!DataHandler::Instance) return;
        for (DataHandler::Products& category : DataHandler::Instance->record().InevtoryData) {
            auto& items = category.Items;
            auto found = std::find_if(
                items.begin(), items.end(),
                [&](const DataHandler::InventoryItems& item) { return item.Name == taskItem.name(); });
            if (found == items.end()) continue;
            if (--found->Quantity <= 0) items.erase(found);
            return;
        }
    }
};
const bool registered = platform::TypeRegistry::Add<PlayerDeathLoot>().done();

// The job fixture with the real player on a yard, a sleeping guard a step in front of it that
// strikes hard, and the stand-in loot inventory.
void WriteScene(const fs::path& to) {
    std::ifstream in(HM_SOURCE_DIR "/tests/fixtures/game/scenes/JobFixture.json");
    Json scene = Json::parse(in, nullptr, true, true);
    Json& objects = scene["objects"];
    for (Json& object : objects) {
        if (object.value("name", "") != "Player") continue;
        object = Json::parse(R"({"prefab": "prefabs/player/Player", "name": "Player", "position": [0, 0, 0],
          "overrides": [
            {"component": "Player", "fields": {"PathDraw": {"path": "Player/GuideLine"}}},
            {"component": "PlayerDeath", "fields": {"m_RestartSceneOnRespawn": true}}],
          "children": [{"name": "GuideLine", "active": false, "components": [{"type": "NavmeshPathDraw"}]}]})");
    }
    objects.push_back(Json::parse(R"({"name": "Yard", "position": [0, -0.5, 0], "scale": [30, 1, 30],
        "components": [{"type": "BoxCollider"}]})"));
    objects.push_back(Json::parse(R"({"name": "Navigation", "components": [{"type": "NavMeshSurface"}]})"));
    objects.push_back(Json::parse(R"({"prefab": "prefabs/npc/Guard", "name": "Guard", "active": false,
        "position": [0, 0, 2.2], "rotation": [0, 180, 0],
        "overrides": [{"component": "NpcAgent", "fields": {"damage": 40, "attackCooldown": 1.2}}]})"));
    // First in the scene, so the job code finds it before the career prefab's own inventory.
    objects.insert(objects.begin(), Json::parse(R"({"name": "JobLoot", "components": [{"type": "PlayerDeathLoot"}]})"));
    std::ofstream(to) << scene.dump(2);
}

TEST(PlayerDeathTest, AGuardKillsThePlayerAndTheJobFailsWithItsItemsTakenBack) {
    const scenario::ScenarioFolder folder("hm-player-death", {}, scenario::ScenarioFolder::Assets::OwnAssets);
    WriteScene(folder.assets() / "scenes/DeathFixture.json");

    app::CommandLine line;
    line.headless = true;
    line.scene = "DeathFixture";
    line.assetsDir = folder.assets().string();
    line.dataDir = folder.data().string();
    line.script = HM_SOURCE_DIR "/tests/fixtures/player/PlayerDeath.script";
    testing::internal::CaptureStdout();
    const int status = app::Application::Run(line);
    const std::string out = testing::internal::GetCapturedStdout();
    std::ifstream saved(folder.data() / "MyAppData.json");
    const Json save = Json::parse(saved, nullptr, false);

    ASSERT_EQ(status, 0) << "an expect of the script failed:\n" << out;
    EXPECT_NE(out.find("player death done"), std::string::npos) << out;
    EXPECT_NE(out.find(R"(["A","B"])"), std::string::npos) << "both taken items went back:\n" << out;
    ASSERT_TRUE(save.is_array()) << out;
    EXPECT_EQ(save[0]["InevtoryData"][0]["Items"].size(), 1u) << "only the loot from before stays";
}

}  // namespace
