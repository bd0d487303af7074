/*
 * Gives an item slot its wheel behaviour: a sound on selection and a tint on its graphic. Select
 * runs the base selection first and then asks the root, found through the inherited lookup,
 * whether the wheel is open. The tint is worked out afresh in SetSlotHighlights from the base's
 * selected state.
 */
#include "framework/ui/UI_WheelSlot.h"

#include "framework/ui/UIManager.h"
#include "platform/data/FieldVisitor.h"
#include "platform/data/TypeRegistry.h"

namespace Varnholt::UserInterface {

namespace {
const bool registered = platform::TypeRegistry::Add<UI_WheelSlot>().done();
}

void UI_WheelSlot::Reflect(platform::FieldVisitor& v) {
    UI_ItemSlotInterface::Reflect(v);
    platform::Field(v, "m_AngleCoverage", m_AngleCoverage);
    platform::Field(v, "m_SelectionGraphic", m_SelectionGraphic);
    platform::Field(v, "m_SelectionGraphicColor", m_SelectionGraphicColor);
    platform::Field(v, "m_SelectionGraphicSelectedColor", m_SelectionGraphicSelectedColor);
    platform::Field(v, "m_SelectionGraphicHighlightedColor", m_SelectionGraphicHighlightedColor);
    platform::Field(v, "m_HighlightAudio", m_HighlightAudio);
}

void UI_WheelSlot::Select() {
    UI_ItemSlotInterface::Select();
    Varnholt::UserInterface::UIManager* root = UIManager();
    // A slot selected while the wheel is closed stays silent, as does one with no root.
    if (root && root->ItemWheel.Active()) m_HighlightAudio.Play2D(ItemSelection::Method::RandomExcludeLast, 1);
}

void UI_WheelSlot::SetSlotHighlights(SelectionGraphicState state) {
    if (!m_SelectionGraphic) return;
    if (state == SelectionGraphicState::Highlighted) {
        m_SelectionGraphic->color = m_SelectionGraphicHighlightedColor;
    } else {
        // Leaving the highlight falls back to the selection at this moment.
        m_SelectionGraphic->color = Selected() ? m_SelectionGraphicSelectedColor : m_SelectionGraphicColor;
    }
}

}  // namespace Varnholt::UserInterface
