#pragma once
#include <memory>
#include <string>

#include "framework/equipment/EquipmentModelInfo.h"
#include "platform/core/Object.h"
#include "platform/data/AssetRef.h"

namespace platform {
class GameObject;
class MeshRenderer;
}  // namespace platform

namespace Varnholt::Items {
class Item;
}

namespace Varnholt::Equipment {

// Part of every equipment item: the item's model, the skin it wears and the field of view its
// materials are drawn with, so the held item keeps its own lens over the world.
class EquipmentModelHandler {
public:
    // The renderer of the item; when none is authored, every renderer under the item's object
    // (our rigs are several meshes: arms and weapon).
    platform::Ref<platform::MeshRenderer> m_EquipmentModel;
    platform::Asset<EquipmentModelInfo> m_FPModelSettings;

    void Reflect(platform::FieldVisitor& v);
    // The object whose renderers stand in for a missing m_EquipmentModel.
    void SetOwner(platform::GameObject& owner) { m_Owner = &owner; }

    float TargetFOV() const { return Settings().TargetFOV; }
    bool HasSkins() const { return Settings().HasSkins(); }

    void UpdateSkinIDProperty(const std::shared_ptr<Items::Item>& item);
    void UpdateMaterialsFov() { UpdateMaterialsFOV(TargetFOV()); }
    void UpdateMaterialsFOV(float fov);
    // The field of view of the first material of the model; 0 without a model.
    float GetMaterialFOV() const;
    // The next skin in order (wrapping), written back into the item's skin property.
    void UpdateSkin();
    void UpdateItemRenderer(const EquipmentModelInfo::EquipmentSkin& skin);
    int CurrentSkinIndex() const { return m_CurrentSkinIndex; }

private:
    const EquipmentModelInfo& Settings() const;
    platform::MeshRenderer* FirstRenderer() const;

    std::weak_ptr<Items::Item> m_AttachedSkinItem;  // the item whose skin property is remembered
    int m_CurrentSkinIndex = 0;
    platform::Ref<platform::GameObject> m_Owner;
};

}  // namespace Varnholt::Equipment
