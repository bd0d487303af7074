#pragma once
#include "framework/ui/UserInterfaceBehaviour.h"
#include "platform/ui/CanvasGroup.h"

namespace Varnholt::UserInterface {

// Fades the HUD out when the player dies and back in on respawn.
class UI_PlayerDeath : public UserInterfaceBehaviour {
    HM_COMPONENT(UI_PlayerDeath)

public:
    void Reflect(platform::FieldVisitor& v) override;
    void Start() override;
    void OnDestroy() override;

private:
    void OnDeath() { FadeTo(0); }
    void OnRespawn() { FadeTo(1); }
    void FadeTo(float alpha);
    platform::Routine Fade(float alpha);

    platform::Ref<platform::CanvasGroup> m_CanvasGroup;
    float m_FadeSpeed = 1;
    platform::RoutineHandle m_CanvasFader;
    platform::Ref<Varnholt::Player> m_ListenedTo;
};

}  // namespace Varnholt::UserInterface
