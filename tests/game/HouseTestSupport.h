/*
 * Gives the town tests one fixture that reads the scene from JSON into an engine and lets a test
 * act much as a player would, by pressing buttons and standing in places. SetUp loads the scene
 * first and only then takes the managers from their shared instances, which the loaded objects
 * provide. Nothing moves by itself: the effect of an action shows after Wait has stepped the
 * engine, so the helpers that accept the job or move the player end with a short wait of their
 * own.
 */
#pragma once
// The fixture town (tests/fixtures/town/scenes/FixtureTown.json) on a headless engine with physics,
// animators and input: the player at home, one house with a front and a back door, its job.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "SaveTestSupport.h"
#include "framework/items/InteractiveObject.h"
#include "game/career/DoorAnimation.h"
#include "game/career/HouseManager.h"
#include "game/career/LevelManager.h"
#include "game/career/MyGameManager.h"
#include "game/career/MyUImanager.h"
#include "game/loot/DataHandler.h"
#include "platform/anim/AnimatorSystem.h"
#include "platform/audio/AudioListener.h"
#include "platform/core/Engine.h"
#include "platform/core/Files.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/data/JsonFile.h"
#include "platform/data/ObjectPath.h"
#include "platform/data/SceneManager.h"
#include "platform/data/SceneReader.h"
#include "platform/input/InputSystem.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/ui/Button.h"

namespace housetest {

using platform::GameObject;
using platform::Vector3;
using Varnholt::Items::InteractiveObject;

class TownScene : public ::testing::Test {
protected:
    static constexpr float kDt = 0.05f;

    // The order of these members matters. They are built from the top down and destroyed in
    // reverse, so the save folder and the engine are there before the systems built on the engine,
    // and outlast them.
    savetest::DataFolder folder;
    platform::Engine engine;
    platform::PhysicsWorld physics{engine};
    platform::AnimatorSystem animators{engine};
    platform::InputSystem input{engine};
    platform::SceneManager scenes{engine};
    // Filled in by SetUp and owned by the scene; a test uses them but never deletes them.
    LevelManager* levels = nullptr;
    MyUImanager* ui = nullptr;
    MyGameManager* game = nullptr;
    HouseManager* house = nullptr;
    GameObject* player = nullptr;

    void SetUp() override {
        Load();
        levels = LevelManager::instance;
        ui = MyUImanager::instance;
        game = MyGameManager::instance;
        house = Find("World/House")->GetComponent<HouseManager>();
        player = Find("Player");
        ASSERT_TRUE(levels && ui && game && house && player);
        Wait(0.6f);  // the save file is read and the displays refreshed
    }

    void TearDown() override {
        // The audio pause and the time scale are shared by the whole process, so a test that ends
        // while the game is paused would leave the next one frozen.
        platform::AudioListener::SetPause(false);
        platform::Time::SetTimeScale(1);
    }

    void Load() {
        const std::string file = HM_SOURCE_DIR "/tests/fixtures/town/scenes/FixtureTown.json";
        const auto text = platform::Files::ReadAllText(file);
        ASSERT_TRUE(text) << file;
        platform::Json document;
        std::string error;
        ASSERT_TRUE(platform::JsonFile::Parse(*text, "FixtureTown.json", document, error)) << error;
        platform::Scene& scene = engine.CreateScene("FixtureTown");
        // Made active before the document is read into it, so the scene is already the current one
        // when its objects appear.
        engine.SetActiveScene(scene);
        std::vector<GameObject*> roots;
        ASSERT_TRUE(platform::SceneReader::Read(document, "FixtureTown.json", scene, roots, error)) << error;
        // Reached only when the whole document has been read; one that fails part way has its
        // roots never released.
        for (GameObject* root : roots) engine.Release(*root);
    }

    // A wrong path is recorded as a failure, but null is still returned and the test goes on.
    static GameObject* Find(const std::string& path) {
        GameObject* object = platform::ObjectPath::Find(path);
        EXPECT_NE(object, nullptr) << path;
        return object;
    }
    // Works only for components that declare kTypeName, which the failure message uses. A missing
    // object is reported by Find and then here again.
    template <class T>
    static T* On(const std::string& path) {
        GameObject* object = Find(path);
        T* found = object ? object->GetComponent<T>() : nullptr;
        EXPECT_NE(found, nullptr) << path << " has no " << T::kTypeName;
        return found;
    }

    // Seconds of real time in frames of 50 ms, whatever the time scale.
    void Wait(float seconds) { engine.StepSeconds(seconds, kDt); }

    // Presses the button itself, with no pointer involved, and fails if the button refuses. It
    // returns void because the ASSERT macros need that, and they leave only this function, not the
    // test.
    static void Click(GameObject* object) {
        ASSERT_NE(object, nullptr);
        auto* button = object->GetComponent<platform::Button>();
        ASSERT_NE(button, nullptr) << object->name();
        ASSERT_TRUE(button->Press()) << object->Path() << " cannot be pressed";
    }
    // The first job's e-mail arrives, is opened on the laptop and accepted.
    void AcceptJob() {
        // The e-mail's entry in the inbox is a clone made while the game runs, so its path below
        // leads nowhere until the mail has arrived. The clicks then follow the screens in the
        // order in which they open.
        Wait(3.5f);
        Click(Find("GameManagers/Hud/Safe/LaptopButton"));
        Click(Find("GameManagers/Hud/Laptop/EmailStart/EmailButton"));
        Click(Find("GameManagers/Hud/Laptop/EmailSection/InboxView/Inbox/Email(Clone)"));
        Click(Find("GameManagers/Hud/Laptop/EmailSection/RightSection/AcceptJob"));
        Wait(0.1f);
    }

    InteractiveObject* Door(const std::string& name) { return On<InteractiveObject>("World/House/" + name); }
    DoorAnimation* Swing(const std::string& name) { return On<DoorAnimation>("World/House/" + name); }
    // Between 0 and 360, so an open door reads 265 rather than -95, and a shut one may read just
    // under 360.
    static float Yaw(const InteractiveObject* door) { return door->transform().eulerAngles().y; }

    // Puts the player's feet at `feet` and runs a few frames, so triggers there see it arrive.
    void PutPlayerAt(const Vector3& feet) {
        player->transform().SetPosition(feet);
        // Tells physics about the new position before the four frames that follow. The player
        // jumps there, so triggers lying between the two places are not crossed.
        platform::Physics::SyncTransforms();
        Wait(0.2f);
    }
};

}  // namespace housetest
