#pragma once
#include <array>

#include "framework/actor/PlayerComponent.h"
#include "platform/core/Math.h"
#include "platform/core/Transform.h"
#include "platform/render/Camera.h"

namespace Varnholt {

class CameraPhysicsHandler;

// Turns LookInput into the yaw of the player's body and the pitch of the view, with optional
// smoothing, pitch limits and a sensitivity that drops in the air; publishes LookDirection.
class PlayerCamera : public PlayerComponent {
    HM_COMPONENT(PlayerCamera)

public:
    static constexpr int kMaxSmoothSteps = 20;

    // Change of the look angles (pitch, yaw) during the last frame.
    const platform::Vector2& LastMovement() const { return m_LastMovement; }
    platform::Camera* WorldCamera() const { return m_WorldCamera.get(); }
    CameraPhysicsHandler* Physics() const;
    // x pitch (positive looks down), y yaw, degrees.
    const platform::Vector2& LookAngles() const { return m_LookAngles; }
    void SetLookAngles(const platform::Vector2& angles) { m_LookAngles = angles; }
    // Turns body and view at once (pitch, yaw in degrees), within the pitch limits; for scripts.
    void TurnView(const platform::Vector2& angles);

    // Adds to the look angles (weapon recoil).
    void MoveCamera(float verticalMove, float horizontalMove);

    void Reflect(platform::FieldVisitor& v) override;
    void Awake() override;
    void Start() override;
    void LateUpdate() override;

private:
    void AdoptOutsideTurn();
    void MoveView(float pitchDelta, float yawDelta);
    platform::Vector2 SmoothLook(const platform::Vector2& delta, float dt);
    void ApplyAngles();

    platform::Vector2 m_LastMovement{0};
    platform::Ref<platform::Transform> m_LookRoot;
    platform::Ref<platform::Transform> m_PlayerRoot;
    platform::Ref<platform::Camera> m_WorldCamera;
    platform::Ref<CameraPhysicsHandler> m_CameraPhysicsHandler;
    bool m_Invert = false;
    float m_Sensitivity = 5;
    float m_AirborneSensitivity = 1.5f;
    bool m_Raw = false;
    int m_SmoothSteps = 10;
    float m_SmoothWeight = 0.4f;
    platform::Vector2 m_DefaultLookLimits{-60, 90};  // pitch (min, max)
    float m_EquipmentWorldScale = 0.5f;

    platform::Vector2 m_LookAngles{0};
    // The body's rotation as the view last set it; anything else was turned from outside.
    platform::Quaternion m_AppliedBodyRotation{1, 0, 0, 0};
    float m_CurrentSensitivity = 5;
    platform::Vector2 m_CurrentMouseLook{0};
    // Recent look deltas, oldest first.
    std::array<platform::Vector2, kMaxSmoothSteps + 1> m_SmoothBuffer{};
    int m_SmoothCount = 0;
};

}  // namespace Varnholt
