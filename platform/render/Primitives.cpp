/*
 * Builds the basic shapes as indexed meshes with positions, normals and UVs. Most of the geometry
 * comes from AddGrid, which samples a small function over a u-v grid; AddDisc adds the cylinder's
 * caps. Both append to the mesh they are given, so a shape can combine several parts before Finish
 * completes it. ByName keeps one instance per requested name, while the other builders return a
 * new mesh on every call.
 */
#include "platform/render/Primitives.h"

#include <glm/geometric.hpp>

#include <cmath>
#include <map>
#include <string>

namespace platform {

namespace {

constexpr float kPi = 3.14159265358979f;

// Call this last, once all vertices and indices are in. AddGrid and AddDisc use one fixed index
// order whichever way the surface faces, and leave matching it to the normals to OrientToNormals.
std::shared_ptr<Mesh> Finish(std::shared_ptr<Mesh> mesh, const char* name) {
    mesh->name = name;
    mesh->OrientToNormals();
    mesh->Apply();
    return mesh;
}

// A grid of (columns + 1) x (rows + 1) vertices from `vertex(u, v, position, normal)`, two
// triangles per cell.
template <class Vertex>
void AddGrid(Mesh& mesh, int columns, int rows, Vertex vertex) {
    // Indices are offset by the vertices already present, so the second face of a box starts at 4.
    const auto base = static_cast<uint32_t>(mesh.positions.size());
    for (int r = 0; r <= rows; ++r) {
        for (int c = 0; c <= columns; ++c) {
            // Both counts must be at least 1, since they are divisors here. On a closed surface
            // the last column repeats the first one's positions with u = 1, so the texture does
            // not run backwards across the seam.
            const float u = static_cast<float>(c) / columns, v = static_cast<float>(r) / rows;
            Vector3 position, normal;
            vertex(u, v, position, normal);
            mesh.positions.push_back(position);
            mesh.normals.push_back(normal);
            mesh.uvs.emplace_back(u, v);
        }
    }
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < columns; ++c) {
            // With 2 columns a row has 3 vertices, so in an empty mesh the cell at r = 1, c = 0
            // has i = 3 and up = 6, giving triangles 3, 4, 6 and 4, 7, 6.
            const uint32_t i = base + r * (columns + 1) + c, up = i + columns + 1;
            mesh.indices.insert(mesh.indices.end(), {i, i + 1, up, i + 1, up + 1, up});
        }
    }
}

// A point on a surface of revolution about y: u from 0 to 1 turns from +z toward -x, so that a
// texture reads left to right for a viewer outside.
Vector3 Around(float u, float radius, float y) {
    const float angle = u * 2 * kPi;
    // A quarter turn, u = 0.25, lands on (-radius, y, 0). With a unit radius and y = 0 the result
    // also serves as a sideways normal.
    return {-std::sin(angle) * radius, y, std::cos(angle) * radius};
}

// The rim gets its own vertices with a vertical normal, which keeps the edge to the cylinder's
// side sharp. Its last vertex repeats the first, so the triangle fan closes without wrapping the
// index.
void AddDisc(Mesh& mesh, int segments, float y, float radius, float facing) {
    const auto centre = static_cast<uint32_t>(mesh.positions.size());
    mesh.positions.emplace_back(0, y, 0);
    mesh.normals.emplace_back(0, facing, 0);
    mesh.uvs.emplace_back(0.5f, 0.5f);
    for (int s = 0; s <= segments; ++s) {
        const Vector3 p = Around(static_cast<float>(s) / segments, radius, y);
        mesh.positions.push_back(p);
        mesh.normals.emplace_back(0, facing, 0);
        mesh.uvs.emplace_back(0.5f + p.x / (2 * radius), 0.5f + p.z / (2 * radius));
    }
    for (int s = 0; s < segments; ++s)
        mesh.indices.insert(mesh.indices.end(), {centre, centre + 1 + s, centre + 2 + s});
}

}  // namespace

std::shared_ptr<Mesh> Primitives::Box() {
    auto mesh = std::make_shared<Mesh>();
    const Vector3 axes[6] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
    for (const Vector3& n : axes) {
        // Two edges of the face so that u runs left to right and v bottom to top seen from outside.
        const Vector3 up = std::abs(n.y) > 0.5f ? Vector3(0, 0, n.y > 0 ? 1 : -1) : Vector3(0, 1, 0);
        // For the +x face this gives +z, so u = v = 0 is the corner (0.5, -0.5, -0.5). The top and
        // bottom need a different up vector, because one parallel to n would make the cross
        // product zero and collapse the face.
        const Vector3 right = glm::cross(n, up);
        AddGrid(*mesh, 1, 1, [&](float u, float v, Vector3& p, Vector3& normal) {
            p = (n + right * (u * 2 - 1) + up * (v * 2 - 1)) * 0.5f;
            normal = n;
        });
    }
    return Finish(mesh, "Box");
}

