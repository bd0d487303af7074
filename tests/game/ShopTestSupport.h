/*
 * Gives a test a running game that it can shut down and start again midway. Start builds a
 * GameRun, loads the scene into it and steps it a little; Restart destroys the run and calls Start
 * again. The save folder belongs to the fixture and not to the run, so it stays in place across a
 * restart. Lookups go by scene path and record a test failure when nothing is found, while the
 * counting and state helpers read the live objects of the current run, so pointers taken before a
 * restart must not be used after it.
 */
#pragma once
// The shop fixture (tests/fixtures/shop/ShopTown.json): the real career prefab with its shop, the
// real player carrying with the carry prefab, a laptop shop zone, a home, a yard with a ladder and
// a box, and a house entered by a high window. A restart tears the whole engine down.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <memory>
#include <string>

#include "SaveTestSupport.h"
#include "framework/actor/Player.h"
#include "framework/items/Inventory.h"
#include "framework/items/Item.h"
#include "framework/items/ItemContainer.h"
#include "framework/items/ItemContainerFlags.h"
#include "framework/items/ItemDatabase.h"
#include "framework/items/ItemPickup.h"
#include "framework/items/ItemSlot.h"
#include "game/career/MyGameManager.h"
#include "game/loot/DataHandler.h"
#include "game/loot/MyInventory.h"
#include "game/loot/SaveFile.h"
#include "game/loot/WeaPonItem.h"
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
#include "platform/input/InputSystem.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace shoptest {

using platform::GameObject;
using Varnholt::Items::Item;
using Varnholt::Items::ItemContainerFlags;
using Varnholt::Items::ItemDatabase;

// The engine is declared first because the other three are constructed from it. Members are
// destroyed in reverse order, so it also outlives them.
struct GameRun {
    platform::Engine engine;
    platform::PhysicsWorld physics{engine};
    platform::InputSystem input{engine};
    platform::SceneManager scenes{engine};
};

class ShopScene : public ::testing::Test {
protected:
    savetest::DataFolder folder;
    std::unique_ptr<GameRun> run;

    void SetUp() override { Start(); }
    void TearDown() override {
        // Pause and time scale are set through static calls and not through run, so they are put
        // back here in case a test ends with the game paused or slowed.
        platform::AudioListener::SetPause(false);
        platform::Time::SetTimeScale(1);
        run.reset();
        ItemDatabase::Forget();
    }

    void Start() {
        platform::AssetDatabase::Clear();
        ItemDatabase::Forget();
        run = std::make_unique<GameRun>();
        Load();
        Wait(0.6f);
    }
    void Restart() {
        // The old run must go before Start is called: make_unique there builds the new engine
        // before the assignment deletes the old one, so without this line two engines would exist
        // at once.
        run.reset();
        ItemDatabase::Forget();
        Start();
    }
    void Load() {
        const std::string file = HM_SOURCE_DIR "/tests/fixtures/shop/ShopTown.json";
        const auto text = platform::Files::ReadAllText(file);
        ASSERT_TRUE(text) << file;
        platform::Json document;
        std::string error;
        ASSERT_TRUE(platform::JsonFile::Parse(*text, "ShopTown.json", document, error)) << error;
        platform::Scene& scene = run->engine.CreateScene("ShopTown");
        run->engine.SetActiveScene(scene);
        std::vector<GameObject*> roots;
        ASSERT_TRUE(platform::SceneReader::Read(document, "ShopTown.json", scene, roots, error)) << error;
        for (GameObject* root : roots) run->engine.Release(*root);
    }

    static GameObject* Find(const std::string& path) {
        GameObject* object = platform::ObjectPath::Find(path);
        // The failure is recorded but the test goes on, so callers get null and must cope with it.
        // Shown therefore fails the test on a mistyped path, even where the test expects false.
        EXPECT_NE(object, nullptr) << path;
        return object;
    }
    template <class T>
    static T* Get(const std::string& path) {
        GameObject* object = Find(path);
        return object ? object->GetComponent<T>() : nullptr;
    }
    static bool Shown(const std::string& path) {
        GameObject* object = Find(path);
        return object && object->activeInHierarchy();
    }
    // Coarse steps for letting time pass: 0.6 s takes about 12 of them, against 36 at the rate
    // Frames uses. Use Frames where single frames matter.
    void Wait(float seconds) { run->engine.StepSeconds(seconds, 0.05f); }
    void Frames(int count) { run->engine.StepFrames(count, 1.f / 60); }

