#pragma once
// Reads a glTF accessor's numbers with every range checked against its buffer view and buffer, so
// a broken or hostile file is refused instead of read out of bounds.
#include <string>
#include <vector>

namespace tinygltf {
class Model;
}

namespace platform {

class GltfAccessor {
public:
    // Appends count x `components` floats of accessor `index` to `out`. Float data and normalised
    // unsigned bytes and shorts are read; anything else, a sparse accessor or a range that leaves
    // its buffer is an error.
    static bool ReadFloats(const tinygltf::Model& gltf, int index, int components, std::vector<float>& out,
                           std::string& error);
    // Unsigned byte or short integers (joint indices).
    static bool ReadIntegers(const tinygltf::Model& gltf, int index, int components, std::vector<int>& out,
                             std::string& error);
};

}  // namespace platform
