#pragma once
#include "framework/actor/PlayerComponent.h"
#include "platform/core/Routine.h"
#include "platform/render/Camera.h"

namespace Varnholt {

// Eases the camera's field of view toward the target of the player's movement state.
class CameraFOVHandler : public PlayerComponent {
    HM_COMPONENT(CameraFOVHandler)

public:
    struct FOVCameraState {
        float FOVSetSpeed = 30;  // degrees per second
        float TargetFOV = 90;    // horizontal, degrees
        void Reflect(platform::FieldVisitor& v);
    };

    // The vertical field of view that shows `horizontalDegrees` across at `aspect`.
    static float VerticalFOV(float horizontalDegrees, float aspect);

    void ChangeFOVState(const FOVCameraState& state);

    // The player's field-of-view setting, a factor on every state's target. A change shows at once,
    // also while the game is paused.
    float GlobalFOVMod() const { return m_GlobalFOVMod; }
    void SetGlobalFOVMod(float mod);

    void Reflect(platform::FieldVisitor& v) override;
    void OnEntityStart() override;
    void OnDestroy() override;

private:
    platform::Routine EaseFieldOfView(const FOVCameraState& state);
    void ToIdle() { ChangeFOVState(m_IdleCameraFOV); }
    void ToAim() { ChangeFOVState(m_AimCameraFOV); }
    void ToRun() { ChangeFOVState(m_RunCameraFOV); }
    void ToCrouch() { ChangeFOVState(m_CrouchCameraFOV); }
    void ToProne() { ChangeFOVState(m_ProneCameraFOV); }

    float m_GlobalFOVMod = 1;
    FOVCameraState m_IdleCameraFOV;
    FOVCameraState m_CrouchCameraFOV;
    FOVCameraState m_RunCameraFOV;
    FOVCameraState m_ProneCameraFOV;
    FOVCameraState m_AimCameraFOV;
    platform::Ref<platform::Camera> m_PlayerCam;
    const FOVCameraState* m_CurrentFOVState = nullptr;
    platform::RoutineHandle m_FOVSetter;
    bool m_Registered = false;
};

}  // namespace Varnholt
