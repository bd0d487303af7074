#pragma once
#include <cstddef>
#include <string>

namespace tinygltf {
class Model;
}

namespace platform {

// Reads glTF files (.gltf, .glb) through tinygltf so that a broken or hostile file is refused with
// a reason instead of being read out of bounds, recursed into without end or decoded into
// gigabytes. Every reader of glTF (models, animations, skins) loads through Load and may then
// index the document freely: every index it holds points at something, and every accessor's
// elements lie inside its buffer view and buffer.
class GltfValidator {
public:
    // Limits far above any model the game ships (the largest has a few hundred vertices).
    static constexpr size_t kMaxFileBytes = 256u << 20;
    static constexpr int kMaxJsonDepth = 64;
    static constexpr size_t kMaxJsonValues = 1'000'000;  // bulk data lives in buffers, not in the JSON
    static constexpr size_t kMaxNodes = 65536;
    static constexpr int kMaxNodeDepth = 64;
    static constexpr size_t kMaxMeshes = 4096;
    static constexpr size_t kMaxPrimitives = 16384;             // over all meshes
    static constexpr size_t kMaxVertices = 4'000'000;           // POSITION elements over all primitives
    static constexpr size_t kMaxIndices = 12'000'000;           // over all primitives
    static constexpr size_t kMaxAccessorElements = 16'000'000;  // per accessor
    static constexpr size_t kMaxImages = 1024;
    static constexpr int kMaxTextureSide = 8192;  // pixels, checked before an image is decoded

    // Reads `file` into `gltf` with every guard: file size, JSON nesting, element counts; buffer and
    // image URIs must be data: URIs or relative paths that stay inside the file's folder; images are
    // measured before they are decoded (and decoded to 8-bit RGBA); then Validate. False with
    // `error` naming the file and what is wrong, down to the accessor or node.
    static bool Load(const std::string& file, tinygltf::Model& gltf, std::string& error);

    // The checks of a document already read: references between its parts, byte ranges of buffer
    // views and accessors, index accessors' component types, vertex and index totals, and a node
    // forest (each node has at most one parent, no cycles, depth within kMaxNodeDepth).
    static bool Validate(const tinygltf::Model& gltf, std::string& error);

    // One accessor: its buffer view exists and every element (and its sparse parts) lies inside it.
    static bool CheckAccessor(const tinygltf::Model& gltf, int index, std::string& error);
};

}  // namespace platform
