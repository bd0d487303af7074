#pragma once
#include <string>
#include <vector>

#include "framework/ui/Panel.h"
#include "framework/ui/UI_WheelSlot.h"
#include "framework/ui/UserInterfaceBehaviour.h"
#include "platform/audio/AudioSource.h"
#include "platform/input/KeyCode.h"
#include "platform/ui/Text.h"

namespace Varnholt::Items {
class ItemContainer;
}

namespace Varnholt::UserInterface {

// A radial selector for the holster: held open by a key, steered by the look axes, it selects the
// highlighted slot when let go. Game time slows while it is open, and the view behind it blurs.
class UI_ItemWheel : public UserInterfaceBehaviour {
    HM_COMPONENT(UI_ItemWheel)

public:
    // Degrees counterclockwise from screen-up, in (0, 360]: left 90, down 180, right 270, up 360.
    static float WheelAngle(const platform::Vector2& direction);

    int HighlightedSlot() const { return m_LastHighlightedSlot; }
    int SelectedSlot() const { return m_LastSelectedSlot; }
    // The index of the first wheel slot covering `angle`, or -1.
    int SlotAtAngle(float angle) const;
    const std::vector<platform::Ref<UI_WheelSlot>>& WheelSlots() const { return m_WheelSlots; }

    void Reflect(platform::FieldVisitor& v) override;
    void Awake() override;
    void OnAttachment() override;
    void Update() override;

private:
    bool TryStartWheel();
    bool TryStopWheel();
    void HandleSlotSelection(int index);
    void HandleSlotHighlighting(int index);
    int GetHighlightedSlot();
    void ShowSlotInfo(int index);
    void SetBlur(bool blur);
    void SetBackgroundVolume(float volume);
    platform::Routine LerpTimeScale(float target);

    std::string m_HolsterContainerName;
    platform::KeyCode m_ItemWheelKey = platform::KeyCode::Q;
    platform::Ref<Panel> m_Panel;
    float m_ToggleCooldown = 0.25f;
    float m_Sensitivity = 3;
    float m_Range = 3;
    platform::Ref<platform::Text> m_DescriptionText;
    platform::Ref<platform::Text> m_ItemNameText;
    platform::Ref<platform::GameObject> m_TileSeparator;
    bool m_EnableWheelArrow = false;
    platform::Ref<platform::RectTransform> m_WheelArrow;
    bool m_SlowDownTime = false;
    float m_SlowDownTimeMultiplier = 0.35f;
    float m_SlowDownTimeSpeed = 3;
    float m_BackgroundAudioVolume = 0.25f;
    bool m_BlurBackground = true;

    std::vector<platform::Ref<UI_WheelSlot>> m_WheelSlots;
    Items::ItemContainer* m_HolsterContainer = nullptr;
    int m_LastHighlightedSlot = 0;
    int m_LastSelectedSlot = -1;
    platform::Vector2 m_CursorPos{0};
    platform::Vector2 m_DirectionOfSelection{0};
    float m_NextTimeCanToggleWheel = 0;
    bool m_IsVisible = false;
    platform::Ref<platform::AudioSource> m_AudioSource;
    platform::RoutineHandle m_TimeScaleLerp;
};

}  // namespace Varnholt::UserInterface
