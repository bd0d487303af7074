/*
 * Shows what a shot and a reload throw off: tracers, muzzle flash, light, casings and a dropped
 * magazine. Initialize finds the model's nodes and builds a pool per effect; OnSelected then
 * subscribes to the weapon, so it has to come later. A shot spawns tracers and flash at once,
 * while casings wait in m_PendingCasings and the magazine in m_MagazineTime until Update finds
 * them due. An effect without its pool or node is skipped, and OnDisable drops whatever is still
 * waiting.
 */
#include "framework/equipment/ProjectileWeaponVFX.h"

#include <string>

#include "framework/actor/LightEffect.h"
#include "framework/actor/Player.h"
#include "framework/equipment/ProjectileWeapon.h"
#include "framework/player/PlayerCamera.h"
#include "framework/world/ObjectPool.h"
#include "framework/world/PoolingManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/data/FieldVisitor.h"
#include "platform/data/TypeRegistry.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"

namespace Varnholt::Equipment {

namespace {
const bool registered = platform::TypeRegistry::Add<ProjectileWeaponVFX>()
                            .Method("TryAutoFillObjectReferences", &ProjectileWeaponVFX::TryAutoFillObjectReferences)
                            .done();

using platform::Vector3;
constexpr float kMuzzleFlashRelease = 1, kTracerRelease = 3, kMagazineRelease = 10, kCasingRelease = 5;
constexpr int kMagazinePoolMin = 3, kMagazinePoolMax = 10;
constexpr float kCasingMaxAngularSpeed = 10000;

// Searches depth first, looking at a child before what lies below it, so the first match in that
// order wins when a name occurs twice. The root itself is not tested, and null means no match.
platform::Transform* FindBelow(platform::Transform& root, std::string_view name) {
    for (size_t i = 0; i < root.childCount(); ++i) {
        platform::Transform* child = root.GetChild(i);
        if (child->gameObject().name() == name) return child;
        if (platform::Transform* found = FindBelow(*child, name)) return found;
    }
    return nullptr;
}

float Between(float bound) { return platform::Random::Shared().Range(-bound, bound); }
}  // namespace

void ProjectileWeaponVFX::Reflect(platform::FieldVisitor& v) {
    Field(v, "m_VFXInfo", m_VFXInfo);
    Field(v, "m_Muzzle", m_Muzzle);
    Field(v, "m_CasingEjectionPoint", m_CasingEjectionPoint);
    Field(v, "m_MagazineEjectionPoint", m_MagazineEjectionPoint);
    Field(v, "m_LightEffect", m_LightEffect);
}

const ProjectileWeaponVFXInfo& ProjectileWeaponVFX::Info() const {
    static const ProjectileWeaponVFXInfo defaults;
    // The reference is valid even without an asset, because the defaults are static.
    const ProjectileWeaponVFXInfo* info = m_VFXInfo.get();
    return info ? *info : defaults;
}

void ProjectileWeaponVFX::TryAutoFillObjectReferences() {
    // The three points take whatever the search returns, so a missing node leaves its reference
    // null and its effect off. The light is touched only when a node of that name exists.
    m_Muzzle = FindBelow(transform(), "Muzzle");
    if (platform::Transform* light = FindBelow(transform(), "Light"))
        m_LightEffect = light->gameObject().GetComponent<LightEffect>();
    m_MagazineEjectionPoint = FindBelow(transform(), "MagazineEjection");
    m_CasingEjectionPoint = FindBelow(transform(), "CasingEjection");
}

void ProjectileWeaponVFX::Initialize(EquipmentItem& item) {
    m_Weapon = dynamic_cast<ProjectileWeapon*>(&item);
    if (!m_Weapon) return;
    // The points usually are nodes of the gun's model, which has no authored references to them.
    if (!m_Muzzle) TryAutoFillObjectReferences();
    // Pool sizes follow the magazine: 30 rounds give 60 to 120 flashes, tracers and casings. The
    // lower bound of 1 keeps the sizes above zero for a weapon without a magazine.
    const int magazine = std::max(1, m_Weapon->MagazineSize());
    const ProjectileWeaponVFXInfo& info = Info();
    m_MuzzleFlashPool = MakePool(info.ParticleEffects.MuzzleFlashTemplate, 2 * magazine, 4 * magazine, kMuzzleFlashRelease);
    m_TracerPool = MakePool(info.ParticleEffects.TracerTemplate, 2 * magazine, 4 * magazine, kTracerRelease);
    m_MagazinePool = MakePool(info.MagazineEjection.MagazineTemplate, kMagazinePoolMin, kMagazinePoolMax, kMagazineRelease);
    m_CasingPool = MakePool(info.CasingEjection.CasingTemplate, 2 * magazine, 4 * magazine, kCasingRelease);
    // The reserved capacity doubles as the limit for waiting casings in SpawnEffects, so the
    // vector does not grow while firing.
    m_PendingCasings.reserve(static_cast<size_t>(4 * magazine));
}

// The prefab is built once as the pool's template, inactive under the weapon.
Pooling::ObjectPool* ProjectileWeaponVFX::MakePool(const platform::Asset<platform::Prefab>& prefab, int minSize,
                                                   int maxSize, float releaseDelay) {
    const platform::Prefab* source = prefab.get();
    Pooling::PoolingManager* pools = Pooling::PoolingManager::Instance();
    // Null is a normal result that switches the effect off; users of a pool test for it.
    if (!source || !pools) return nullptr;
    platform::GameObject* made = source->Instantiate(&gameObject());
    if (!made) return nullptr;
    made->SetActive(false);
    // The template's instance id serves as the pool's key, so two weapons with the same prefab do
    // not ask for the same pool.
    return pools->CreatePool(made, minSize, maxSize, true, std::to_string(made->instanceId()), releaseDelay);
}

void ProjectileWeaponVFX::OnSelected() {
    if (!m_Weapon || m_Listening) return;
    // A second attempt, for a muzzle that could not be found during Initialize.
    if (!m_Muzzle) TryAutoFillObjectReferences();
    m_Weapon->FireHitPoints.AddListener({this, &ProjectileWeaponVFX::SpawnEffects});
    m_Weapon->Events().OnReload.AddListener({this, &ProjectileWeaponVFX::SpawnMagazine});
    m_Listening = true;
}

void ProjectileWeaponVFX::OnDisable() {
    StopListening();
    // Put away mid-reload or mid-burst: nothing is thrown out of a holstered gun.
    m_PendingCasings.clear();
    m_MagazineTime = -1;
}

void ProjectileWeaponVFX::StopListening() {
    // m_Listening implies that OnSelected saw a weapon, hence the unchecked use of m_Weapon below.
    if (!m_Listening) return;
    m_Listening = false;
    m_Weapon->FireHitPoints.RemoveListener({this, &ProjectileWeaponVFX::SpawnEffects});
    m_Weapon->Events().OnReload.RemoveListener({this, &ProjectileWeaponVFX::SpawnMagazine});
}

bool ProjectileWeaponVFX::Aiming() {
    Varnholt::Player* player = m_Weapon ? m_Weapon->Player() : nullptr;
    return player && player->Aim.Active();
}

void ProjectileWeaponVFX::SpawnEffects(const std::vector<Vector3>& points) {
    if (!gameObject().activeInHierarchy()) return;
    const bool aiming = Aiming();
    if (m_Muzzle) {
        if (m_TracerPool) SpawnTracers(points, aiming);
        if (m_MuzzleFlashPool) SpawnMuzzleFlash();
    }
    if (LightEffect* light = m_LightEffect.get()) light->Play(false);
    // At the limit a further casing is dropped instead of queued. The aiming state is stored with
    // the casing because the player may have lowered the gun by the time it is ejected.
    if (m_CasingPool && m_CasingEjectionPoint && m_PendingCasings.size() < m_PendingCasings.capacity())
        m_PendingCasings.push_back({platform::Time::time() + Info().CasingEjection.SpawnDelay, aiming});
}

void ProjectileWeaponVFX::SpawnTracers(const std::vector<Vector3>& points, bool aiming) {
    Pooling::PoolingManager* pools = Pooling::PoolingManager::Instance();
    if (!pools) return;
    platform::Transform& muzzle = *m_Muzzle;
    // The offset is given in the muzzle's own axes; when aiming, tracers start exactly at the
    // muzzle.
    const Vector3 start =
        muzzle.position() + (aiming ? Vector3(0) : muzzle.TransformDirection(Info().ParticleEffects.TracerOffset));
    Varnholt::Player* player = m_Weapon->Player();
    PlayerCamera* view = player ? player->Camera().get() : nullptr;
    platform::Camera* camera = view ? view->WorldCamera() : nullptr;
    // Tracers start at the gun but face along the line from the eye to the hit point. Without a
    // camera the muzzle takes the eye's place.
    const Vector3 eye = camera ? camera->transform().position() : muzzle.position();
    for (const Vector3& point : points) {
        const Vector3 line = point - eye;
        // A hit point exactly at the eye gives a zero vector, which cannot be normalised, so the
        // muzzle's rotation is used.
        const platform::Quaternion facing =
            glm::dot(line, line) > 0 ? platform::math::LookRotation(glm::normalize(line)) : muzzle.rotation();
        pools->GetObject(*m_TracerPool, start, facing);
    }
}

void ProjectileWeaponVFX::SpawnMuzzleFlash() {
    Pooling::PoolingManager* pools = Pooling::PoolingManager::Instance();
    if (!pools) return;
    const ProjectileWeaponVFXInfo::ParticleEffectsModule& effects = Info().ParticleEffects;
    // The flash becomes a child of the muzzle and moves with the gun. Its local position, rotation
    // and scale are all set anew below, since a pooled flash may still carry those of its last
    // use.
    platform::GameObject* flash = pools->GetObject(*m_MuzzleFlashPool, m_Muzzle->position(), m_Muzzle->rotation(),
                                                   &m_Muzzle->gameObject());
    if (!flash) return;
    platform::Transform& t = flash->transform();
    t.SetLocalPosition(effects.MuzzleFlashOffset);
    const Vector3& rot = effects.MuzzleFlashRandomRot;
    t.SetLocalEulerAngles(Vector3(Between(rot.x), Between(rot.y), Between(rot.z)));
    const platform::Vector2& scale = effects.MuzzleFlashRandomScale;
    // One random factor serves all three axes, so the flash changes size but not shape.
    t.SetLocalScale(Vector3(platform::Random::Shared().Range(scale.x, scale.y)));
}

void ProjectileWeaponVFX::Update() {
    const float now = platform::Time::time();
    // Due casings leave from the front; few are ever pending, so the shift is cheap.
    while (!m_PendingCasings.empty() && m_PendingCasings.front().time <= now) {
        // Read before the erase, which invalidates the front element. Casings are queued in firing
        // order with the same delay, so the front one is due first.
        const bool aiming = m_PendingCasings.front().aiming;
        m_PendingCasings.erase(m_PendingCasings.begin());
        EjectCasing(aiming);
    }
    // A negative time means that no magazine is waiting; it is reset before the ejection so that
    // one reload drops one magazine.
    if (m_MagazineTime >= 0 && m_MagazineTime <= now) {
        m_MagazineTime = -1;
        EjectMagazine();
    }
}

void ProjectileWeaponVFX::EjectCasing(bool aiming) {
    Pooling::PoolingManager* pools = Pooling::PoolingManager::Instance();
    platform::Transform* point = m_CasingEjectionPoint.get();
    if (!pools || !point || !m_CasingPool) return;
    const ProjectileWeaponVFXInfo::CasingEjectionModule& casing = Info().CasingEjection;
    platform::Random& random = platform::Random::Shared();
    const Vector3 angles(static_cast<float>(random.Range(-30, 30)), static_cast<float>(random.Range(-30, 30)),
                         static_cast<float>(random.Range(-30, 30)));
    const Vector3 position =
        point->position() + point->TransformDirection(aiming ? casing.AimSpawnOffset : casing.SpawnOffset);
    platform::GameObject* made = pools->GetObject(*m_CasingPool, position, platform::math::Euler(angles));
    if (!made) return;
    made->transform().SetLocalScale(Vector3(casing.CasingScale));
    platform::Rigidbody* body = made->GetComponent<platform::Rigidbody>();
    // A casing without a rigid body stays where it was placed and gets no throw.
    if (!body) return;
    // The limit is raised before the spin is set, so that a fast spin is not cut down.
    body->SetMaxAngularVelocity(kCasingMaxAngularSpeed);
    // Each axis varies on its own: a sideways speed of 2 becomes 1.5 to 2.3.
    const Vector3 local(casing.SpawnVelocity.x * random.Range(0.75f, 1.15f),
                        casing.SpawnVelocity.y * random.Range(0.9f, 1.1f),
                        casing.SpawnVelocity.z * random.Range(0.85f, 1.15f));
    Varnholt::Player* player = m_Weapon ? m_Weapon->Player() : nullptr;
    // The player's velocity is added so that casings thrown while running do not lag behind the
    // gun.
    const Vector3 carried = player ? player->Velocity.Val() : Vector3(0);
    // The throw is turned by this object's transform, whereas the spawn offset above follows the
    // ejection point.
    body->SetVelocity(transform().TransformDirection(local) + carried);
    body->SetAngularVelocity(Vector3(Between(casing.Spin), Between(casing.Spin), Between(casing.Spin)));
}

void ProjectileWeaponVFX::SpawnMagazine(bool reloadStarts) {
    // A magazine with cartridges left stays in the gun; only an empty one is dropped.
    if (!reloadStarts || !m_Weapon || m_Weapon->CanBeUsed()) return;
    if (!m_MagazinePool || !m_MagazineEjectionPoint) return;
    // One time is kept, so a second reload that starts before the drop is due postpones it instead
    // of adding another magazine.
    m_MagazineTime = platform::Time::time() + Info().MagazineEjection.SpawnDelay;
}

void ProjectileWeaponVFX::EjectMagazine() {
    Pooling::PoolingManager* pools = Pooling::PoolingManager::Instance();
    platform::Transform* point = m_MagazineEjectionPoint.get();
    if (!pools || !point || !m_MagazinePool) return;
    // The identity rotation aligns the magazine with the world, whatever way the gun points.
    platform::GameObject* made = pools->GetObject(*m_MagazinePool, point->position(), platform::Quaternion(1, 0, 0, 0));
    platform::Rigidbody* body = made ? made->GetComponent<platform::Rigidbody>() : nullptr;
    if (!body) return;
    const ProjectileWeaponVFXInfo::MagazineEjectionModule& magazine = Info().MagazineEjection;
    // A reused magazine must not keep the fall of its last drop.
    body->SetVelocity(Vector3(0));
    body->SetAngularVelocity(Vector3(0));
    body->AddRelativeForce(magazine.MagazineVelocity);
    // The authored spin is in the magazine's own axes and is turned into world axes here, while
    // the force above is already applied relative to the body.
    body->AddTorque(made->transform().rotation() * magazine.MagazineAngularVelocity);
}

}  // namespace Varnholt::Equipment
