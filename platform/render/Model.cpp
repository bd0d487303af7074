/*
 * Turns a glTF file into textures, materials, meshes and a flat list of nodes, and creates game
 * objects from that list. LoadFile converts in that order because each stage refers to the results
 * of the one before by index. The engine's x axis runs opposite to glTF's, so positions, normals,
 * node transforms and triangle winding are all mirrored and must stay in agreement. An unusable
 * image becomes a placeholder, but unreadable geometry fails the whole load. Instantiate relies on
 * parents standing before their children in the list.
 */
#include "platform/render/Model.h"

#include <tiny_gltf.h>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>
#include <glm/gtx/matrix_decompose.hpp>

#include <cstring>
#include <functional>

#include "platform/core/GameObject.h"
#include "platform/core/Paths.h"
#include "platform/core/Transform.h"
#include "platform/data/AssetDatabase.h"
#include "platform/render/GltfValidator.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Primitives.h"

namespace platform {

namespace {

// Reads element `index` of an accessor as `count` floats (normalised integers are scaled).
bool ReadFloats(const tinygltf::Model& gltf, const tinygltf::Accessor& accessor, size_t index, int count,
                float* out) {
    // An accessor without a buffer view has no bytes to read, so the caller reports it as an
    // error.
    if (accessor.bufferView < 0) return false;
    const tinygltf::BufferView& view = gltf.bufferViews[accessor.bufferView];
    const tinygltf::Buffer& buffer = gltf.buffers[view.buffer];
    const int componentSize = tinygltf::GetComponentSizeInBytes(accessor.componentType);
    const int components = tinygltf::GetNumComponentsInType(accessor.type);
    // Extra components are allowed: reading 3 floats from a four-component type drops the last
    // one.
    if (componentSize <= 0 || components < count) return false;
    // Interleaved attributes bring a stride of their own; otherwise elements are packed, at 12
    // bytes for three floats.
    const size_t stride =
        accessor.ByteStride(view) > 0 ? accessor.ByteStride(view) : componentSize * components;
    const size_t offset = view.byteOffset + accessor.byteOffset + stride * index;
    // For a view at 100, an accessor at 12 and a stride of 32, element 2 starts at 176, and three
    // floats must then end within 188 bytes.
    if (offset + static_cast<size_t>(componentSize) * count > buffer.data.size()) return false;
    const unsigned char* p = buffer.data.data() + offset;
    for (int c = 0; c < count; ++c, p += componentSize) {
        switch (accessor.componentType) {
            case TINYGLTF_COMPONENT_TYPE_FLOAT:
                // Copied byte by byte because the offset need not be aligned for a float.
                std::memcpy(&out[c], p, 4);
                break;
            case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE:
                // The full integer range maps to 0..1, so 255 becomes 1 and 51 becomes 0.2.
                out[c] = *p / 255.f;
                break;
            case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT: {
                uint16_t v;
                std::memcpy(&v, p, 2);
                out[c] = v / 65535.f;
                break;
            }
            // Other component types, such as signed integers, are refused, which makes the
            // primitive fail.
            default:
                return false;
        }
    }
    return true;
}

// Finds its element in the same way as ReadFloats, but keeps the integer as it is instead of
// scaling it. One, two and four byte indices are widened to 32 bits.
bool ReadIndex(const tinygltf::Model& gltf, const tinygltf::Accessor& accessor, size_t index, uint32_t& out) {
    if (accessor.bufferView < 0) return false;
    const tinygltf::BufferView& view = gltf.bufferViews[accessor.bufferView];
    const tinygltf::Buffer& buffer = gltf.buffers[view.buffer];
    const int size = tinygltf::GetComponentSizeInBytes(accessor.componentType);
    const size_t stride = accessor.ByteStride(view) > 0 ? accessor.ByteStride(view) : size;
    const size_t offset = view.byteOffset + accessor.byteOffset + stride * index;
    if (size <= 0 || offset + size > buffer.data.size()) return false;
    const unsigned char* p = buffer.data.data() + offset;
    if (size == 1) out = *p;
    if (size == 2) {
        uint16_t v;
        std::memcpy(&v, p, 2);
        out = v;
    }
    if (size == 4) std::memcpy(&out, p, 4);
    return true;
}

// Returns null for an absent attribute and for one that points outside the accessor list, so
// callers treat both as not given.
const tinygltf::Accessor* Attribute(const tinygltf::Model& gltf, const tinygltf::Primitive& primitive,
                                    const char* name) {
    auto it = primitive.attributes.find(name);
    if (it == primitive.attributes.end() || it->second < 0 ||
        it->second >= static_cast<int>(gltf.accessors.size()))
        return nullptr;
    return &gltf.accessors[it->second];
}

std::shared_ptr<Texture> ConvertImage(const tinygltf::Image& image, const std::string& source) {
    // Just 8-bit RGBA images with all their bytes are converted. Others show the placeholder, so a
    // bad image does not cost the user the model.
    if (image.width <= 0 || image.height <= 0 || image.component != 4 || image.bits != 8 ||
        image.image.size() < static_cast<size_t>(image.width) * image.height * 4)
        return Texture::Placeholder();
    // glTF rows run top-down; GL's first row is the bottom one.
    std::vector<uint8_t> flipped(image.image.size());
    const size_t row = static_cast<size_t>(image.width) * 4;
    // In an image 4 rows high, target row 0 takes source row 3. ConvertPrimitive flips v to match,
    // and the two must change together.
    for (int y = 0; y < image.height; ++y)
        std::memcpy(&flipped[y * row], &image.image[(image.height - 1 - y) * row], row);
    auto texture = std::make_shared<Texture>();
    texture->SetPixels(image.width, image.height, flipped.data());
    // An unnamed image is told apart by its URI after the '#'.
    texture->name = source + "#" + (image.name.empty() ? image.uri : image.name);
    return texture;
}

std::shared_ptr<Material> ConvertMaterial(const tinygltf::Model& gltf, const tinygltf::Material& source,
                                          const std::vector<std::shared_ptr<Texture>>& images) {
    auto material = std::make_shared<Material>();
    material->name = source.name;
    const auto& pbr = source.pbrMetallicRoughness;
    // An incomplete factor is ignored and the material's default white stays.
    if (pbr.baseColorFactor.size() == 4)
        material->color = {float(pbr.baseColorFactor[0]), float(pbr.baseColorFactor[1]),
                           float(pbr.baseColorFactor[2]), float(pbr.baseColorFactor[3])};
    if (source.emissiveFactor.size() == 3)
        material->emission = {float(source.emissiveFactor[0]), float(source.emissiveFactor[1]),
                              float(source.emissiveFactor[2]), 1};
    // Roughness and smoothness are opposites: a roughness of 0.8 gives a smoothness of 0.2.
    material->smoothness = 1.f - static_cast<float>(pbr.roughnessFactor);
    material->doubleSided = source.doubleSided;
    // Any other alpha mode leaves the material opaque, which is also its default.
    if (source.alphaMode == "MASK") {
        material->mode = Material::Mode::Cutout;
        material->cutoff = static_cast<float>(source.alphaCutoff);
    } else if (source.alphaMode == "BLEND") {
        material->mode = Material::Mode::Transparent;
    }
    const int textureIndex = pbr.baseColorTexture.index;
    if (textureIndex >= 0 && textureIndex < static_cast<int>(gltf.textures.size())) {
        // A glTF texture names its image by index. `images` holds one entry per glTF image,
        // placeholders included, so the indices line up.
        const int image = gltf.textures[textureIndex].source;
        material->texture =
            image >= 0 && image < static_cast<int>(images.size()) ? images[image] : Texture::Placeholder();
    }
    return material;
}

// Appends one primitive to the mesh as a sub-mesh of its own. A failure can leave the mesh half
// filled, so the caller has to drop it.
bool ConvertPrimitive(const tinygltf::Model& gltf, const tinygltf::Primitive& primitive, Mesh& mesh,
                      std::string& error) {
    // A mode of -1 means that none was given, and glTF's default is triangles.
    if (primitive.mode != TINYGLTF_MODE_TRIANGLES && primitive.mode != -1) {
        error = "only triangle primitives are supported";
        return false;
    }
    const tinygltf::Accessor* positions = Attribute(gltf, primitive, "POSITION");
    if (!positions) {
        error = "a primitive has no POSITION";
        return false;
    }
    const tinygltf::Accessor* normals = Attribute(gltf, primitive, "NORMAL");
    const tinygltf::Accessor* uvs = Attribute(gltf, primitive, "TEXCOORD_0");
    // Indices in the file count from the primitive's first vertex, while the mesh keeps all
    // vertices in one array. After a first primitive of 24 vertices, index 0 of the second becomes
    // 24.
    const auto base = static_cast<uint32_t>(mesh.positions.size());
    for (size_t i = 0; i < positions->count; ++i) {
        float p[3], n[3] = {0, 1, 0}, uv[2] = {0, 0};
        if (!ReadFloats(gltf, *positions, i, 3, p) || (normals && !ReadFloats(gltf, *normals, i, 3, n)) ||
            (uvs && !ReadFloats(gltf, *uvs, i, 2, uv))) {
            error = "a vertex attribute lies outside its buffer or has an unsupported type";
            return false;
        }
        mesh.positions.emplace_back(-p[0], p[1], p[2]);
        mesh.normals.emplace_back(-n[0], n[1], n[2]);
        // A v of 0.25 from the top becomes 0.75 from the bottom, matching the flipped image rows.
        mesh.uvs.emplace_back(uv[0], 1 - uv[1]);
    }
    const auto start = static_cast<uint32_t>(mesh.indices.size());
    if (primitive.indices >= 0 && primitive.indices < static_cast<int>(gltf.accessors.size())) {
        const tinygltf::Accessor& indices = gltf.accessors[primitive.indices];
        for (size_t i = 0; i < indices.count; ++i) {
            uint32_t index = 0;
            // The index is checked against this primitive's own vertex count, before `base` is
            // added, so it cannot reach the vertices of another primitive.
            if (!ReadIndex(gltf, indices, i, index) || index >= positions->count) {
                error = "an index lies outside its buffer or its vertices";
                return false;
            }
            mesh.indices.push_back(base + index);
        }
    } else {
        // Without indices the vertices are taken in file order, three to a triangle.
        for (uint32_t i = 0; i < positions->count; ++i) mesh.indices.push_back(base + i);
    }
    // Mirroring x turns glTF's counter-clockwise fronts around.
    for (size_t i = start; i + 2 < mesh.indices.size(); i += 3)
        std::swap(mesh.indices[i + 1], mesh.indices[i + 2]);
    // The range starts where this primitive's indices began. LoadFile adds one default material
    // after each call, so sub-mesh and material share an index.
    mesh.subMeshes.push_back({start, static_cast<uint32_t>(mesh.indices.size()) - start});
    // One primitive without normals costs the whole mesh its own: later ones append to the emptied
    // list, the counts no longer match, and all normals are computed afresh.
    if (!normals) mesh.normals.clear();  // Apply() recomputes them
    return true;
}

// A full matrix takes precedence over separate translation, rotation and scale. Parts that are
// absent keep the node's defaults.
void ConvertNodeTransform(const tinygltf::Node& source, Model::Node& node) {
    if (source.matrix.size() == 16) {
        Matrix4 m;
        // Both glTF and glm store matrices column by column, so the elements copy straight across.
        for (int i = 0; i < 16; ++i) glm::value_ptr(m)[i] = static_cast<float>(source.matrix[i]);
        const Matrix4 mirror = glm::scale(Matrix4(1), Vector3(-1, 1, 1));
        // The right-hand mirror takes a point into glTF's frame and the left-hand one brings the
        // result back. A translation of (3, 0, 0) becomes (-3, 0, 0), while a plain scale is
        // unchanged.
        m = mirror * m * mirror;
        Vector3 skew;
        Vector4 perspective;
        // The node has no place for skew or perspective, so those parts of the matrix are dropped.
        glm::decompose(m, node.scale, node.rotation, node.position, skew, perspective);
        return;
    }
    if (source.translation.size() == 3)
        node.position = {-float(source.translation[0]), float(source.translation[1]),
                         float(source.translation[2])};
    // The constructor takes w first, hence element 3 in front. A turn of 90 degrees about y
    // becomes one of -90.
    if (source.rotation.size() == 4)  // glTF order x, y, z, w; mirroring x negates y and z
        node.rotation = Quaternion(float(source.rotation[3]), float(source.rotation[0]),
                                   -float(source.rotation[1]), -float(source.rotation[2]));
    // Scale has no direction along an axis, so mirroring leaves it alone.
    if (source.scale.size() == 3)
        node.scale = {float(source.scale[0]), float(source.scale[1]), float(source.scale[2])};
}

}  // namespace

std::shared_ptr<Model> Model::LoadAsset(const std::string& path, std::string& error) {
    const std::optional<std::filesystem::path> file = Paths::AssetFile(path, &error);
    if (!file) return nullptr;
    auto model = LoadFile(file->string(), error);
    // Replaces the full file name that LoadFile set, so that Instantiate names its root after the
    // asset path.
    if (model) model->name = path;
    return model;
}

std::shared_ptr<Model> Model::LoadFile(const std::string& file, std::string& error) {
    tinygltf::Model gltf;
    // Nothing is converted until the validator has accepted the file and filled `gltf`.
    if (!GltfValidator::Load(file, gltf, error)) return nullptr;
    auto model = std::make_shared<Model>();
    model->name = file;
    std::vector<std::shared_ptr<Texture>> images;
    for (const auto& image : gltf.images) images.push_back(ConvertImage(image, file));
    for (const auto& material : gltf.materials)
        model->materials.push_back(ConvertMaterial(gltf, material, images));
    // One default material is shared by all primitives in the file that name none, or name one out
    // of range.
    const auto fallback = std::make_shared<Material>();
    for (const auto& source : gltf.meshes) {
        auto mesh = std::make_shared<Mesh>();
        mesh->name = source.name;
        for (const auto& primitive : source.primitives) {
            if (!ConvertPrimitive(gltf, primitive, *mesh, error)) {
                error = file + ": mesh '" + source.name + "': " + error;
                return nullptr;
            }
            const int m = primitive.material;
            mesh->defaultMaterials.push_back(
                m >= 0 && m < static_cast<int>(model->materials.size()) ? model->materials[m] : fallback);
        }
        // Applied once all primitives are in, so the bounds cover the whole mesh and the normal
        // count is compared with the final vertex count.
        mesh->Apply();
        model->meshes.push_back(mesh);
    }
    // Nodes in tree order from the scene's roots, so that parents come first.
    const int sceneIndex = gltf.defaultScene >= 0 ? gltf.defaultScene : 0;
    // Without a matching scene there are no roots: the meshes still load, but the node list stays
    // empty and Instantiate creates just the root object.
    std::vector<int> roots;
    if (sceneIndex < static_cast<int>(gltf.scenes.size())) roots = gltf.scenes[sceneIndex].nodes;
    std::function<void(int, int, int)> add = [&](int index, int parent, int depth) {
        // Invalid child indices are skipped. The depth limit drops anything more than 64 levels
        // below a root, which also ends the recursion if nodes form a cycle.
        if (index < 0 || index >= static_cast<int>(gltf.nodes.size()) || depth > 64) return;
        const tinygltf::Node& source = gltf.nodes[index];
        Node node;
        node.name = source.name.empty() ? "node" + std::to_string(index) : source.name;
        node.parent = parent;
        // A mesh index beyond the list becomes -1, so Instantiate can use any index from 0 up
        // without a further check.
        node.mesh = source.mesh < static_cast<int>(model->meshes.size()) ? source.mesh : -1;
        ConvertNodeTransform(source, node);
        model->nodes.push_back(node);
        // Taken before the children are added, because they extend the list. An index also stays
        // valid when the vector reallocates, which a reference would not.
        const int self = static_cast<int>(model->nodes.size()) - 1;
        for (int child : source.children) add(child, self, depth + 1);
    };
    for (int root : roots) add(root, -1, 0);
    return model;
}

// The root is named after the last part of the path: "models/crate.gltf" gives "crate.gltf". Nodes
// without a parent hang below it.
GameObject* Model::Instantiate(GameObject* parent) const {
    const size_t slash = name.find_last_of('/');
    GameObject* root = GameObject::Create(slash == std::string::npos ? name : name.substr(slash + 1), parent);
    std::vector<GameObject*> created;
    created.reserve(nodes.size());
    for (const Node& node : nodes) {
        // created[i] belongs to nodes[i], so every node must add exactly one entry. The parent's
        // entry exists already because it comes earlier in the list.
        GameObject* object = GameObject::Create(node.name, node.parent >= 0 ? created[node.parent] : root);
        object->transform().SetLocalPosition(node.position);
        object->transform().SetLocalRotation(node.rotation);
        object->transform().SetLocalScale(node.scale);
        // Instances share the model's meshes, so editing one through a renderer changes them all.
        if (node.mesh >= 0) object->AddComponent<MeshRenderer>()->SetMesh(meshes[node.mesh]);
        created.push_back(object);
    }
    return root;
}

// A model that cannot be loaded yields a magenta box with the path in its name, so the gap shows
// in the scene and callers still get an object to work with.
GameObject* Model::Spawn(const std::string& path, GameObject* parent) {
    if (const auto model = AssetDatabase::Load<Model>(path)) return model->Instantiate(parent);
    GameObject* missing = GameObject::Create(path + " (missing)", parent);
    auto* renderer = missing->AddComponent<MeshRenderer>();
    renderer->SetMesh(Primitives::ByName("Box"));
    renderer->SetSharedMaterial(Material::Placeholder());
    return missing;
}

}  // namespace platform
