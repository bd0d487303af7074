/*
 * Instantiates a model and gives its skinned nodes a SkinnedMeshRenderer. The file is used twice:
 * as a Model asset, which builds the objects, and as raw glTF, which supplies joints, weights and
 * bind poses. NodePaths links the two, since a node's path finds its object below the root. For
 * each skinned node AttachSkin copies the mesh, fills in the skin data, binds the bones and
 * retires the plain renderer. If one node fails, the whole instance is destroyed.
 */
#include "platform/anim/GltfSkinLoader.h"

#include <tiny_gltf.h>

#include <glm/gtc/type_ptr.hpp>

#include "platform/anim/GltfAccessor.h"
#include "platform/anim/GltfClipLoader.h"
#include "platform/core/Engine.h"
#include "platform/data/AssetDatabase.h"
#include "platform/render/GlShaders.h"
#include "platform/render/Mesh.h"
#include "platform/render/Model.h"
#include "platform/render/SkinnedMeshRenderer.h"

namespace platform {

namespace {

// Returns the accessor index, or -1 when the primitive lacks the attribute.
int AttributeOf(const tinygltf::Primitive& primitive, const char* name) {
    const auto it = primitive.attributes.find(name);
    return it == primitive.attributes.end() ? -1 : it->second;
}

// The mesh with the joints and weights of its primitives, in the order Model appended their
// vertices.
bool ReadSkinData(const tinygltf::Model& gltf, const tinygltf::Mesh& source, size_t jointCount, Mesh& mesh,
                  std::string& error) {
    // Each primitive's data is appended to the same arrays, so the primitives must be taken in
    // file order for joints[i] and weights[i] to belong to positions[i].
    for (const tinygltf::Primitive& primitive : source.primitives) {
        const int joints = AttributeOf(primitive, "JOINTS_0"), weights = AttributeOf(primitive, "WEIGHTS_0");
        const int positions = AttributeOf(primitive, "POSITION");
        if (joints < 0 || weights < 0) {
            error = "a skinned primitive has no JOINTS_0 or WEIGHTS_0";
            return false;
        }
        std::vector<int> indices;
        std::vector<float> amounts;
        if (!GltfAccessor::ReadIntegers(gltf, joints, 4, indices, error) ||
            !GltfAccessor::ReadFloats(gltf, weights, 4, amounts, error))
            return false;
        // The position accessor is indexed directly here, hence its own bounds check. Joints and
        // weights both hold four numbers per vertex, so 100 positions need 400 of each.
        if (positions < 0 || positions >= static_cast<int>(gltf.accessors.size()) ||
            indices.size() != gltf.accessors[positions].count * 4 || amounts.size() != indices.size()) {
            error = "a skinned primitive's joints or weights do not match its vertices";
            return false;
        }
        for (size_t v = 0; v < indices.size(); v += 4) {
            for (int c = 0; c < 4; ++c) {
                // Indices come from unsigned data, so only the upper bound matters. In a skin of
                // 20 joints, index 255 with weight 0 is reset to 0, while the same index with a
                // weight above 0 is an error.
                if (indices[v + c] < static_cast<int>(jointCount)) continue;
                if (amounts[v + c] > 0) {
                    error = "a vertex names a joint the skin does not have";
                    return false;
                }
                indices[v + c] = 0;  // unweighted: any joint the shader can index will do
            }
            mesh.joints.emplace_back(indices[v], indices[v + 1], indices[v + 2], indices[v + 3]);
            mesh.weights.emplace_back(amounts[v], amounts[v + 1], amounts[v + 2], amounts[v + 3]);
        }
    }
    // The positions come from Model and the joints from the raw file; a difference in count would
    // attach weights to the wrong vertices.
    if (mesh.joints.size() != mesh.positions.size()) {
        error = "the skin's vertices do not match the mesh's";
        return false;
    }
    return true;
}

// Appends one matrix per joint, in the skin's joint order, to a mesh whose bindPoses are still
// empty. The joint count must lie between 1 and the number the shaders can hold.
bool ReadBindPoses(const tinygltf::Model& gltf, const tinygltf::Skin& skin, Mesh& mesh, std::string& error) {
    const size_t count = skin.joints.size();
    if (count == 0 || count > static_cast<size_t>(GlShaders::kMaxJoints)) {
        error = "a skin has " + std::to_string(count) + " joints; 1 to " +
                std::to_string(GlShaders::kMaxJoints) + " are drawn";
        return false;
    }
    std::vector<float> matrices;
    if (skin.inverseBindMatrices >= 0 &&
        !GltfAccessor::ReadFloats(gltf, skin.inverseBindMatrices, 16, matrices, error))
        return false;
    // A skin may leave the matrices out, and then each joint gets the identity. If they are given,
    // there must be 16 floats for each joint.
    if (skin.inverseBindMatrices >= 0 && matrices.size() != count * 16) {
        error = "a skin's inverse bind matrices do not match its joints";
        return false;
    }
    // glTF's x axis is mirrored in the engine's frame, on both sides of each matrix.
    const Matrix4 mirror = glm::scale(Matrix4(1), Vector3(-1, 1, 1));
    for (size_t i = 0; i < count; ++i) {
        // make_mat4 reads column by column, which is also how glTF stores a matrix.
        const Matrix4 m = matrices.empty() ? Matrix4(1) : glm::make_mat4(&matrices[i * 16]);
        // The mirror is its own inverse, so this expresses the same transform in mirrored
        // coordinates: a translation of (2, 3, 4) becomes (-2, 3, 4).
        mesh.bindPoses.push_back(mirror * m * mirror);
    }
    return true;
}

// Copies the geometry but no joints, weights or bind poses, since the readers append to those and
// rely on finding them empty. The Model's shared mesh stays unchanged, so nodes that use one mesh
// with different skins do not mix their data.
std::shared_ptr<Mesh> SkinnedCopy(const Mesh& base) {
    auto mesh = std::make_shared<Mesh>();  // a mesh of its own: the renderer caches by mesh
    mesh->name = base.name;
    mesh->positions = base.positions;
    mesh->normals = base.normals;
    mesh->uvs = base.uvs;
    mesh->indices = base.indices;
    mesh->subMeshes = base.subMeshes;
    mesh->defaultMaterials = base.defaultMaterials;
    return mesh;
}

// `node` must have a skin index of 0 or more and a non-empty path, which Instantiate ensures. A
// false return can leave earlier nodes already changed, so the caller has to discard `root`.
bool AttachSkin(const tinygltf::Model& gltf, const Model& model, const std::vector<std::string>& paths,
                int node, GameObject& root, std::string& error) {
    const tinygltf::Node& source = gltf.nodes[node];
    GameObject* object = root.Find(paths[node]);
    if (!object || source.mesh < 0 || source.mesh >= static_cast<int>(model.meshes.size()) ||
        source.skin >= static_cast<int>(gltf.skins.size())) {
        error = "node '" + paths[node] + "' has a skin but no mesh";
        return false;
    }
    const tinygltf::Skin& skin = gltf.skins[source.skin];
    std::shared_ptr<Mesh> mesh = SkinnedCopy(*model.meshes[source.mesh]);
    // Bind poses go first because they reject a skin without joints; ReadSkinData then knows that
    // joint 0 exists when it resets an unused index.
    if (!ReadBindPoses(gltf, skin, *mesh, error) ||
        !ReadSkinData(gltf, gltf.meshes[source.mesh], skin.joints.size(), *mesh, error)) {
        error = "node '" + paths[node] + "': " + error;
        return false;
    }
    // Apply comes after the joints, weights and bind poses are in place and before the renderer
    // receives the mesh.
    mesh->Apply();
    auto* renderer = object->AddComponent<SkinnedMeshRenderer>();
    renderer->SetMesh(mesh);
    // Vertex joint indices and bindPoses both count in the order of skin.joints, so bones must
    // follow it too. An invalid joint still adds a null entry; leaving it out would shift every
    // bone after it.
    for (int joint : skin.joints) {
        GameObject* bone =
            joint >= 0 && joint < static_cast<int>(paths.size()) ? root.Find(paths[joint]) : nullptr;
        renderer->bones.emplace_back(bone);
    }
    // The plain renderer Model gave the node steps aside at once and goes at the end of the frame.
    for (const auto& component : object->components())
        if (auto* plain = dynamic_cast<MeshRenderer*>(component.get()); plain && plain != renderer) {
            plain->SetEnabled(false);
            Engine::current().Destroy(plain);
        }
    return true;
}

}  // namespace

// Returns the new root, or null with `error` set. Both reads of the file happen before the objects
// are created, so a failure there leaves nothing to undo.
GameObject* GltfSkinLoader::Instantiate(const std::string& path, GameObject* parent, std::string& error) {
    const std::shared_ptr<Model> model = AssetDatabase::TryLoad<Model>(path, error);
    if (!model) return nullptr;
    tinygltf::Model gltf;
    if (!GltfClipLoader::ReadFile(path, gltf, error)) return nullptr;
    const std::vector<std::string> paths = GltfClipLoader::NodePaths(gltf);
    GameObject* root = model->Instantiate(parent);
    for (size_t node = 0; node < gltf.nodes.size(); ++node) {
        // An empty path marks a node the scene does not reach, so there is no object to attach a
        // skin to.
        if (gltf.nodes[node].skin < 0 || paths[node].empty()) continue;
        if (!AttachSkin(gltf, *model, paths, static_cast<int>(node), *root, error)) {
            error = path + ": " + error;
            // Removes the half-skinned instance at once, so it does not linger until the end of
            // the frame.
            Engine::current().DestroyImmediate(root);
            return nullptr;
        }
    }
    return root;
}

}  // namespace platform