std::shared_ptr<Mesh> Primitives::Sphere(int segments, int rings) {
    auto mesh = std::make_shared<Mesh>();
    AddGrid(*mesh, segments, rings, [](float u, float v, Vector3& p, Vector3& n) {
        const float polar = (1 - v) * kPi;  // 0 at the top
        // On a unit sphere the point is its own normal. The pole rows keep one vertex per column,
        // all at practically the same point but with different u.
        n = Around(u, std::sin(polar), std::cos(polar));
        p = n * 0.5f;
    });
    return Finish(mesh, "Sphere");
}

std::shared_ptr<Mesh> Primitives::Cylinder(int segments) {
    auto mesh = std::make_shared<Mesh>();
    AddGrid(*mesh, segments, 1, [](float u, float v, Vector3& p, Vector3& n) {
        p = Around(u, 0.5f, v * 2 - 1);
        n = Around(u, 1, 0);
    });
    AddDisc(*mesh, segments, 1, 0.5f, 1);
    AddDisc(*mesh, segments, -1, 0.5f, -1);
    return Finish(mesh, "Cylinder");
}

std::shared_ptr<Mesh> Primitives::Capsule(int segments, int capRings) {
    auto mesh = std::make_shared<Mesh>();
    // Rings from the bottom pole to the top pole: a hemisphere, the straight part, a hemisphere.
    const int rows = capRings * 2 + 1;
    // With 6 cap rings there are 13 rows of cells: vertex rows 0 to 6 form the lower cap and 7 to
    // 13 the upper. Rows 6 and 7 both lie on an equator, at y = -0.5 and 0.5, so the cells between
    // them form the straight part.
    AddGrid(*mesh, segments, rows, [&](float u, float v, Vector3& p, Vector3& n) {
        // Rounding recovers the row number from v; truncating could land one row low after the
        // float division.
        const int row = static_cast<int>(std::lround(v * rows));
        const bool top = row > capRings;
        const float polar = top ? (1 - static_cast<float>(row - capRings - 1) / capRings) * kPi / 2
                                : kPi - static_cast<float>(row) / capRings * kPi / 2;
        n = Around(u, std::sin(polar), std::cos(polar));
        p = n * 0.5f + Vector3(0, top ? 0.5f : -0.5f, 0);
    });
    // v follows the height rather than the ring count.
    for (size_t i = 0; i < mesh->positions.size(); ++i) mesh->uvs[i].y = (mesh->positions[i].y + 1) / 2;
    return Finish(mesh, "Capsule");
}

std::shared_ptr<Mesh> Primitives::Plane(int cells) {
    auto mesh = std::make_shared<Mesh>();
    AddGrid(*mesh, cells, cells, [](float u, float v, Vector3& p, Vector3& n) {
        // The size stays 10 x 10 whatever the cell count, which changes just the vertex density.
        p = {(u - 0.5f) * 10, 0, (v - 0.5f) * 10};
        n = {0, 1, 0};
    });
    return Finish(mesh, "Plane");
}

std::shared_ptr<Mesh> Primitives::Quad() {
    auto mesh = std::make_shared<Mesh>();
    AddGrid(*mesh, 1, 1, [](float u, float v, Vector3& p, Vector3& n) {
        p = {u - 0.5f, v - 0.5f, 0};
        n = {0, 0, -1};
    });
    return Finish(mesh, "Quad");
}

std::shared_ptr<Mesh> Primitives::ByName(std::string_view name) {
    // Callers asking for the same name share one mesh, so an edit by one shows for all. "Box" and
    // "Cube" are separate keys and get separate meshes.
    static std::map<std::string, std::shared_ptr<Mesh>, std::less<>> shared;
    if (auto it = shared.find(name); it != shared.end()) return it->second;
    std::shared_ptr<Mesh> mesh;
    if (name == "Box" || name == "Cube")
        mesh = Box();
    else if (name == "Sphere")
        mesh = Sphere();
    else if (name == "Cylinder")
        mesh = Cylinder();
    else if (name == "Capsule")
        mesh = Capsule();
    else if (name == "Plane")
        mesh = Plane();
    else if (name == "Quad")
        mesh = Quad();
    // Unknown names are not stored, so they do not fill the map with empty entries.
    if (mesh) shared.emplace(std::string(name), mesh);
    return mesh;
}

}  // namespace platform
