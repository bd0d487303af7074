#pragma once
#include "platform/data/AssetRef.h"

namespace platform {
class GameObject;
class Material;
class MeshRenderer;
}  // namespace platform

// The look of a held box or ladder: red where it cannot be put down, its own material elsewhere.
class CarryLook {
public:
    // Sets `look` on the held model's renderer and on every part the model is built of.
    static void Set(const platform::GameObject* model, platform::MeshRenderer* renderer,
                    const platform::Asset<platform::Material>& look);
};
