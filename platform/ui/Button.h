#pragma once
#include "platform/data/EventBinding.h"
#include "platform/ui/Selectable.h"

namespace platform {

// Runs its click event (authored calls, then runtime listeners) when pressed and released over it
// while interactable.
class Button : public Selectable, public IPointerClickHandler {
    HM_COMPONENT(Button)

public:
    EventBinding onClick;

    // A click from code or the console: false (and nothing runs) when inactive or not interactable.
    bool Press();
    void OnPointerClick(PointerEventData& data) override;
    void Reflect(FieldVisitor& v) override;
};

}  // namespace platform
