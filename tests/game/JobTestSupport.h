/*
 * Loads a small job scene into a fresh engine for each test and gives the tests short calls to
 * play a job through. SetUp reads the scene, picks up the managers through their instance
 * pointers, adds a fake house and a fake inventory, and only then steps the first frames. A test
 * then offers a job, opens its e-mail and accepts it, in that order, before it marks tasks as done
 * with TakeItem. Expectations read the managers, the live record, the save file on disk or the
 * calls the fakes noted down.
 */
#pragma once
// The job fixture scene (three small jobs on the real career prefab) with stand-ins for the house
// and the inventory, which later modules provide.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "SaveTestSupport.h"
#include "game/career/JobHouse.h"
#include "game/career/JobInventory.h"
#include "game/career/LevelManager.h"
#include "game/career/MyGameManager.h"
#include "game/career/MyUImanager.h"
#include "game/career/PopUpManager.h"
#include "game/loot/DataHandler.h"
#include "game/loot/MyInventory.h"
#include "game/loot/SaveFile.h"
#include "game/loot/SaveNotice.h"
#include "platform/audio/AudioListener.h"
#include "platform/core/Engine.h"
#include "platform/core/Files.h"
#include "platform/core/Time.h"
#include "platform/data/JsonFile.h"
#include "platform/data/ObjectPath.h"
#include "platform/data/SceneManager.h"
#include "platform/data/SceneReader.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace jobtest {

using platform::GameObject;

// Keeps the job's door calls as plain flags that a test can read. Lock and entryDoorsLocked are
// separate: ClearLock touches only the first, LockAll only the second.
class FakeHouse : public platform::Component, public JobHouse {
    HM_COMPONENT(FakeHouse)
public:
    bool Lock = true;
    bool entryDoorsLocked = true;
    platform::Ref<GameObject> interior;
    void ClearLock() override { Lock = false; }
    // The argument is the new locked state, not a request to unlock: false opens the entry doors
    // and true locks them again.
    void UnlockHouseEnterDoor(bool close) override { entryDoorsLocked = close; }
    void LockAll() override { entryDoorsLocked = true; }
    GameObject* HouseInterior() const override { return interior.get(); }
};

// Notes down the job's calls instead of acting on them, and hands out the ship point and the tools
// button that SetUp put in. Both are null until then.
class FakeInventory : public platform::Component, public JobInventory {
    HM_COMPONENT(FakeInventory)
public:
    std::vector<std::string> calls;  // laptop and starting-weapon calls, in order
    // Item names in the order they were handed back, repeats included.
    std::vector<std::string> takenBack;
    platform::Ref<GameObject> shipPoint;
    platform::Ref<platform::Button> tools;
    void AlreadyLaptopOn() override { calls.push_back("AlreadyLaptopOn"); }
    platform::Button* ToolsButton() const override { return tools.get(); }
    void UnlockStartingWeapon(GameObject& weapon) override {
        // The suffix keeps whether the weapon was active at the moment of the call, since it may
        // be shown or hidden later on.
        calls.push_back("unlock " + weapon.name() + (weapon.activeSelf() ? " shown" : " hidden"));
    }
    void SaveWeaponPositon(GameObject& weapon) override {
        const platform::Vector3 at = weapon.transform().position();
        // The casts cut off the fraction, so 4.9 is noted as 4. Weapons should stand on whole
        // coordinates if a test is to tell their positions apart.
        calls.push_back("save " + weapon.name() + " at " + std::to_string(int(at.x)) + "," +
                        std::to_string(int(at.y)) + "," + std::to_string(int(at.z)));
    }
    void TakeBackTaskItem(GameObject& item) override { takenBack.push_back(item.name()); }
    // The same point answers for whichever item is asked about.
    GameObject* ShippingTarget(GameObject&) const override { return shipPoint.get(); }
};

class JobScene : public ::testing::Test {
protected:
    // The order of these three members matters: they are destroyed in reverse, so the scene
    // manager goes before the engine it refers to, and the engine before the data folder.
    savetest::DataFolder folder;
    platform::Engine engine;
    platform::SceneManager scenes{engine};
    // Borrowed pointers, filled in by SetUp; the fixture does not delete them.
    LevelManager* levels = nullptr;
    MyUImanager* ui = nullptr;
    MyGameManager* game = nullptr;
    PopUpManager* popUps = nullptr;
    FakeHouse* house0 = nullptr;
    FakeInventory* inventory = nullptr;

    // Runs before the scene is read (a save file to start from, say).
    virtual void BeforeLoad() {}

