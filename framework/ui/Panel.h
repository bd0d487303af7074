#pragma once
#include "framework/actor/Message.h"
#include "framework/actor/SoundPlayer.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioClip.h"
#include "platform/core/Component.h"
#include "platform/ui/CanvasGroup.h"

namespace Varnholt::UserInterface {

// A panel shown and hidden by its animator ("Show", "Hide", "Refresh"). Without an animator its
// canvas group fades on unscaled time, so a panel also animates while the game is paused.
class Panel : public platform::Component {
    HM_COMPONENT(Panel)

public:
    static constexpr float kTweenFadeSeconds = 0.15f;

    Message<bool> VisibilityChanged;
    bool IsVisible() const { return m_IsVisible; }
    bool IsInteractable() const { return m_IsInteractable; }

    bool TryShow(bool show);
    bool TryRefresh();
    bool TryEnableDefaultMode();
    void SetIsInteractable(bool interactable);

    void Reflect(platform::FieldVisitor& v) override;
    void Awake() override;

private:
    platform::Routine FadeGroup(float alpha);

    bool m_IsVisible = false;
    bool m_IsInteractable = false;
    bool m_ShowOnAwake = false;
    platform::Ref<platform::CanvasGroup> m_CanvasGroup;
    platform::Ref<platform::Animator> m_Animator;
    float m_DefaultSpeed = 1, m_ShowSpeed = 1, m_HideSpeed = 1, m_RefreshSpeed = 1;
    platform::Asset<platform::AudioClip> m_ShowSound;
    SoundPlayer m_ShowAudio;
    float m_ShowSoundVolume = 0.5f;
    platform::RoutineHandle m_Fade;
};

}  // namespace Varnholt::UserInterface
