/*
 * Holds the tuning that EquipmentPhysicsHandler reads through a const pointer: base offsets, sway,
 * forces for single events and one motion state per activity. Everything is stored by value, so
 * one object carries the whole set, and a pointer to one of its states is good only while that
 * object lives.
 */
#pragma once
#include <memory>
#include <string>

#include "framework/equipment/EquipmentMotionState.h"
#include "framework/player/SpringForceModule.h"
#include "framework/player/SwayModule.h"
#include "platform/core/Math.h"
#include "platform/data/FieldVisitor.h"

namespace Varnholt::Equipment {

// How one piece of equipment rests, sways, bobs and kicks in the player's hands.
class EquipmentPhysicsInfo {
public:
    static constexpr const char* kAssetType = "EquipmentPhysicsInfo";
    static std::shared_ptr<EquipmentPhysicsInfo> LoadAsset(const std::string& path, std::string& error);

    // Both offsets stay zero unless reflection fills them in.
    struct GeneralSettingsModule {
        platform::Vector3 BasePosOffset{0};
        platform::Vector3 BaseRotOffset{0};
        void Reflect(platform::FieldVisitor& v);
    };

    GeneralSettingsModule GeneralSettings;
    SwayModule Sway;
    SpringForceModule Jump;
    SpringForceModule FallImpact;
    SpringForceModule WalkStepForce;
    SpringForceModule CrouchStepForce;
    SpringForceModule RunStepForce;
    EquipmentMotionState IdleState;
    EquipmentMotionState WalkState;
    EquipmentMotionState RunState;
    EquipmentMotionState AimState;
    EquipmentMotionState CrouchState;
    EquipmentMotionState ProneState;

    void Reflect(platform::FieldVisitor& v);
};

}  // namespace Varnholt::Equipment
