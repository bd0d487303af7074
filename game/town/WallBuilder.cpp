/*
 * Cuts each straight run into solid boxes around its openings, and adds every box both to one
 * shared mesh and as a collider. Build keeps the runs that pass Check, finds the middle of the
 * plan and fixes the sub-mesh numbers before BuildWall runs, since the later steps rely on all
 * three. BuildWall then walks a run from start to end, calling Piece for solid parts and Pane and
 * Frame for windows. Positions are measured along the run and across it, and become x and z only
 * when a box or quad is made.
 */
#include "game/town/WallBuilder.h"

#include <algorithm>
#include <cmath>

#include "game/town/MeshBuilder.h"
#include "game/town/StaticBoxes.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/data/TypeRegistry.h"

using platform::Vector2;
using platform::Vector3;

namespace {
const bool registered = platform::TypeRegistry::Add<WallBuilder>().done();

constexpr int kOutside = 0, kInside = 1;
constexpr float kPaneDepth = 0.03f;  // metres: the collider that keeps the player out of a window
// Window frames, metres: the bars round the pane, how deep they are, and the sill under it.
constexpr float kFrameBar = 0.06f, kFrameDepth = 0.08f, kSillDrop = 0.05f, kSillReach = 0.06f;
constexpr float kMullionFrom = 1.1f;  // windows this wide or wider get a bar down the middle

float Length(const WallBuilder::Wall& wall) { return glm::length(wall.to - wall.from); }
// Divides by the run's length, so it is only for runs that Check has passed.
Vector2 Direction(const WallBuilder::Wall& wall) { return (wall.to - wall.from) / Length(wall); }
// The run's left, seen from above looking from `from` to `to` (x, z).
Vector2 Across(const WallBuilder::Wall& wall) {
    const Vector2 d = Direction(wall);
    return {-d.y, d.x};
}
}  // namespace

void WallBuilder::Opening::Reflect(platform::FieldVisitor& v) {
    platform::Field(v, "at", at);
    platform::Field(v, "width", width);
    platform::Field(v, "height", height);
    platform::Field(v, "sill", sill);
}

void WallBuilder::Wall::Reflect(platform::FieldVisitor& v) {
    platform::Field(v, "from", from);
    platform::Field(v, "to", to);
    platform::Field(v, "interior", interior);
    platform::Field(v, "openings", openings);
}

void WallBuilder::Reflect(platform::FieldVisitor& v) {
    platform::Field(v, "baseHeight", baseHeight);
    platform::Field(v, "height", height);
    platform::Field(v, "thickness", thickness);
    platform::Field(v, "outside", outside);
    platform::Field(v, "inside", inside);
    platform::Field(v, "glass", glass);
    platform::Field(v, "trim", trim);
    platform::Field(v, "walls", walls);
}

void WallBuilder::Awake() {
    // A call to Build before Awake sets the flag, which keeps the mesh and colliders from being
    // added twice.
    if (!built_) Build();
}

void WallBuilder::Report(const std::string& field, const std::string& problem) const {
    platform::Log::Error("{}: WallBuilder.{}: {}", gameObject().Path(), field, problem);
}

// Stops at the first problem of a run, so one run logs at most one error. The order matters: the
// openings are measured against a length already known to be usable.
bool WallBuilder::Check(size_t index, const Wall& wall) const {
    const std::string at = fmt::format("walls[{}]", index);
    const Vector2 run = wall.to - wall.from;
    if (glm::length(run) < 0.01f) {
        Report(at + ".to", "the run has no length");
        return false;
    }
    // Pieces are axis-aligned boxes spanned from two opposite corners; a slanting run would swell
    // into a box covering its whole diagonal.
    if (std::abs(run.x) > 0.001f && std::abs(run.y) > 0.001f) {
        Report(at + ".to", "the run goes neither along x nor along z");
        return false;
    }
    const float length = glm::length(run);
    float previousEnd = 0;
    for (size_t i = 0; i < wall.openings.size(); ++i) {
        const Opening& o = wall.openings[i];
        const std::string field = fmt::format("{}.openings[{}]", at, i);
        if (o.width <= 0 || o.height <= 0) {
            Report(field + (o.width <= 0 ? ".width" : ".height"), "must be above 0");
            return false;
        }
        // Openings are placed by their middle: on a 4 m run, a 1 m door at 3.6 would end at 4.1
        // and is refused.
        if (o.at - o.width / 2 < 0 || o.at + o.width / 2 > length) {
            Report(field + ".at", fmt::format("the opening runs past the end of the {:.2f} m run", length));
            return false;
        }
        if (o.sill < 0 || o.sill + o.height > height) {
            Report(field + ".height", fmt::format("the opening does not fit in the {:.2f} m wall", height));
            return false;
        }
        // BuildWall passes along the run once and never goes back, so the openings must be sorted.
        // Ones that touch are allowed: after an opening that ends at 1.5, the next may start at
        // 1.5, with a millimetre to spare for rounding.
        if (o.at - o.width / 2 < previousEnd - 0.001f) {
            Report(field + ".at", "overlaps the opening before it (openings go in order along the run)");
            return false;
        }
        previousEnd = o.at + o.width / 2;
    }
    return true;
}

