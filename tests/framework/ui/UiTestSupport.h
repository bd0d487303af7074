/*
 * Builds the world the HUD tests run in and tears it down again. A derived SetUp creates elements
 * with Ui, ImageOn or Element, fills their fields through Author, and calls Attach last; from then
 * on the test steps the engine itself. The asset path, the asset and item databases and the time
 * scale are shared by the whole process, so the destructor resets them for the next test.
 */
#pragma once
// A player with a holster and a heals pouch, and a HUD root under it whose elements each test adds
// and authors before attaching the root, as the game manager does when the scene loads.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "framework/actor/Player.h"
#include "framework/items/Inventory.h"
#include "framework/items/Item.h"
#include "framework/items/ItemContainer.h"
#include "framework/items/ItemDatabase.h"
#include "framework/ui/UIManager.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Paths.h"
#include "platform/core/Time.h"
#include "platform/data/AssetDatabase.h"
#include "platform/data/JsonFieldReader.h"
#include "platform/data/ReferenceScope.h"
#include "platform/input/InputSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace hud_test {

using namespace platform;
using namespace Varnholt::UserInterface;
using Varnholt::Items::ItemContainer;

// ASSERT_TRUE needs a function returning void. A failure ends only this function, so the caller
// carries on after it is reported.
inline void Author(Component& component, const std::string& fields) {
    JsonFieldReader reader(ReferenceScope::World(), FieldSource{});
    ASSERT_TRUE(reader.ReadComponent(component, Json::parse(fields))) << reader.error();
}

class HudFixture : public ::testing::Test {
protected:
    static constexpr float kDt = 0.02f;

    HudFixture() {
        // The path is set and both databases are emptied before any object exists, so nothing
        // loaded by an earlier test is carried in.
        Paths::SetStreamingAssetsPath(HM_SOURCE_DIR "/tests/fixtures/items");
        AssetDatabase::Clear();
        Varnholt::Items::ItemDatabase::Forget();
        playerObject = engine.CreateObject("Player", nullptr, nullptr, true);
        player = playerObject->AddComponent<Varnholt::Player>();
        inventory = playerObject->AddComponent<Varnholt::Items::Inventory>();
        // Player and inventory sit on the same object, so the player's inventory path names the
        // player itself.
        Author(*player, R"({"m_Inventory": {"path": "Player"}})");
        Author(*inventory, R"({"m_InitialContainers": [
            {"m_Name": "Holster", "m_Flag": "Holster", "m_Size": 4, "m_OneStackPerItem": true},
            {"m_Name": "Heals Pouch", "m_Flag": "Storage", "m_Size": 3}]})");
        hud = engine.CreateObject("HUD", playerObject);
        hud->ReplaceTransform<RectTransform>();
        root = hud->AddComponent<UIManager>();
    }
    ~HudFixture() override {
        Time::SetTimeScale(1);
        Paths::SetStreamingAssetsPath("");
        AssetDatabase::Clear();
        Varnholt::Items::ItemDatabase::Forget();
    }

    // A UI object under `parent` (the HUD root by default).
    GameObject* Ui(const std::string& name, GameObject* parent = nullptr) {
        GameObject* object = engine.CreateObject(name, parent ? parent : hud);
        object->ReplaceTransform<RectTransform>();
        return object;
    }
    Image* ImageOn(const std::string& name, GameObject* parent = nullptr) {
        return Ui(name, parent)->AddComponent<Image>();
    }
    template <class T>
    T* Element(const std::string& name) {
        return Ui(name)->AddComponent<T>();
    }
    // Wakes everything and attaches the HUD, then runs a frame so Start has run.
    void Attach() {
        // The player is released first, so its components are awake when the HUD root attaches to
        // it.
        engine.Release(*playerObject);
        root->AttachToPlayer(*player);
        engine.Step(kDt);
    }
    // The lookup is dereferenced unchecked, so the name must be one of the two containers authored
    // above.
    ItemContainer& Container(const std::string& name) { return *inventory->GetContainerWithName(name); }
    void Frames(int count) { engine.StepFrames(count, kDt); }

    // Declared before the input system that is built from it, so it is constructed first and
    // destroyed last. The raw pointers below are never deleted here.
    Engine engine;
    InputSystem input{engine};
    GameObject* playerObject = nullptr;
    Varnholt::Player* player = nullptr;
    Varnholt::Items::Inventory* inventory = nullptr;
    GameObject* hud = nullptr;
    UIManager* root = nullptr;
};

}  // namespace hud_test
