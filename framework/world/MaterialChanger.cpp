/*
 * Prepares two parallel lists of materials for each distinct set found below the object, then
 * switches renderers by handing them one list or the other. SetupMaterials fills a table shared by
 * all changers and notes for each renderer which entry is its own; SetMaterials only looks these
 * up, so it does nothing until setup has run. Setup has to run while the renderers still wear
 * their own materials, since it records whatever they wear as the default.
 */
#include "framework/world/MaterialChanger.h"

#include <cstdint>

#include "platform/core/GameObject.h"
#include "platform/data/FieldVisitor.h"
#include "platform/data/TypeRegistry.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"

namespace Varnholt {

namespace {
const bool registered = platform::TypeRegistry::Add<MaterialChanger>()
                            .Method("SetMaterialWithEffects", &MaterialChanger::SetMaterialWithEffects)
                            .Method("SetDefaultMaterial", &MaterialChanger::SetDefaultMaterial)
                            .done();
}

void MaterialChanger::Reflect(platform::FieldVisitor& v) {
    Field(v, "m_EnableOutline", m_EnableOutline);
    Field(v, "m_EnableHighlight", m_EnableHighlight);
    Field(v, "m_OutlineWidthProperty", m_OutlineWidthProperty);
    Field(v, "m_OutlineWidth", m_OutlineWidth);
    Field(v, "m_HighlightStrengthProperty", m_HighlightStrengthProperty);
}

void MaterialChanger::Awake() {
    SetupMaterials();
    SetMaterials(false);
}

int MaterialChanger::CalculateRendererId(const platform::MeshRenderer& renderer) {
    // Unsigned, so that the sum wraps instead of overflowing.
    uint32_t sum = 0;
    // Halves each id and adds them up: ids 10 and 14 give 5 + 7 = 12. Empty slots add nothing, and
    // the order of the materials does not matter.
    for (const platform::Asset<platform::Material>& material : renderer.materials)
        if (const platform::Material* shared = material.get()) sum += shared->id() / 2;
    return static_cast<int>(sum);
}

std::shared_ptr<platform::Material> MaterialChanger::WithEffects(
    const std::shared_ptr<platform::Material>& source) const {
    // With neither effect enabled both lists hold the same materials, so switching changes nothing
    // visible. An empty slot stays empty, which keeps the lists in step with the renderer's slots.
    if (!source || (!m_EnableOutline && !m_EnableHighlight)) return source;
    auto copy = std::make_shared<platform::Material>(*source);
    copy->name = source->name + "_WithEffects";
    // Both properties are written even when their effect is off, so the copy does not inherit a
    // width or strength from its source.
    copy->SetFloat(m_OutlineWidthProperty, m_EnableOutline ? m_OutlineWidth : 0);
    copy->SetFloat(m_HighlightStrengthProperty, m_EnableHighlight ? 1.f : 0.f);
    return copy;
}

void MaterialChanger::SetupMaterials() {
    std::vector<platform::MeshRenderer*> renderers;
    gameObject().GetComponentsInChildren(renderers, true);
    m_Renderers.clear();
    for (platform::MeshRenderer* renderer : renderers) {
        // A renderer drawn with its model's own materials has nothing to swap.
        if (renderer->materials.empty()) continue;
        const int id = CalculateRendererId(*renderer);
        // The first renderer to bring a set makes the copies; later ones, in other objects too,
        // share them.
        if (!m_Materials.contains(id)) {
            MaterialSetup setup;
            for (const platform::Asset<platform::Material>& material : renderer->materials) {
                setup.DefaultMaterials.push_back(material.shared());
                setup.MaterialsWithEffects.push_back(WithEffects(material.shared()));
            }
            m_Materials.emplace(id, std::move(setup));
        }
        m_Renderers.push_back({renderer, id});
    }
}

void MaterialChanger::SetMaterials(bool withEffects) {
    for (const RendererSetup& setup : m_Renderers) {
        platform::MeshRenderer* renderer = setup.Renderer.get();
        const auto found = m_Materials.find(setup.Id);
        // A renderer destroyed since setup is passed over.
        if (!renderer || found == m_Materials.end()) continue;
        renderer->SetSharedMaterials(withEffects ? found->second.MaterialsWithEffects
                                                 : found->second.DefaultMaterials);
    }
}

}  // namespace Varnholt
