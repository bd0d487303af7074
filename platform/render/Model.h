#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Math.h"

namespace platform {

class GameObject;
class Material;
class Mesh;

// A glTF 2.0 model (.gltf or .glb) converted to the engine's frame: glTF's x axis is mirrored
// (its right is -x), windings and UVs follow. One Mesh per glTF mesh, one sub-mesh and material
// per primitive. Data asset: "models/crate.gltf".
class Model {
public:
    static constexpr const char* kAssetType = "Model";
    struct Node {
        std::string name;
        int parent = -1;
        int mesh = -1;
        Vector3 position{0};
        Quaternion rotation{1, 0, 0, 0};
        Vector3 scale{1};
    };

    static std::shared_ptr<Model> LoadAsset(const std::string& path, std::string& error);
    static std::shared_ptr<Model> LoadFile(const std::string& file, std::string& error);

    std::string name;
    std::vector<Node> nodes;  // parents before children
    std::vector<std::shared_ptr<Mesh>> meshes;
    std::vector<std::shared_ptr<Material>> materials;

    // Builds the node tree under a new object named after the model, with a MeshRenderer on each
    // node that has a mesh.
    GameObject* Instantiate(GameObject* parent = nullptr) const;
    // Instantiates the model at `path`; a model that cannot be loaded (already reported) becomes
    // a magenta box so the gap shows.
    static GameObject* Spawn(const std::string& path, GameObject* parent = nullptr);
};

}  // namespace platform
