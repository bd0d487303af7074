/*
 * Changes the shared material of a mesh renderer or turns it on and off, doing nothing when the
 * renderer or the material is absent.
 */
#include "game/loot/RendererSwitch.h"

#include "platform/core/GameObject.h"
#include "platform/render/MeshRenderer.h"

void RendererSwitch::SetMaterial(platform::MeshRenderer* renderer, const platform::Asset<platform::Material>& look) {
    if (renderer && look) renderer->SetSharedMaterial(look.shared());
}

void RendererSwitch::Enable(platform::GameObject& object, bool enabled) {
    if (auto* renderer = object.GetComponent<platform::MeshRenderer>()) renderer->SetEnabled(enabled);
}
