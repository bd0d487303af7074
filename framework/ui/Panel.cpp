/*
 * Switches a panel between shown and hidden, through animator triggers if it has an animator and
 * otherwise by fading its canvas group. Awake picks the starting state, and TryShow makes the
 * later changes: it starts the visual, switches input, records the state, tells listeners and
 * plays sounds. The visible flag guards the whole path, so asking for the current state does
 * nothing.
 */
#include "framework/ui/Panel.h"

#include "framework/actor/AudioUtils.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/data/FieldVisitor.h"
#include "platform/data/TypeRegistry.h"

namespace Varnholt::UserInterface {

namespace {
const bool registered = platform::TypeRegistry::Add<Panel>().done();
}

void Panel::Reflect(platform::FieldVisitor& v) {
    using platform::Field;
    Field(v, "m_ShowOnAwake", m_ShowOnAwake);
    Field(v, "m_CanvasGroup", m_CanvasGroup);
    Field(v, "m_Animator", m_Animator);
    Field(v, "m_DefaultSpeed", m_DefaultSpeed);
    Field(v, "m_ShowSpeed", m_ShowSpeed);
    Field(v, "m_HideSpeed", m_HideSpeed);
    Field(v, "m_RefreshSpeed", m_RefreshSpeed);
    Field(v, "m_ShowSound", m_ShowSound);
    Field(v, "m_ShowAudio", m_ShowAudio);
    Field(v, "m_ShowSoundVolume", m_ShowSoundVolume);
}

void Panel::Awake() {
    if (m_Animator) {
        m_Animator->SetFloat("Default Speed", m_DefaultSpeed);
        m_Animator->SetFloat("Show Speed", m_ShowSpeed);
        m_Animator->SetFloat("Hide Speed", m_HideSpeed);
        m_Animator->SetFloat("Refresh Speed", m_RefreshSpeed);
    }
    if (m_ShowOnAwake) {
        TryShow(true);
    } else {
        // TryShow(false) would not do here: the panel already counts as hidden, so it would return
        // early and leave the alpha and the input flags as authored.
        TryEnableDefaultMode();
    }
}

bool Panel::TryShow(bool show) {
    if (m_IsVisible == show) return false;
    if (m_Animator) {
        m_Animator->SetTrigger(show ? "Show" : "Hide");
    } else if (m_CanvasGroup) {
        StopRoutine(m_Fade);
        m_Fade = StartRoutine(FadeGroup(show ? 1.f : 0.f));
    }
    // Input switches at once, without waiting for the fade or animation, so a closing panel stops
    // taking clicks straight away.
    SetIsInteractable(show);
    // Set before the message goes out, so a listener that asks IsVisible gets the new state.
    m_IsVisible = show;
    VisibilityChanged.Send(show);
    // This one plays on hiding too; the clip below plays only on showing.
    m_ShowAudio.Play2D(ItemSelection::Method::RandomExcludeLast, 1);
    if (AudioUtils* audio = show && m_ShowSound ? AudioUtils::Instance() : nullptr)
        audio->Play2D(m_ShowSound.shared(), m_ShowSoundVolume);
    return true;
}

bool Panel::TryRefresh() {
    if (!m_Animator) return false;
    m_Animator->SetTrigger("Refresh");
    return true;
}

// Hides without a transition, a sound or a VisibilityChanged message. A running fade is stopped
// first, or it would go on changing the alpha set here.
bool Panel::TryEnableDefaultMode() {
    if (m_Animator) m_Animator->Play("Hide", 0, 1);
    StopRoutine(m_Fade);
    if (m_CanvasGroup && !m_Animator) m_CanvasGroup->alpha = 0;
    SetIsInteractable(false);
    m_IsVisible = false;
    return true;
}

void Panel::SetIsInteractable(bool interactable) {
    m_IsInteractable = interactable;
    if (!m_CanvasGroup) return;
    m_CanvasGroup->blocksRaycasts = interactable;
    m_CanvasGroup->interactable = interactable;
}

// Unscaled, so the wheel and pause panels animate with the game slowed or stopped.
platform::Routine Panel::FadeGroup(float alpha) {
    // 1 / 0.15 is about 6.67 alpha per second: a full fade takes 0.15 s, and one turned back
    // halfway takes 0.075 s.
    const float step = 1 / kTweenFadeSeconds;
    // The exact comparison ends the loop because MoveTowards lands on the target instead of
    // stepping past it.
    while (m_CanvasGroup && m_CanvasGroup->alpha != alpha) {
        m_CanvasGroup->alpha =
            platform::math::MoveTowards(m_CanvasGroup->alpha, alpha, step * platform::Time::unscaledDeltaTime());
        co_await platform::NextFrame{};
    }
}

}  // namespace Varnholt::UserInterface
