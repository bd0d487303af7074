#pragma once
#include "framework/ui/UI_ItemSlotInterface.h"

namespace Varnholt::UserInterface {

// A slot of the item wheel, covering a range of wheel angles.
class UI_WheelSlot : public UI_ItemSlotInterface {
    HM_COMPONENT(UI_WheelSlot)

public:
    enum class SelectionGraphicState { Normal, Highlighted };

    // Degrees counterclockwise from screen-up, x <= angle <= y.
    const platform::Vector2& AngleCoverage() const { return m_AngleCoverage; }
    bool Covers(float angle) const { return m_AngleCoverage.x <= angle && angle <= m_AngleCoverage.y; }

    void Select() override;
    void SetSlotHighlights(SelectionGraphicState state);

    void Reflect(platform::FieldVisitor& v) override;

private:
    platform::Vector2 m_AngleCoverage{0};
    platform::Ref<platform::Image> m_SelectionGraphic;
    platform::Color m_SelectionGraphicColor{0.5f, 0.5f, 0.5f, 1};
    platform::Color m_SelectionGraphicSelectedColor{1, 1, 1, 1};
    platform::Color m_SelectionGraphicHighlightedColor{0.5f, 0.5f, 0.5f, 1};
    SoundPlayer m_HighlightAudio;
};

}  // namespace Varnholt::UserInterface
