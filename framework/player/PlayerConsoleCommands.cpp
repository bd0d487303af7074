// Console commands that place the player for scripts: `teleport PATH|X Y Z` sets it down beside an
// object (on the ground, facing it) or at a point, `lookat PATH` turns its view to an object.
#include <charconv>
#include <cmath>
#include <vector>

#include "framework/actor/GameManager.h"
#include "framework/actor/Player.h"
#include "framework/player/PlayerCamera.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include "platform/core/Transform.h"
#include "platform/data/ConsoleCommands.h"
#include "platform/data/ObjectQuery.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"

namespace {

using platform::ConsoleResult;
using platform::GameObject;
using platform::Vector3;
using Args = std::vector<std::string>;
using Out = std::vector<std::string>;

constexpr float kClearance = 0.4f;   // between the object's side and the player's capsule
constexpr float kGroundSearch = 60;  // how far below a spot the ground may lie

Varnholt::Player* ThePlayer() {
    if (Varnholt::GameManager* manager = Varnholt::GameManager::Instance())
        if (Varnholt::Player* player = manager->CurrentPlayer.get()) return player;
    return platform::Engine::current().FindObjectOfType<Varnholt::Player>(false);
}

bool ParseNumber(const std::string& word, float& value) {
    const char* end = word.data() + word.size();
    const auto [last, status] = std::from_chars(word.data(), end, value);
    return status == std::errc() && last == end && std::isfinite(value);
}

bool OwnedBy(const GameObject* object, const GameObject& owner) {
    return object && (object == &owner || object->IsChildOf(&owner));
}

// The box of the object's solid colliders (its triggers when it has only those); a point box at
// its position when it has none.
platform::Bounds BoundsOf(const GameObject& object) {
    std::vector<platform::Collider*> colliders;
    object.GetComponentsInChildren<platform::Collider>(colliders);
    bool solidSeen = false;
    for (const platform::Collider* collider : colliders) solidSeen = solidSeen || !collider->isTrigger;
    bool any = false;
    Vector3 low(0), high(0);
    for (const platform::Collider* collider : colliders) {
        if (!collider->enabled() || (solidSeen && collider->isTrigger)) continue;
        const platform::Bounds box = collider->bounds();
        low = any ? glm::min(low, box.min()) : box.min();
        high = any ? glm::max(high, box.max()) : box.max();
        any = true;
    }
    if (!any) return {object.transform().position(), Vector3(0)};
    return {(low + high) * 0.5f, (high - low) * 0.5f};
}

// The first solid surface below `from` that is neither the player nor the object.
bool GroundBelow(const Vector3& from, const GameObject& player, const GameObject& object, Vector3& ground) {
    const platform::Ray down{from, Vector3(0, -1, 0)};
    for (const platform::RaycastHit& hit :
         platform::Physics::RaycastAll(down, kGroundSearch, platform::Physics::DefaultRaycastLayers,
                                       platform::QueryTriggerInteraction::Ignore)) {
        if (OwnedBy(hit.gameObject, player) || OwnedBy(hit.gameObject, object)) continue;
        ground = hit.point;
        return true;
    }
    return false;
}

// Room for a standing capsule with its feet at `feet`, ignoring the player's own colliders.
bool RoomToStand(const Vector3& feet, float radius, float height, const GameObject& player) {
    for (const float up : {radius + 0.05f, height - radius}) {
        for (const platform::Collider* collider :
             platform::Physics::OverlapSphere(feet + Vector3(0, up, 0), radius, platform::Physics::DefaultRaycastLayers,
                                              platform::QueryTriggerInteraction::Ignore))
            if (!OwnedBy(&collider->gameObject(), player)) return false;
    }
    return true;
}

// Nothing but the object itself between the eye and the object's centre.
bool Sees(const Vector3& eye, const Vector3& centre, const GameObject& player, const GameObject& object) {
    platform::RaycastHit hit;
    const Vector3 toCentre = centre - eye;
    const float distance = glm::length(toCentre);
    if (distance < 1e-4f) return true;
    for (const platform::RaycastHit& h :
         platform::Physics::RaycastAll({eye, toCentre / distance}, distance, platform::Physics::DefaultRaycastLayers,
                                       platform::QueryTriggerInteraction::Ignore)) {
        if (OwnedBy(h.gameObject, player)) continue;
        return OwnedBy(h.gameObject, object);
    }
    return true;
}

// Pitch (down positive) and yaw that look from `eye` at `point`, in degrees.
platform::Vector2 AnglesToward(const Vector3& eye, const Vector3& point) {
    const Vector3 d = point - eye;
    const float flat = std::sqrt(d.x * d.x + d.z * d.z);
    return {glm::degrees(std::atan2(-d.y, flat)), glm::degrees(std::atan2(d.x, d.z))};
}

void Face(Varnholt::Player& player, const Vector3& point) {
    auto* camera = player.GetComponentInChildren<Varnholt::PlayerCamera>(true);
    const Vector3 eye = camera ? camera->transform().position() : player.transform().position();
    const platform::Vector2 angles = AnglesToward(eye, point);
    if (camera) {
        camera->TurnView(angles);
    } else {
        player.transform().SetRotation(platform::math::AngleAxis(angles.y, platform::math::kUp));
    }
}

void PutDown(Varnholt::Player& player, const Vector3& feet) {
    player.transform().SetPosition(feet);
    platform::Physics::SyncTransforms();
}

struct Spot {
    Vector3 feet{0};
    bool found = false;
};

// Around the object, starting on the player's side and turning by eighths: the first spot on
// the ground with room to stand and a view of the object; failing that the first with room.
Spot SpotBeside(Varnholt::Player& player, const GameObject& object, const platform::Bounds& box) {
    const auto* controller = player.GetComponent<platform::CharacterController>();
    const float radius = controller ? controller->radius : 0.35f;
    const float height = controller ? controller->height : 1.8f;
    const float eyeHeight = height * 0.9f;
    Vector3 away = player.transform().position() - box.center;
    away.y = 0;
    away = glm::length(away) > 1e-3f ? glm::normalize(away) : Vector3(0, 0, -1);
    const float reach = std::max(box.extents.x, box.extents.z) + radius + kClearance;
    Spot roomOnly;
    for (int step = 0; step < 8; ++step) {
        const float turn = 45.f * ((step + 1) / 2) * (step % 2 ? 1.f : -1.f);
        const Vector3 dir = platform::math::AngleAxis(turn, platform::math::kUp) * away;
        const Vector3 probe = box.center + dir * reach + Vector3(0, box.extents.y + 0.5f, 0);
        Vector3 ground;
        if (!GroundBelow(probe, player.gameObject(), object, ground)) continue;
        if (!RoomToStand(ground, radius, height, player.gameObject())) continue;
        if (Sees(ground + Vector3(0, eyeHeight, 0), box.center, player.gameObject(), object)) return {ground, true};
        if (!roomOnly.found) roomOnly = {ground, true};
    }
    return roomOnly;
}

ConsoleResult Teleport(const Args& args, Out&) {
    if (args.size() != 1 && args.size() != 3) return {false, "usage: teleport PATH|X Y Z"};
    Varnholt::Player* player = ThePlayer();
    if (!player) return {false, "teleport: no player in the scene"};
    if (args.size() == 3) {
        Vector3 point;
        if (!ParseNumber(args[0], point.x) || !ParseNumber(args[1], point.y) || !ParseNumber(args[2], point.z))
            return {false, "usage: teleport PATH|X Y Z (three numbers)"};
        PutDown(*player, point);
        return {};
    }
    std::string error;
    GameObject* object = platform::ObjectQuery::Resolve(args[0], error);
    if (!object) return {false, "teleport: " + error};
    if (OwnedBy(object, player->gameObject())) return {false, "teleport: '" + args[0] + "' is the player"};
    const platform::Bounds box = BoundsOf(*object);
    const Spot spot = SpotBeside(*player, *object, box);
    if (!spot.found) return {false, "teleport: no room to stand beside '" + args[0] + "'"};
    PutDown(*player, spot.feet);
    Face(*player, box.center);
    return {};
}

ConsoleResult LookAt(const Args& args, Out&) {
    if (args.size() != 1) return {false, "usage: lookat PATH"};
    Varnholt::Player* player = ThePlayer();
    if (!player) return {false, "lookat: no player in the scene"};
    std::string error;
    GameObject* object = platform::ObjectQuery::Resolve(args[0], error);
    if (!object) return {false, "lookat: " + error};
    Face(*player, BoundsOf(*object).center);
    return {};
}

const bool registered =
    platform::ConsoleCommands::Add("teleport",
                                   "teleport PATH|X Y Z  the player beside an object (on the ground, facing it) "
                                   "or at a point",
                                   Teleport) &&
    platform::ConsoleCommands::Add("lookat", "lookat PATH  turn the player's view to an object's centre", LookAt);

}  // namespace
