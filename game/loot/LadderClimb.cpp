/*
 * Lets the player climb a ladder by moving the player's transform directly while PlayerMovement is
 * switched off. Update first settles the ladder, then finds the player, then either tests for a
 * start or carries the climb on. climbing_ and the movement switch change together: the start
 * turns movement off, and Release, reached from the foot, the top or OnDisable, turns it on again.
 * Heights are read from the solid collider that OnEnable looked up.
 */
#include "game/loot/LadderClimb.h"

#include <cmath>

#include "framework/actor/Player.h"
#include "framework/player/PlayerMovement.h"
#include "game/career/MyGameManager.h"
#include "platform/core/Engine.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/data/TypeRegistry.h"
#include "platform/nav/Navigation.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"

using platform::Vector3;

namespace {
const bool registered = platform::TypeRegistry::Add<LadderClimb>().done();

// Below this speed (metres per second) a placed ladder counts as standing still.
constexpr float kRestSpeed = 0.05f;
// The player's input must lean this far forward or back to move on the ladder.
constexpr float kInputDeadZone = 0.2f;

// Drops the height and normalises the rest: (3, 9, 4) becomes (0.6, 0, 0.8). A nearly vertical
// vector gives zero instead of a division by almost nothing.
Vector3 Flat(Vector3 v) {
    v.y = 0;
    const float length = glm::length(v);
    return length > 1e-4f ? v / length : Vector3(0);
}
}  // namespace

void LadderClimb::Reflect(platform::FieldVisitor& v) {
    using platform::Field;
    Field(v, "ClimbSpeed", ClimbSpeed);
    Field(v, "Reach", Reach);
    Field(v, "TopMargin", TopMargin);
    Field(v, "StepOff", StepOff);
    Field(v, "SettleSeconds", SettleSeconds);
    Field(v, "StepOffBlockers", StepOffBlockers);
}

void LadderClimb::OnEnable() {
    settled_ = false;
    restingFor_ = 0;
    solid_ = nullptr;
    for (const auto& component : gameObject().components())
        if (auto* collider = dynamic_cast<platform::Collider*>(component.get()); collider && !collider->isTrigger) {
            solid_ = collider;
            break;
        }
}

// A ladder switched off in mid-climb gets no more updates, so the player's movement has to be
// given back here.
void LadderClimb::OnDisable() {
    if (climbing_ && player_) Release(*player_);
}

Varnholt::Player* LadderClimb::FindPlayer() {
    if (player_) return player_.get();
    if (MyGameManager::instance && MyGameManager::instance->player) player_ = MyGameManager::instance->player;
    if (!player_) player_ = platform::Engine::current().FindObjectOfType<Varnholt::Player>();
    return player_.get();
}

platform::Collider* LadderClimb::Solid() const {
    return solid_.get();
}

// Without a solid collider Bottom and Top are both the pivot's height, and with the default
// margins CanStart then refuses.
float LadderClimb::Bottom() const {
    const platform::Collider* solid = Solid();
    return solid ? solid->bounds().min().y : transform().position().y;
}

float LadderClimb::Top() const {
    const platform::Collider* solid = Solid();
    return solid ? solid->bounds().max().y : transform().position().y;
}

void LadderClimb::Update() {
    const float dt = platform::Time::deltaTime();
    if (!settled_) Settle(dt);
    Varnholt::Player* player = FindPlayer();
    if (!player || dt <= 0) return;
    const float input = player->MoveInput.Val().y;
    if (!climbing_) {
        if (input > kInputDeadZone && CanStart(*player)) {
            climbing_ = true;
            SetMovement(*player, false);
        }
        return;
    }
    Climb(*player, input, dt);
}

