/*
 * Flies an arrow-like shaft and ends its flight at the first surface found by a ray cast ahead of
 * it. Launch starts the flight; each physics step then turns the shaft along its velocity and
 * looks for a surface, and a hit runs effects, damage, push, placement and sticking in one pass.
 * The per-step checks and the trail run only while m_Launched is set and m_Done is not. A spent
 * shaft refuses another Launch until Rearm has undone the hit. The twang runs apart from this, in
 * Update, on the state in m_Twang.
 */
#include "framework/equipment/ShaftedProjectile.h"

#include <algorithm>
#include <cmath>

#include "framework/actor/Entity.h"
#include "framework/actor/Hitbox.h"
#include "framework/player/DamageInfo.h"
#include "framework/world/SurfaceManager.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/data/TypeRegistry.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Ray.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/LineRenderer.h"

namespace Varnholt::Equipment {

using platform::Vector3;

namespace {
// The value itself is not read: its initialiser registers the type during static initialisation.
const bool registered = platform::TypeRegistry::Add<ShaftedProjectile>().done();

// Below this length a direction counts as none.
constexpr float kMinDirectionLength = 1e-5f;
// Below this speed a flying shaft keeps the way it points.
constexpr float kMinFlightSpeed = 0.5f;
// A scale whose axes differ by less than this is uniform enough to carry a stuck shaft unsheared.
constexpr float kScaleTolerance = 1e-3f;

// The tolerance is absolute, not relative to size: 1 and 1.0005 count as equal, 100 and 100.01 do
// not.
bool IsUniform(const Vector3& scale) {
    return std::abs(scale.x - scale.y) < kScaleTolerance && std::abs(scale.y - scale.z) < kScaleTolerance;
}

// Walks up the parents from t and counts root as below itself. A null root gives false, so without
// a launcher no hit is skipped on the shooter's account.
bool IsBelow(const platform::Transform* t, const platform::Transform* root) {
    for (; t && root; t = t->parent())
        if (t == root) return true;
    return false;
}
}  // namespace

void ShaftedProjectile::TwangSettings::Reflect(platform::FieldVisitor& v) {
    Field(v, "MovementPivot", MovementPivot);
    Field(v, "Duration", Duration);
    Field(v, "Range", Range);
    Field(v, "Audio", Audio);
}

void ShaftedProjectile::Reflect(platform::FieldVisitor& v) {
    using platform::FieldKind;
    Field(v, "m_Mask", m_Mask);
    Field(v, "m_MaxDistance", m_MaxDistance);
    Field(v, "m_Trail", m_Trail);
    Field(v, "m_TrailLength", m_TrailLength);
    Field(v, "m_AllowSticking", m_AllowSticking);
    Field(v, "m_MaxDamageSpeed", m_MaxDamageSpeed);
    Field(v, "m_MaxDamage", m_MaxDamage);
    Field(v, "m_DamageCurve", m_DamageCurve);
    Field(v, "m_ImpactForce", m_ImpactForce);
    Field(v, "m_PenetrationOffset", m_PenetrationOffset);
    Field(v, "m_RandomRotation", m_RandomRotation);
    Field(v, "m_PlayTwangAnimation", m_PlayTwangAnimation);
    Field(v, "m_OnImpact", m_OnImpact);
    Field(v, "m_TwangSettings", m_TwangSettings);
    Field(v, "m_AudioSource", m_AudioSource);
    Field(v, "m_PenetrationEffect", m_PenetrationEffect);
    // These two are marked RunTime because they are the state of a flight, not authored settings.
    Field(v, "m_Done", m_Done, FieldKind::RunTime);
    Field(v, "m_Launched", m_Launched, FieldKind::RunTime);
}

// Looks up the shaft's own collider and body once. Either may be missing, so later uses test for
// that.
void ShaftedProjectile::Awake() {
    m_Collider = gameObject().GetComponent<platform::Collider>();
    m_Rigidbody = gameObject().GetComponent<platform::Rigidbody>();
    ShowTrail(false);
}

// ---- Launch -------------------------------------------------------------------------------------

void ShaftedProjectile::Launch(Varnholt::Entity* launcher) {
    // Either sign of an earlier launch blocks this one, since a second would restart the distance
    // count in mid-flight.
    if (m_Launched || Launcher()) {
        platform::Log::Warning("Already launched this projectile!");
        return;
    }
    Projectile::Launch(launcher);
    m_Launched = true;
    OnLaunched();
}

void ShaftedProjectile::OnLaunched() {
    // Its own collider would meet the shooter's body on the way out; the checks find the surface.
    if (platform::Collider* collider = m_Collider.get()) collider->SetEnabled(false);
    // The shaft must be in place before Launch, or the jump to its real starting point would count
    // as distance flown.
    m_LastPosition = transform().position();
    m_FlownSinceLaunch = 0;
    ShowTrail(true);
    Launched.Send();
}

void ShaftedProjectile::Rearm() {
    m_Twang.Active = false;
    // The pair is released before the reference is dropped, or the two colliders would go on
    // ignoring each other in the next use.
    if (platform::Collider* stuckIn = m_IgnoredCollider.get(); stuckIn && m_Collider)
        platform::Physics::IgnoreCollision(*m_Collider, *stuckIn, false);
    m_IgnoredCollider.reset();
    // Only a shaft that stuck was moved in the hierarchy. For others m_LooseParent was not set,
    // and using it would pull them out of their present parent.
    if (m_Done && m_AllowSticking) gameObject().SetParent(m_LooseParent.get());
    m_LooseParent.reset();
    if (platform::Rigidbody* body = m_Rigidbody.get()) {
        // The velocities are cleared once the body is dynamic again, mirroring Stick, which clears
        // them before it makes the body kinematic.
        body->SetIsKinematic(false);
        body->SetVelocity(Vector3(0));
        body->SetAngularVelocity(Vector3(0));
    }
    if (platform::Collider* collider = m_Collider.get()) collider->SetEnabled(true);
    // Calls the base directly, since the override would refuse while m_Launched is set.
    Projectile::Launch(nullptr);
    m_Launched = false;
    m_Done = false;
    ShowTrail(false);
}

// ---- Flight -------------------------------------------------------------------------------------

void ShaftedProjectile::FixedUpdate() {
    if (!m_Launched || m_Done) return;
    // Turning comes first because the check looks along the forward axis: an old heading would
    // search beside the arc.
    FaceAlongFlight();
    CheckForSurfaces(transform().position(), transform().forward());
}

// A shaft flies point first, so its tip (and the look ahead of it) follows the arc: held level, a
// bolt that dropped to the ground would look past it and, its collider off in flight, fall through.
void ShaftedProjectile::FaceAlongFlight() {
    const platform::Rigidbody* body = m_Rigidbody.get();
    if (!body || body->isKinematic()) return;
    const Vector3 velocity = body->velocity();
    if (glm::length(velocity) <= kMinFlightSpeed) return;
    // LookRotation needs an up that is not parallel to the heading. A dot of 0.99 is about 8
    // degrees from vertical; closer than that, the shaft's own up is used instead.
    const Vector3 up = std::abs(glm::dot(glm::normalize(velocity), platform::math::kUp)) > 0.99f
                           ? transform().up()
                           : platform::math::kUp;
    transform().SetRotation(platform::math::LookRotation(velocity, up));
}

bool ShaftedProjectile::CheckForSurfaces(const platform::Ray& ray) {
    return CheckForSurfaces(ray.origin, ray.direction);
}

bool ShaftedProjectile::CheckForSurfaces(const Vector3& position, const Vector3& direction) {
    const float length = glm::length(direction);
    // Normalised so that m_MaxDistance means the same whatever length the caller passes. A
    // near-zero direction becomes exactly zero, which FindHit answers with no hit.
    const Vector3 along = length > kMinDirectionLength ? direction / length : Vector3(0);
    platform::RaycastHit hit;
    if (!FindHit(position, along, hit)) return false;
    OnSurfacePenetrated(hit, along);
    return true;
}

// The nearest hit that is neither the shooter's own body (the shot starts inside it) nor this shaft.
bool ShaftedProjectile::FindHit(const Vector3& origin, const Vector3& direction, platform::RaycastHit& hit) {
    if (direction == Vector3(0)) return false;
    // Triggers are included in the query. The reach has to cover one physics step of flight: at 50
    // m/s and steps of 0.02 s that is 1 m, within the default of 2.
    platform::Physics::RaycastNonAlloc(platform::Ray(origin, direction), m_Hits, m_MaxDistance, m_Mask,
                                       platform::QueryTriggerInteraction::Collide);
    const Varnholt::Entity* launcher = Launcher();
    const platform::Transform* shooter = launcher ? &launcher->transform() : nullptr;
    const platform::RaycastHit* nearest = nullptr;
    // The hits are not assumed to come in order of distance, so each one is compared with the
    // nearest so far.
    for (const platform::RaycastHit& candidate : m_Hits) {
        if (!candidate.gameObject) continue;
        const platform::Transform* hitTransform = &candidate.gameObject->transform();
        if (IsBelow(hitTransform, shooter) || IsBelow(hitTransform, &transform())) continue;
        if (!nearest || candidate.distance < nearest->distance) nearest = &candidate;
    }
    if (!nearest) return false;
    hit = *nearest;
    return true;
}

// The order matters: damage reads the body's speed, which Stick clears, and the position is set
// before Stick so that the twang's pivot is taken from the final place.
void ShaftedProjectile::OnSurfacePenetrated(const platform::RaycastHit& hit, const Vector3& direction) {
    Surfaces::SurfaceManager::SpawnEffect(hit, Surfaces::SurfaceEffects::Stab, 1);
    DealDamage(hit, direction);
    const Vector3 forward = transform().forward();
    if (hit.rigidbody) hit.rigidbody->AddForceAtPosition(forward * m_ImpactForce, hit.point, platform::ForceMode::Impulse);
    if (m_PenetrationEffect != Surfaces::SurfaceEffects::Nothing)
        Surfaces::SurfaceManager::SpawnEffect(hit, m_PenetrationEffect, 1);
    transform().SetPosition(hit.point + forward * m_PenetrationOffset);
    m_OnImpact.Invoke();
    // Goes out before m_Done is set, so a listener that asks IsDone() during the first hit still
    // gets false.
    Impact.Send(ImpactInfo{hit.collider ? hit.collider->gameObject().GetComponent<Varnholt::Hitbox>() : nullptr});
    // Flight ran with the collider off. It comes back on before Stick, which tells physics to
    // ignore the surface it is now in.
    if (platform::Collider* collider = m_Collider.get()) collider->SetEnabled(true);
    if (m_AllowSticking) Stick(hit);
    // Ends the per-step checks. m_Launched stays set, which keeps a spent shaft from being
    // launched again without Rearm.
    m_Done = true;
    ShowTrail(false);
}

// The curve runs from full speed at 0 to standstill at 1. With a top speed of 50, a shaft at 10
// m/s gives 1 - 0.2 = 0.8, where the default curve has 0.5. Faster than the top speed the argument
// drops below 0; a top speed of 0 or less reads the curve at 0, as for full speed.
float ShaftedProjectile::DamageFactorAt(float speed) const {
    const float fraction = m_MaxDamageSpeed > 0 ? speed / m_MaxDamageSpeed : 1;
    return m_DamageCurve.Evaluate(1 - fraction);
}

// Damage goes through the launcher, so without one nothing is dealt. The amount is passed as a
// negative number: by default a hit at 10 m/s gives -100 * 0.5 = -50. A shaft without a body
// counts as standing still.
void ShaftedProjectile::DealDamage(const platform::RaycastHit& hit, const Vector3& direction) {
    Varnholt::Entity* launcher = Launcher();
    if (!launcher) return;
    const float speed = m_Rigidbody ? glm::length(m_Rigidbody->velocity()) : 0;
    const DamageInfo record(-m_MaxDamage * DamageFactorAt(speed), DamageType::Stab, hit.point, direction,
                            m_ImpactForce, hit.normal, launcher, hit.transform);
    launcher->DealDamage.Try(record, nullptr);
}

// ---- Sticking and the twang ---------------------------------------------------------------------

void ShaftedProjectile::Stick(const platform::RaycastHit& hit) {
    // Taken before SetParent replaces it, so that Rearm can put the shaft back.
    m_LooseParent = gameObject().parent();
    // A stretched box (most walls) would shear a shaft parented to it: it goes on the nearest
    // ancestor that scales evenly instead, which moves with the wall all the same.
    platform::Transform* holder = hit.transform;
    while (holder && !IsUniform(holder->lossyScale())) holder = holder->parent();
    // When no ancestor scales evenly, the loop ends on null and the shaft is left without a
    // parent.
    gameObject().SetParent(holder ? &holder->gameObject() : nullptr);
    if (platform::Rigidbody* body = m_Rigidbody.get()) {
        body->SetVelocity(Vector3(0));
        body->SetAngularVelocity(Vector3(0));
        body->SetIsKinematic(true);
    }
    if (m_PlayTwangAnimation) StartTwang();
    if (hit.collider && m_Collider) {
        // The shaft now sits inside this collider with its own switched on; ignoring the pair
        // keeps physics from pushing them apart.
        platform::Physics::IgnoreCollision(*m_Collider, *hit.collider, true);
        m_IgnoredCollider = hit.collider;
    }
}

// The shaft bends about a pivot a little way along it, by code: nothing is made per impact.
void ShaftedProjectile::StartTwang() {
    // Needs the new parent in place, because the pivot and the rest rotation are stored relative
    // to it. Without a parent they are world values.
    const platform::Quaternion rotation = transform().rotation();
    const Vector3 pivot = transform().position() + rotation * m_TwangSettings.MovementPivot;
    const platform::Transform* holder = transform().parent();
    m_Twang.PivotLocal = holder ? holder->InverseTransformPoint(pivot) : pivot;
    m_Twang.RestLocal = holder ? glm::inverse(holder->rotation()) * rotation : rotation;
    platform::Random& random = platform::Random::Shared();
    // Picked once per hit, and the pose the shaft finally rests in. With m_RandomRotation at (5,
    // 3), x falls between -5 and 5 degrees and y between -3 and 3.
    m_Twang.Tilt = platform::math::Euler(random.Range(-m_RandomRotation.x, m_RandomRotation.x),
                                         random.Range(-m_RandomRotation.y, m_RandomRotation.y), 0);
    m_Twang.Range = m_TwangSettings.Range;
    m_Twang.RangeSpeed = 0;
    m_Twang.Elapsed = 0;
    m_Twang.Active = true;
    m_TwangSettings.Audio.Play(ItemSelection::Method::RandomExcludeLast, m_AudioSource.get(), 1);
    // Poses at once, so the bend does not wait for the next Update. With a Duration of 0 this call
    // already settles the shaft on its tilt.
    StepTwang();
}

void ShaftedProjectile::Update() {
    if (!m_Twang.Active) return;
    m_Twang.Elapsed += platform::Time::deltaTime();
    StepTwang();
}

// Each step draws a fresh random bend within the current range on top of the tilt, then shrinks
// the range. The last step poses the tilt alone, so no leftover jitter stays in the resting shaft.
void ShaftedProjectile::StepTwang() {
    const float duration = m_TwangSettings.Duration;
    if (m_Twang.Elapsed >= duration) {
        PoseTwang(m_Twang.Tilt);
        m_Twang.Active = false;
        return;
    }
    platform::Random& random = platform::Random::Shared();
    const float range = m_Twang.Range;
    PoseTwang(m_Twang.Tilt * platform::math::Euler(random.Range(-range, range), random.Range(-range, range), 0));
    // The smoothing time is the time left: with a Duration of 1 and 0.75 elapsed it is 0.25 s. The
    // floor keeps it above 0.
    m_Twang.Range = platform::math::SmoothDamp(range, 0, m_Twang.RangeSpeed,
                                               std::max(duration - m_Twang.Elapsed, 1e-4f), platform::Time::deltaTime());
}

// Works back from the pivot: the bend turns the rest rotation, then the position is chosen so that
// the shaft's pivot point lands where it was. Setting the rotation alone would swing the shaft
// about its origin instead.
void ShaftedProjectile::PoseTwang(const platform::Quaternion& bend) {
    const platform::Transform* holder = transform().parent();
    const Vector3 pivot = holder ? holder->TransformPoint(m_Twang.PivotLocal) : m_Twang.PivotLocal;
    const platform::Quaternion bent =
        (holder ? holder->rotation() : platform::Quaternion(1, 0, 0, 0)) * m_Twang.RestLocal * bend;
    transform().SetPositionAndRotation(pivot - bent * m_TwangSettings.MovementPivot, bent);
}

// A disabled shaft (taken back by its pool) stops quivering.
void ShaftedProjectile::OnDisable() { m_Twang.Active = false; }

// ---- Trail --------------------------------------------------------------------------------------

void ShaftedProjectile::ShowTrail(bool show) {
    if (platform::LineRenderer* trail = m_Trail.get()) trail->SetEnabled(show);
}

void ShaftedProjectile::LateUpdate() {
    if (m_Launched && !m_Done) UpdateTrail();
}

// A streak from the tip back along the flight, never longer than the way flown.
void ShaftedProjectile::UpdateTrail() {
    const Vector3 tip = transform().position();
    // Adds up the path flown, even when there is no trail to draw. After 0.5 m the streak is
    // min(1.2, 0.5) = 0.5 m long with the default length.
    m_FlownSinceLaunch += glm::length(tip - m_LastPosition);
    m_LastPosition = tip;
    platform::LineRenderer* trail = m_Trail.get();
    if (!trail) return;
    if (trail->positionCount() != 2) trail->SetPositionCount(2);
    trail->useWorldSpace = true;
    trail->SetPosition(0, tip);
    trail->SetPosition(1, tip - transform().forward() * std::min(m_TrailLength, m_FlownSinceLaunch));
}

}  // namespace Varnholt::Equipment
