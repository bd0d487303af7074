/*
 * Dresses a held item's model in a skin and sets the field of view on its materials. The skin
 * index comes from the inventory item's property on equip, or from UpdateSkin, which steps it and
 * writes it back to the remembered item. Both ways end in UpdateItemRenderer. With skins, the
 * field of view goes to the skins' shared materials; without them, to the renderers themselves.
 */
#include "framework/equipment/EquipmentModelHandler.h"

#include <algorithm>
#include <vector>

#include "framework/items/Item.h"
#include "platform/core/GameObject.h"
#include "platform/data/FieldVisitor.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"

namespace Varnholt::Equipment {

namespace {
void SetOnRenderer(platform::MeshRenderer& renderer, const std::string& property, float fov) {
    // Own copies: the model's materials may be shared with its pickup in the world.
    for (size_t i = 0; i < renderer.materialCount(); ++i) renderer.material(i).SetFloat(property, fov);
}
}  // namespace

void EquipmentModelHandler::Reflect(platform::FieldVisitor& v) {
    Field(v, "m_EquipmentModel", m_EquipmentModel);
    Field(v, "m_FPModelSettings", m_FPModelSettings);
}

// Without an asset the defaults apply: no skins and a target of 45 degrees.
const EquipmentModelInfo& EquipmentModelHandler::Settings() const {
    static const EquipmentModelInfo defaults;
    const EquipmentModelInfo* info = m_FPModelSettings.get();
    return info ? *info : defaults;
}

// The authored renderer wins. The search passes true to include inactive objects, as items are
// inactive while not held.
platform::MeshRenderer* EquipmentModelHandler::FirstRenderer() const {
    if (m_EquipmentModel) return m_EquipmentModel.get();
    return m_Owner ? m_Owner->GetComponentInChildren<platform::MeshRenderer>(true) : nullptr;
}

// An item without the skin property leaves the current skin and the remembered item unchanged.
void EquipmentModelHandler::UpdateSkinIDProperty(const std::shared_ptr<Items::Item>& item) {
    const EquipmentModelInfo& settings = Settings();
    if (!settings.HasSkins() || !item) return;
    const Items::ItemProperty* property = item->GetProperty(settings.SkinIDProperty);
    if (!property) return;
    m_AttachedSkinItem = item;
    const int last = static_cast<int>(settings.Skins.size()) - 1;
    // Keeps a stored number inside the list: with three skins, 7 becomes 2 and -1 becomes 0.
    m_CurrentSkinIndex = std::clamp(property->Integer(), 0, last);
    UpdateItemRenderer(settings.Skins[m_CurrentSkinIndex]);
}

void EquipmentModelHandler::UpdateSkin() {
    const EquipmentModelInfo& settings = Settings();
    if (!settings.HasSkins()) return;
    // With three skins, index 2 goes to (2 + 1) % 3 = 0.
    m_CurrentSkinIndex = (m_CurrentSkinIndex + 1) % static_cast<int>(settings.Skins.size());
    // Held weakly, so the item may be gone by now; the model still changes, but nothing is written
    // back.
    if (std::shared_ptr<Items::Item> item = m_AttachedSkinItem.lock()) {
        Items::ItemProperty* property = item->GetProperty(settings.SkinIDProperty);
        if (property && property->Type() == Items::ItemPropertyType::Integer)
            property->SetInteger(m_CurrentSkinIndex);
    }
    UpdateItemRenderer(settings.Skins[m_CurrentSkinIndex]);
}

void EquipmentModelHandler::UpdateItemRenderer(const EquipmentModelInfo::EquipmentSkin& skin) {
    platform::MeshRenderer* renderer = FirstRenderer();
    if (!renderer) return;
    // A skin without a mesh keeps the present one, while the materials are replaced in any case.
    if (skin.SharedMesh) renderer->mesh.CopyFrom(skin.SharedMesh);
    std::vector<std::shared_ptr<platform::Material>> materials;
    // Empty references are kept as null entries, so later materials do not move to another slot.
    for (const auto& material : skin.SharedMaterials) materials.push_back(material.shared());
    renderer->SetSharedMaterials(materials);
}

// Three cases, first match wins: the skins' materials, the authored renderer, or every renderer
// under the owner.
void EquipmentModelHandler::UpdateMaterialsFOV(float fov) {
    const EquipmentModelInfo& settings = Settings();
    if (settings.HasSkins()) {
        // Skins share their materials: each distinct one once.
        std::vector<platform::Material*> done;
        for (const auto& skin : settings.Skins)
            for (const auto& material : skin.SharedMaterials) {
                platform::Material* shared = material.get();
                if (!shared || std::find(done.begin(), done.end(), shared) != done.end()) continue;
                shared->SetFloat(settings.FovProperty, fov);
                done.push_back(shared);
            }
        return;
    }
    if (m_EquipmentModel) {
        SetOnRenderer(*m_EquipmentModel, settings.FovProperty, fov);
        return;
    }
    if (!m_Owner) return;
    std::vector<platform::MeshRenderer*> renderers;
    m_Owner->GetComponentsInChildren(renderers, true);
    for (platform::MeshRenderer* renderer : renderers) SetOnRenderer(*renderer, settings.FovProperty, fov);
}

// Reads the shared material, so that asking for the value does not give the renderer its own copy.
float EquipmentModelHandler::GetMaterialFOV() const {
    platform::MeshRenderer* renderer = FirstRenderer();
    if (!renderer || renderer->materialCount() == 0) return 0;
    return renderer->sharedMaterial(0).GetFloat(Settings().FovProperty);
}

}  // namespace Varnholt::Equipment