    // BeforeLoad has to come first, because a save file written there must exist before the
    // scene's first frames read it.
    void SetUp() override {
        BeforeLoad();
        Load();
        levels = LevelManager::instance;
        ui = MyUImanager::instance;
        game = MyGameManager::instance;
        popUps = PopUpManager::instance;
        // A fatal assertion returns from SetUp, so the lines below can use the four managers
        // without checking them.
        ASSERT_TRUE(levels && ui && game && popUps);
        house0 = Find("World/House0")->AddComponent<FakeHouse>();
        house0->interior = Find("World/House0/Interior");
        // The stand-in answers the job's calls in place of the career prefab's inventory screen.
        if (auto* screen = Find("GameManagers")->GetComponent<MyInventory>()) engine.Destroy(screen);
        inventory = Find("World")->AddComponent<FakeInventory>();
        inventory->shipPoint = Find("World/House2/ShipPoint");
        GameObject* tools = GameObject::Create("ToolsButton", Find("World"));
        // The lock has to be the button's first child: the start-up test looks for it with
        // GetChild(0).
        GameObject::Create("Lock", tools);
        inventory->tools = tools->AddComponent<platform::Button>();
        // No frame is stepped in SetUp before this line, so the fakes are already in the scene
        // when the first one runs.
        Wait(0.6f);  // the save file is read and the displays refreshed
    }

    // Pause and time scale are set through static calls and outlive the engine, so a test that
    // stops time would otherwise stop the next one too.
    void TearDown() override {
        platform::AudioListener::SetPause(false);
        platform::Time::SetTimeScale(1);
    }

    void Load() {
        const std::string file = HM_SOURCE_DIR "/tests/fixtures/game/scenes/JobFixture.json";
        const auto text = platform::Files::ReadAllText(file);
        ASSERT_TRUE(text) << file;
        platform::Json document;
        std::string error;
        ASSERT_TRUE(platform::JsonFile::Parse(*text, "JobFixture.json", document, error)) << error;
        platform::Scene& scene = engine.CreateScene("JobFixture");
        engine.SetActiveScene(scene);
        std::vector<GameObject*> roots;
        ASSERT_TRUE(platform::SceneReader::Read(document, "JobFixture.json", scene, roots, error)) << error;
        for (GameObject* root : roots) engine.Release(*root);
    }

    // A missing path is recorded as a failure and null is returned; ASSERT_NE cannot be used in a
    // function that returns a value.
    static GameObject* Find(const std::string& path) {
        GameObject* object = platform::ObjectPath::Find(path);
        EXPECT_NE(object, nullptr) << path;
        return object;
    }

    // Seconds of real time in frames of 50 ms, whatever the time scale.
    void Wait(float seconds) { engine.StepSeconds(seconds, 0.05f); }

    // The live record, by reference: writing to it changes what the managers see next. Saved()
    // below parses the save file anew on each call and so shows what really reached the disk.
    DataHandler::AllData& record() { return DataHandler::Instance->record(); }
    DataHandler::AllData Saved() {
        std::string reason;
        auto saved = SaveFile::FromText(folder.Read(folder.saveFile()), reason);
        EXPECT_TRUE(saved) << reason;
        return saved ? saved->front() : DataHandler::AllData{};
    }

    LevelManager::Level& job(int index) { return levels->Levels[index]; }

    // Live entries cloned from `original`, in sibling order.
    static std::vector<GameObject*> Entries(const platform::Ref<GameObject>& original) {
        // An entry whose destruction has been requested can still hang under the parent, so it is
        // skipped. An original named Row matches siblings named Row(Clone).
        std::vector<GameObject*> found;
        for (const auto& child : original->parent()->children())
            if (child.get() != original.get() && !child->destroyRequested() &&
                child->name() == original->name() + "(Clone)")
                found.push_back(child.get());
        return found;
    }
    static std::string TextOn(GameObject* object) {
        auto* text = object ? object->GetComponentInChildren<platform::Text>(true) : nullptr;
        return text ? text->text : "<no text>";
    }
    // The assertions end only this function, not the test that called it, though the test is still
    // marked as failed.
    static void Click(GameObject* object) {
        ASSERT_NE(object, nullptr);
        auto* button = object->GetComponent<platform::Button>();
        ASSERT_NE(button, nullptr) << object->name();
        ASSERT_TRUE(button->Press()) << object->Path() << " cannot be pressed";
    }

    // Offers the current job and opens its e-mail on the laptop.
    void OfferAndOpen() {
        // The laptop and its e-mail page are opened before the entry is clicked. back() takes the
        // last entry in sibling order and needs at least one, so the offer must have produced an
        // e-mail.
        levels->LoadLevel();
        ui->ShowLaptopScreen();
        ui->ClickEmail();
        Click(Entries(ui->Email).back());
    }
    void OfferAndAccept() {
        OfferAndOpen();
        Click(&ui->AcceptJob->gameObject());
    }
    // What the inventory does when a task's item is picked up.
    void TakeItem(int task) {
        // Works on the job in CurrentLevel, so a job has to be offered first.
        job(levels->CurrentLevel).LevelTask[task].Complete = true;
        levels->CheckAllTaskComplete();
    }
    std::string CollectablesText() { return TextOn(ui->Collectables.get()); }
};

}  // namespace jobtest
