/*
 * Converts a movement state's horizontal target into a vertical angle and moves the camera there
 * over several frames. Player events pick the state, ChangeFOVState swaps the running routine for
 * one with that state, and the routine writes the camera until it arrives. m_FOVSetter holds the
 * one routine at work.
 */
#include "framework/player/CameraFOVHandler.h"

#include <cmath>
#include <limits>

#include "framework/actor/Player.h"
#include "framework/player/PlayerCamera.h"
#include "platform/core/Time.h"
#include "platform/data/FieldVisitor.h"
#include "platform/data/TypeRegistry.h"

namespace Varnholt {

namespace {
const bool registered = platform::TypeRegistry::Add<CameraFOVHandler>().done();
}

void CameraFOVHandler::FOVCameraState::Reflect(platform::FieldVisitor& v) {
    Field(v, "FOVSetSpeed", FOVSetSpeed);
    Field(v, "TargetFOV", TargetFOV);
}

void CameraFOVHandler::Reflect(platform::FieldVisitor& v) {
    Field(v, "m_GlobalFOVMod", m_GlobalFOVMod);
    Field(v, "m_IdleCameraFOV", m_IdleCameraFOV);
    Field(v, "m_CrouchCameraFOV", m_CrouchCameraFOV);
    Field(v, "m_RunCameraFOV", m_RunCameraFOV);
    Field(v, "m_ProneCameraFOV", m_ProneCameraFOV);
    Field(v, "m_AimCameraFOV", m_AimCameraFOV);
}

float CameraFOVHandler::VerticalFOV(float horizontalDegrees, float aspect) {
    const float half = glm::radians(horizontalDegrees) / 2;
    return glm::degrees(2 * std::atan(std::tan(half) / aspect));
}

void CameraFOVHandler::OnEntityStart() {
    Varnholt::Player* player = Player();
    if (!player) return;
    if (PlayerCamera* camera = player->Camera().get()) m_PlayerCam = camera->WorldCamera();
    // Has to follow the camera lookup, because the routine ends at once when m_PlayerCam is null.
    ChangeFOVState(m_IdleCameraFOV);
    player->Aim.AddStartListener({this, &CameraFOVHandler::ToAim});
    player->Aim.AddStopListener({this, &CameraFOVHandler::ToIdle});
    player->Run.AddStartListener({this, &CameraFOVHandler::ToRun});
    player->Run.AddStopListener({this, &CameraFOVHandler::ToIdle});
    player->Crouch.AddStartListener({this, &CameraFOVHandler::ToCrouch});
    player->Crouch.AddStopListener({this, &CameraFOVHandler::ToIdle});
    player->Prone.AddStartListener({this, &CameraFOVHandler::ToProne});
    player->Prone.AddStopListener({this, &CameraFOVHandler::ToIdle});
    m_Registered = true;
}

void CameraFOVHandler::OnDestroy() {
    Varnholt::Player* player = m_Registered ? Player() : nullptr;
    if (!player) return;
    player->Aim.RemoveStartListener({this, &CameraFOVHandler::ToAim});
    player->Aim.RemoveStopListener({this, &CameraFOVHandler::ToIdle});
    player->Run.RemoveStartListener({this, &CameraFOVHandler::ToRun});
    player->Run.RemoveStopListener({this, &CameraFOVHandler::ToIdle});
    player->Crouch.RemoveStartListener({this, &CameraFOVHandler::ToCrouch});
    player->Crouch.RemoveStopListener({this, &CameraFOVHandler::ToIdle});
    player->Prone.RemoveStartListener({this, &CameraFOVHandler::ToProne});
    player->Prone.RemoveStopListener({this, &CameraFOVHandler::ToIdle});
}

// The pointer and the routine both refer to the caller's state, so it must outlive them, as the
// member states do; a temporary would dangle. The old routine stops first, or two would pull
// toward different targets.
void CameraFOVHandler::ChangeFOVState(const FOVCameraState& state) {
    m_CurrentFOVState = &state;
    StopRoutine(m_FOVSetter);
    m_FOVSetter = StartRoutine(EaseFieldOfView(state));
}

void CameraFOVHandler::SetGlobalFOVMod(float mod) {
    m_GlobalFOVMod = mod;
    const FOVCameraState& state = m_CurrentFOVState ? *m_CurrentFOVState : m_IdleCameraFOV;
    // Written directly because the routine's step scales with deltaTime and gets nowhere while
    // that is zero.
    if (m_PlayerCam) m_PlayerCam->fieldOfView = VerticalFOV(m_GlobalFOVMod * state.TargetFOV, m_PlayerCam->aspect());
    ChangeFOVState(state);
}

platform::Routine CameraFOVHandler::EaseFieldOfView(const FOVCameraState& state) {
    platform::Ref<platform::Camera> camera = m_PlayerCam;
    if (!camera) co_return;
    // Computed once per routine, so a new modifier or aspect counts only after a restart.
    const float target = VerticalFOV(m_GlobalFOVMod * state.TargetFOV, camera->aspect());
    while (camera && std::fabs(camera->fieldOfView - target) > std::numeric_limits<float>::epsilon()) {
        camera->fieldOfView = platform::math::MoveTowards(camera->fieldOfView, target,
                                                          state.FOVSetSpeed * platform::Time::deltaTime());
        co_await platform::NextFrame{};
    }
}

}  // namespace Varnholt
