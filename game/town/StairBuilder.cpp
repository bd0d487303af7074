/*
 * Draws a stair as a row of floor-standing boxes, and gives it simpler collision shapes that do
 * not follow the drawn steps. Build rejects bad fields through Fault, adds a box per step and a
 * panel per open side to one mesh, then calls AddColliders with the same axes and step height.
 * Open decides for both the drawn panels and their colliders, so the two stay in agreement.
 */
#include "game/town/StairBuilder.h"

#include <cmath>

#include "game/town/MeshBuilder.h"
#include "game/town/OffNavigation.h"
#include "game/town/StaticBoxes.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/data/TypeRegistry.h"

using platform::Vector2;
using platform::Vector3;

namespace {
const bool registered = platform::TypeRegistry::Add<StairBuilder>().done();
// These index the material list given to Attach, so both must keep the same order.
constexpr int kTread = 0, kSide = 1;
constexpr float kRampThickness = 0.1f;  // metres
constexpr float kIntoWall = 0.2f;        // metres the ramp reaches into the wall beside it
constexpr float kRailHeight = 0.95f, kRailThickness = 0.08f;  // metres
}  // namespace

void StairBuilder::Reflect(platform::FieldVisitor& v) {
    platform::Field(v, "foot", foot);
    platform::Field(v, "direction", direction);
    platform::Field(v, "width", width);
    platform::Field(v, "rise", rise);
    platform::Field(v, "steps", steps);
    platform::Field(v, "going", going);
    platform::Field(v, "wallSide", wallSide);
    platform::Field(v, "balustrade", balustrade);
    platform::Field(v, "tread", tread);
    platform::Field(v, "side", side);
}

void StairBuilder::Awake() {
    if (!built_) Build();
}

// The field that keeps the stair from being built, or nullptr.
const char* StairBuilder::Fault() const {
    // The direction is used as a unit vector without being normalised, and the boxes are spanned
    // from opposite corners, so it must have length 1 and lie along an axis.
    const bool alongAxis = (std::abs(std::abs(direction.x) - 1) < 0.001f && std::abs(direction.y) < 0.001f) ||
                           (std::abs(std::abs(direction.y) - 1) < 0.001f && std::abs(direction.x) < 0.001f);
    if (!alongAxis) return "direction";
    if (steps < 1) return "steps";
    if (width <= 0) return "width";
    if (rise <= 0) return "rise";
    if (going <= 0) return "going";
    return nullptr;
}

bool StairBuilder::Build() {
    built_ = true;
    if (const char* field = Fault()) {
        platform::Log::Error("{}: StairBuilder.{}: the stair cannot be built (direction one of [1, 0], [-1, 0], "
                             "[0, 1], [0, -1]; steps, width, rise and going above 0)", gameObject().Path(), field);
        return false;
    }
    // Going up along +z, across is +x, the right-hand side; the signs of wallSide and Open count
    // along it.
    const Vector3 up(direction.x, 0, direction.y), across(direction.y, 0, -direction.x);
    const float stepRise = rise / static_cast<float>(steps);
    MeshBuilder mesh(2);
    for (int i = 0; i < steps; ++i) {
        const Vector3 a = foot + up * (going * static_cast<float>(i)) - across * (width / 2);
        // Each box reaches from the foot's level to its own tread. With the default fields a step
        // rises 0.2 m, so the third (i = 2) runs from 0.54 to 0.81 m and is 0.6 m high. Its
        // underside rests on the floor and is left out.
        const Vector3 b = foot + up * (going * static_cast<float>(i + 1)) + across * (width / 2) +
                          Vector3(0, stepRise * static_cast<float>(i + 1), 0);
        mesh.Box(glm::min(a, b), glm::max(a, b), {kSide, kSide, -1, kTread, kSide, kSide});
        for (int side : {-1, 1}) {
            if (!Open(side)) continue;
            // The balustrade follows the steps: a panel just beyond each tread's open edge.
            const float s = static_cast<float>(side);
            // Both panels lie wholly outside the tread: for a width of 1 m the right one spans 0.5
            // to 0.58 across and the left one -0.58 to -0.5.
            const Vector3 c = a + across * (width / 2 + s * width / 2) - across * (s > 0 ? 0.f : kRailThickness);
            const Vector3 top(0, stepRise * static_cast<float>(i + 1), 0);
            const Vector3 p = c + top, q = c + up * going + across * kRailThickness + top + Vector3(0, kRailHeight, 0);
            mesh.Box(glm::min(p, q), glm::max(p, q), {kSide, kSide, kSide, kTread, kSide, kSide});
        }
    }
    AddColliders(up, across, stepRise);
    MeshBuilder::Attach(gameObject(), mesh.Build("Stair"), {tread, side});
    return true;
}

// The feet and the navigation mesh go up a ramp through the middle of the treads, which is one
// even slope (the steps' ledges, a tread apart, read as too steep to the navigation mesh). Blocks
// under the ramp keep anyone from walking in beneath the stair.
void StairBuilder::AddColliders(const Vector3& up, const Vector3& across, float stepRise) {
    const float run = going * static_cast<float>(steps);
    const float length = std::sqrt(run * run + rise * rise);
    const float pitch = glm::degrees(std::atan2(rise, run));
    const float yaw = glm::degrees(std::atan2(up.x, up.z));
    platform::GameObject* ramp = platform::GameObject::Create("Ramp", &gameObject());
    // The ramp's origin is the middle of its top face. The extra half step lifts that face so that
    // it crosses each tread at its middle: by default it is 0.1 m up at the foot and 0.2 m up
    // halfway along the first tread.
    ramp->transform().SetLocalPosition(foot + up * (run / 2) + Vector3(0, rise / 2 + stepRise / 2, 0));
    // The negative pitch raises local +z, and the yaw turns it towards the way up, which also
    // brings local +x onto across.
    ramp->transform().SetLocalEulerAngles({-pitch, yaw, 0});
    const float right = width / 2 + (wallSide > 0 ? kIntoWall : 0), left = -width / 2 - (wallSide < 0 ? kIntoWall : 0);
    StaticBoxes::Add(*ramp, {left, -kRampThickness, -length / 2}, {right, 0, length / 2});
    if (Open(1) || Open(-1)) {
        // The rails hang below the ramp to share its tilt, but need an object of their own:
        // OffNavigation on the ramp would take the walkable slope out of the navigation mesh too.
        platform::GameObject* rails = platform::GameObject::Create("Balustrade", ramp);
        rails->AddComponent<OffNavigation>();
        if (Open(1)) StaticBoxes::Add(*rails, {width / 2, 0, -length / 2}, {width / 2 + kRailThickness, kRailHeight, length / 2});
        if (Open(-1))
            StaticBoxes::Add(*rails, {-width / 2 - kRailThickness, 0, -length / 2}, {-width / 2, kRailHeight, length / 2});
    }
    for (int i = 0; i < steps; ++i) {
        // The ramp is lowest over a step at its front edge, so the height is taken there, less
        // twice the ramp's thickness to stay clear of its underside. By default the first step
        // gives -0.1 and is skipped, the second gives 0.1.
        const float top = stepRise * static_cast<float>(i) + stepRise / 2 - kRampThickness * 2;
        if (top < 0.05f) continue;
        const Vector3 a = foot + up * (going * static_cast<float>(i)) - across * (width / 2);
        const Vector3 b = foot + up * (going * static_cast<float>(i + 1)) + across * (width / 2) + Vector3(0, top, 0);
        StaticBoxes::Add(gameObject(), glm::min(a, b), glm::max(a, b));
    }
}
