// `state`: one JSON line of what a tester asks first about a running game: the scene, where the
// player stands, the economy, the current job with its tasks, and the panel in front.
#include <nlohmann/json.hpp>

#include "framework/actor/GameManager.h"
#include "framework/actor/Player.h"
#include "game/career/LevelManager.h"
#include "game/career/MyGameManager.h"
#include "game/career/MyUImanager.h"
#include "game/career/SettingsPanel.h"
#include "game/loot/DataHandler.h"
#include "game/loot/MyInventory.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Transform.h"
#include "platform/data/ConsoleCommands.h"
#include "platform/data/Json.h"

namespace {

using platform::ConsoleResult;
using platform::Json;
using Panel = platform::Ref<platform::GameObject>;

// Prefers the manager's current player and searches the scene only when there is no manager or it
// has none. The result can still be null.
Varnholt::Player* ThePlayer() {
    if (Varnholt::GameManager* manager = Varnholt::GameManager::Instance())
        if (Varnholt::Player* player = manager->CurrentPlayer.get()) return player;
    return platform::Engine::current().FindObjectOfType<Varnholt::Player>(false);
}

// An unset reference counts as hidden, and so does a panel that is active itself but sits under an
// inactive parent.
bool Shown(const Panel& panel) {
    return panel && panel->activeInHierarchy();
}

// The panel in front: modal pop-ups first, then the screens they can cover; the laptop by the
// screen it shows.
Json OpenPanel() {
    // The order is the priority, as the first shown panel wins: an alert over the laptop is
    // reported as the alert. A manager that does not exist simply adds no panels.
    std::vector<Panel> order;
    MyUImanager* ui = MyUImanager::instance;
    MyGameManager* game = MyGameManager::instance;
    if (ui) order.insert(order.end(), {ui->LevelFailedPn, ui->LevelUpPn});
    if (game) order.push_back(game->LevelCompleteScreen);
    if (ui) order.insert(order.end(), {ui->AlertPn, ui->AlertTool});
    if (game && game->Settings) order.push_back(game->Settings->Panel);
    if (ui) order.push_back(ui->PausePn);
    if (MyInventory::Instance) order.push_back(MyInventory::Instance->InventoryPanel);
    // The e-mail screens come before the laptop panel; if that came first, its name would hide
    // which screen is showing.
    if (ui) order.insert(order.end(), {ui->EmailSection, ui->EmailStart, ui->LapTopPn});
    for (const Panel& panel : order)
        if (Shown(panel)) return panel->name();
    return nullptr;
}

// Gives null when there is no current job. A job that is current but not yet under way is still
// listed, with "started" telling the two apart.
Json Job() {
    LevelManager* levels = LevelManager::instance;
    LevelManager::Level* job = levels ? levels->currentJob() : nullptr;
    if (!job) return nullptr;
    // Made an array at once, so a job without tasks gives [] and not null.
    Json tasks = Json::array();
    for (const LevelManager::LevelTask& task : job->LevelTask)
        tasks.push_back({{"title", task.TasksTitle}, {"done", task.Complete}, {"optional", task.Optional}});
    return {{"index", levels->CurrentLevel}, {"house", job->HouseAdress}, {"started", levels->LeveStart},
            {"tasks", tasks}};
}

ConsoleResult State(const std::vector<std::string>& args, std::vector<std::string>& out) {
    if (!args.empty()) return {false, "usage: state"};
    Json state{{"scene", platform::Engine::current().activeScene().name()}};
    const Varnholt::Player* player = ThePlayer();
    if (player) {
        const platform::Vector3 at = player->transform().position();
        // Three bare numbers in braces become a JSON array, [x, y, z].
        state["player"] = {at.x, at.y, at.z};
    } else {
        state["player"] = nullptr;
    }
    if (DataHandler* data = DataHandler::Instance) {
        const DataHandler::AllData& record = data->record();
        state["cash"] = record.GameCash;
        state["xp"] = record.Xp;
        state["level"] = record.Level;
    } else {
        // The keys stay in the output as null, so a script reading the line finds the same keys
        // with or without a DataHandler.
        state["cash"] = state["xp"] = state["level"] = nullptr;
    }
    state["job"] = Job();
    state["panel"] = OpenPanel();
    // Called without an indent, dump writes everything on one line.
    out.push_back(state.dump());
    return {};
}

const bool registered = platform::ConsoleCommands::Add(
    "state", "state  scene, player position, cash, xp, level, current job and its tasks, open panel", State);

}  // namespace
