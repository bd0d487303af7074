/*
 * Throws the equipped item, then draws the next of its stack or gives up the last one. TryUseOnce
 * starts the animation and ThrowRoutine, which hides the held model, launches the projectile and
 * an optional extra object, and ends in UseUpOne. m_IsThrown blocks further uses from the throw
 * until Equip clears it. Initialize has to come first: it finds the throwing info and builds the
 * pool that SpawnExtraObject draws from.
 */
#include "framework/equipment/ThrowingWeapon.h"

#include <string>

#include "framework/actor/Player.h"
#include "framework/equipment/EquipmentHandler.h"
#include "framework/equipment/Projectile.h"
#include "framework/items/Item.h"
#include "framework/player/CameraPhysicsHandler.h"
#include "framework/player/PlayerCamera.h"
#include "framework/world/PoolingManager.h"
#include "platform/anim/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/data/TypeRegistry.h"
#include "platform/physics/Rigidbody.h"

namespace Varnholt::Equipment {

namespace {
const bool registered =
    platform::TypeRegistry::Add<ThrowingWeapon>().Method("Throw", &ThrowingWeapon::Throw).done();

constexpr int kMinPoolSize = 3;
constexpr int kMaxPoolSize = 6;
constexpr float kSpawnedObjectLifetime = 10;  // seconds until a spawned extra goes back to its pool

// One object shared by all weapons without throwing info, so a write through this reference would
// change the values for each of them.
ThrowingWeaponInfo::ThrowingInfo& FallbackThrowing() {
    static ThrowingWeaponInfo::ThrowingInfo fallback;
    return fallback;
}
}  // namespace

void ThrowingWeapon::ThrowingWeaponSettings::Reflect(platform::FieldVisitor& v) {
    Field(v, "FPObject", FPObject);
    Field(v, "FPObjectPath", FPObjectPath);
    Field(v, "ModelDisableDelay", ModelDisableDelay);
}

ThrowingWeapon::ThrowingWeapon()
    : m_LongThrowSpeedHash(platform::Animator::StringToHash("Long Throw Speed")),
      m_LongThrowHash(platform::Animator::StringToHash("Long Throw")) {}

void ThrowingWeapon::Reflect(platform::FieldVisitor& v) {
    EquipmentItem::Reflect(v);
    Field(v, "m_ThrowingWeaponSettings", m_ThrowingWeaponSettings);
    Field(v, "m_IsThrown", m_IsThrown, platform::FieldKind::RunTime);
}

ThrowingWeaponInfo::ThrowingInfo& ThrowingWeapon::TW() const {
    return m_TW ? m_TW->Throwing : FallbackThrowing();
}

void ThrowingWeapon::Initialize(EquipmentHandler* handler) {
    EquipmentItem::Initialize(handler);
    // An info of another type gives null here; the weapon then logs a warning and runs on the
    // fallback values.
    m_TW = dynamic_cast<ThrowingWeaponInfo*>(&EInfo());
    if (!m_TW)
        platform::Log::Warning("The throwing weapon '" + gameObject().name() + "' has no throwing info");
    if (!TW().Projectile)
        platform::Log::Warning("The throwing weapon '" + gameObject().name() +
                               "' has no projectile to throw");
    Pooling::PoolingManager* pools = Pooling::PoolingManager::Instance();
    if (!TW().ObjectToSpawn || !pools) return;
    platform::GameObject* made = TW().ObjectToSpawn->Instantiate(&gameObject());
    if (!made) return;
    // This copy is only the pool's template, so it is kept inactive. Its instance id is the pool's
    // key, and SpawnExtraObject must build the same string to find the pool.
    made->SetActive(false);
    m_SpawnTemplate = made;
    pools->CreatePool(made, kMinPoolSize, kMaxPoolSize, true, std::to_string(made->instanceId()),
                      kSpawnedObjectLifetime);
}

// Searches again on each call until the object is found, then keeps it. The result can be null,
// which ShowModel accepts.
platform::GameObject* ThrowingWeapon::HeldModel() {
    // A rig from a model file has no nodes yet when references resolve: find its object by name.
    if (!m_ThrowingWeaponSettings.FPObject && !m_ThrowingWeaponSettings.FPObjectPath.empty())
        m_ThrowingWeaponSettings.FPObject = gameObject().Find(m_ThrowingWeaponSettings.FPObjectPath);
    return m_ThrowingWeaponSettings.FPObject.get();
}

void ThrowingWeapon::ShowModel(bool show) {
    if (platform::GameObject* model = HeldModel()) model->SetActive(show);
}

// UseUpOne also calls this for the next of a stack, so it has to undo what a throw leaves behind:
// the hidden model and m_IsThrown.
void ThrowingWeapon::Equip(const std::shared_ptr<Items::Item>& item) {
    EquipmentItem::Equip(item);
    if (EquipmentHandler* handler = EHandler())
        handler->Animator_SetFloat(m_LongThrowSpeedHash, TW().AnimThrowSpeed);
    ShowModel(true);
    m_IsThrown = false;
}

// A refusal changes nothing. The rays passed in are not used, because ThrowRoutine makes its own
// at the moment of release.
bool ThrowingWeapon::TryUseOnce(const std::vector<UseRay>&, int) {
    if (m_IsThrown || platform::Time::time() < m_NextTimeCanUse) return false;
    m_GeneralEvents.OnUse.Send();
    if (EquipmentHandler* handler = EHandler()) {
        handler->Animator_SetTrigger(m_LongThrowHash);
        handler->PlayDelayedSounds(TW().ThrowAudio);
    }
    StartRoutine(ThrowRoutine());
    return true;
}

platform::Routine ThrowingWeapon::ThrowRoutine() {
    const ThrowingWeaponInfo::ThrowingInfo& throwing = TW();
    // A speed of 0 would never throw: treat it as the authored default.
    const float factor = throwing.AnimThrowSpeed > 0 ? 1 / throwing.AnimThrowSpeed : 1;
    m_IsThrown = true;
    Varnholt::Player* player = Player();
    PlayerCamera* camera = player ? player->Camera().get() : nullptr;
    if (CameraPhysicsHandler* physics = camera ? camera->Physics() : nullptr)
        physics->PlayDelayedCameraForces(throwing.ThrowCamForces);
    co_await platform::WaitForSeconds{throwing.ModelDisableDelay * factor};
    ShowModel(false);
    // Both delays count from the start of the throw, so only their difference is waited here. With
    // AnimThrowSpeed 2 and delays of 0.5 and 0.8, the model hides after 0.25 s and the projectile
    // leaves at 0.4 s.
    co_await platform::WaitForSeconds{(throwing.SpawnDelay - throwing.ModelDisableDelay) * factor};
    // Read after the waits: with no handler by then, nothing is launched or used up.
    EquipmentHandler* handler = EHandler();
    if (!handler) co_return;
    const platform::Transform* anchor = handler->ItemUseTransform();
    std::vector<UseRay> rays;
    // The aim is taken at release, not when the use began. The front() calls below rely on at
    // least one ray coming back.
    handler->GenerateItemUseRays(Player(), anchor ? *anchor : handler->transform(), 1, 1, rays);
    Launch(rays.front());
    SpawnExtraObject(rays.front());
    UseUpOne(handler->Item());
}

void ThrowingWeapon::UseUpOne(const std::shared_ptr<Items::Item>& item) {
    // A stack loses the one thrown, not all of them: the next one is drawn into the hand.
    if (item && item->CurrentStackSize() > 1) {
        item->SetCurrentStackSize(item->CurrentStackSize() - 1);
        // Equip clears m_IsThrown at once, so this time is what holds back the next throw while
        // the item is drawn. A stack of 3 drops to 2 here.
        m_NextTimeCanUse = platform::Time::time() + EInfo().Equipping.Duration;
        Equip(item);
        return;
    }
    // The last item, or none at all, goes through the player's DestroyEquippedItem instead of a
    // count of 0.
    if (Varnholt::Player* thrower = Player()) thrower->DestroyEquippedItem.Try();
}

// The object is placed first, then set moving, then launched: the velocity follows its new forward
// axis, and a ShaftedProjectile notes its starting point on launch.
void ThrowingWeapon::Launch(const UseRay& ray) {
    const ThrowingWeaponInfo::ThrowingInfo& throwing = TW();
    if (!throwing.Projectile) return;
    platform::GameObject* made = throwing.Projectile->Instantiate();
    if (!made) return;
    const platform::Vector3 position = ray.Origin + transform().TransformDirection(throwing.SpawnOffset);
    made->transform().SetPositionAndRotation(position,
                                             platform::math::LookRotation(ray.Direction, transform().up()));
    Varnholt::Player* player = Player();
    if (platform::Rigidbody* body = made->GetComponent<platform::Rigidbody>()) {
        const platform::Vector3 carried = player ? player->Velocity.Val() : platform::Vector3(0);
        // The thrower's movement is added: a throw at 20 m/s while running 5 m/s the same way
        // leaves at 25 m/s.
        body->SetVelocity(made->transform().forward() * throwing.ThrowVelocity + carried);
        // The random axis has length 1, so the spin rate stays at AngularSpeed and only its
        // direction varies.
        body->SetAngularVelocity(platform::Random::Shared().OnUnitSphere() * throwing.AngularSpeed);
    }
    if (Projectile* projectile = made->GetComponent<Projectile>()) projectile->Launch(player);
}

// Does nothing if Initialize made no template. The offset turns with the weapon, but the object
// itself appears unrotated.
void ThrowingWeapon::SpawnExtraObject(const UseRay& ray) {
    Pooling::PoolingManager* pools = Pooling::PoolingManager::Instance();
    platform::GameObject* spawnTemplate = m_SpawnTemplate.get();
    if (!pools || !spawnTemplate) return;
    const platform::Vector3 position = ray.Origin + transform().TransformDirection(TW().ObjectToSpawnOffset);
    pools->GetObject(std::to_string(spawnTemplate->instanceId()), position, platform::Quaternion(1, 0, 0, 0));
}

}  // namespace Varnholt::Equipment