    Varnholt::Player* Player() { return Get<Varnholt::Player>("Player"); }
    Varnholt::Items::Inventory* Inventory() { return Player()->Inventory().get(); }
    Varnholt::Items::ItemContainer* Holster() { return Inventory()->GetContainerWithFlags(ItemContainerFlags::Holster); }
    MyInventory& Screen() { return *MyInventory::Instance; }
    DataHandler::AllData& record() { return DataHandler::Instance->record(); }
    // Reads the save file back from disk, where record() gives the live data in memory. Text that
    // can't be parsed fails the test and yields an empty record.
    DataHandler::AllData Saved() {
        std::string reason;
        auto saved = SaveFile::FromText(folder.Read(folder.saveFile()), reason);
        EXPECT_TRUE(saved) << reason;
        return saved ? saved->front() : DataHandler::AllData{};
    }
    // The pointer leads into data, so keep the result of Saved() in a variable first; passing the
    // temporary directly leaves the pointer dangling once the statement ends.
    static const DataHandler::Weapons* WeaponRecord(const DataHandler::AllData& data, const std::string& name) {
        for (const auto& weapon : data.WeaponData)
            if (weapon.Name == name) return &weapon;
        return nullptr;
    }

    WeaPonItem& Entry(const std::string& name) {
        return *Get<WeaPonItem>("GameManagers/Shop/WeaponsFace/Entries/Entry-" + name);
    }
    static bool ButtonShown(const platform::Ref<platform::Button>& button) {
        // Looks at the button's own active flag and not its parents', so an entry's state can be
        // read while the screen around it is closed.
        return button && button->gameObject().activeSelf();
    }
    // The entry's state as the player reads it off its buttons.
    static std::string State(const WeaPonItem& entry) {
        if (!entry.gameObject().activeSelf()) return "hidden";
        // Each named state needs exactly one of the three buttons showing. No button, or two such
        // as Lock and Equip together, falls through to "mixed".
        if (ButtonShown(entry.Lock) && !ButtonShown(entry.Equip) && !ButtonShown(entry.Drop)) return "locked";
        if (!ButtonShown(entry.Lock) && ButtonShown(entry.Equip) && !ButtonShown(entry.Drop)) return "owned";
        if (!ButtonShown(entry.Lock) && !ButtonShown(entry.Equip) && ButtonShown(entry.Drop)) return "equipped";
        return "mixed";
    }
    int HolsterCount(const std::string& name) {
        int count = 0;
        // Counts slots, not amounts: a slot holding a stack adds one.
        for (const auto& slot : Holster()->Slots())
            if (slot->Item() && slot->Item()->Name() == name) ++count;
        return count;
    }
    int Lying(const std::string& name) {
        int count = 0;
        for (const auto& child : DataHandler::Instance->Pickups->children()) {
            auto* pickup = child->GetComponent<Varnholt::Items::ItemPickup>();
            // A pickup already asked to be destroyed may still be among the children, so it is
            // left out, as are inactive ones.
            if (child->activeSelf() && !child->destroyRequested() && pickup && pickup->ItemInstance() &&
                pickup->ItemInstance()->Name() == name)
                ++count;
        }
        return count;
    }

    // The laptop bought, carried home and put down: the jobs start.
    void PlaceTheLaptop() {
        // The order matters: the Equip press follows the Lock press, and the wait gives the carry
        // code frames to run before its put-down button is pressed. An ASSERT that fails here
        // leaves only this helper, not the calling test.
        Screen().OpenShop();
        ASSERT_TRUE(Screen().LaptopEntry()->Lock->Press());
        ASSERT_TRUE(Screen().LaptopEntry()->Equip->Press());
        Wait(0.2f);
        ASSERT_TRUE(Get<platform::Button>("Player/Carry/CarryHud/Safe/PutDownLaptop")->Press());
    }
};

}  // namespace shoptest
