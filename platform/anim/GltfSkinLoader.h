#pragma once
// Skins of glTF 2.0 models: instantiates a model as Model does, and gives every node that has a
// skin a SkinnedMeshRenderer over a copy of its mesh with joint indices, weights and bind poses,
// its bones being the instantiated joint nodes. Accessors are read with their ranges checked.
#include <string>

namespace platform {

class GameObject;

class GltfSkinLoader {
public:
    // The model's root object under `parent`, or nullptr with `error` (nothing is left behind).
    static GameObject* Instantiate(const std::string& path, GameObject* parent, std::string& error);
};

}  // namespace platform
