/*
 * Resolves mesh paths to built-in shapes or to the meshes of a loaded model, and derives bounds,
 * normals and defaults from a mesh's raw arrays. Code that edits the arrays calls Apply
 * afterwards, which brings the derived data into line and raises the version. Normals can be
 * computed from the triangles' winding, or the winding corrected from the normals.
 */
#include "platform/render/Mesh.h"

#include <glm/geometric.hpp>

#include <algorithm>

#include "platform/data/AssetDatabase.h"
#include "platform/render/Model.h"
#include "platform/render/Primitives.h"

namespace platform {

namespace {
uint32_t NextMeshId() {
    static uint32_t next = 1;
    return next++;
}
}  // namespace

Mesh::Mesh() : id_(NextMeshId()) {}

std::shared_ptr<Mesh> Mesh::LoadAsset(const std::string& path, std::string& error) {
    constexpr std::string_view kBuiltin = "builtin/";
    if (path.starts_with(kBuiltin)) {
        auto mesh = Primitives::ByName(path.substr(kBuiltin.size()));
        if (!mesh) error = "no built-in mesh '" + path + "' (Box, Sphere, Cylinder, Capsule, Plane, Quad)";
        return mesh;
    }
    const size_t hash = path.find('#');
    // Without a '#', `hash` is npos and the whole path is the file name.
    const std::string file = path.substr(0, hash);
    const std::shared_ptr<Model> model = AssetDatabase::Load<Model>(file);
    if (!model) {
        error = "its model '" + file + "' could not be loaded";
        return nullptr;
    }
    if (model->meshes.empty()) {
        error = file + " has no meshes";
        return nullptr;
    }
    // The pointer is the model's own mesh, so an edit reaches everyone who loaded it.
    if (hash == std::string::npos) return model->meshes.front();
    const std::string meshName = path.substr(hash + 1);
    for (const auto& mesh : model->meshes)
        if (mesh->name == meshName) return mesh;
    error = file + " has no mesh named '" + meshName + "'";
    return nullptr;
}

void Mesh::Apply() {
    if (positions.empty()) {
        bounds_ = {};
    } else {
        // Starting from the first point instead of zero keeps the origin out of the box when the
        // mesh lies away from it.
        bounds_.min = bounds_.max = positions.front();
        for (const Vector3& p : positions) {
            bounds_.min = glm::min(bounds_.min, p);
            bounds_.max = glm::max(bounds_.max, p);
        }
    }
    // Normals of the right count are kept, so code that moves vertices must call
    // RecalculateNormals itself.
    if (normals.size() != positions.size()) RecalculateNormals();
    if (uvs.size() != positions.size()) uvs.resize(positions.size(), Vector2(0));
    if (subMeshes.empty()) subMeshes.push_back({0, static_cast<uint32_t>(indices.size())});
    ++version_;
}

void Mesh::RecalculateNormals() {
    normals.assign(positions.size(), Vector3(0));
    for (size_t i = 0; i + 2 < indices.size(); i += 3) {
        const Vector3& a = positions[indices[i]];
        const Vector3 face = glm::cross(positions[indices[i + 1]] - a, positions[indices[i + 2]] - a);
        // The cross product is left unnormalised: its length is twice the triangle's area, so
        // larger faces weigh more in a shared vertex's normal.
        for (size_t k = 0; k < 3; ++k) normals[indices[i + k]] += face;
    }
    for (Vector3& n : normals) n = math::SafeNormalize(n);
}

// Needs one normal per position, since normals are looked up by vertex index.
void Mesh::OrientToNormals() {
    for (size_t i = 0; i + 2 < indices.size(); i += 3) {
        const Vector3& a = positions[indices[i]];
        const Vector3 face = glm::cross(positions[indices[i + 1]] - a, positions[indices[i + 2]] - a);
        const Vector3 expected = normals[indices[i]] + normals[indices[i + 1]] + normals[indices[i + 2]];
        // Swapping the last two corners reverses the cross product. A degenerate triangle gives a
        // dot product of 0 and stays as it is.
        if (glm::dot(face, expected) < 0) std::swap(indices[i + 1], indices[i + 2]);
    }
}

}  // namespace platform
