#pragma once
#include "platform/data/AssetRef.h"
#include "platform/render/Material.h"

namespace platform {
class GameObject;
class MeshRenderer;
}  // namespace platform

// Renderer changes for code that also asks the physics world: the two modules' headers do not
// mix in one file.
class RendererSwitch {
public:
    static void SetMaterial(platform::MeshRenderer* renderer, const platform::Asset<platform::Material>& look);
    static void Enable(platform::GameObject& object, bool enabled);
};
