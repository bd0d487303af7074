#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/data/AssetRef.h"
#include "platform/data/FieldVisitor.h"

// Kept out of this widely included header: the renderer's Bounds clashes with the physics one.
namespace platform {
class Material;
class Mesh;
}  // namespace platform

namespace Varnholt::Equipment {

// How a held item is drawn: its own field of view and the skins it can wear. Shared, never written.
class EquipmentModelInfo {
public:
    static constexpr const char* kAssetType = "EquipmentModelInfo";
    static std::shared_ptr<EquipmentModelInfo> LoadAsset(const std::string& path, std::string& error);

    struct EquipmentSkin {
        std::string Name;
        platform::Asset<platform::Mesh> SharedMesh;
        std::vector<platform::Asset<platform::Material>> SharedMaterials;
        void Reflect(platform::FieldVisitor& v);
    };

    std::string FovProperty = "_FOV";        // material parameter that holds the field of view
    float TargetFOV = 45;                    // vertical, degrees
    std::string SkinIDProperty = "Skin ID";  // the item property that stores the chosen skin
    std::vector<EquipmentSkin> Skins;

    bool HasSkins() const { return !Skins.empty(); }

    void Reflect(platform::FieldVisitor& v);
};

}  // namespace Varnholt::Equipment
