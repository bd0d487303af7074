/*
 * Loads the motion tuning of one piece of equipment from a data asset and names its fields for the
 * visitor. LoadAsset leaves the work to DataAssetFile and passes the caller's error string
 * straight through.
 */
#include "framework/equipment/EquipmentPhysicsInfo.h"

#include "platform/data/DataAssetFile.h"

namespace Varnholt::Equipment {

std::shared_ptr<EquipmentPhysicsInfo> EquipmentPhysicsInfo::LoadAsset(const std::string& path, std::string& error) {
    return platform::DataAssetFile::Load<EquipmentPhysicsInfo>(path, error);
}

void EquipmentPhysicsInfo::GeneralSettingsModule::Reflect(platform::FieldVisitor& v) {
    Field(v, "BasePosOffset", BasePosOffset);
    Field(v, "BaseRotOffset", BaseRotOffset);
}

// A member missing from this list is not shown to the visitor, so a new one needs its own line
// here.
void EquipmentPhysicsInfo::Reflect(platform::FieldVisitor& v) {
    Field(v, "GeneralSettings", GeneralSettings);
    Field(v, "Sway", Sway);
    Field(v, "Jump", Jump);
    Field(v, "FallImpact", FallImpact);
    Field(v, "WalkStepForce", WalkStepForce);
    Field(v, "CrouchStepForce", CrouchStepForce);
    Field(v, "RunStepForce", RunStepForce);
    Field(v, "IdleState", IdleState);
    Field(v, "WalkState", WalkState);
    Field(v, "RunState", RunState);
    Field(v, "AimState", AimState);
    Field(v, "CrouchState", CrouchState);
    Field(v, "ProneState", ProneState);
}

}  // namespace Varnholt::Equipment
