/*
 * Declares the hotbar's settings, which Reflect exposes, and its runtime state, which it does not.
 * The container interface supplies the slot widgets, and the hotbar adds the frame, the numbers
 * and the fade around them. Selection enters through SelectSlot, whether called directly or from
 * the container's listener.
 */
#pragma once
#include "framework/ui/UI_ItemContainerInterface.h"
#include "framework/ui/UserInterfaceBehaviour.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/TextAnchor.h"

namespace Varnholt::UserInterface {

// Frames the container's selected slot and fades the row out while the selection stays put.
class UI_Hotbar : public UserInterfaceBehaviour {
    HM_COMPONENT(UI_Hotbar)

public:
    void SelectSlot(int index);
    bool HotbarDisabled() const { return m_HotbarDisabled; }
    // Null until attachment has found a container.
    platform::Image* Frame() const { return m_Frame.get(); }

    void Reflect(platform::FieldVisitor& v) override;
    void OnPostAttachment() override;
    void LateUpdate() override;

private:
    void OnSelectedSlot(int index) { SelectSlot(index); }
    void NumberSlots();
    void StartFade(float alpha);
    platform::Routine Fade(float alpha);

    // Must have its container linked before OnPostAttachment runs, or no frame is created.
    platform::Ref<UI_ItemContainerInterface> m_ContainerInterface;
    bool m_FadeHotbarWhenNotUsed = false;
    platform::Ref<platform::CanvasGroup> m_CanvasGroup;
    // Not scaled by frame time, so a higher frame rate fades faster.
    float m_HotbarFadeSpeed = 0.05f;  // alpha per frame
    float m_HotbarStayAmount = 3;     // seconds
    platform::Color m_FrameColor{0, 1, 1, 1};
    platform::Asset<platform::Sprite> m_FrameSprite;
    // Slot numbers from 1, in the display's one font family.
    bool m_EnableCustomNumbering = false;
    int m_NumberFontSize = 12;
    platform::TextAnchor m_NumberAnchor = platform::TextAnchor::UpperLeft;
    platform::Vector2 m_NumberOffset{0};
    platform::Color m_NumberColor{0.5f, 0.5f, 0.5f, 1};
    platform::Ref<UI_ItemSlotInterface> m_SelectedSlot;
    platform::Ref<platform::Image> m_Frame;
    // Handle of the latest fade, kept so that a new selection or fade can stop it.
    platform::RoutineHandle m_AlphaSetter;
    // Game time after which LateUpdate may fade the row out; each valid selection moves it when
    // fading is on.
    float m_NextTimeDisableHotbar = 0;
    bool m_HotbarDisabled = false;
    bool m_Listening = false;
};

}  // namespace Varnholt::UserInterface
