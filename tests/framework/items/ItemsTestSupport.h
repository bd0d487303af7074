#pragma once
// The items tests run on the fixture assets in tests/fixtures/items: a small item database at their
// root, a pickup prefab and the room scene. Each test gets its own engine with physics and input.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <utility>

#include "framework/actor/Player.h"
#include "framework/actor/RaycastInfo.h"
#include "framework/items/InteractiveObject.h"
#include "framework/items/Inventory.h"
#include "framework/items/Item.h"
#include "framework/items/ItemContainer.h"
#include "framework/items/ItemDatabase.h"
#include "framework/items/ItemGameLink.h"
#include "framework/items/PlayerInteraction.h"
#include "platform/core/Engine.h"
#include "platform/core/Paths.h"
#include "platform/core/Random.h"
#include "platform/core/Transform.h"
#include "platform/data/AssetDatabase.h"
#include "platform/data/JsonFieldReader.h"
#include "platform/data/ObjectPath.h"
#include "platform/data/ReferenceScope.h"
#include "platform/data/SceneManager.h"
#include "platform/input/ControlNames.h"
#include "platform/input/InputSystem.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsWorld.h"

namespace items_test {

using namespace platform;
using namespace Varnholt::Items;

inline constexpr const char* kFixtureAssets = HM_SOURCE_DIR "/tests/fixtures/items";

// Points the assets folder at `folder` for the life of the object, with nothing loaded yet.
class AssetsAt {
public:
    explicit AssetsAt(const std::string& folder) {
        Paths::SetStreamingAssetsPath(folder);
        AssetDatabase::Clear();
        ItemDatabase::Forget();
    }
    ~AssetsAt() {
        Paths::SetStreamingAssetsPath("");
        AssetDatabase::Clear();
        ItemDatabase::Forget();
    }
};

// Sets authored fields from JSON, as a scene file would.
inline void Author(Component& component, const std::string& fields) {
    JsonFieldReader reader(ReferenceScope::World(), FieldSource{});
    ASSERT_TRUE(reader.ReadComponent(component, Json::parse(fields))) << reader.error();
}

inline std::shared_ptr<Item> Make(const std::string& name, int count = 1) {
    return Item::Create(name, count);
}

// Records what the framework asks of the game.
class RecordingGame : public ItemGameLink {
public:
    std::vector<std::string> tasks, prefs, sounds;
    std::vector<bool> pickButton;
    ItemInfo* standsFor = nullptr;  // what AddInventoryItem2 answers
    bool carryingBox = false;
    int weaponsOwned = 0, shopDrops = 0, shopEquips = 0;

    RecordingGame() { Register(this); }
    ~RecordingGame() override { Register(nullptr); }

    void CheckTask(const ItemInfo& info) override { tasks.push_back(info.Name()); }
    void CreatePlayerPref(const ItemInfo& info, bool alreadyExist, int amount) override {
        prefs.push_back(info.Name() + (alreadyExist ? " again " : " new ") + std::to_string(amount));
    }
    ItemInfo* AddInventoryItem2(const ItemInfo&, bool, int, Transform*) override { return standsFor; }
    void AddInventoryItem(const ItemInfo&, bool, int, Transform*) override {}
    Vector3 GetItemPositon(const ItemInfo&) override { return Vector3(0); }
    float GetItemRotation(const ItemInfo&) override { return 0; }
    void AddWeaponToInventory(const Item&) override { ++weaponsOwned; }
    void DropButton2(const std::shared_ptr<Item>&) override { ++shopDrops; }
    void EquipFromGamePlay(const Item&) override { ++shopEquips; }
    void SetPickButtonVisible(bool visible) override { pickButton.push_back(visible); }
    void PlaySound(std::string_view name) override { sounds.emplace_back(name); }
    bool IsCarryingBox() override { return carryingBox; }
    // Dropping: where dropped pickups go, the shop's one-shot flag, and the positions saved.
    Ref<GameObject> droppedParent;
    bool dropWithoutPickup = false;
    std::vector<std::pair<std::string, Vector3>> savedPositions;
    GameObject* DroppedPickupsParent() override { return droppedParent.get(); }
    bool TakeDropWithoutPickup() override { return std::exchange(dropWithoutPickup, false); }
    void SaveItemPositon(const ItemInfo& info, GameObject& pickup) override {
        savedPositions.emplace_back(info.Name(), pickup.transform().position());
    }
};

// The fixture room loaded and one frame run: the player aims at the clock straight ahead.
class RoomFixture : public ::testing::Test {
protected:
    static constexpr float kDt = 1.f / 60;

    void SetUp() override {
        Random::Shared().Seed(3);
        ASSERT_TRUE(scenes.LoadNow("ItemsRoom"));
        player = ObjectPath::Find("Player")->GetComponent<Varnholt::Player>();
        inventory = player->GetComponent<Inventory>();
        eye = ObjectPath::Find("Player/Eye");
        interaction = eye->GetComponent<PlayerInteraction>();
        Physics::SyncTransforms();
        engine.Step(kDt);
    }

    // Turns the eye to yaw `degrees` (positive to the right) and runs a frame.
    void Look(float yaw, float pitch = 0) {
        eye->transform().SetEulerAngles({pitch, yaw, 0});
        engine.Step(kDt);
    }
    // Holds the interact control for `seconds`, then lets go.
    void Interact(float seconds = kDt) {
        input.HoldButton(controls::kInteract, seconds);
        engine.StepSeconds(seconds + 2 * kDt, kDt);
    }
    GameObject* Object(const std::string& path) { return ObjectPath::Find(path); }
    ItemContainer& Container(const std::string& name) { return *inventory->GetContainerWithName(name); }
    InteractiveObject* Aimed() const {
        const auto& aim = player->RaycastInfo.Val();
        return aim ? aim->InteractiveObject.get() : nullptr;
    }
    // A held object with `component` authored from `fields`, woken at `position`.
    template <class T>
    T* Spawn(const std::string& name, const Vector3& position, const std::string& fields, float size = 0.3f) {
        GameObject* object = engine.CreateObject(name, nullptr, nullptr, true);
        object->transform().SetPosition(position);
        object->AddComponent<BoxCollider>()->size = Vector3(size);
        T* component = object->AddComponent<T>();
        Author(*component, fields);
        engine.Release(*object);
        Physics::SyncTransforms();
        return component;
    }

    AssetsAt assets{kFixtureAssets};
    RecordingGame game;
    Engine engine;
    PhysicsWorld physics{engine};
    InputSystem input{engine};
    SceneManager scenes{engine};
    Varnholt::Player* player = nullptr;
    Inventory* inventory = nullptr;
    GameObject* eye = nullptr;
    PlayerInteraction* interaction = nullptr;
};

}  // namespace items_test
