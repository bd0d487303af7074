#pragma once
// glTF 2.0 animations as clips: each channel's node becomes a curve path below the model's root
// object (the names Model::Instantiate gives the node objects), in the engine's mirrored frame.
#include <memory>
#include <string>
#include <vector>

namespace tinygltf {
class Model;
}

namespace platform {

class AnimationClip;

class GltfClipLoader {
public:
    // `file` below the assets folder; `animation` a name, or an index when it is all digits.
    static std::shared_ptr<AnimationClip> Load(const std::string& file, const std::string& animation,
                                               std::string& error);
    // Reads a whole glTF file (.gltf or .glb) below the assets folder.
    static bool ReadFile(const std::string& file, tinygltf::Model& gltf, std::string& error);
    // The child path of every node from the model's root object ("Body/Arm/Hand"), "" for nodes
    // the default scene does not reach.
    static std::vector<std::string> NodePaths(const tinygltf::Model& gltf);
    static std::shared_ptr<AnimationClip> Convert(const tinygltf::Model& gltf, int animation,
                                                  std::string& error);
};

}  // namespace platform
