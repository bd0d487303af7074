/*
 * Turns a plan rectangle and a few heights into sloping faces, drawn from above and below, plus
 * two end triangles when there is no hip. Build checks the fields, lays out the outline in ridge
 * coordinates and passes the slopes through Face into one mesh. Point maps those coordinates to x
 * and z, so one layout serves both ridge directions.
 */
#include "game/town/RoofBuilder.h"

#include <cmath>

#include "game/town/MeshBuilder.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/data/TypeRegistry.h"

using platform::Vector2;
using platform::Vector3;

namespace {
const bool registered = platform::TypeRegistry::Add<RoofBuilder>().done();
constexpr int kRoof = 0, kGable = 1;
}  // namespace

void RoofBuilder::Reflect(platform::FieldVisitor& v) {
    platform::Field(v, "min", min);
    platform::Field(v, "max", max);
    platform::Field(v, "eaves", eaves);
    platform::Field(v, "rise", rise);
    platform::Field(v, "overhang", overhang);
    platform::Field(v, "ridgeAlongX", ridgeAlongX);
    platform::Field(v, "hip", hip);
    platform::Field(v, "roof", roof);
    platform::Field(v, "gable", gable);
}

void RoofBuilder::Awake() {
    if (!built_) Build();
}

Vector3 RoofBuilder::Point(float a, float y, float c) const {
    return ridgeAlongX ? Vector3(a, y, c) : Vector3(c, y, a);
}

// UVs in metres: along the eaves and up the slope, so that tile rows run parallel to the eaves.
void RoofBuilder::Face(MeshBuilder& mesh, const std::array<Vector3, 4>& p) const {
    Vector3 normal = glm::cross(p[1] - p[0], p[2] - p[0]);
    if (glm::length(normal) < 1e-6f) normal = glm::cross(p[2] - p[0], p[3] - p[0]);
    normal = glm::normalize(normal);
    // The axis swap in Point reverses the corners' turning sense, so the cross product can point
    // down.
    if (normal.y < 0) normal = -normal;
    // The first two corners must be the eave's ends: u runs along them and v is the distance from
    // their line.
    const Vector3 eaveDir = glm::normalize(p[1] - p[0]);
    std::array<Vector2, 4> uvs;
    for (int i = 0; i < 4; ++i) {
        const Vector3 offset = p[i] - p[0];
        const float u = glm::dot(offset, eaveDir);
        const float v = glm::length(offset - eaveDir * u);
        uvs[i] = {u, v};
    }
    mesh.Quad(kRoof, p, normal, uvs);
    mesh.Quad(kGable, p, -normal, uvs);  // the underside, seen under the eaves
}

bool RoofBuilder::Build() {
    // Set before the checks, so Awake does not try and log a failed roof again.
    built_ = true;
    if (max.x <= min.x || max.y <= min.y || rise <= 0 || overhang < 0) {
        const char* field = rise <= 0 ? "rise" : overhang < 0 ? "overhang" : "max";
        platform::Log::Error("{}: RoofBuilder.{}: the roof cannot be built (max must lie beyond min, rise above 0, "
                             "overhang not below 0)", gameObject().Path(), field);
        return false;
    }
    // a runs along the ridge, c across it.
    const float a0 = ridgeAlongX ? min.x : min.y, a1 = ridgeAlongX ? max.x : max.y;
    const float c0 = ridgeAlongX ? min.y : min.x, c1 = ridgeAlongX ? max.y : max.x;
    const float half = (c1 - c0) / 2, mid = (c0 + c1) / 2;
    const float slope = rise / half;
    // The overhang carries the slope on downwards, so the roof still meets the wall tops at eaves.
    // Walls 8 m apart with rise 2, eaves 2.8 and overhang 0.4 give slope 0.5, ridge 4.8 and edge
    // 2.6.
    const float ridge = eaves + rise, edge = eaves - overhang * slope;
    const float e0 = a0 - overhang, e1 = a1 + overhang, f0 = c0 - overhang, f1 = c1 + overhang;
    // A hip's ridge stops short of the ends by as much as the roof is deep, so all slopes match.
    const float inset = hip ? std::min(half + overhang, (e1 - e0) / 2) : 0;
    const float r0 = e0 + inset, r1 = e1 - inset;

    MeshBuilder mesh(2);
    Face(mesh, {Point(e0, edge, f0), Point(e1, edge, f0), Point(r1, ridge, mid), Point(r0, ridge, mid)});
    Face(mesh, {Point(e1, edge, f1), Point(e0, edge, f1), Point(r0, ridge, mid), Point(r1, ridge, mid)});
    if (hip) {
        // The ridge point is given twice, which makes the quad a triangle; the first three corners
        // still differ and give the normal.
        Face(mesh, {Point(e0, edge, f1), Point(e0, edge, f0), Point(r0, ridge, mid), Point(r0, ridge, mid)});
        Face(mesh, {Point(e1, edge, f0), Point(e1, edge, f1), Point(r1, ridge, mid), Point(r1, ridge, mid)});
    } else {
        // The gable walls, flush with the end walls below them.
        const Vector3 outward = Point(-1, 0, 0) - Point(0, 0, 0);
        mesh.Triangle(kGable, Point(a0, eaves, c0), Point(a0, eaves, c1), Point(a0, ridge, mid), outward);
        mesh.Triangle(kGable, Point(a1, eaves, c0), Point(a1, eaves, c1), Point(a1, ridge, mid), -outward);
    }
    MeshBuilder::Attach(gameObject(), mesh.Build("Roof"), {roof, gable});
    return true;
}
