/*
 * Left clicks from the event system and calls from code meet in Press, which invokes the event if
 * the button is active, enabled and interactable; other mouse buttons are ignored.
 */
#include "platform/ui/Button.h"

#include "platform/data/FieldVisitor.h"
#include "platform/data/TypeRegistry.h"
#include "platform/ui/PointerEventData.h"

namespace platform {
namespace {
const bool registered = TypeRegistry::Add<Button>().done();
}  // namespace

bool Button::Press() {
    if (!isActiveAndEnabled() || !IsInteractable()) return false;
    onClick.Invoke();
    return true;
}

void Button::OnPointerClick(PointerEventData& data) {
    if (data.button != PointerEventData::Button::Left) return;
    Press();
}

void Button::Reflect(FieldVisitor& v) {
    Selectable::Reflect(v);
    Field(v, "onClick", onClick);
}

}  // namespace platform
