/*
 * Turns the list of slabs into one mesh with two submeshes, plus a static box for each slab. Awake
 * builds unless Build has already run. A bad slab is logged and left out while the rest are still
 * built.
 */
#include "game/town/FloorBuilder.h"

#include "game/town/MeshBuilder.h"
#include "game/town/StaticBoxes.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/data/TypeRegistry.h"

using platform::Vector3;

namespace {
const bool registered = platform::TypeRegistry::Add<FloorBuilder>().done();
// Submesh numbers, which must match the order of the materials handed to Attach in Build.
constexpr int kFloor = 0, kCeiling = 1;
}  // namespace

void FloorBuilder::Slab::Reflect(platform::FieldVisitor& v) {
    platform::Field(v, "min", min);
    platform::Field(v, "max", max);
    platform::Field(v, "top", top);
    platform::Field(v, "thickness", thickness);
}

void FloorBuilder::Reflect(platform::FieldVisitor& v) {
    platform::Field(v, "floor", floor);
    platform::Field(v, "ceiling", ceiling);
    platform::Field(v, "slabs", slabs);
}

void FloorBuilder::Awake() {
    if (!built_) Build();
}

bool FloorBuilder::Build() {
    // Set first, so that an object built before its Awake is not built twice. Build itself does
    // not test the flag.
    built_ = true;
    bool sound = true;
    MeshBuilder mesh(2);
    for (size_t i = 0; i < slabs.size(); ++i) {
        const Slab& s = slabs[i];
        if (s.max.x <= s.min.x || s.max.y <= s.min.y || s.thickness <= 0) {
            // When both the thickness and the extent are wrong, the thickness is the one named.
            const char* field = s.thickness <= 0 ? "thickness" : "max";
            platform::Log::Error("{}: FloorBuilder.slabs[{}].{}: the slab is empty (max must lie beyond min, "
                                 "thickness above 0)", gameObject().Path(), i, field);
            sound = false;
            continue;
        }
        // The plan's y becomes the world's z, and the slab hangs down from its top: top 3 with
        // thickness 0.2 spans heights 2.8 to 3.
        const Vector3 min(s.min.x, s.top - s.thickness, s.min.y), max(s.max.x, s.top, s.max.y);
        // The faces go -x, +x, -y, +y, -z, +z, so the fourth, the top, is the only one with the
        // floor material.
        mesh.Box(min, max, {kCeiling, kCeiling, kCeiling, kFloor, kCeiling, kCeiling});
        StaticBoxes::Add(gameObject(), min, max);
    }
    if (!mesh.empty()) MeshBuilder::Attach(gameObject(), mesh.Build("Floors"), {floor, ceiling});
    return sound;
}
