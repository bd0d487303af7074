/*
 * Loads the settings that say how a held model is drawn and names their fields for the visitor;
 * the full mesh and material types are included here because the header only declares them.
 */
#include "framework/equipment/EquipmentModelInfo.h"

#include "platform/data/DataAssetFile.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"

namespace Varnholt::Equipment {

std::shared_ptr<EquipmentModelInfo> EquipmentModelInfo::LoadAsset(const std::string& path,
                                                                  std::string& error) {
    return platform::DataAssetFile::Load<EquipmentModelInfo>(path, error);
}

void EquipmentModelInfo::EquipmentSkin::Reflect(platform::FieldVisitor& v) {
    Field(v, "Name", Name);
    // May stay empty: the model then keeps the mesh it has.
    Field(v, "SharedMesh", SharedMesh);
    Field(v, "SharedMaterials", SharedMaterials);
}

void EquipmentModelInfo::Reflect(platform::FieldVisitor& v) {
    Field(v, "FovProperty", FovProperty);
    Field(v, "TargetFOV", TargetFOV);
    Field(v, "SkinIDProperty", SkinIDProperty);
    Field(v, "Skins", Skins);
}

}  // namespace Varnholt::Equipment