// Fixed once it stands: a kinematic ladder no longer slides when climbed, and the navigation
// mesh counts it from now on.
void LadderClimb::Settle(float dt) {
    auto* body = GetComponent<platform::Rigidbody>();
    if (!body || body->isKinematic()) {
        settled_ = true;
    } else {
        // One frame at or above the rest speed starts the count again; at 0.02 s a frame, 0.6 s
        // takes about thirty still frames in a row.
        restingFor_ = glm::length(body->velocity()) < kRestSpeed ? restingFor_ + dt : 0;
        if (restingFor_ < SettleSeconds) return;
        body->SetIsKinematic(true);
        settled_ = true;
    }
    // Marked after the body is fixed, so the mesh takes in the final bounds; settled_ keeps this
    // to once per enable.
    if (const platform::Collider* solid = Solid()) platform::Navigation::MarkDirty(solid->bounds());
}

bool LadderClimb::CanStart(const Varnholt::Player& player) const {
    const Vector3 feet = player.transform().position();
    // A ladder from height 0 to 4 takes feet between -0.5 and 3.1 at the default margin.
    if (feet.y < Bottom() - 0.5f || feet.y > Top() - TopMargin) return false;
    const Vector3 toLadder = transform().position() - feet;
    const Vector3 flat(toLadder.x, 0, toLadder.z);
    // Within 0.25 m the direction to the ladder says little, so facing is not asked for there;
    // farther out the angle may be up to about 72 degrees.
    if (glm::length(flat) > Reach) return false;
    // Facing it: walking past a ladder does not put the player on it.
    return glm::dot(Flat(player.transform().forward()), Flat(flat)) > 0.3f || glm::length(flat) < 0.25f;
}

void LadderClimb::Climb(Varnholt::Player& player, float input, float dt) {
    platform::Transform& body = player.transform();
    Vector3 feet = body.position();
    if (std::abs(input) < kInputDeadZone) return;
    const float highest = Top() - TopMargin;
    // The clamp below stops the feet at this height; a refused step-off leaves the player there,
    // to try again while pushing.
    if (input > 0 && feet.y >= highest - 1e-3f) {
        if (TryStepOff(player)) Release(player);
        return;
    }
    // Full input at 1.5 m/s over 0.02 s moves the feet 0.03 m. The lower bound stays below the
    // upper one on a ladder tall enough for CanStart.
    feet.y = std::clamp(feet.y + input * ClimbSpeed * dt, Bottom() - 0.5f, highest);
    body.SetPosition(feet);
    // Down at the foot: the ground takes the player back.
    if (input < 0 && platform::Physics::Raycast(feet + Vector3(0, 0.1f, 0), Vector3(0, -1, 0), 0.2f,
                                                StepOffBlockers, platform::QueryTriggerInteraction::Ignore))
        Release(player);
}

// Forward of the ladder, over the top, where the body fits; refused where it would be in a wall.
bool LadderClimb::TryStepOff(Varnholt::Player& player) {
    Vector3 ahead = Flat(transform().forward());
    // Flat gives length one or zero, so this catches a ladder whose forward points straight up or
    // down.
    if (glm::length(ahead) < 0.5f) ahead = Flat(player.transform().forward());
    Vector3 landing = transform().position() + ahead * StepOff;
    landing.y = player.transform().position().y + 0.05f;
    // Three spheres of this radius cover the body from 0.1 to 1.9 m above the landing without a
    // gap.
    constexpr float kRadius = 0.3f;
    for (const float height : {0.4f, 1.0f, 1.6f})
        if (platform::Physics::CheckSphere(landing + Vector3(0, height, 0), kRadius, StepOffBlockers,
                                           platform::QueryTriggerInteraction::Ignore))
            return false;
    player.transform().SetPosition(landing);
    // Physics queries made before the next step must already see the player at the landing.
    platform::Physics::SyncTransforms();
    return true;
}

void LadderClimb::Release(Varnholt::Player& player) {
    climbing_ = false;
    SetMovement(player, true);
}

void LadderClimb::SetMovement(Varnholt::Player& player, bool on) {
    if (auto* movement = player.GetComponent<Varnholt::PlayerMovement>()) movement->SetEnabled(on);
}
