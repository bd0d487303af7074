/*
 * Turns a weapon's shots, dry fires and mode changes into kicks of the held model and the camera.
 * OnSelected subscribes to the weapon, its handler and the player, so Initialize has to run first;
 * OnDisable ends the subscriptions. While a series lasts, Update moves the view along the pattern
 * and books the opposite amount in m_RecoilToAdd. Once the series has stopped and a delay has
 * passed, Update feeds what is left of that amount into the look angles, bit by bit, until little
 * remains.
 */
#include "framework/equipment/ProjectileWeaponRecoil.h"

#include <algorithm>
#include <cmath>

#include "framework/actor/Player.h"
#include "framework/equipment/EquipmentHandler.h"
#include "framework/equipment/EquipmentPhysicsHandler.h"
#include "framework/equipment/ProjectileWeapon.h"
#include "framework/player/CameraPhysicsHandler.h"
#include "framework/player/PlayerCamera.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/data/FieldVisitor.h"
#include "platform/data/TypeRegistry.h"

namespace Varnholt::Equipment {

namespace {
// Initialising this constant performs the registration; its value is not read here.
const bool registered = platform::TypeRegistry::Add<ProjectileWeaponRecoil>().done();

// The player's own look movement works against the recoil still to be pulled back: it shrinks the
// offset towards zero, never past it.
float Compensate(float v, float m) {
    if (v == 0) return v;
    // An offset of 3 and a movement of 1 leave 2; a movement of 5 would give -2 and is held at 0.
    // Movement of the other sign falls through and changes nothing.
    if (v > 0 && m > 0) return std::max(0.f, v - m);
    if (v < 0 && m < 0) return std::min(0.f, v - m);
    return v;
}

// During the pull-back the player's movement that already goes the pull-back's way is taken off.
float CompensatePullBack(float v, float m) {
    if (v == 0) return v;
    // The sign test is the reverse of the one in Compensate: an offset of 3 shrinks to 2 on a
    // movement of -1.
    if (v > 0 && m < 0) return std::max(0.f, v + m);
    if (v < 0 && m > 0) return std::min(0.f, v + m);
    return v;
}

}  // namespace

void ProjectileWeaponRecoil::Reflect(platform::FieldVisitor& v) {
    Field(v, "m_RecoilInfo", m_RecoilInfo);
}

const ProjectileWeaponRecoilInfo& ProjectileWeaponRecoil::Info() const {
    // The shared defaults stand in when no asset is set, so callers need no null check. Their
    // pattern is empty, which makes Update stop before it touches the view.
    static const ProjectileWeaponRecoilInfo defaults;
    const ProjectileWeaponRecoilInfo* info = m_RecoilInfo.get();
    return info ? *info : defaults;
}

void ProjectileWeaponRecoil::Initialize(EquipmentItem& item) {
    // The cast gives null for an item that is not a projectile weapon; OnSelected then subscribes
    // to nothing and the component stays idle.
    m_Weapon = dynamic_cast<ProjectileWeapon*>(&item);
}

void ProjectileWeaponRecoil::OnSelected() {
    // Being selected twice without a disable in between must not add the listeners twice, or each
    // shot would kick double.
    if (!m_Weapon || m_Listening) return;
    // The springs belong to the handler's object and to the player's camera, not to this weapon,
    // so its settings are written into them on selection.
    if (EquipmentPhysicsHandler* model = ModelPhysics()) model->AdjustRecoilSprings(Info().ViewModelRecoil.SpringData);
    if (PlayerCamera* camera = Camera())
        if (CameraPhysicsHandler* physics = camera->Physics())
            physics->AdjustRecoilSprings(Info().CameraRecoil.SpringData);
    if (EquipmentHandler* handler = m_Weapon->EHandler()) {
        handler->UsingItem.AddStartListener({this, &ProjectileWeaponRecoil::StartRecoil});
        handler->UsingItem.AddStopListener({this, &ProjectileWeaponRecoil::StopRecoil});
    }
    m_Weapon->FireHitPoints.AddListener({this, &ProjectileWeaponRecoil::AddImpulseRecoil});
    m_Weapon->DryFire.AddListener({this, &ProjectileWeaponRecoil::AddDryFireForce});
    if (Varnholt::Player* player = m_Weapon->Player())
        player->ChangeUseMode.AddListener({this, &ProjectileWeaponRecoil::ChangeFireModeForce});
    m_Listening = true;
}

void ProjectileWeaponRecoil::OnDisable() { StopListening(); }

void ProjectileWeaponRecoil::StopListening() {
    // m_Listening is set only once OnSelected has found a weapon, which is why m_Weapon is used
    // below without a check. Initialize must therefore not replace the weapon while the listeners
    // are attached.
    if (!m_Listening) return;
    m_Listening = false;
    // Each removal has to name the same object and method as its counterpart in OnSelected; a
    // listener added there needs a line here too.
    if (EquipmentHandler* handler = m_Weapon->EHandler()) {
        handler->UsingItem.RemoveStartListener({this, &ProjectileWeaponRecoil::StartRecoil});
        handler->UsingItem.RemoveStopListener({this, &ProjectileWeaponRecoil::StopRecoil});
    }
    m_Weapon->FireHitPoints.RemoveListener({this, &ProjectileWeaponRecoil::AddImpulseRecoil});
    m_Weapon->DryFire.RemoveListener({this, &ProjectileWeaponRecoil::AddDryFireForce});
    if (Varnholt::Player* player = m_Weapon->Player())
        player->ChangeUseMode.RemoveListener({this, &ProjectileWeaponRecoil::ChangeFireModeForce});
}

bool ProjectileWeaponRecoil::Aiming() {
    Varnholt::Player* player = m_Weapon ? m_Weapon->Player() : nullptr;
    return player && player->Aim.Active();
}

PlayerCamera* ProjectileWeaponRecoil::Camera() {
    Varnholt::Player* player = m_Weapon ? m_Weapon->Player() : nullptr;
    return player ? player->Camera().get() : nullptr;
}

EquipmentPhysicsHandler* ProjectileWeaponRecoil::ModelPhysics() {
    EquipmentHandler* handler = m_Weapon ? m_Weapon->EHandler() : nullptr;
    return handler ? handler->gameObject().GetComponent<EquipmentPhysicsHandler>() : nullptr;
}

void ProjectileWeaponRecoil::AddImpulseRecoil(const std::vector<platform::Vector3>& points) {
    if (!m_Weapon) return;
    const ProjectileWeaponRecoilInfo& info = Info();
    const EquipmentHandler* handler = m_Weapon->EHandler();
    const int used = handler ? handler->ContinuouslyUsedTimes() : 0;
    // The curve is read at the fraction of a magazine used in this series: 6 uses of a 30-round
    // magazine read it at 0.2. The lower bound of 1 prevents a division by zero for a magazine
    // size of 0.
    const float factor =
        info.ViewModelRecoil.RecoilOverTime.Evaluate(static_cast<float>(used) / std::max(1, m_Weapon->MagazineSize()));
    const bool aiming = Aiming();
    // A shotgun kicks once per pellet.
    for (size_t i = 0; i < points.size(); ++i) {
        // Aiming swaps in a different force for the model, but merely scales the camera's. The
        // curve's factor applies to the model alone.
        ApplyModelRecoilForce(aiming ? info.ViewModelRecoil.AimShootForce : info.ViewModelRecoil.ShootForce, factor);
        ApplyCamRecoilForce(info.CameraRecoil.ShootForce, aiming ? info.CameraRecoil.AimMultiplier : 1);
    }
    // The shake stands outside the loop, so a shot with eight pellets gives eight kicks but one
    // shake. With both amplitudes zero there is nothing to play.
    const CameraShakeSettings& shake = info.CameraRecoil.ShootShake;
    if (shake.PositionAmplitude == platform::Vector3(0) && shake.RotationAmplitude == platform::Vector3(0)) return;
    if (PlayerCamera* camera = Camera())
        if (CameraPhysicsHandler* physics = camera->Physics()) physics->DoShake(shake, 1);
}

void ProjectileWeaponRecoil::ApplyModelRecoilForce(const RecoilForce& force, float forceMultiplier) {
    EquipmentPhysicsHandler* model = ModelPhysics();
    if (!model) return;
    model->ApplyPositionRecoil(force.PositionForce() * forceMultiplier, 1);
    model->ApplyRotationRecoil(force.RotationForce() * forceMultiplier, 1);
}

void ProjectileWeaponRecoil::ApplyCamRecoilForce(const RecoilForce& force, float forceMultiplier) {
    PlayerCamera* camera = Camera();
    CameraPhysicsHandler* physics = camera ? camera->Physics() : nullptr;
    if (!physics) return;
    physics->AddPositionForce(force.PositionForce() * forceMultiplier, force.Distribution);
    physics->AddRotationForce(force.RotationForce() * forceMultiplier, force.Distribution);
}

// A dry fire moves the model and leaves the camera still; neither the series curve nor aiming
// changes its strength.
void ProjectileWeaponRecoil::AddDryFireForce() { ApplyModelRecoilForce(Info().ViewModelRecoil.DryFireForce, 1); }

void ProjectileWeaponRecoil::ChangeFireModeForce() {
    ApplyModelRecoilForce(Info().ViewModelRecoil.ChangeFireModeForce, 1);
}

void ProjectileWeaponRecoil::StartRecoil() {
    m_RecoilStartTime = platform::Time::time();
    m_AdditiveRecoilActive = true;
    m_RecoilControlActive = false;
    // Whatever the previous series left to pull back is dropped, so offsets do not add up from one
    // series to the next.
    m_RecoilToAdd = platform::Vector2(0);
    // NaN cancels a pull-back that is still waiting from the previous series.
    m_PullBackStartTime = std::numeric_limits<float>::quiet_NaN();
}

void ProjectileWeaponRecoil::StopRecoil() {
    m_AdditiveRecoilActive = false;
    m_RecoilControlActive = false;
    // The offset is kept for the pull-back. With a delay of 1, a series that stops at 10 s is
    // pulled back from the first Update at or after 11 s.
    m_PullBackStartTime = platform::Time::time() + Info().CameraRecoil.RecoilControlDelay;
}

void ProjectileWeaponRecoil::BeginPullBack() {
    // Cleared before the early return, so that one stop leads to one attempt at most.
    m_PullBackStartTime = std::numeric_limits<float>::quiet_NaN();
    const EquipmentHandler* handler = m_Weapon ? m_Weapon->EHandler() : nullptr;
    // A new series has begun meanwhile: it owns the view now.
    if (handler && handler->UsingItem.Active()) return;
    m_RecoilControlActive = true;
    // The starting offset is the reference against which StepPullBack measures its progress.
    m_RecoilToAddStart = m_RecoilToAdd;
    const platform::Vector2& range = Info().CameraRecoil.RecoilControlSpeedRange;
    // std::clamp needs its lower bound not to exceed the upper one, so a range authored the wrong
    // way round collapses to its x value.
    m_RecoilFrameRemove = std::clamp(m_RecoilToAdd.x, range.x, std::max(range.x, range.y));
}

void ProjectileWeaponRecoil::RemoveRecoil(platform::Vector2& recoil, float amount) {
    for (int axis = 0; axis < 2; ++axis) {
        const float before = recoil[axis];
        const float after = before - before * amount;
        // With an amount of 1.5, an offset of 4 would become -2; the sign has changed, so the axis
        // ends at 0. This keeps a long frame from carrying the view past the target.
        recoil[axis] = (before >= 0) == (after >= 0) ? after : 0;
    }
}

void ProjectileWeaponRecoil::Update() {
    // Comparisons with NaN are false in any case; the explicit test states that none is waiting.
    // This comes before the pattern check, so the waiting time is used up even without a pattern.
    if (!std::isnan(m_PullBackStartTime) && platform::Time::time() >= m_PullBackStartTime) BeginPullBack();
    const ProjectileWeaponRecoilInfo::CameraRecoilModule& camera = Info().CameraRecoil;
    if (camera.RecoilPattern.empty()) return;
    PlayerCamera* view = Camera();
    if (!view) return;
    const float dt = platform::Time::deltaTime();
    // A running series takes precedence over the pull-back, so the two do not move the view in the
    // same frame.
    if (m_AdditiveRecoilActive)
        StepPattern(camera, *view, dt);
    else if (camera.HasRecoilControl && m_RecoilControlActive)
        StepPullBack(camera, *view, dt);
}

void ProjectileWeaponRecoil::StepPattern(const ProjectileWeaponRecoilInfo::CameraRecoilModule& camera,
                                         PlayerCamera& view, float dt) {
    const EquipmentHandler* handler = m_Weapon ? m_Weapon->EHandler() : nullptr;
    const int used = handler ? handler->ContinuouslyUsedTimes() : 0;
    const int last = static_cast<int>(camera.RecoilPattern.size()) - 1;
    // The first use reads entry 0, and uses beyond the end repeat the last entry: with 5 entries,
    // the ninth use reads entry 4. A count of 0 also lands on entry 0.
    const platform::Vector2& entry = camera.RecoilPattern[std::clamp(used - 1, 0, last)];
    // Entries are speeds, so the frame time turns them into an angle: 60 degrees per second over
    // 0.02 s at an aim multiplier of 0.75 gives 0.9 degrees.
    const float scale = camera.RecoilPatternMultiplier * dt * (Aiming() ? camera.AimMultiplier : 1);
    const float vertical = entry.x * scale;
    const float horizontal = entry.y * scale;
    view.MoveCamera(vertical, horizontal);
    // The debt has the opposite sign of the drag: pulling the view by 0.9 books -0.9, which is
    // later added to the look angles.
    m_RecoilToAdd.x -= vertical;
    m_RecoilToAdd.y -= horizontal;
    const platform::Vector2& moved = view.LastMovement();
    m_RecoilToAdd.x = Compensate(m_RecoilToAdd.x, moved.x);
    m_RecoilToAdd.y = Compensate(m_RecoilToAdd.y, moved.y);
}

void ProjectileWeaponRecoil::StepPullBack(const ProjectileWeaponRecoilInfo::CameraRecoilModule& camera,
                                          PlayerCamera& view, float dt) {
    const platform::Vector2& moved = view.LastMovement();
    m_RecoilToAdd.x = CompensatePullBack(m_RecoilToAdd.x, moved.x);
    m_RecoilToAdd.y = CompensatePullBack(m_RecoilToAdd.y, moved.y);
    // Progress of the vertical offset: from -8 at the start to -6 now gives 1 - 0.75 = 0.25.
    float t = 1 - m_RecoilToAdd.x / m_RecoilToAddStart.x;
    // With no vertical offset at all the division is 0 by 0 and yields NaN, which counts as no
    // progress.
    t = std::isnan(t) ? 0 : std::clamp(t, 0.f, 1.f);
    // A share of what is left, not a fixed angle: a curve value of 1, 0.02 s and a rate of 2
    // remove 4 percent, so -8 becomes -7.68 and the view turns by -0.32.
    const float amount = camera.RecoilControlCurve.Evaluate(t) * dt * m_RecoilFrameRemove;
    const platform::Vector2 before = m_RecoilToAdd;
    RemoveRecoil(m_RecoilToAdd, amount);
    view.SetLookAngles(view.LookAngles() + (before - m_RecoilToAdd));
    // Proportional steps shrink without quite reaching zero, so the pull-back ends once the
    // remaining offset is shorter than about 0.39.
    if (glm::dot(m_RecoilToAdd, m_RecoilToAdd) < 0.15f) m_RecoilControlActive = false;
}

}  // namespace Varnholt::Equipment
