#pragma once
// The equipment tests build a small player in code: an inventory with a three-slot holster and an
// equipment handler holding bare hands and two placeholder boxes (the box and the crowbar), with the
// fixture item database and info assets of tests/fixtures/equipment.
#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "framework/actor/Player.h"
#include "framework/equipment/EquipmentHandler.h"
#include "framework/equipment/EquipmentItem.h"
#include "framework/equipment/PlayerEquipmentController.h"
#include "framework/equipment/Unarmed.h"
#include "framework/items/Inventory.h"
#include "framework/items/Item.h"
#include "framework/items/ItemContainer.h"
#include "framework/items/ItemDatabase.h"
#include "platform/core/Engine.h"
#include "platform/core/LogCapture.h"
#include "platform/core/Paths.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/data/AssetDatabase.h"
#include "platform/data/JsonFieldReader.h"
#include "platform/data/ReferenceScope.h"

namespace equipment_test {

using namespace platform;
using namespace Varnholt::Equipment;
using Varnholt::Items::Inventory;
using Varnholt::Items::Item;
using Varnholt::Items::ItemContainer;

inline constexpr const char* kFixtureAssets = HM_SOURCE_DIR "/tests/fixtures/equipment";
inline constexpr float kDt = 1.f / 60;

// A box held in front of the camera: every use succeeds and is counted.
class HeldBox : public EquipmentItem {
    HM_COMPONENT(HeldBox)

public:
    int uses = 0, equips = 0, unequips = 0, seriesStarts = 0, seriesEnds = 0;
    bool usable = true;

    void Equip(const std::shared_ptr<Item>& item) override {
        ++equips;
        EquipmentItem::Equip(item);
    }
    void Unequip() override {
        ++unequips;
        EquipmentItem::Unequip();
    }
    bool TryUseOnce(const std::vector<UseRay>&, int) override { return usable && ++uses; }
    bool TryUseContinuously(const std::vector<UseRay>&, int) override { return usable && ++uses; }
    void OnUseStart() override { ++seriesStarts; }
    void OnUseEnd() override { ++seriesEnds; }
    bool CanBeUsed() override { return usable; }
};

inline void Author(Component& component, const std::string& fields) {
    JsonFieldReader reader(ReferenceScope::World(), FieldSource{});
    ASSERT_TRUE(reader.ReadComponent(component, nlohmann::json::parse(fields))) << reader.error();
}

class AssetsAt {
public:
    explicit AssetsAt(const std::string& folder) {
        Paths::SetStreamingAssetsPath(folder);
        AssetDatabase::Clear();
        Varnholt::Items::ItemDatabase::Forget();
    }
    ~AssetsAt() {
        Paths::SetStreamingAssetsPath("");
        AssetDatabase::Clear();
        Varnholt::Items::ItemDatabase::Forget();
    }
};

// The player rig; derived fixtures add their parts in AddParts before the rig wakes.
class EquipmentFixture : public ::testing::Test {
protected:
    void SetUp() override {
        GameObject* root = engine.CreateObject("Player", nullptr, nullptr, true);
        player = root->AddComponent<Varnholt::Player>();
        inventory = root->AddComponent<Inventory>();
        Author(*inventory, R"({"m_InitialContainers": [
            {"m_Name": "Holster", "m_Flag": "Holster", "m_Size": 3, "m_ValidCategories": ["Gun", "Melee Weapon"]},
            {"m_Name": "Backpack", "m_Flag": "Storage", "m_Size": 4}]})");
        GameObject* handlerObject = engine.CreateObject("Equipment", root);
        hands = AddItem<Unarmed>(*handlerObject, "Hands", "", "HandsInfo");
        box = AddItem<HeldBox>(*handlerObject, "Box", "box", "BoxInfo");
        crowbar = AddItem<HeldBox>(*handlerObject, "Crowbar", "crowbar", "BoxInfo");
        AddItems(*handlerObject);
        handler = AddHandler(*handlerObject);
        AddParts(*root);
        engine.Release(*root);
        Author(*player, R"({"m_Inventory": {"path": "Player"}})");
        AuthorParts();
        engine.Step(kDt);
    }

    virtual void AddItems(GameObject&) {}
    virtual EquipmentHandler* AddHandler(GameObject& object) { return object.AddComponent<EquipmentHandler>(); }
    virtual void AddParts(GameObject&) {}
    // After the rig is in the world (references resolve by path), before the player starts.
    virtual void AuthorParts() {}

    template <class T>
    T* AddItem(GameObject& parent, const std::string& name, const std::string& item, const std::string& info) {
        GameObject* object = engine.CreateObject(name, &parent);
        object->transform().SetLocalPosition(Vector3(0.2f, -0.2f, 0.5f));  // in front of the camera
        T* component = object->AddComponent<T>();
        Author(*component, R"({"m_GeneralInfo": {"CorrespondingItem": ")" + item +
                               R"(", "EquipmentInfo": ")" + info + R"("}})");
        return component;
    }

    ItemContainer& Holster() { return *inventory->GetContainerWithName("Holster"); }
    std::shared_ptr<Item> Holstered(const std::string& name, int slot) {
        std::shared_ptr<Item> item = Item::Create(name, 1);
        Holster()[slot].SetItem(item, false);
        return item;
    }
    void Wait(float seconds) { engine.StepSeconds(seconds, kDt); }

    LogCapture log;
    AssetsAt assets{kFixtureAssets};
    Engine engine;
    Varnholt::Player* player = nullptr;
    Inventory* inventory = nullptr;
    EquipmentHandler* handler = nullptr;
    Unarmed* hands = nullptr;
    HeldBox* box = nullptr;
    HeldBox* crowbar = nullptr;
};

// The rig with the controller that answers the player's equipment requests.
class ControllerFixture : public EquipmentFixture {
protected:
    void AddParts(GameObject& root) override { controller = root.AddComponent<PlayerEquipmentController>(); }
    void AuthorParts() override { Author(*controller, R"({"m_EquipmentHandlers": [{"path": "Player/Equipment"}]})"); }

    // Draws `item` and waits until it can be used.
    void Draw(const std::shared_ptr<Item>& item) {
        ASSERT_TRUE(player->EquipItem.Try(item, false));
        Wait(1.2f);
    }

    PlayerEquipmentController* controller = nullptr;
};

}  // namespace equipment_test
