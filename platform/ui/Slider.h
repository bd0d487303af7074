#pragma once
#include "platform/data/EventBinding.h"
#include "platform/data/FieldVisitor.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"

namespace platform {

// A value between minValue and maxValue shown by a fill rectangle (anchored from the start to the
// value) and an optional handle; pressing or dragging along it sets the value when interactable.
// onValueChanged passes the new value to bound calls without a constant argument.
class Slider : public Selectable, public IDragHandler, public IInitializePotentialDragHandler {
    HM_COMPONENT(Slider)

public:
    enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

    Ref<RectTransform> fillRect;
    Ref<RectTransform> handleRect;
    Direction direction = Direction::LeftToRight;
    float minValue = 0;
    float maxValue = 1;
    bool wholeNumbers = false;
    EventBinding onValueChanged;

    float value() const;
    void SetValue(float value);
    void SetValueWithoutNotify(float value);
    float normalizedValue() const;
    void SetNormalizedValue(float normalized);

    void OnPointerDown(PointerEventData& data) override;
    void OnDrag(PointerEventData& data) override;
    void OnInitializePotentialDrag(PointerEventData& data) override;

    void OnEnable() override;
    void Reflect(FieldVisitor& v) override;

private:
    float ClampValue(float value) const;
    void Set(float value, bool notify);
    void UpdateVisuals();
    void UpdateDrag(const PointerEventData& data);

    float value_ = 0;
};

}  // namespace platform

HM_ENUM_NAMES(platform::Slider::Direction, "LeftToRight", "RightToLeft", "BottomToTop", "TopToBottom");
