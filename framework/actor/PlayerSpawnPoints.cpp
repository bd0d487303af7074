/*
 * Picks where and which way a player appears. Awake fills the list of spawn transforms once, and
 * each request then draws one at random and probes below it for ground. Objects added or switched
 * on after Awake are not in the list until Awake runs again. Position and rotation are drawn
 * separately, so a point's own facing plays no part.
 */
#include "framework/actor/PlayerSpawnPoints.h"

#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/data/FieldVisitor.h"
#include "platform/data/TypeRegistry.h"
#include "platform/physics/LayerMask.h"
#include "platform/physics/PhysicsWorld.h"

namespace Varnholt {

namespace {
const bool registered = platform::TypeRegistry::Add<PlayerSpawnPoints>().done();

// How far above the ground hit a spawned player is put, in metres along world up.
constexpr float kAboveGround = 0.1f;

void CollectActiveTransforms(platform::GameObject& object,
                             std::vector<platform::Ref<platform::Transform>>& out) {
    // An inactive object ends its whole branch, since nothing below it can be active in the
    // hierarchy either.
    if (!object.activeInHierarchy()) return;
    out.emplace_back(&object.transform());
    for (const auto& child : object.children()) CollectActiveTransforms(*child, out);
}
}  // namespace

void PlayerSpawnPoints::Reflect(platform::FieldVisitor& v) {
    Field(v, "m_MaxVerticalRaycast", m_MaxVerticalRaycast);
    Field(v, "m_GroundLayerMask", m_GroundLayerMask);
}

void PlayerSpawnPoints::Awake() {
    // Clearing first keeps a repeated Awake from listing points twice.
    m_Spawnpoints.clear();
    CollectActiveTransforms(gameObject(), m_Spawnpoints);
}

platform::Vector3 PlayerSpawnPoints::GetRandomSpawnPoint() const {
    if (m_Spawnpoints.empty()) return platform::Vector3(0);
    // The upper bound is exclusive: three points give an index of 0, 1 or 2.
    const int index = platform::Random::Shared().Range(0, static_cast<int>(m_Spawnpoints.size()));
    const platform::Transform* point = m_Spawnpoints[static_cast<size_t>(index)].get();
    if (!point) return platform::Vector3(0);  // destroyed since: as if there were none
    const platform::Vector3 position = point->position();
    // Down follows this object's own tilt, while the lift after a hit follows world up. A hit at
    // height 5 gives a spawn height of 5.1.
    const platform::Vector3 down = -transform().up();
    if (const auto ground = CastGroundRay(position, down, m_MaxVerticalRaycast, m_GroundLayerMask))
        return *ground + platform::math::kUp * kAboveGround;
    return position;
}

platform::Quaternion PlayerSpawnPoints::GetRandomRotation() const {
    const int degrees = platform::Random::Shared().Range(0, 360);
    return platform::math::AngleAxis(static_cast<float>(degrees), platform::math::kUp);
}

std::optional<platform::Vector3> CastGroundRay(const platform::Vector3& origin,
                                               const platform::Vector3& direction, float maxDistance,
                                               int layerMask) {
    const platform::PhysicsWorld* physics = platform::PhysicsWorld::Find();
    platform::RaycastHit hit;
    // Without a physics world or a layer to hit there is no ground, and the caller keeps the point
    // as placed.
    if (!physics || layerMask == platform::LayerMask::kNothing) return std::nullopt;
    if (!physics->Raycast(origin, direction, &hit, maxDistance, layerMask,
                          platform::QueryTriggerInteraction::UseGlobal))
        return std::nullopt;
    return hit.point;
}

}  // namespace Varnholt
