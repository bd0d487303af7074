#pragma once
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/core/Component.h"

namespace platform {
class Material;
class MeshRenderer;
}  // namespace platform

namespace Varnholt {

// Switches the renderers below it between their own materials and outlined or highlighted copies
// (looked at, say). Copies are made once per set of materials for the whole game.
class MaterialChanger : public platform::Component {
    HM_COMPONENT(MaterialChanger)

public:
    struct RendererSetup {
        platform::Ref<platform::MeshRenderer> Renderer;
        int Id = 0;
    };
    struct MaterialSetup {
        std::vector<std::shared_ptr<platform::Material>> DefaultMaterials;
        std::vector<std::shared_ptr<platform::Material>> MaterialsWithEffects;
    };

    void Reflect(platform::FieldVisitor& v) override;
    void Awake() override;

    // For authored events.
    void SetMaterialWithEffects() { SetMaterials(true); }
    void SetDefaultMaterial() { SetMaterials(false); }

    void SetMaterials(bool withEffects);
    void SetupMaterials();
    static int CalculateRendererId(const platform::MeshRenderer& renderer);

private:
    std::shared_ptr<platform::Material> WithEffects(const std::shared_ptr<platform::Material>& source) const;

    bool m_EnableOutline = false;
    bool m_EnableHighlight = false;
    std::string m_OutlineWidthProperty = "_ASEOutlineWidth";
    float m_OutlineWidth = 0.0065f;
    std::string m_HighlightStrengthProperty = "_LineTransparency";
    std::vector<RendererSetup> m_Renderers;

    static inline std::unordered_map<int, MaterialSetup> m_Materials;
};

}  // namespace Varnholt
