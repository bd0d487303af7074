/*
 * Puts one shared material on the given renderer and on the mesh renderers in the model's
 * hierarchy, inactive ones included; an unset material changes nothing, and either target may be
 * null.
 */
#include "game/loot/CarryLook.h"

#include <vector>

#include "platform/core/GameObject.h"
#include "platform/render/MeshRenderer.h"

void CarryLook::Set(const platform::GameObject* model, platform::MeshRenderer* renderer,
                    const platform::Asset<platform::Material>& look) {
    if (!look) return;
    if (renderer) renderer->SetSharedMaterial(look.shared());
    if (!model) return;
    std::vector<platform::MeshRenderer*> parts;
    model->GetComponentsInChildren<platform::MeshRenderer>(parts, true);
    for (platform::MeshRenderer* part : parts) part->SetSharedMaterial(look.shared());
}
