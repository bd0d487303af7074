#pragma once
// The gun tests: the equipment rig with a rifle (tests/fixtures/equipment/guns) that the tests tune
// case by case, its ammunition in the backpack, a damage dealer on the player and a physics world for
// the rays. The player stands at the origin and fires along +z.
#include <map>
#include <memory>

#include "EquipmentTestSupport.h"
#include "framework/actor/EntityDamageDealer.h"
#include "framework/equipment/Gun.h"
#include "framework/equipment/GunInfo.h"
#include "framework/items/ItemContainerFlags.h"
#include "framework/items/ItemProperty.h"
#include "platform/anim/Animator.h"
#include "platform/physics/PhysicsWorld.h"

namespace equipment_test {

using FireMode = ProjectileWeaponInfo::FireMode;
using ReloadType = ProjectileWeaponInfo::ReloadType;
inline constexpr const char* kGunAssets = HM_SOURCE_DIR "/tests/fixtures/equipment/guns";
inline constexpr int kRifleAmmo = 51;

// Counts the animator triggers the equipment sets, by name.
class TriggerCountingHandler : public EquipmentHandler {
    HM_COMPONENT(TriggerCountingHandler)

public:
    std::map<int, int> triggers;
    int Triggered(const char* name) const {
        const auto found = triggers.find(Animator::StringToHash(name));
        return found == triggers.end() ? 0 : found->second;
    }
    void Animator_SetTrigger(int hash) override {
        ++triggers[hash];
        EquipmentHandler::Animator_SetTrigger(hash);
    }
};

class GunFixture : public ControllerFixture {
protected:
    EquipmentHandler* AddHandler(GameObject& object) override {
        counting = object.AddComponent<TriggerCountingHandler>();
        return counting;
    }
    void AddItems(GameObject& handlerObject) override {
        rifle = AddItem<Gun>(handlerObject, "Rifle", "rifle", "RifleInfo");
    }
    void AddParts(GameObject& root) override {
        ControllerFixture::AddParts(root);
        root.AddComponent<Varnholt::EntityDamageDealer>();
    }
    void SetUp() override {
        ControllerFixture::SetUp();
        rifle->FireHitPoints.AddListener([this](const std::vector<Vector3>& points) {
            ++shots;
            lastPoints = points;
        });
        rifle->DryFire.AddListener([this] { ++dryFires; });
        // As the crosshair does: the use's time stamp, which ends a series, needs a listener.
        player->UseItem.AddListener([](bool, int) {});
    }

    GunInfo& Info() { return dynamic_cast<GunInfo&>(rifle->EInfo()); }

    // A rifle in the first holster slot with `magazine` cartridges and `reserve` in the backpack,
    // drawn in `mode` and ready to fire.
    std::shared_ptr<Item> DrawRifle(int magazine, int reserve, FireMode mode = FireMode::SemiAuto) {
        std::shared_ptr<Item> item = Item::Create("rifle", 1);
        item->GetProperty("Ammo")->SetInteger(magazine);
        item->GetProperty("Fire Mode")->SetInteger(static_cast<int>(mode));
        Holster()[0].SetItem(item, false);
        if (reserve > 0) inventory->AddItem(kRifleAmmo, reserve, Varnholt::Items::ItemContainerFlags::Storage);
        Draw(item);
        return item;
    }

    int Magazine() const { return rifle->CurrentAmmoInfo.Val().CurrentInMagazine; }
    int Reserve() const { return rifle->CurrentAmmoInfo.Val().CurrentInStorage; }
    bool Press() { return player->UseItem.Try(false, 0); }

    // Holds the trigger for `seconds` at `frame` seconds a frame, as the input does: a press on the
    // first frame, a held trigger on the rest.
    void Hold(float seconds, float frame) {
        const int frames = static_cast<int>(seconds / frame + 0.5f);
        for (int i = 0; i < frames; ++i) {
            player->UseItem.Try(i > 0, 0);
            engine.Step(frame);
        }
    }

    AssetsAt gunAssets{kGunAssets};
    PhysicsWorld physics;
    Gun* rifle = nullptr;
    TriggerCountingHandler* counting = nullptr;
    int shots = 0;
    int dryFires = 0;
    std::vector<Vector3> lastPoints;
};

}  // namespace equipment_test
