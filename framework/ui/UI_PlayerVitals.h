#pragma once
#include <vector>

#include "framework/actor/Value.h"
#include "framework/ui/ColorGradient.h"
#include "framework/ui/UserInterfaceBehaviour.h"
#include "platform/ui/Image.h"

namespace Varnholt::UserInterface {

// Health and stamina bars, each with a trailing bar after a large drop and a background that
// pulses while the stat is below full.
class UI_PlayerVitals : public UserInterfaceBehaviour {
    HM_COMPONENT(UI_PlayerVitals)

public:
    class PlayerStatHUD {
    public:
        platform::Ref<platform::Image> m_StatBar;  // fill = stat / 100; required
        platform::Ref<platform::Image> m_StatBarBG;
        ColorGradient m_StatColorOverTime;
        bool m_FastChangeBarEnabled = false;
        float m_FastChangeThreshold = 15;  // stat points a drop must exceed
        float m_FastChangeBarStay = 1;     // seconds before it shrinks
        float m_FastChangeBarSpeed = 0.1f;  // percent of the bar per frame
        platform::Ref<platform::Image> m_FastChangeBar;
        bool m_AnimateStatBarBG = false;
        float m_StatBGAnimSpeed = 0.1f;  // percent of the cycle per frame
        ColorGradient m_StatBGColorOverTime;

        bool Initialize(Value<float>& statValue);
        void OnValueChange(float value);
        // Per frame, not scaled by frame time.
        void Update();
        bool FastChangeBarActive() const { return m_FastChangeBarActive; }
        void Reflect(platform::FieldVisitor& v);

    private:
        Value<float>* m_AttachedStatValue = nullptr;
        float m_CurrentAnimStatus = 0;
        float m_NextTimeRestoreFastChangeBar = 0;
        bool m_FastChangeBarActive = false;
    };

    PlayerStatHUD& HealthHUD() { return m_HealthHUD; }
    PlayerStatHUD& StaminaHUD() { return m_StaminaHUD; }

    void Reflect(platform::FieldVisitor& v) override;
    void OnPostAttachment() override;
    void Update() override;

private:
    void OnHealthChanged(float value) { m_HealthHUD.OnValueChange(value); }
    void OnStaminaChanged(float value) { m_StaminaHUD.OnValueChange(value); }

    PlayerStatHUD m_HealthHUD;
    PlayerStatHUD m_StaminaHUD;
    std::vector<PlayerStatHUD*> m_PlayerVitalSettings;
};

}  // namespace Varnholt::UserInterface