bool WallBuilder::Build() {
    built_ = true;
    bool sound = true;
    // These point into walls, which must not change until the last BuildWall call is done.
    std::vector<const Wall*> good;
    for (size_t i = 0; i < walls.size(); ++i) {
        if (Check(i, walls[i])) good.push_back(&walls[i]);
        else sound = false;
    }
    // The plan's middle tells the outside of a run from its inside.
    Vector2 middle(0);
    // The average of the outer runs' end points. Four walls round a 10 by 8 m plan from the origin
    // count each corner twice: (40, 32) over 8 ends gives (5, 4). Runs that failed Check do not
    // count.
    int ends = 0;
    for (const Wall* wall : good)
        if (!wall->interior) middle += wall->from + wall->to, ends += 2;
    if (ends > 0) middle /= static_cast<float>(ends);

    std::vector<platform::Asset<platform::Material>> materials{outside, inside};
    // A sub-mesh number is the material's place in the list, so it is taken just before the push.
    // Trim is 3 with glass and 2 without; -1 makes BuildWall skip the part.
    glassMesh_ = glass.empty() ? -1 : static_cast<int>(materials.size());
    if (!glass.empty()) materials.push_back(glass);
    trimMesh_ = trim.empty() ? -1 : static_cast<int>(materials.size());
    if (!trim.empty()) materials.push_back(trim);
    MeshBuilder mesh(static_cast<int>(materials.size()));
    for (const Wall* wall : good) BuildWall(*wall, middle, mesh);
    if (!mesh.empty()) MeshBuilder::Attach(gameObject(), mesh.Build("Walls"), materials);
    return sound;
}

void WallBuilder::BuildWall(const Wall& wall, const Vector2& middle, MeshBuilder& mesh) {
    const float length = Length(wall);
    const Vector2 centre = (wall.from + wall.to) * 0.5f;
    // A run from (0, 0) to (10, 0) in that plan has its left towards +z, while its centre lies at
    // -z from the middle; the dot product is -4, so its outside is on the right.
    const bool outsideLeft = glm::dot(Across(wall), centre - middle) > 0;
    // Outer walls run on by half their thickness so that the corners close.
    float start = wall.interior ? 0 : -thickness / 2;
    const float end = wall.interior ? length : length + thickness / 2;
    const float floor = baseHeight, ceiling = baseHeight + height;
    // A door 1 m wide and 2.1 m high at 2 on a 4 m partition gives a full-height piece from 0 to
    // 1.5, a lintel from 2.1 m up to the ceiling, and a last piece from 2.5 to 4.
    for (const Opening& o : wall.openings) {
        const float left = o.at - o.width / 2, right = o.at + o.width / 2;
        const float bottom = floor + o.sill, top = bottom + o.height;
        Piece(wall, start, left, floor, ceiling, outsideLeft, mesh);
        if (o.sill > 0) Piece(wall, left, right, floor, bottom, outsideLeft, mesh);
        if (top < ceiling - 0.001f) Piece(wall, left, right, top, ceiling, outsideLeft, mesh);
        // The window's collider is made in Pane too, so without a glass material the opening can
        // be passed through as well as seen through.
        if (o.window() && glassMesh_ >= 0) Pane(wall, o, mesh);
        if (o.window() && trimMesh_ >= 0) Frame(wall, o, outsideLeft, mesh);
        start = right;
    }
    // What remains after the last opening, or the whole run if it has none.
    Piece(wall, start, end, floor, ceiling, outsideLeft, mesh);
}

