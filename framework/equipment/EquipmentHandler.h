#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "framework/actor/Activity.h"
#include "framework/actor/ItemSelection.h"
#include "framework/actor/Message.h"
#include "framework/actor/PlayerComponent.h"
#include "framework/equipment/DelayedSound.h"
#include "framework/equipment/FPArmsHandler.h"
#include "framework/equipment/Unarmed.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Transform.h"
#include "framework/equipment/UseRay.h"

namespace platform {
class AudioClip;
class AudioSource;
class Transform;
}  // namespace platform

namespace Varnholt {
class Humanoid;
class SoundPlayer;
}  // namespace Varnholt

namespace Varnholt::Items {
class Item;
}

namespace Varnholt::Equipment {


// Holds every piece of equipment the player can ever hold, as inactive children, shows the one that
// stands for the equipped item and routes use, aim and reload to it.
class EquipmentHandler : public PlayerComponent {
    HM_COMPONENT(EquipmentHandler)

public:
    // Spread multipliers of item-use rays while the player moves so (degrees per axis).
    struct UseRaySpread {
        float JumpSpreadMod = 1;
        float RunSpreadMod = 1;
        float CrouchSpreadMod = 1;
        float ProneSpreadMod = 1;
        float WalkSpreadMod = 1;
        float AimSpreadMod = 1;
        void Reflect(platform::FieldVisitor& v);
    };

    // The item properties under which weapons keep their ammunition and fire mode.
    struct ItemPropertiesDictionary {
        std::string m_AmmoProperty = "Ammo";
        std::string m_AmmoTypeProperty = "Ammo Type";
        std::string m_FireModeProperty = "Fire Mode";
        const std::string& AmmoProperty() const { return m_AmmoProperty; }
        const std::string& AmmoTypeProperty() const { return m_AmmoTypeProperty; }
        const std::string& FireModeProperty() const { return m_FireModeProperty; }
        void Reflect(platform::FieldVisitor& v);
    };

    // Sent every time an item is attached.
    Message<> OnChangeItem;
    // Active while the attached item is used in an uninterrupted series.
    Activity UsingItem;

    void Reflect(platform::FieldVisitor& v) override;
    void Awake() override;
    void Update() override;

    int ContinuouslyUsedTimes() const { return m_ContinuouslyUsedTimes; }
    platform::Transform* ItemUseTransform() const { return m_ItemUseTransform.get(); }
    const ItemPropertiesDictionary& ItemProperties() const { return m_ItemProperties; }
    Equipment::FPArmsHandler* FPArmsHandler() const { return m_FPArmsHandler.get(); }
    // The attached item, or bare hands when nothing is attached.
    Equipment::EquipmentItem* EquipmentItem() const;
    // The attached inventory item, or the player's equipped item when none is attached.
    std::shared_ptr<Items::Item> Item();
    void SetItem(std::shared_ptr<Items::Item> item) { m_AttachedItem = std::move(item); }
    float NextTimeCanUseItem() const { return m_NextTimeCanUseItem; }

    virtual void Reset();
    virtual void EquipItem(const std::shared_ptr<Items::Item>& item);
    virtual void UnequipItem();
    virtual bool TryUse(bool continuously, int useType);
    virtual bool TryStartAim();
    virtual void OnAimStop();
    virtual bool TryStartReload();
    virtual bool IsDoneReloading();
    virtual void OnReloadStop();
    virtual void OnGroundedChange(bool grounded);
    virtual void SetCharacterMovementSpeed(float multiplier);
    virtual void ClearDelayedCamForces();

    virtual void Animator_SetTrigger(const std::string& name);
    virtual void Animator_SetTrigger(int hash);
    virtual void Animator_SetBool(const std::string& name, bool value);
    virtual void Animator_SetBool(int hash, bool value);
    virtual void Animator_SetInteger(const std::string& name, int value);
    virtual void Animator_SetInteger(int hash, int value);
    virtual void Animator_SetFloat(const std::string& name, float value);
    virtual void Animator_SetFloat(int hash, float value);

    // Bare hands for id 0, else the equipment standing for that item definition, or none.
    Equipment::EquipmentItem* GetEquipmentItem(int itemId) const;
    // Asks the map only: bare hands are never contained.
    bool ContainsEquipmentItem(int itemId) const { return m_EquipmentItems.count(itemId) != 0; }
    // Fills `rays` (resized to `raysAmount`) from `anchor`, spread by the humanoid's state.
    void GenerateItemUseRays(const Humanoid* humanoid, const platform::Transform& anchor, int raysAmount,
                             float equipmentSpreadMod, std::vector<UseRay>& rays) const;
    void PlaySound(SoundPlayer& sound, float volume, ItemSelection::Method method);
    void PlayPersistentAudio(SoundPlayer& sound, float volume, ItemSelection::Method method);
    void PlayPersistentAudio(const std::shared_ptr<platform::AudioClip>& clip, float volume);
    void PlayDelayedSound(DelayedSound& sound);
    void PlayDelayedSounds(std::vector<DelayedSound>& sounds);
    void ClearDelayedSounds() { m_QueuedSounds.clear(); }

private:
    void RegisterEquipmentItems();
    void CreateAudioSources();
    void PlayDueSounds();
    void EndUseSeriesIfIdle();
    float SpreadOf(const Humanoid& humanoid) const;
    template <class Setter>
    void ForEachAnimator(const Setter& set);

    platform::Ref<Equipment::FPArmsHandler> m_FPArmsHandler;
    platform::Ref<platform::Transform> m_ItemUseTransform;
    UseRaySpread m_UseRaySpread;
    ItemPropertiesDictionary m_ItemProperties;
    platform::Ref<Equipment::EquipmentItem> m_AttachedEquipmentItem;
    std::shared_ptr<Items::Item> m_AttachedItem;
    platform::Ref<Unarmed> m_Unarmed;
    platform::Ref<platform::AudioSource> m_AudioSource;
    platform::Ref<platform::AudioSource> m_PersistentAudioSource;
    int m_ContinuouslyUsedTimes = 0;
    float m_NextTimeCanUseItem = -1;
    std::vector<QueuedSound> m_QueuedSounds;
    std::unordered_map<int, platform::Ref<Equipment::EquipmentItem>> m_EquipmentItems;
    // Reused by every use so a held trigger does not allocate each frame.
    std::vector<UseRay> m_UseRays;
};

}  // namespace Varnholt::Equipment
