#pragma once
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"

namespace platform {
class MeshRenderer;
}

namespace Varnholt::Items {

// The interaction highlight: while enabled, the renderer draws an outline of this colour and width
// around every mesh of the object and its children. The meshes are found once, when the component
// wakes, so switching it on and off costs no search and no allocation.
class Outline1 : public platform::Component {
    HM_COMPONENT(Outline1)

public:
    platform::Color OutlineColor{1.f, 0.85f, 0.2f, 1.f};
    // In screen heights.
    float OutlineWidth = 0.006f;

    void Reflect(platform::FieldVisitor& v) override;
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override { Apply(false); }

    // Finds the meshes again (after meshes were added below the object).
    void Refresh();
    // How many of its meshes the renderer outlines now.
    int OutlinedMeshCount() const;

private:
    void Apply(bool on);

    std::vector<platform::Ref<platform::MeshRenderer>> m_Renderers;
    bool m_Found = false;
};

}  // namespace Varnholt::Items
