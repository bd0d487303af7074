#pragma once
#include "platform/core/Component.h"
#include "platform/data/FieldVisitor.h"

// The weapon tutorial's trigger zone: entering it stops the game and points at the shop, where the
// inventory screen walks the player through equipping a first weapon (MyInventory ends it).
class WeaponTutorail : public platform::Component {
    HM_COMPONENT(WeaponTutorail)

public:
    platform::Ref<platform::GameObject> PlayerPosition;  // where the player is put
    platform::Ref<platform::GameObject> HandTutorail;    // points at the tools button
    platform::Ref<platform::GameObject> BG;              // the dim background
    platform::Ref<platform::GameObject> Hand2;           // points at the first entry
    platform::Ref<platform::GameObject> Hand3;           // shown once it is equipped
    static inline WeaponTutorail* instance = nullptr;
    bool RunWeaponTutorail = false;  // run time

    void Reflect(platform::FieldVisitor& v) override;
    void Start() override;
    void OnDestroy() override;
    void OnTriggerEnter(platform::Collider& other) override;
    void OffHand();
};
