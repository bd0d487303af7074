/*
 * Shows a player's health and stamina as fill bars, treating both stats as running from 0 to 100.
 * Once attached to a player, it binds a HUD to each stat and subscribes to its changes; a change
 * redraws the main bar at once and may raise the trailing bar. The per-frame Update then handles
 * only what moves over time: the background pulse and the shrinking of the trailing bar. Both stop
 * advancing while the stat is at 100 or more.
 */
#include "framework/ui/UI_PlayerVitals.h"

#include <cmath>
#include <limits>

#include "framework/actor/Player.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/data/FieldVisitor.h"
#include "platform/data/TypeRegistry.h"

namespace Varnholt::UserInterface {

namespace {
// Static initialisation runs the registration; the bool only gives that call a place to happen.
const bool registered = platform::TypeRegistry::Add<UI_PlayerVitals>().done();
}

void UI_PlayerVitals::PlayerStatHUD::Reflect(platform::FieldVisitor& v) {
    using platform::Field;
    Field(v, "m_StatBar", m_StatBar);
    Field(v, "m_StatBarBG", m_StatBarBG);
    Field(v, "m_StatColorOverTime", m_StatColorOverTime);
    Field(v, "m_FastChangeBarEnabled", m_FastChangeBarEnabled);
    Field(v, "m_FastChangeThreshold", m_FastChangeThreshold);
    Field(v, "m_FastChangeBarStay", m_FastChangeBarStay);
    Field(v, "m_FastChangeBarSpeed", m_FastChangeBarSpeed);
    Field(v, "m_FastChangeBar", m_FastChangeBar);
    Field(v, "m_AnimateStatBarBG", m_AnimateStatBarBG);
    Field(v, "m_StatBGAnimSpeed", m_StatBGAnimSpeed);
    Field(v, "m_StatBGColorOverTime", m_StatBGColorOverTime);
}

bool UI_PlayerVitals::PlayerStatHUD::Initialize(Value<float>& statValue) {
    if (!m_StatBar) {
        platform::Log::Warning("Player Vitals GUI doesn't have all of the stat images assigned");
        return false;
    }
    // Set only after the bar check, because Update takes a non-null stat to mean that m_StatBar
    // was assigned. It also has to come before OnValueChange, which reads the previous value
    // through it.
    m_AttachedStatValue = &statValue;
    OnValueChange(statValue.Get());
    return true;
}

void UI_PlayerVitals::PlayerStatHUD::OnValueChange(float value) {
    if (!m_StatBar) return;
    m_StatBar->fillAmount = value / 100;
    m_StatBar->color = m_StatColorOverTime.Evaluate(value / 100);
    if (!m_FastChangeBarEnabled || !m_FastChangeBar || !m_AttachedStatValue) return;
    const float previous = m_AttachedStatValue->GetPreviousValue();
    // With a threshold of 15, a fall from 80 to 60 passes (0.2 > 0.15): the trailing bar is put at
    // 0.8 while the main bar already shows 0.6. A rise gives a negative difference and does not
    // pass. Another large drop during the wait moves the bar to the newer previous value and
    // restarts the wait.
    if ((previous - value) / 100 > m_FastChangeThreshold / 100) {
        m_FastChangeBar->fillAmount = previous / 100;
        m_FastChangeBarActive = true;
        m_NextTimeRestoreFastChangeBar = platform::Time::time() + m_FastChangeBarStay;
    }
}

void UI_PlayerVitals::PlayerStatHUD::Update() {
    if (!m_AttachedStatValue || m_AttachedStatValue->Get() >= 100) return;
    if (m_AnimateStatBarBG) {
        m_CurrentAnimStatus = std::min(1.f, m_CurrentAnimStatus + m_StatBGAnimSpeed / 100);
        // The cycle wraps just short of 1. At the default speed each call adds 0.001, so one pulse
        // lasts roughly 990 frames.
        if (std::abs(m_CurrentAnimStatus - 1) < 0.01f) m_CurrentAnimStatus = 0;
        if (m_StatBarBG) m_StatBarBG->color = m_StatBGColorOverTime.Evaluate(m_CurrentAnimStatus);
    }
    if (m_FastChangeBarActive && m_FastChangeBar && platform::Time::time() > m_NextTimeRestoreFastChangeBar) {
        // At the default speed this removes 0.001 per frame, so a gap of 0.2 closes in about 200
        // frames.
        m_FastChangeBar->fillAmount = std::max(0.f, m_FastChangeBar->fillAmount - m_FastChangeBarSpeed / 100);
        // Shrinking stops where it meets the bar (or below it, when the stat rose meanwhile).
        if (m_FastChangeBar->fillAmount - m_StatBar->fillAmount < std::numeric_limits<float>::min())
            m_FastChangeBarActive = false;
    }
}

void UI_PlayerVitals::Reflect(platform::FieldVisitor& v) {
    platform::Field(v, "m_HealthHUD", m_HealthHUD);
    platform::Field(v, "m_StaminaHUD", m_StaminaHUD);
}

void UI_PlayerVitals::OnPostAttachment() {
    Varnholt::Player* player = Player();
    if (!player) return;
    // The list points at this object's own HUD members and holds those that initialised, so a HUD
    // without its bar image gets neither a listener nor updates. Clearing it first keeps a
    // repeated attachment from updating a HUD twice per frame.
    m_PlayerVitalSettings.clear();
    if (m_HealthHUD.Initialize(player->Health)) {
        player->Health.AddChangeListener({this, &UI_PlayerVitals::OnHealthChanged});
        m_PlayerVitalSettings.push_back(&m_HealthHUD);
    }
    if (m_StaminaHUD.Initialize(player->Stamina)) {
        player->Stamina.AddChangeListener({this, &UI_PlayerVitals::OnStaminaChanged});
        m_PlayerVitalSettings.push_back(&m_StaminaHUD);
    }
}

void UI_PlayerVitals::Update() {
    for (PlayerStatHUD* hud : m_PlayerVitalSettings) hud->Update();
}

}  // namespace Varnholt::UserInterface
