/*
 * Runs a radial selector over the holster container, frame by frame. OnAttachment pairs wheel
 * slots with container slots by index and installs the tryers on the UI manager's ItemWheel
 * activity; until it has found the container, Update does nothing. Update starts and stops that
 * activity from the key, then follows the panel's visibility, turning look input into a virtual
 * cursor, an angle and a highlighted slot. Closing writes the highlighted index to the container's
 * SelectedSlot. Highlighted and selected indices are tracked apart, because a slot can be pointed
 * at before it is chosen.
 */
#include "framework/ui/UI_ItemWheel.h"

#include <algorithm>
#include <cmath>

#include "framework/actor/Player.h"
#include "framework/items/Inventory.h"
#include "framework/items/Item.h"
#include "framework/items/ItemContainer.h"
#include "framework/items/ItemInfo.h"
#include "framework/ui/UIManager.h"
#include "platform/audio/AudioListener.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/data/FieldVisitor.h"
#include "platform/data/TypeRegistry.h"
#include "platform/input/ControlNames.h"
#include "platform/input/Cursor.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"

namespace Varnholt::UserInterface {

namespace {
const bool registered = platform::TypeRegistry::Add<UI_ItemWheel>().done();
}

using platform::Field;

void UI_ItemWheel::Reflect(platform::FieldVisitor& v) {
    Field(v, "m_HolsterContainerName", m_HolsterContainerName);
    Field(v, "m_ItemWheelKey", m_ItemWheelKey);
    Field(v, "m_Panel", m_Panel);
    Field(v, "m_ToggleCooldown", m_ToggleCooldown);
    Field(v, "m_Sensitivity", m_Sensitivity);
    Field(v, "m_Range", m_Range);
    Field(v, "m_DescriptionText", m_DescriptionText);
    Field(v, "m_ItemNameText", m_ItemNameText);
    Field(v, "m_TileSeparator", m_TileSeparator);
    Field(v, "m_EnableWheelArrow", m_EnableWheelArrow);
    Field(v, "m_WheelArrow", m_WheelArrow);
    Field(v, "m_SlowDownTime", m_SlowDownTime);
    Field(v, "m_SlowDownTimeMultiplier", m_SlowDownTimeMultiplier);
    Field(v, "m_SlowDownTimeSpeed", m_SlowDownTimeSpeed);
    Field(v, "m_BackgroundAudioVolume", m_BackgroundAudioVolume);
    Field(v, "m_BlurBackground", m_BlurBackground);
}

float UI_ItemWheel::WheelAngle(const platform::Vector2& direction) {
    // atan2 of (x, y) runs clockwise from up; the wheel counts the other way.
    float angle = -std::atan2(direction.x, direction.y) * 57.29578f;
    // Up gives 0 and becomes 360, and up-right (1, 1) gives -45 and becomes 315, so 0 itself is
    // never returned.
    if (angle <= 0) angle += 360;
    return angle;
}

int UI_ItemWheel::SlotAtAngle(float angle) const {
    for (size_t i = 0; i < m_WheelSlots.size(); ++i)
        if (m_WheelSlots[i] && m_WheelSlots[i]->Covers(angle)) return static_cast<int>(i);
    return -1;
}

void UI_ItemWheel::Awake() {
    m_AudioSource = GetComponent<platform::AudioSource>();
    if (!m_EnableWheelArrow && m_WheelArrow) m_WheelArrow->gameObject().SetActive(false);
}

void UI_ItemWheel::OnAttachment() {
    if (!gameObject().activeInHierarchy()) return;
    Items::Inventory* inventory = PlayerStorage();
    m_HolsterContainer = inventory ? inventory->GetContainerWithName(m_HolsterContainerName) : nullptr;
    if (!m_HolsterContainer) return;
    std::vector<UI_WheelSlot*> found;
    gameObject().GetComponentsInChildren(found, true);
    m_WheelSlots.assign(found.begin(), found.end());
    // Index i means the same slot on both sides, which lets a wheel index be written straight to
    // SelectedSlot. The shorter list sets the limit, and surplus slots are not linked here.
    for (int i = 0; i < m_HolsterContainer->Count() && i < static_cast<int>(m_WheelSlots.size()); ++i)
        m_WheelSlots[static_cast<size_t>(i)]->LinkToSlot((*m_HolsterContainer)[i]);
    m_HolsterContainer->SelectedSlot.AddChangeListener({this, &UI_ItemWheel::HandleSlotSelection});
    // The type is spelled in full because the accessor of the same name hides it inside this
    // class.
    Varnholt::UserInterface::UIManager* root = UIManager();
    root->ItemWheel.SetStartTryer({this, &UI_ItemWheel::TryStartWheel});
    root->ItemWheel.SetStopTryer({this, &UI_ItemWheel::TryStopWheel});
    // Applies the selection already in place. m_WheelSlots must be filled by now, or the index
    // would be rejected as out of range.
    HandleSlotSelection(m_HolsterContainer->SelectedSlot.Get());
}

bool UI_ItemWheel::TryStartWheel() {
    Varnholt::Player* player = Player();
    if (!player || player->Aim.Active() || player->Healing.Active()) return false;
    // Opening and closing share this cooldown, measured on unscaled time so that slowed time does
    // not stretch it. With 0.25, a wheel opened at 10.0 refuses to close before 10.25; Update asks
    // again on later frames while the key is up and the activity still active, so a quick tap
    // closes a little late.
    if (platform::Time::unscaledTime() < m_NextTimeCanToggleWheel) return false;
    if (m_Panel) m_Panel->TryShow(true);
    m_NextTimeCanToggleWheel = platform::Time::unscaledTime() + m_ToggleCooldown;
    platform::Cursor::SetLockState(platform::CursorLockMode::Locked);
    platform::Cursor::SetVisible(false);
    SetBackgroundVolume(m_BackgroundAudioVolume);
    SetBlur(true);
    return true;
}

bool UI_ItemWheel::TryStopWheel() {
    if (platform::Time::unscaledTime() < m_NextTimeCanToggleWheel) return false;
    if (m_Panel) m_Panel->TryShow(false);
    if (m_HolsterContainer && m_LastHighlightedSlot >= 0) {
        m_HolsterContainer->SelectedSlot.Set(m_LastHighlightedSlot);
        // The change listener leads to the same handler, where a repeated index returns at once.
        // The direct call matters when the container already holds this index but Update had reset
        // m_LastSelectedSlot to -1 because the slot was empty.
        HandleSlotSelection(m_LastHighlightedSlot);
    }
    m_NextTimeCanToggleWheel = platform::Time::unscaledTime() + m_ToggleCooldown;
    platform::Cursor::SetLockState(platform::CursorLockMode::Locked);
    platform::Cursor::SetVisible(false);
    SetBackgroundVolume(0);
    SetBlur(false);
    return true;
}

// The background audio is the wheel's own source; without one, nothing changes.
void UI_ItemWheel::SetBackgroundVolume(float volume) {
    if (m_AudioSource) m_AudioSource->volume = volume;
}

void UI_ItemWheel::SetBlur(bool blur) {
    if (!m_BlurBackground) return;
    if (platform::Camera* camera = platform::Camera::main()) camera->blur = blur;
}

void UI_ItemWheel::Update() {
    Varnholt::UserInterface::UIManager* root = UIManager();
    Varnholt::Player* player = Player();
    if (!root || !player || !m_HolsterContainer) return;
    Activity& wheel = root->ItemWheel;
    if (platform::Input::GetKey(m_ItemWheelKey) && !wheel.Active()) {
        if (wheel.TryStart()) player->ViewLocked.Set(true);
        ShowSlotInfo(m_LastSelectedSlot);
    } else if (!platform::Input::GetKey(m_ItemWheelKey) && wheel.Active()) {
        if (wheel.TryStop()) player->ViewLocked.Set(false);
    }
    const bool visible = m_Panel && m_Panel->IsVisible();
    if (visible) {
        if (!m_IsVisible) {
            ShowSlotInfo(m_LastSelectedSlot);
            // The selected slot may have been emptied since it was chosen. Forgetting it lets
            // HandleSlotSelection accept the same index again, which it would otherwise skip as
            // unchanged. ShowSlotInfo has to run before this reset, since it ignores -1.
            if (m_LastSelectedSlot >= 0 && static_cast<size_t>(m_LastSelectedSlot) < m_WheelSlots.size() &&
                !m_WheelSlots[static_cast<size_t>(m_LastSelectedSlot)]->HasItem()) {
                UI_WheelSlot& empty = *m_WheelSlots[static_cast<size_t>(m_LastSelectedSlot)];
                empty.Deselect();
                empty.SetSlotHighlights(UI_WheelSlot::SelectionGraphicState::Normal);
                m_LastSelectedSlot = -1;
            }
            m_IsVisible = true;
            if (m_SlowDownTime) {
                // Only one routine may drive the time scale; a closing lerp left running would
                // pull against the opening one.
                StopRoutine(m_TimeScaleLerp);
                m_TimeScaleLerp = StartRoutine(LerpTimeScale(m_SlowDownTimeMultiplier));
            }
        }
        const int highlighted = GetHighlightedSlot();
        if (highlighted != -1 && highlighted != m_LastHighlightedSlot) HandleSlotHighlighting(highlighted);
    } else if (m_IsVisible) {
        // Cleared with or without slow-down, so the first-visible steps run at every opening.
        m_IsVisible = false;
        if (m_SlowDownTime) {
            StopRoutine(m_TimeScaleLerp);
            m_TimeScaleLerp = StartRoutine(LerpTimeScale(1));
        }
    }
}

int UI_ItemWheel::GetHighlightedSlot() {
    const platform::Vector2 input(platform::Input::GetAxisRaw(platform::controls::kMouseX),
                                  platform::Input::GetAxisRaw(platform::controls::kMouseY));
    // Only the direction of the movement counts, since it is stretched to length m_Range. The
    // threshold keeps a zero vector out of normalize, which would divide by its length.
    const platform::Vector2 target = glm::length(input) > 0.00001f ? glm::normalize(input) * m_Range : platform::Vector2(0);
    if (target != platform::Vector2(0)) {
        // Look deltas are per frame already: the cursor follows on unscaled time while time is slowed.
        const float t = std::clamp(m_Sensitivity * platform::Time::unscaledDeltaTime(), 0.f, 1.f);
        // With sensitivity 3, range 3 and a frame of 1/60 s, t is 0.05: a cursor at the centre
        // moves to (0.15, 0) on a push right, then to about (0.29, 0).
        m_CursorPos += (target - m_CursorPos) * t;
    }
    m_DirectionOfSelection = m_CursorPos;
    // The centre has no angle, and the cursor sits there until the first look movement. It is not
    // recentred between openings.
    if (m_DirectionOfSelection == platform::Vector2(0)) return -1;
    const float angle = WheelAngle(m_DirectionOfSelection);
    if (m_EnableWheelArrow && m_WheelArrow) m_WheelArrow->SetLocalEulerAngles({0, 0, angle});
    return SlotAtAngle(angle);
}

void UI_ItemWheel::HandleSlotHighlighting(int index) {
    UI_WheelSlot& slot = *m_WheelSlots[static_cast<size_t>(index)];
    slot.SetSlotHighlights(UI_WheelSlot::SelectionGraphicState::Highlighted);
    slot.Select();
    if (m_LastHighlightedSlot >= 0 && static_cast<size_t>(m_LastHighlightedSlot) < m_WheelSlots.size() &&
        m_LastHighlightedSlot != index) {
        UI_WheelSlot& previous = *m_WheelSlots[static_cast<size_t>(m_LastHighlightedSlot)];
        // The selected slot stays selected when the pointer leaves it and loses only the highlight
        // graphic.
        if (m_LastHighlightedSlot != m_LastSelectedSlot) previous.Deselect();
        previous.SetSlotHighlights(UI_WheelSlot::SelectionGraphicState::Normal);
    }
    m_LastHighlightedSlot = index;
    ShowSlotInfo(index);
}

void UI_ItemWheel::HandleSlotSelection(int index) {
    if (index == m_LastSelectedSlot || index < 0 || static_cast<size_t>(index) >= m_WheelSlots.size()) return;
    UI_WheelSlot& slot = *m_WheelSlots[static_cast<size_t>(index)];
    slot.Select();
    slot.SetSlotHighlights(UI_WheelSlot::SelectionGraphicState::Highlighted);
    if (m_LastSelectedSlot >= 0 && static_cast<size_t>(m_LastSelectedSlot) < m_WheelSlots.size()) {
        UI_WheelSlot& previous = *m_WheelSlots[static_cast<size_t>(m_LastSelectedSlot)];
        previous.Deselect();
        previous.SetSlotHighlights(UI_WheelSlot::SelectionGraphicState::Normal);
    }
    m_LastSelectedSlot = index;
}

void UI_ItemWheel::ShowSlotInfo(int index) {
    if (index < 0 || static_cast<size_t>(index) >= m_WheelSlots.size()) return;
    const std::shared_ptr<Items::Item> item = m_WheelSlots[static_cast<size_t>(index)]->Item();
    const Items::ItemInfo* info = item ? item->Info() : nullptr;
    if (m_ItemNameText) m_ItemNameText->text = item ? item->Name() : "Unarmed";
    if (m_DescriptionText) {
        const std::string description = info ? info->Description() : "";
        if (!item || !description.empty()) m_DescriptionText->text = description;
    }
    if (m_TileSeparator) m_TileSeparator->SetActive(item != nullptr);
}

// Runs on unscaled time: the time scale it changes would otherwise slow it down.
platform::Routine UI_ItemWheel::LerpTimeScale(float target) {
    while (platform::Time::timeScale() != target) {
        const float scale = platform::Time::timeScale();
        const float step = std::clamp(m_SlowDownTimeSpeed, 0.f, 1.f);
        platform::Time::SetTimeScale(scale + (target - scale) * step);
        // Each step closes a fraction of the gap, so the scale may only creep towards the target:
        // from 1 to 0.35 with a step of 0.5 it goes 0.675, 0.5125 and so on. Snapping lets the
        // exact comparison in the loop end.
        if (std::abs(platform::Time::timeScale() - target) < 0.0001f) platform::Time::SetTimeScale(target);
        co_await platform::NextFrame{};
    }
}

}  // namespace Varnholt::UserInterface
