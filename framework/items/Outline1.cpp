/*
 * Switches highlighting on and off for a cached list of mesh renderers. Refresh fills the list,
 * and Apply pushes colour, width and state to each renderer still alive.
 */
#include "framework/items/Outline1.h"

#include "platform/core/GameObject.h"
#include "platform/data/FieldVisitor.h"
#include "platform/data/TypeRegistry.h"
#include "platform/render/MeshRenderer.h"

namespace Varnholt::Items {

namespace {
const bool registered = platform::TypeRegistry::Add<Outline1>().done();
}

void Outline1::Reflect(platform::FieldVisitor& v) {
    Field(v, "OutlineColor", OutlineColor);
    Field(v, "OutlineWidth", OutlineWidth);
}

void Outline1::Awake() {
    Refresh();
}

void Outline1::OnEnable() {
    // Covers being enabled before any search has run.
    if (!m_Found) Refresh();
    Apply(true);
}

void Outline1::Refresh() {
    m_Found = true;
    std::vector<platform::MeshRenderer*> found;
    gameObject().GetComponentsInChildren(found, true);
    m_Renderers.assign(found.begin(), found.end());
    // Uses the current state, so refreshing a disabled outline does not light it up.
    Apply(isActiveAndEnabled());
}

int Outline1::OutlinedMeshCount() const {
    int count = 0;
    for (const auto& renderer : m_Renderers)
        if (renderer && renderer->highlighted) ++count;
    return count;
}

void Outline1::Apply(bool on) {
    for (const auto& renderer : m_Renderers) {
        if (!renderer) continue;
        // Colour and width are copied on each switch, so edits show from the next one.
        renderer->highlightColor = OutlineColor;
        renderer->highlightWidth = OutlineWidth;
        renderer->SetHighlight(on);
    }
}

}  // namespace Varnholt::Items
