#pragma once
#include <vector>

#include "framework/actor/BehaviourRef.h"
#include "framework/actor/PlayerComponent.h"
#include "platform/core/Math.h"
#include "platform/core/Routine.h"

namespace platform {
class Collider;
class GameObject;
class Rigidbody;
class Transform;
}  // namespace platform

namespace Varnholt {

// The player's death: the body's parts switch off, the camera falls with a loose head, and after a
// while (in real time, since a panel may stop the game) the player respawns at a spawn point, or the
// game fails the running job instead.
class PlayerDeath : public PlayerComponent {
    HM_COMPONENT(PlayerDeath)

public:
    void Reflect(platform::FieldVisitor& v) override;
    void OnEntityStart() override;

    bool Dying() const { return m_Dying; }

private:
    void OnHealthChanged(float health);
    platform::Routine Die();
    void DisableParts();
    void DropHead();
    void Respawn();
    void PutBackCamera();
    void EnableParts();
    void StandUp();
    platform::Transform* CameraTransform();

    std::vector<platform::Ref<platform::GameObject>> m_ObjectsToDisable;
    std::vector<BehaviourRef> m_BehavioursToDisable;
    std::vector<platform::Ref<platform::Collider>> m_CollidersToDisable;
    // The loose head that carries the camera while dead.
    platform::Ref<platform::Rigidbody> m_Head;
    bool m_Respawn = true;
    float m_RespawnDuration = 5;  // seconds of real time
    bool m_RestartSceneOnRespawn = false;

    // Where the camera and the head belong, captured at the entity's start.
    platform::Ref<platform::Transform> m_CameraStartParent;
    platform::Vector3 m_CameraStartPosition{0};
    platform::Quaternion m_CameraStartRotation{1, 0, 0, 0};
    platform::Vector3 m_HeadStartPosition{0};
    platform::Quaternion m_HeadStartRotation{1, 0, 0, 0};
    bool m_Dying = false;
};

}  // namespace Varnholt
