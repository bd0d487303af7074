#pragma once
// The loot fixture: the real career prefab with its inventory screen, the real player with its loot
// container, and one job in one house (tests/fixtures/loot/LootHouse.json). A restart tears the
// whole engine down and forgets the item database, as leaving the game does.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "SaveTestSupport.h"
#include "framework/actor/Player.h"
#include "framework/items/Inventory.h"
#include "framework/items/Item.h"
#include "framework/items/ItemContainer.h"
#include "framework/items/ItemContainerFlags.h"
#include "framework/items/ItemDatabase.h"
#include "framework/items/ItemInfo.h"
#include "framework/items/ItemPickup.h"
#include "framework/items/ItemSlot.h"
#include "game/career/LevelManager.h"
#include "game/career/MyGameManager.h"
#include "game/career/MyUImanager.h"
#include "game/loot/DataHandler.h"
#include "game/loot/MyInventory.h"
#include "game/loot/MyItem.h"
#include "game/loot/SaveFile.h"
#include "platform/audio/AudioListener.h"
#include "platform/core/Engine.h"
#include "platform/core/Files.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/data/AssetDatabase.h"
#include "platform/data/Json.h"
#include "platform/data/JsonFile.h"
#include "platform/data/ObjectPath.h"
#include "platform/data/SceneManager.h"
#include "platform/data/SceneReader.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace loottest {

using platform::GameObject;
using Varnholt::Items::Item;
using Varnholt::Items::ItemContainerFlags;
using Varnholt::Items::ItemDatabase;
using Varnholt::Items::ItemInfo;
using Varnholt::Items::ItemPickup;

struct GameRun {
    platform::Engine engine;
    platform::SceneManager scenes{engine};
};

class LootScene : public ::testing::Test {
protected:
    savetest::DataFolder folder;
    std::unique_ptr<GameRun> run;
    // Where the stand-in drop puts the next dropped item.
    platform::Vector3 dropAt{3, 0, 4};

    // Runs before the first start (a save file to begin from, say).
    virtual void BeforeStart() {}
    // Drops go through the stand-in below rather than the player's own drop control.
    virtual bool StandInDrop() const { return true; }

    void SetUp() override {
        BeforeStart();
        Start();
    }
    void TearDown() override {
        platform::AudioListener::SetPause(false);
        platform::Time::SetTimeScale(1);
        run.reset();
        ItemDatabase::Forget();
    }

    // A new game process unless `sameRun`: then the scene is only loaded again (the failure
    // panel's restart), and the database keeps the duplicates made so far.
    void Start(bool sameRun = false) {
        if (!sameRun) {
            // Run-time duplicates do not outlive the game.
            platform::AssetDatabase::Clear();
            ItemDatabase::Forget();
        }
        run = std::make_unique<GameRun>();
        Load();
        Wait(0.6f);
        if (StandInDrop()) InstallDrop();
    }
    void Restart(bool sameRun = false) {
        run.reset();
        Start(sameRun);
    }

    void Load() {
        const std::string file = HM_SOURCE_DIR "/tests/fixtures/loot/LootHouse.json";
        const auto text = platform::Files::ReadAllText(file);
        ASSERT_TRUE(text) << file;
        platform::Json document;
        std::string error;
        ASSERT_TRUE(platform::JsonFile::Parse(*text, "LootHouse.json", document, error)) << error;
        platform::Scene& scene = run->engine.CreateScene("LootHouse");
        run->engine.SetActiveScene(scene);
        std::vector<GameObject*> roots;
        ASSERT_TRUE(platform::SceneReader::Read(document, "LootHouse.json", scene, roots, error)) << error;
        for (GameObject* root : roots) run->engine.Release(*root);
    }

    // The drop of the items framework, in one step: out of the inventory, a pickup under the data
    // handler's Pickups at `dropAt`, and its resting place recorded at once.
    void InstallDrop() {
        Varnholt::Player* player = Player();
        ASSERT_NE(player, nullptr);
        player->DropItem.SetTryer([this](std::shared_ptr<Item> item) {
            if (!item || !Inventory()->RemoveItem(item)) return false;
            GameObject* made = item->Info()->Pickup()->Instantiate(DataHandler::Instance->Pickups.get());
            made->transform().SetPosition(dropAt);
            made->GetComponent<ItemPickup>()->SetItem(item);
            DataHandler::Instance->SaveItemPositon(*item->Info(), *made);
            return true;
        });
    }

    static GameObject* Find(const std::string& path) {
        GameObject* object = platform::ObjectPath::Find(path);
        EXPECT_NE(object, nullptr) << path;
        return object;
    }
    void Wait(float seconds) { run->engine.StepSeconds(seconds, 0.05f); }

