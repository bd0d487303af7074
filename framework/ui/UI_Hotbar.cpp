/*
 * Marks the selected slot of a container with a frame and can fade the row out after a quiet
 * period. Attachment builds the frame once, numbers the slots if asked and applies the current
 * selection; later selections arrive through the container's listener. Each selection moves the
 * frame into the chosen slot widget and pushes the fade deadline forward. LateUpdate starts the
 * fade-out once that deadline has passed.
 */
#include "framework/ui/UI_Hotbar.h"

#include <cmath>
#include <limits>

#include "framework/items/ItemContainer.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/data/FieldVisitor.h"
#include "platform/data/TypeRegistry.h"
#include "framework/ui/GUIUtils.h"
#include "platform/ui/Text.h"

namespace Varnholt::UserInterface {

namespace {
const bool registered = platform::TypeRegistry::Add<UI_Hotbar>().done();
}

void UI_Hotbar::Reflect(platform::FieldVisitor& v) {
    using platform::Field;
    Field(v, "m_ContainerInterface", m_ContainerInterface);
    Field(v, "m_FadeHotbarWhenNotUsed", m_FadeHotbarWhenNotUsed);
    Field(v, "m_CanvasGroup", m_CanvasGroup);
    Field(v, "m_HotbarFadeSpeed", m_HotbarFadeSpeed);
    Field(v, "m_HotbarStayAmount", m_HotbarStayAmount);
    Field(v, "m_FrameColor", m_FrameColor);
    Field(v, "m_FrameSprite", m_FrameSprite);
    Field(v, "m_EnableCustomNumbering", m_EnableCustomNumbering);
    Field(v, "m_NumberFontSize", m_NumberFontSize);
    Field(v, "m_NumberAnchor", m_NumberAnchor);
    Field(v, "m_NumberOffset", m_NumberOffset);
    Field(v, "m_NumberColor", m_NumberColor);
}

// After the container interface made its slots on attachment.
void UI_Hotbar::OnPostAttachment() {
    Items::ItemContainer* container = m_ContainerInterface ? m_ContainerInterface->ItemContainer() : nullptr;
    // The flag is set only after a container is found, so a failed attempt can be repeated, while
    // a second successful one adds no further listener or frame.
    if (!container || m_Listening) return;
    m_Listening = true;
    container->SelectedSlot.AddChangeListener({this, &UI_Hotbar::OnSelectedSlot});
    platform::GameObject* frame = platform::Engine::current().CreateObject("Frame", &gameObject());
    m_Frame = frame->AddComponent<platform::Image>();
    // The frame is decoration, so it must not take pointer hits meant for the slot.
    m_Frame->sprite.CopyFrom(m_FrameSprite);
    m_Frame->color = m_FrameColor;
    m_Frame->raycastTarget = false;
    frame->SetSiblingIndex(0);
    if (m_EnableCustomNumbering) NumberSlots();
    // Selection comes last because it needs the frame built above.
    SelectSlot(container->SelectedSlot.Get());
}

void UI_Hotbar::NumberSlots() {
    const auto& slots = m_ContainerInterface->SlotInterfaces();
    for (size_t i = 0; i < slots.size(); ++i) {
        // An empty entry is skipped but still uses up its number, so labels keep matching slot
        // positions.
        if (!slots[i]) continue;
        platform::Text* number =
            GUIUtils::CreateTextUnder("Number", slots[i]->gameObject(), m_NumberAnchor, m_NumberOffset);
        number->text = std::to_string(i + 1);
        number->color = m_NumberColor;
        number->fontSize = m_NumberFontSize;
        number->supportRichText = false;
        number->raycastTarget = false;
        number->horizontalOverflow = platform::Text::HorizontalWrapMode::Overflow;
        number->verticalOverflow = platform::Text::VerticalWrapMode::Overflow;
        number->gameObject().SetAsLastSibling();
    }
}

void UI_Hotbar::SelectSlot(int index) {
    // The conditional yields a temporary vector in both cases, a copy when the interface exists,
    // and the const reference keeps it alive to the end of the method.
    const auto& slots = m_ContainerInterface ? m_ContainerInterface->SlotInterfaces()
                                             : std::vector<platform::Ref<UI_ItemSlotInterface>>{};
    // A bad index returns before anything changes, so the old frame position and fade deadline
    // remain.
    if (index < 0 || index >= static_cast<int>(slots.size()) || !slots[static_cast<size_t>(index)]) return;
    m_SelectedSlot = slots[static_cast<size_t>(index)];
    if (m_Frame) {
        m_Frame->SetEnabled(true);
        platform::GameObject& frame = m_Frame->gameObject();
        // The frame becomes a child of the slot and follows it; the lines below reset the layout
        // it brought from its former parent.
        frame.SetParent(&m_SelectedSlot->gameObject(), false);
        platform::RectTransform& rect = m_Frame->rectTransform();
        // With both anchors on the centre, the size delta is the full size, so the frame can take
        // the slot's size directly.
        rect.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
        rect.SetAnchoredPosition({0, 0});
        const platform::RectTransform* slotRect = platform::RectTransform::Of(m_SelectedSlot->transform());
        rect.SetSizeDelta(slotRect ? slotRect->rect().size() : platform::Vector2(0));
        rect.SetLocalScale(platform::Vector3(1));
        frame.SetSiblingIndex(0);
    }
    if (!m_FadeHotbarWhenNotUsed) return;
    StopRoutine(m_AlphaSetter);
    if (m_HotbarDisabled) StartFade(1);
    // Fade sets this flag when its body starts, so it is cleared after StartFade.
    m_HotbarDisabled = false;
    // A selection at time 10 with a stay of 3 lets the fade-out start in the first LateUpdate
    // after 13.
    m_NextTimeDisableHotbar = platform::Time::time() + m_HotbarStayAmount;
}

void UI_Hotbar::LateUpdate() {
    // The disabled flag keeps a new fade-out from being started each frame once one has begun.
    if (m_FadeHotbarWhenNotUsed && platform::Time::time() > m_NextTimeDisableHotbar && !m_HotbarDisabled)
        StartFade(0);
}

void UI_Hotbar::StartFade(float alpha) {
    // Only one fade may write the canvas alpha at a time.
    StopRoutine(m_AlphaSetter);
    m_AlphaSetter = StartRoutine(Fade(alpha));
}

platform::Routine UI_Hotbar::Fade(float alpha) {
    m_HotbarDisabled = true;
    // The tolerance is the smallest normal float, so the loop in effect runs until the alpha
    // equals the target. At 0.05 per frame, going from 1 to 0 takes about 20 frames, whatever
    // their length.
    while (m_CanvasGroup && std::abs(m_CanvasGroup->alpha - alpha) > std::numeric_limits<float>::min()) {
        m_CanvasGroup->alpha = platform::math::MoveTowards(m_CanvasGroup->alpha, alpha, m_HotbarFadeSpeed);
        co_await platform::NextFrame{};
    }
}

}  // namespace Varnholt::UserInterface
