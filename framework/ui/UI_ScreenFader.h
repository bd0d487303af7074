#pragma once
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/ui/Image.h"

namespace Varnholt {
class Player;
}

namespace Varnholt::UserInterface {

// A full-screen black fade: out of black at start and on respawn, into black on death.
class UI_ScreenFader : public platform::Component {
    HM_COMPONENT(UI_ScreenFader)

public:
    static platform::Color MoveTowardsAlpha(platform::Color color, float alpha, float maxDelta);

    // Fades to `targetAlpha` without a pause.
    void FadeScreen(float targetAlpha);

    void Reflect(platform::FieldVisitor& v) override;
    void Start() override;
    void OnDestroy() override;

private:
    void OnDeath();
    void OnRespawn();
    void StartFade(float target, float pause);
    platform::Routine Fade(float target, float pause);

    platform::Ref<platform::Image> m_Image;
    float m_FadeSpeed = 0.3f;
    float m_FadePause = 1;  // seconds of game time
    float m_CurrentFadeSpeed = 1;
    platform::Ref<Varnholt::Player> m_ListenedTo;
};

}  // namespace Varnholt::UserInterface
