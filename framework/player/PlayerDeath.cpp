/*
 * Takes the player from zero health through death to standing up again. A health listener starts a
 * routine that drops the equipped item, waits a frame, switches the listed parts off and lets the
 * camera ride on a physics-driven head. After a delay the respawn either hands over to a failing
 * job or puts everything back from the poses recorded at the entity's start. m_Dying spans the
 * whole sequence and keeps a second one from starting; it stays set when the player does not
 * respawn or a job is failed instead.
 */
#include "framework/player/PlayerDeath.h"

#include "framework/actor/GameManager.h"
#include "framework/actor/Player.h"
#include "framework/actor/VitalsGameLink.h"
#include "framework/player/PlayerCamera.h"
#include "framework/player/PlayerVitals.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Transform.h"
#include "platform/data/FieldVisitor.h"
#include "platform/data/TypeRegistry.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"

namespace Varnholt {

namespace {
const bool registered = platform::TypeRegistry::Add<PlayerDeath>().done();

constexpr float kHeadPushFactor = 0.5f;  // of the player's velocity
constexpr float kMaxHeadPush = 10;       // metres per second
constexpr float kMaxHeadSpin = 17.5f;    // per axis
}  // namespace

void PlayerDeath::Reflect(platform::FieldVisitor& v) {
    Field(v, "m_ObjectsToDisable", m_ObjectsToDisable);
    Field(v, "m_BehavioursToDisable", m_BehavioursToDisable);
    Field(v, "m_CollidersToDisable", m_CollidersToDisable);
    Field(v, "m_Head", m_Head);
    Field(v, "m_Respawn", m_Respawn);
    Field(v, "m_RespawnDuration", m_RespawnDuration);
    Field(v, "m_RestartSceneOnRespawn", m_RestartSceneOnRespawn);
    Field(v, "Dying", m_Dying, platform::FieldKind::RunTime);
}

void PlayerDeath::OnEntityStart() {
    Varnholt::Player* player = Player();
    if (!player) return;
    player->Health.AddChangeListener({this, &PlayerDeath::OnHealthChanged});
    // The head stays hidden and out of the simulation until DropHead. Its local pose is recorded
    // here because physics will move it, and PutBackCamera needs the original to reuse it for the
    // next death.
    if (platform::Rigidbody* head = m_Head.get()) {
        head->SetIsKinematic(true);
        head->gameObject().SetActive(false);
        m_HeadStartPosition = head->transform().localPosition();
        m_HeadStartRotation = head->transform().localRotation();
    }
    // The camera's local pose has meaning only under this parent, so all three are recorded
    // together, before any death can hang the camera on the head.
    if (platform::Transform* camera = CameraTransform()) {
        m_CameraStartParent = camera->parent();
        m_CameraStartPosition = camera->localPosition();
        m_CameraStartRotation = camera->localRotation();
    }
}

// Looks the camera up afresh on each call and gives null when the player, its PlayerCamera or the
// world camera is missing, so callers must test the result.
platform::Transform* PlayerDeath::CameraTransform() {
    Varnholt::Player* player = Player();
    const PlayerCamera* playerCamera = player ? player->Camera().get() : nullptr;
    platform::Camera* camera = playerCamera ? playerCamera->WorldCamera() : nullptr;
    return camera ? &camera->transform() : nullptr;
}

void PlayerDeath::OnHealthChanged(float health) {
    // Needs health at exactly 0; a value merely close to it does not count as death. The flag is
    // set before the routine starts, so further changes to 0 during the death are ignored.
    if (health != 0 || m_Dying) return;
    m_Dying = true;
    StartRoutine(Die());
}

platform::Routine PlayerDeath::Die() {
    // The item is dropped a frame ahead of DisableParts, while the listed objects and behaviours
    // are still on.
    if (Varnholt::Player* player = Player()) player->DropItem.Try(player->EquippedItem.Val());
    co_await platform::NextFrame{};
    DisableParts();
    DropHead();
    // Fetched again because the routine was suspended for a frame and the earlier pointer belongs
    // to the time before it.
    Varnholt::Player* player = Player();
    if (!player) co_return;
    player->Death.Send();
    // Without respawn the routine ends here: m_Dying stays true and the parts stay off.
    if (!m_Respawn) co_return;
    VitalsGameLink::Current().SetPlayerDead();
    co_await platform::WaitForSecondsRealtime{m_RespawnDuration};
    Respawn();
}

void PlayerDeath::DisableParts() {
    for (const auto& object : m_ObjectsToDisable) {
        if (object)
            object->SetActive(false);
        else
            platform::Log::Warning(
                "Check out PlayerDeath for missing references, an object reference was found null!");
    }
    for (const BehaviourRef& behaviour : m_BehavioursToDisable) {
        if (platform::Component* component = behaviour.Find())
            component->SetEnabled(false);
        else
            platform::Log::Warning(
                "Check out PlayerDeath for missing references, a behaviour reference was found null!");
    }
    for (const auto& collider : m_CollidersToDisable) {
        if (collider)
            collider->SetEnabled(false);
        else
            platform::Log::Warning(
                "Check out PlayerDeath for missing references, a collider reference was found null!");
    }
}

void PlayerDeath::DropHead() {
    platform::Rigidbody* head = m_Head.get();
    if (!head) return;
    // The camera joins the head before the push below, so it follows the fall from the start.
    if (platform::Transform* camera = CameraTransform()) camera->SetParent(&head->transform(), true);
    head->gameObject().SetActive(true);
    head->SetIsKinematic(false);
    const Varnholt::Player* player = Player();
    const platform::Vector3 velocity = player ? player->Velocity.Val() : platform::Vector3(0);
    // Half the player's velocity carries over, up to the cap: moving at 6 gives a push of 3, and
    // from 20 upwards it stays at 10. Without a player the head just drops and spins.
    head->AddForce(platform::math::ClampMagnitude(velocity * kHeadPushFactor, kMaxHeadPush),
                   platform::ForceMode::VelocityChange);
    platform::Random& random = platform::Random::Shared();
    head->AddTorque(platform::Vector3(random.Range(-kMaxHeadSpin, kMaxHeadSpin),
                                      random.Range(-kMaxHeadSpin, kMaxHeadSpin),
                                      random.Range(-kMaxHeadSpin, kMaxHeadSpin)),
                    platform::ForceMode::Impulse);
}

void PlayerDeath::Respawn() {
    // A death outside a job has no failure panel to end it, so the player gets up again.
    if (m_RestartSceneOnRespawn && VitalsGameLink::Current().FailRunningJob()) return;
    // The player is moved to its new place first, so the camera and parts come back there and not
    // where the death happened.
    if (GameManager* manager = GameManager::Instance()) manager->SetPlayerPosition();
    PutBackCamera();
    Varnholt::Player* player = Player();
    if (!player) return;
    player->Respawn.Send();
    EnableParts();
    StandUp();
    player->MoveInput.Set(platform::Vector2(0));
    player->RaycastInfo.Set(nullptr);
    // This runs OnHealthChanged again, which ignores it because the value is not 0.
    player->Health.Set(GenericVitals::kMaxHealth);
    player->Stamina.Set(PlayerVitals::kMaxStamina);
    // Cleared after health is back, so from here on reaching 0 starts a new death.
    m_Dying = false;
    VitalsGameLink::Current().Save();
}

void PlayerDeath::PutBackCamera() {
    if (platform::Transform* camera = CameraTransform()) {
        // The camera leaves the head before the head is switched off below, and gets its parent
        // back before the local pose that is relative to it.
        camera->SetParent(m_CameraStartParent.get(), false);
        camera->SetLocalPosition(m_CameraStartPosition);
        camera->SetLocalRotation(m_CameraStartRotation);
    }
    platform::Rigidbody* head = m_Head.get();
    if (!head) return;
    head->SetIsKinematic(true);
    head->transform().SetLocalPosition(m_HeadStartPosition);
    head->transform().SetLocalRotation(m_HeadStartRotation);
    head->gameObject().SetActive(false);
}

void PlayerDeath::EnableParts() {
    // Switches every listed part on, whatever its state before the death. Empty references are
    // passed over quietly, as DisableParts has already warned about them.
    for (const auto& object : m_ObjectsToDisable)
        if (object) object->SetActive(true);
    for (const BehaviourRef& behaviour : m_BehavioursToDisable)
        if (platform::Component* component = behaviour.Find()) component->SetEnabled(true);
    for (const auto& collider : m_CollidersToDisable)
        if (collider) collider->SetEnabled(true);
}

// Expects a player, which Respawn has checked. Run is stopped before Crouch and Prone because
// PlayerMovement refuses a height change while running.
void PlayerDeath::StandUp() {
    Varnholt::Player* player = Player();
    if (player->OnLadder.Active()) player->OnLadder.TryStop();
    if (player->Run.Active()) player->Run.ForceStop();
    if (player->Crouch.Active()) player->Crouch.TryStop();
    if (player->Prone.Active()) player->Prone.TryStop();
    if (player->Swimming.Active()) player->Swimming.TryStop();
}

}  // namespace Varnholt
