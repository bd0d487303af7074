/*
 * A use flips the remembered switch state at once, starts the sound, animation and camera force,
 * and leaves the light itself to a routine that runs after the switch time. Initialize must come
 * first, as it finds the settings and sets both times. Equip brings the light back in line with
 * the remembered state.
 */
#include "framework/equipment/Flashlight.h"

#include "framework/actor/Player.h"
#include "framework/equipment/EquipmentHandler.h"
#include "framework/player/CameraPhysicsHandler.h"
#include "framework/player/PlayerCamera.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/data/FieldVisitor.h"
#include "platform/data/TypeRegistry.h"

namespace Varnholt::Equipment {

namespace {
const bool registered = platform::TypeRegistry::Add<Flashlight>().done();

FlashlightInfo::FlashlightSettingsInfo& FallbackSettings() {
    // One default-built instance, shared by every flashlight whose info is of another type, so the
    // settings can be read without a null check.
    static FlashlightInfo::FlashlightSettingsInfo fallback;
    return fallback;
}
}  // namespace

void Flashlight::FlashlightSettings::Reflect(platform::FieldVisitor& v) {
    Field(v, "Light", Light);
    Field(v, "LightFadeIn", LightFadeIn);
}

Flashlight::Flashlight()
    : m_UseHash(platform::Animator::StringToHash("Use")),
      m_UseSpeedHash(platform::Animator::StringToHash("Use Speed")) {}

void Flashlight::Reflect(platform::FieldVisitor& v) {
    EquipmentItem::Reflect(v);
    Field(v, "m_FlashlightSettings", m_FlashlightSettings);
    Field(v, "m_LastSwitchState", m_LastSwitchState, platform::FieldKind::RunTime);
}

const FlashlightInfo::FlashlightSettingsInfo& Flashlight::Settings() const {
    return m_F ? m_F->FlashlightSettings : FallbackSettings();
}

void Flashlight::Initialize(EquipmentHandler* handler) {
    EquipmentItem::Initialize(handler);
    // The cast gives null for any other kind of info. It must come before the Settings() calls
    // below, which choose between this info and the fallback.
    m_F = dynamic_cast<FlashlightInfo*>(&EInfo());
    if (!m_F) platform::Log::Warning("The flashlight '" + gameObject().name() + "' has no flashlight info");
    // Both times are the same, so a new use is accepted only about when the light changes. With
    // 0.5, a use at 10.0 changes the light and allows the next use at around 10.5.
    m_UseThreshold = Settings().SwitchDuration;
    m_SwitchWait = Settings().SwitchDuration;
}

void Flashlight::Equip(const std::shared_ptr<Items::Item>& item) {
    EquipmentItem::Equip(item);
    if (EquipmentHandler* handler = EHandler())
        handler->Animator_SetFloat(m_UseSpeedHash, Settings().AnimSwitchSpeed);
    // Put away in the middle of a switch, the light missed its change: it follows the switch now.
    LightEffect* light = m_FlashlightSettings.Light.get();
    // A light that already matches is left alone, so equipping does not start its fade again.
    if (light && light->IsPlaying() != m_LastSwitchState) ShowLight(m_LastSwitchState);
}

bool Flashlight::TryUseOnce(const std::vector<UseRay>&, int) {
    if (m_NextTimeCanUse > platform::Time::time()) return false;
    FlashlightInfo::FlashlightSettingsInfo& settings = m_F ? m_F->FlashlightSettings : FallbackSettings();
    if (EquipmentHandler* handler = EHandler()) {
        // The clip is picked from the state before the flip below: true means the light is being
        // switched off.
        handler->PlayDelayedSound(m_LastSwitchState ? settings.SwitchOffClip : settings.SwitchOnClip);
        handler->Animator_SetTrigger(m_UseHash);
    }
    Varnholt::Player* player = Player();
    PlayerCamera* camera = player ? player->Camera().get() : nullptr;
    if (CameraPhysicsHandler* physics = camera ? camera->Physics() : nullptr)
        physics->PlayDelayedCameraForce(settings.SwitchPressCamForce);
    m_LastSwitchState = !m_LastSwitchState;
    // The new state is passed by value, so the routine keeps its own copy across the wait.
    if (m_FlashlightSettings.Light) StartRoutine(C_Switch(m_LastSwitchState));
    m_NextTimeCanUse = platform::Time::time() + m_UseThreshold;
    return true;
}

platform::Routine Flashlight::C_Switch(bool on) {
    co_await platform::WaitForSeconds{m_SwitchWait};
    m_GeneralEvents.OnUse.Send();
    ShowLight(on);
}

void Flashlight::ShowLight(bool on) {
    LightEffect* light = m_FlashlightSettings.Light.get();
    if (!light) return;
    if (on)
        light->Play(m_FlashlightSettings.LightFadeIn);
    else
        light->Stop(m_FlashlightSettings.LightFadeIn);
}

}  // namespace Varnholt::Equipment
