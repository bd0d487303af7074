/*
 * Collects flat faces into one vertex and index list per submesh, then joins the lists into a
 * single mesh. Quad, Triangle and Box all end in Polygon, which stores the corners and settles the
 * winding. Build turns the parts into submeshes in their numbered order, and Attach puts the mesh
 * on an object with a material list in that same order. Corners are not shared between faces, so
 * each face keeps its own normal and texture coordinates.
 */
#include "game/town/MeshBuilder.h"

#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/render/MeshRenderer.h"

using platform::Vector2;
using platform::Vector3;

namespace {

// Planar UVs in metres across the face's main direction, running left to right as seen from in
// front (the frame is left-handed: looking along +z, +x is to the right).
Vector2 PlanarUv(const Vector3& p, const Vector3& normal) {
    // The largest component of the normal picks the plane; on a tie x goes before z, and z before
    // y. Coordinates come from the position, not from the face's corner, so the texture runs on
    // across neighbouring faces in one plane. A floor point (4, 3, 7) gets (4, 7).
    const Vector3 n = glm::abs(normal);
    if (n.x >= n.y && n.x >= n.z) return {normal.x > 0 ? p.z : -p.z, p.y};
    if (n.z >= n.y) return {normal.z > 0 ? -p.x : p.x, p.y};
    return {p.x, p.z};
}

}  // namespace

MeshBuilder::MeshBuilder(int subMeshCount) : parts_(static_cast<size_t>(subMeshCount)) {}

// Needs at least three corners, the first three not in one line, in order around a convex outline,
// and a normal that is not zero but may have any length.
void MeshBuilder::Polygon(int subMesh, const Vector3* corners, const Vector2* uvs, int count, const Vector3& normal) {
    // A face for a submesh that does not exist is dropped without a message.
    if (subMesh < 0 || subMesh >= static_cast<int>(parts_.size())) return;
    Part& part = parts_[static_cast<size_t>(subMesh)];
    // Indices count within this part only; Build shifts them when the parts are joined.
    const auto base = static_cast<uint32_t>(part.positions.size());
    const Vector3 n = glm::normalize(normal);
    for (int i = 0; i < count; ++i) {
        part.positions.push_back(corners[i]);
        part.normals.push_back(n);
        part.uvs.push_back(uvs[i]);
    }
    // A fan; wound so that the face looks along its normal whatever order the corners came in.
    const bool flip = glm::dot(glm::cross(corners[1] - corners[0], corners[2] - corners[0]), n) < 0;
    // A quad at base 0 gives 0,1,2 and 0,2,3, or flipped 0,2,1 and 0,3,2.
    for (int i = 1; i + 1 < count; ++i) {
        const uint32_t b = base + static_cast<uint32_t>(i), c = b + 1;
        part.indices.insert(part.indices.end(), {base, flip ? c : b, flip ? b : c});
    }
}

void MeshBuilder::Quad(int subMesh, const Vector3& p0, const Vector3& p1, const Vector3& p2, const Vector3& p3,
                       const Vector3& normal) {
    const Vector3 corners[4] = {p0, p1, p2, p3};
    Vector2 uvs[4];
    for (int i = 0; i < 4; ++i) uvs[i] = PlanarUv(corners[i], normal);
    Polygon(subMesh, corners, uvs, 4, normal);
}

// For callers that bring their own texture coordinates in place of the planar ones.
void MeshBuilder::Quad(int subMesh, const std::array<Vector3, 4>& corners, const Vector3& normal,
                       const std::array<Vector2, 4>& uvs) {
    Polygon(subMesh, corners.data(), uvs.data(), 4, normal);
}

void MeshBuilder::Triangle(int subMesh, const Vector3& a, const Vector3& b, const Vector3& c, const Vector3& normal) {
    const Vector3 corners[3] = {a, b, c};
    Vector2 uvs[3];
    for (int i = 0; i < 3; ++i) uvs[i] = PlanarUv(corners[i], normal);
    Polygon(subMesh, corners, uvs, 3, normal);
}

void MeshBuilder::Box(const Vector3& lo, const Vector3& hi, const FaceMaterials& faces) {
    // Corners 0 to 3 go around the low z side and 4 to 7 repeat them at high z, so corner i + 4
    // lies straight behind corner i.
    const Vector3 c[8] = {{lo.x, lo.y, lo.z}, {hi.x, lo.y, lo.z}, {hi.x, hi.y, lo.z}, {lo.x, hi.y, lo.z},
                          {lo.x, lo.y, hi.z}, {hi.x, lo.y, hi.z}, {hi.x, hi.y, hi.z}, {lo.x, hi.y, hi.z}};
    Quad(faces[0], c[0], c[4], c[7], c[3], {-1, 0, 0});
    Quad(faces[1], c[1], c[2], c[6], c[5], {1, 0, 0});
    Quad(faces[2], c[0], c[1], c[5], c[4], {0, -1, 0});
    Quad(faces[3], c[3], c[7], c[6], c[2], {0, 1, 0});
    Quad(faces[4], c[0], c[3], c[2], c[1], {0, 0, -1});
    Quad(faces[5], c[4], c[5], c[6], c[7], {0, 0, 1});
}

// Judged by indices, so a builder whose faces were all dropped still counts as empty.
bool MeshBuilder::empty() const {
    for (const Part& part : parts_)
        if (!part.indices.empty()) return false;
    return true;
}

std::shared_ptr<platform::Mesh> MeshBuilder::Build(const char* name) const {
    auto mesh = std::make_shared<platform::Mesh>();
    mesh->name = name;
    for (const Part& part : parts_) {
        // Both offsets must be taken before this part is appended. If the first part has 4
        // vertices, index 0 of the second becomes 4.
        const auto base = static_cast<uint32_t>(mesh->positions.size());
        const auto start = static_cast<uint32_t>(mesh->indices.size());
        mesh->positions.insert(mesh->positions.end(), part.positions.begin(), part.positions.end());
        mesh->normals.insert(mesh->normals.end(), part.normals.begin(), part.normals.end());
        mesh->uvs.insert(mesh->uvs.end(), part.uvs.begin(), part.uvs.end());
        for (uint32_t index : part.indices) mesh->indices.push_back(base + index);
        // A part without faces still adds a submesh of zero indices; leaving it out would shift
        // the later submeshes onto the wrong materials.
        mesh->subMeshes.push_back({start, static_cast<uint32_t>(part.indices.size())});
    }
    mesh->Apply();
    return mesh;
}

void MeshBuilder::Attach(platform::GameObject& object, std::shared_ptr<platform::Mesh> mesh,
                         const std::vector<platform::Asset<platform::Material>>& materials) {
    auto* renderer = object.AddComponent<platform::MeshRenderer>();
    // Material i belongs to submesh i, so the list must follow the submesh numbers used while
    // adding faces.
    renderer->materials = materials;
    renderer->isStatic = true;
    renderer->SetMesh(std::move(mesh));
}
