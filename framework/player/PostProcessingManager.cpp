/*
 * Switches blur on two volumes and drains the colour saturation while the player is dead. Aiming
 * and the item wheel each own one request flag; EnableDOF changes a flag and ApplyBlur turns both
 * into the volumes' blur. The drain is a routine that runs as long as m_PlayerDead is set and puts
 * the saturation back when it ends. Start records the blur and saturation it finds, and OnDestroy
 * writes them back.
 */
#include "framework/player/PostProcessingManager.h"

#include <algorithm>

#include "framework/actor/GameManager.h"
#include "framework/actor/Player.h"
#include "framework/equipment/EquipmentItem.h"
#include "framework/equipment/EquipmentItemInfo.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/data/TypeRegistry.h"

namespace Varnholt {

namespace {
const bool registered = platform::TypeRegistry::Add<PostProcessingManager>()
                            .Method("DoDeathAnim", &PostProcessingManager::DoDeathAnim)
                            .Method("RestoreDefaultProfile", &PostProcessingManager::RestoreDefaultProfile)
                            .done();
}  // namespace

void PostProcessingManager::Reflect(platform::FieldVisitor& v) {
    Field(v, "m_MainPPVolume", m_MainPPVolume);
    Field(v, "m_WorldPPVolume", m_WorldPPVolume);
    Field(v, "m_EnableAimDOF", m_EnableAimDOF);
    Field(v, "m_EnableItemWheelDOF", m_EnableItemWheelDOF);
    Field(v, "m_DeathAnimSpeed", m_DeathAnimSpeed);
    Field(v, "m_MinColorSaturation", m_MinColorSaturation);
    Field(v, "m_DefaultSaturation", m_DefaultSaturation, platform::FieldKind::RunTime);
    Field(v, "m_PlayerDead", m_PlayerDead, platform::FieldKind::RunTime);
}

void PostProcessingManager::Start() {
    SetInstance(this);
    if (m_MainPPVolume) m_EditorMainBlur = m_MainPPVolume->blur;
    if (m_WorldPPVolume) m_EditorWorldBlur = m_WorldPPVolume->blur;
    // The requests begin at the scene's own blur, so EnableDOF compares against what is really
    // showing and a volume that starts blurred stays so until a request changes it.
    m_MainDepthOfField = m_EditorMainBlur;
    m_WorldDepthOfField = m_EditorWorldBlur;
    // The scene's look; a scene without one gets its own here, so that the drain has somewhere to go.
    m_ColorGrading = platform::RenderSettings::Find();
    if (!m_ColorGrading) m_ColorGrading = gameObject().AddComponent<platform::RenderSettings>();
    // Read once, before any drain, so a second death can't take a half-drained value for the
    // default.
    m_DefaultSaturation = m_ColorGrading->saturation;

    GameManager* game = GameManager::Instance();
    m_Player = game ? game->CurrentPlayer.get() : nullptr;
    m_UIManager = game ? game->CurrentInterface.get() : nullptr;
    if (Varnholt::Player* player = m_Player.get()) {
        player->Death.AddListener({this, &PostProcessingManager::OnDeath});
        player->Respawn.AddListener({this, &PostProcessingManager::OnRespawn});
        // This switch is read once here, so changing it later adds or removes no listeners; the
        // item wheel's switch is checked on each call.
        if (m_EnableAimDOF) {
            player->Aim.AddStartListener({this, &PostProcessingManager::OnAimStart});
            player->Aim.AddStopListener({this, &PostProcessingManager::OnAimStop});
        }
    }
}

void PostProcessingManager::OnDestroy() {
    if (m_MainPPVolume) m_MainPPVolume->blur = m_EditorMainBlur;
    if (m_WorldPPVolume) m_WorldPPVolume->blur = m_EditorWorldBlur;
    if (m_ColorGrading) m_ColorGrading->saturation = m_DefaultSaturation;
}

void PostProcessingManager::OnAimStart() {
    const Varnholt::Player* player = m_Player.get();
    const Equipment::EquipmentItem* item = player ? player->ActiveEquipmentItem.Get().get() : nullptr;
    // With no item in hand the request is false, so aiming then clears the blur.
    EnableDOF(m_MainDepthOfField, item && item->EInfo().Aiming.UseAimBlur);
}

void PostProcessingManager::OnAimStop() {
    EnableDOF(m_MainDepthOfField, false);
}

void PostProcessingManager::OnItemWheel(bool open) {
    if (!m_EnableItemWheelDOF) return;
    EnableDOF(m_WorldDepthOfField, open);
}

// dofObject refers to one of the two request flags. An unchanged request returns early and leaves
// the volumes untouched.
void PostProcessingManager::EnableDOF(bool& dofObject, bool enable) {
    if (dofObject == enable) return;
    dofObject = enable;
    ApplyBlur();
}

void PostProcessingManager::ApplyBlur() {
    // Both may name one camera: then either request blurs it.
    if (m_MainPPVolume) m_MainPPVolume->blur = m_MainDepthOfField;
    if (m_WorldPPVolume) m_WorldPPVolume->blur = m_WorldDepthOfField;
    // The world flag was written last, so on a shared volume aiming with the wheel closed would
    // end up unblurred without this step.
    if (m_MainPPVolume && m_MainPPVolume == m_WorldPPVolume)
        m_MainPPVolume->blur = m_MainDepthOfField || m_WorldDepthOfField;
}

void PostProcessingManager::DoDeathAnim() {
    m_PlayerDead = true;
    // A drain still running is stopped first; two at once would both pull at the saturation and
    // double its speed.
    StopRoutine(m_DeathAnim);
    m_DeathAnim = StartRoutine(C_DoDeathAnim());
}

void PostProcessingManager::RestoreDefaultProfile() {
    // Clearing the flag is enough: the drain leaves its loop when it next resumes and restores the
    // saturation in one step.
    m_PlayerDead = false;
}

platform::Routine PostProcessingManager::C_DoDeathAnim() {
    const float target = m_MinColorSaturation * 100;
    while (m_PlayerDead) {
        if (m_ColorGrading) {
            float& saturation = m_ColorGrading->saturation;
            // Closes a share of the remaining gap each frame, fast at first and then slower: at
            // speed 2 a 0.02 second frame closes 4 percent. The clamp keeps a long frame from
            // overshooting the target.
            saturation += (target - saturation) * std::clamp(platform::Time::deltaTime() * m_DeathAnimSpeed, 0.f, 1.f);
        }
        co_await platform::NextFrame{};
    }
    if (m_ColorGrading) m_ColorGrading->saturation = m_DefaultSaturation;
}

}  // namespace Varnholt