    Varnholt::Player* Player() { return Find("Player")->GetComponent<Varnholt::Player>(); }
    Varnholt::Items::Inventory* Inventory() { return Player()->Inventory().get(); }
    MyInventory& Screen() { return *MyInventory::Instance; }
    DataHandler::AllData& record() { return DataHandler::Instance->record(); }
    LevelManager::Level& job() { return LevelManager::instance->Levels[0]; }
    DataHandler::AllData Saved() {
        std::string reason;
        auto saved = SaveFile::FromText(folder.Read(folder.saveFile()), reason);
        EXPECT_TRUE(saved) << reason;
        return saved ? saved->front() : DataHandler::AllData{};
    }

    // Takes the pickup, as the player's interaction does.
    void Take(GameObject* object) {
        ASSERT_NE(object, nullptr);
        auto* pickup = object->GetComponent<ItemPickup>();
        ASSERT_NE(pickup, nullptr) << object->name();
        pickup->TryPickUp(Player(), 0);
    }
    // A new pickup of `kind` lying loose in the town, as a house's would.
    GameObject* Spawn(const std::string& kind) {
        GameObject* made = ItemDatabase::GetItemByName(kind)->Pickup()->Instantiate(Find("Town"));
        made->transform().SetPosition({8, 0, 8});
        return made;
    }
    void TakeNew(const std::string& kind) { Take(Spawn(kind)); }
    // An active dropped or restored pickup of `kind` under Pickups.
    GameObject* Lying(const std::string& kind) {
        for (const auto& child : DataHandler::Instance->Pickups->children()) {
            auto* pickup = child->GetComponent<ItemPickup>();
            if (child->activeSelf() && !child->destroyRequested() && pickup && pickup->ItemInstance() &&
                DataHandler::Instance->KindOf(pickup->ItemInstance()->Name()) == kind)
                return child.get();
        }
        return nullptr;
    }

    // The job's e-mail, opened on the laptop and accepted.
    void Accept() {
        LevelManager::instance->LoadLevel();
        MyUImanager& ui = *MyUImanager::instance;
        ui.ShowLaptopScreen();
        ui.ClickEmail();
        GameObject* mail = nullptr;
        for (const auto& child : ui.Email->parent()->children())
            if (child->name() == "Email(Clone)" && !child->destroyRequested()) mail = child.get();
        ASSERT_NE(mail, nullptr);
        ASSERT_TRUE(mail->GetComponent<platform::Button>()->Press());
        ASSERT_TRUE(ui.AcceptJob->Press());
        ASSERT_TRUE(LevelManager::instance->LeveStart);
    }

    // The screen's row of `kind`, with the screen open (at the bin when `atBin`).
    MyItem* Row(const std::string& kind, bool atBin = false) {
        if (!Screen().IsOpen()) atBin ? Screen().OnShippingBin() : Screen().OnInventory();
        for (const auto& row : Screen().Items)
            if (row && row->info && DataHandler::Instance->KindOf(row->info->Name()) == kind)
                return row.get();
        return nullptr;
    }
    void Sell(const std::string& kind, bool all) {
        MyItem* row = Row(kind, true);
        ASSERT_NE(row, nullptr) << kind;
        Screen().SelectItem(*row);
        Screen().SellItem(all);
        Screen().CloseInventory();
    }
    void Drop(const std::string& kind) {
        MyItem* row = Row(kind);
        ASSERT_NE(row, nullptr) << kind;
        Screen().SelectItem(*row);
        Screen().DropItem();
        Screen().CloseInventory();
    }

    // Loot counted three ways, by kind: items in the loot container, held records, records of loot
    // lying in the world, and pickups lying under Pickups.
    struct Count {
        int container = 0, held = 0, recordedInWorld = 0, lying = 0;
    };
    std::map<std::string, Count> Counts() {
        std::map<std::string, Count> counts;
        DataHandler& data = *DataHandler::Instance;
        for (const auto& container : Inventory()->Containers())
            if (container->Flag() == ItemContainerFlags::MyCategory)
                for (const auto& slot : container->Slots())
                    if (slot->Item())
                        counts[data.KindOf(slot->Item()->Name())].container +=
                            slot->Item()->CurrentStackSize();
        for (const auto& category : record().InevtoryData)
            for (const auto& loot : category.Items)
                ++(loot.GamePlay ? counts[data.KindOf(loot.Name)].recordedInWorld
                                 : counts[data.KindOf(loot.Name)].held);
        for (const auto& child : data.Pickups->children()) {
            auto* pickup = child->GetComponent<ItemPickup>();
            if (child->activeSelf() && !child->destroyRequested() && pickup && pickup->ItemInstance())
                ++counts[data.KindOf(pickup->ItemInstance()->Name())].lying;
        }
        return counts;
    }
};

}  // namespace loottest
