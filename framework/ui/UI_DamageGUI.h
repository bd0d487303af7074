#pragma once
#include "framework/ui/UserInterfaceBehaviour.h"
#include "platform/core/Math.h"
#include "platform/ui/Image.h"

namespace Varnholt {
struct DamageInfo;
}

namespace Varnholt::UserInterface {

// A blood-screen flash on damage and an arrow on a circle that points at the last hit.
class UI_DamageGUI : public UserInterfaceBehaviour {
    HM_COMPONENT(UI_DamageGUI)

public:
    // Fades an image in fast to a target alpha, holds, then fades it out slowly.
    class ImageFader {
    public:
        bool Fading() const { return m_Fading; }
        // Runs one cycle as a timed routine of `parent`, replacing a running one.
        void DoFadeCycle(platform::Component& parent, float targetAlpha);
        platform::Image* Image() const { return m_Image.get(); }
        void Reflect(platform::FieldVisitor& v);

    private:
        platform::Routine FadeCycle(float targetAlpha);
        void SetAlpha(float alpha);

        bool m_Fading = false;
        platform::Ref<platform::Image> m_Image;
        float m_MinAlpha = 0.4f;
        float m_FadeInSpeed = 25;
        float m_FadeOutSpeed = 0.3f;
        float m_FadeOutPause = 0.5f;  // seconds of game time
        platform::RoutineHandle m_FadeHandler;
        platform::Ref<platform::Component> m_Parent;
    };

    // The indicator's roll in degrees for a hit at `hitPoint` seen by a player at `position`
    // looking along `look`: 0 ahead, -90 from the right, 90 from the left, 180 behind.
    static float IndicatorAngle(const platform::Vector3& look, const platform::Vector3& position,
                                const platform::Vector3& hitPoint);

    ImageFader& BloodScreenFader() { return m_BloodScreenFader; }
    ImageFader& DamageIndicatorFader() { return m_DamageIndicatorFader; }

    void Reflect(platform::FieldVisitor& v) override;
    void OnPostAttachment() override;
    void Update() override;

private:
    void OnHealthChanged(const DamageInfo& info);

    ImageFader m_BloodScreenFader;
    platform::Ref<platform::RectTransform> m_DamageIndicatorRT;
    ImageFader m_DamageIndicatorFader;
    int m_DamageIndicatorDistance = 128;  // canvas units from the centre
    platform::Vector3 m_LastHitPoint{0};
};

}  // namespace Varnholt::UserInterface
