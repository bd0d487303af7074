/*
 * Loads the player camera's motion preset through the shared data-asset loader and shows its
 * sections to a field visitor.
 */
#include "framework/player/CameraPhysicsPreset.h"

#include "platform/data/DataAssetFile.h"

namespace Varnholt {

std::shared_ptr<CameraPhysicsPreset> CameraPhysicsPreset::LoadAsset(const std::string& path,
                                                                    std::string& error) {
    return platform::DataAssetFile::Load<CameraPhysicsPreset>(path, error);
}

// The visitor sees these string keys, not the member names, so renaming a member leaves its key
// unchanged as long as the string stays.
void CameraPhysicsPreset::Reflect(platform::FieldVisitor& v) {
    Field(v, "Sway", Sway);
    Field(v, "Jump", Jump);
    Field(v, "FallImpact", FallImpact);
    Field(v, "GetHitForce", GetHitForce);
    Field(v, "CameraShakes", CameraShakes);
    Field(v, "AimState", AimState);
    Field(v, "IdleState", IdleState);
    Field(v, "WalkState", WalkState);
    Field(v, "RunState", RunState);
    Field(v, "CrouchState", CrouchState);
    Field(v, "ProneState", ProneState);
}

}  // namespace Varnholt