void WallBuilder::Piece(const Wall& wall, float start, float end, float bottom, float top, bool outsideLeft,
                        MeshBuilder& mesh) {
    // Nothing is left between openings that touch, or beside one flush with the end of a
    // partition; the length may even be slightly negative within Check's tolerance.
    if (end - start < 0.001f) return;
    const Vector2 d = Direction(wall), across = Across(wall);
    const Vector2 a = wall.from + d * start - across * (thickness / 2);
    const Vector2 b = wall.from + d * end + across * (thickness / 2);
    const Vector3 min(std::min(a.x, b.x), bottom, std::min(a.y, b.y));
    const Vector3 max(std::max(a.x, b.x), top, std::max(a.y, b.y));

    // Which box faces look out: the run's left is +z for a run along +x, and so on.
    const bool alongX = std::abs(d.x) > 0.5f;
    // Turns left and right of the run into the positive and negative sides of an axis. For a run
    // along +x the left is +z, for one along +z it is -x, so the same side of the run can be
    // either box face.
    const bool leftIsPositive = alongX ? across.y > 0 : across.x > 0;
    const int positive = wall.interior ? kInside : (outsideLeft == leftIsPositive ? kOutside : kInside);
    const int negative = wall.interior ? kInside : (positive == kOutside ? kInside : kOutside);
    // The end faces also line the sides of openings, so in outer walls the reveals get the outside
    // material, while sill tops and lintel undersides get the inside one.
    const int ends = wall.interior ? kInside : kOutside;
    MeshBuilder::FaceMaterials faces{};
    if (alongX) faces = {ends, ends, kInside, kInside, negative, positive};
    else faces = {negative, positive, kInside, kInside, ends, ends};
    mesh.Box(min, max, faces);
    StaticBoxes::Add(gameObject(), min, max);
}

void WallBuilder::Pane(const Wall& wall, const Opening& opening, MeshBuilder& mesh) {
    const Vector2 d = Direction(wall), across = Across(wall);
    const Vector2 l = wall.from + d * (opening.at - opening.width / 2);
    const Vector2 r = wall.from + d * (opening.at + opening.width / 2);
    const float bottom = baseHeight + opening.sill, top = bottom + opening.height;
    const Vector3 p0(l.x, bottom, l.y), p1(r.x, bottom, r.y), p2(r.x, top, r.y), p3(l.x, top, l.y);
    const Vector3 normal(across.x, 0, across.y);
    // The glass is a flat sheet on the wall's middle line, drawn once for each side to be seen
    // from both.
    mesh.Quad(glassMesh_, p0, p1, p2, p3, normal);
    mesh.Quad(glassMesh_, p0, p1, p2, p3, -normal);
    // The depth goes to each side of the sheet, so the collider is 0.06 m thick.
    const Vector2 lo = l - across * kPaneDepth, hi = r + across * kPaneDepth;
    StaticBoxes::Add(gameObject(), Vector3(std::min(lo.x, hi.x), bottom, std::min(lo.y, hi.y)),
                             Vector3(std::max(lo.x, hi.x), top, std::max(lo.y, hi.y)));
}

void WallBuilder::Frame(const Wall& wall, const Opening& o, bool outsideLeft, MeshBuilder& mesh) {
    const float left = o.at - o.width / 2, right = o.at + o.width / 2;
    const float bottom = baseHeight + o.sill, top = bottom + o.height;
    const float d = kFrameDepth / 2;
    // The side bars take the full height and the others fit between them, so no two bars overlap.
    // A window 1.2 m wide at 3 has side bars from 2.4 to 2.46 and 3.54 to 3.6, and a middle bar
    // from 2.97 to 3.03.
    Block(wall, left, left + kFrameBar, -d, d, bottom, top, trimMesh_, mesh);
    Block(wall, right - kFrameBar, right, -d, d, bottom, top, trimMesh_, mesh);
    Block(wall, left + kFrameBar, right - kFrameBar, -d, d, top - kFrameBar, top, trimMesh_, mesh);
    Block(wall, left + kFrameBar, right - kFrameBar, -d, d, bottom, bottom + kFrameBar, trimMesh_, mesh);
    if (o.width >= kMullionFrom)
        Block(wall, o.at - kFrameBar / 2, o.at + kFrameBar / 2, -d, d, bottom + kFrameBar, top - kFrameBar,
              trimMesh_, mesh);
    // The sill stands out of the outer face under the window.
    const float face = thickness / 2, out = outsideLeft ? 1.f : -1.f;
    // The sill starts 2 cm inside the wall so that no gap shows. For a wall 0.2 m thick it spans
    // 0.08 to 0.16 from the middle line, on the negative side when the outside is on the right.
    const float near = out * (face - 0.02f), far = out * (face + kSillReach);
    Block(wall, left - 0.05f, right + 0.05f, std::min(near, far), std::max(near, far), bottom - kSillDrop, bottom,
          trimMesh_, mesh);
}

void WallBuilder::Block(const Wall& wall, float start, float end, float near, float far, float bottom, float top,
                        int subMesh, MeshBuilder& mesh) {
    const Vector2 d = Direction(wall), across = Across(wall);
    const Vector2 a = wall.from + d * start + across * near, b = wall.from + d * end + across * far;
    const Vector3 min(std::min(a.x, b.x), bottom, std::min(a.y, b.y));
    const Vector3 max(std::max(a.x, b.x), top, std::max(a.y, b.y));
    // Only drawn: frames and sills get no collider, so they do not narrow the way past a window.
    mesh.Box(min, max, {subMesh, subMesh, subMesh, subMesh, subMesh, subMesh});
}
